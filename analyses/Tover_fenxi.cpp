/*
 * Shows one sales analysis read-only and lets the user move it to another stage. setAnalysis takes
 * a snapshot of the record set's current row, including the key m_hid, and must run before the
 * dialog is shown. The value labels are kept in m_values under their column names, which lets
 * setAnalysis fill them and shownText read them without naming each one. followUp writes just the
 * stage, h9, for the remembered key, then reopens the shared vtv2_all and closes the window.
 */
#include "analyses/Tover_fenxi.h"

#include "data/Db.h"
#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "lookups/LookupListButton.h"
#include "widgets/FixedWindow.h"
#include "widgets/FormCaption.h"
#include "widgets/Msg.h"
#include "widgets/ValueLabel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

Tover_fenxi::Tover_fenxi(TData_in *data, LookupEditors &lookups, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_lookups(lookups)
{
    setObjectName(QStringLiteral("over_fenxi"));
    setWindowTitle(QStringLiteral("跟进销售分析"));

    // Creates the label for a column and registers it in m_values, so setAnalysis fills it without
    // further code. Each column should be created once only: a second label under the same name
    // would replace the first in the map, and the first would stay empty.
    auto value = [this](const char *column, QWidget *parent) {
        auto *label = new ValueLabel(parent);
        label->setObjectName(QString::fromLatin1(column));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_values.insert(QString::fromLatin1(column), label);
        return label;
    };
    // The row has no parent yet; the layout it is added to takes it over.
    auto captioned = [](const QString &caption, QLabel *label) {
        auto *row = new QHBoxLayout;
        row->addWidget(formCaption(caption, label));
        row->addWidget(label);
        return row;
    };

    auto *top = new QGridLayout;
    top->addWidget(formCaption(QStringLiteral("目前销售进程:"), value("h9", this)), 0, 0);
    // The label was created and registered by the call in the line before, so these two lines
    // cannot change places.
    top->addWidget(m_values.value(QStringLiteral("h9")), 0, 1, 1, 2);
    m_newStage = new QComboBox(this);
    m_newStage->setObjectName(QStringLiteral("newStage"));
    RecordSet *stages = data->vx(11);
    m_newStage->setModel(stages);
    m_newStage->setModelColumn(stages->column(QStringLiteral("mc1")));
    // The model would otherwise preselect its first stage, which could then be saved without the
    // user having picked it.
    m_newStage->setCurrentIndex(-1);
    top->addWidget(formCaption(QStringLiteral("更新:"), m_newStage), 1, 0);
    top->addWidget(m_newStage, 1, 1);
    top->addWidget(new LookupListButton(lookups, 11, this), 1, 2);
    top->setColumnStretch(1, 1);

    // 常规: customer, product, sales type and the sales figures.
    auto *general = new QWidget;
    auto *generalLayout = new QVBoxLayout(general);
    m_customer = new ValueLabel(general);
    m_customer->setObjectName(QStringLiteral("customer"));
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(formCaption(QStringLiteral(" 目标客户:"), m_customer));
    customerRow->addWidget(m_customer, 1);
    generalLayout->addLayout(customerRow);
    generalLayout->addLayout(captioned(QStringLiteral("目标产品:"), value("h2", general)));
    generalLayout->addLayout(captioned(QStringLiteral("销售类型:"), value("h3", general)));
    auto *salesBox = new QGroupBox(QStringLiteral("销售信息"), general);
    auto *salesLayout = new QVBoxLayout(salesBox);
    auto *figures = new QHBoxLayout;
    figures->addSpacing(8);
    figures->addLayout(captioned(QStringLiteral("数量:"), value("h4", salesBox)));
    figures->addWidget(new QLabel(QStringLiteral(","), salesBox));
    figures->addLayout(captioned(QStringLiteral("单价:"), value("h5", salesBox)));
    figures->addWidget(new QLabel(QStringLiteral(","), salesBox));
    figures->addLayout(captioned(QStringLiteral("总计:"), value("h6", salesBox)));
    figures->addStretch();
    auto *dates = new QHBoxLayout;
    dates->addSpacing(8);
    dates->addLayout(captioned(QStringLiteral("预计签单日期:"), value("h7", salesBox)));
    dates->addSpacing(16);
    dates->addLayout(captioned(QStringLiteral("概率:"), value("h8", salesBox)));
    dates->addStretch();
    salesLayout->addLayout(figures);
    salesLayout->addLayout(dates);
    generalLayout->addWidget(salesBox);
    generalLayout->addStretch();

    // 附加信息: competitor and details.
    auto *extra = new QWidget;
    auto *extraLayout = new QVBoxLayout(extra);
    extraLayout->addLayout(captioned(QStringLiteral(" 主要竞争对手:"), value("h10", extra)));
    auto *detailsBox = new QGroupBox(QStringLiteral("详细"), extra);
    m_details = new QPlainTextEdit(detailsBox);
    m_details->setObjectName(QStringLiteral("h11"));
    m_details->setAccessibleName(QStringLiteral("详细"));
    // This field is a text editor and not a label, so it stays out of m_values; setAnalysis and
    // shownText treat h11 separately.
    m_details->setReadOnly(true);
    (new QVBoxLayout(detailsBox))->addWidget(m_details);
    extraLayout->addWidget(detailsBox, 1);

    auto *summary = new QGroupBox(QStringLiteral("分析概要"), this);
    auto *tabs = new QTabWidget(summary);
    tabs->addTab(general, QStringLiteral("常规"));
    tabs->addTab(extra, QStringLiteral("附加信息"));
    (new QVBoxLayout(summary))->addWidget(tabs);

    auto *follow = new QPushButton(QStringLiteral("跟进"), this);
    follow->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setAutoDefault(false);
    connect(follow, &QPushButton::clicked, this, &Tover_fenxi::followUp);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(follow);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(summary, 1);
    layout->addLayout(buttons);
    makeFixedWindow(this, QSize(520, 440));
}

// Copies the current row, so the record set may move afterwards without changing what is shown or
// which analysis is updated. The labels are filled by their map keys, which therefore have to be
// column names of the record set.
void Tover_fenxi::setAnalysis(const RecordSet &analyses)
{
    m_hid = analyses.text(QStringLiteral("hid"));
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        it.value()->setText(analyses.text(it.key()));
    // The customer line joins three columns, so it has no entry in m_values. With h12 "A", h14 "B"
    // and h13 "C" it reads "AB,C".
    m_customer->setText(analyses.text(QStringLiteral("h12")) + analyses.text(QStringLiteral("h14"))
                        + QStringLiteral(",") + analyses.text(QStringLiteral("h13")));
    m_details->setPlainText(analyses.text(QStringLiteral("h11")));
}

// Returns what the window currently displays, not what the database holds. hid, h11 and "customer"
// are answered first because they have no label in m_values; "customer" is a name used only here,
// not a column.
QString Tover_fenxi::shownText(const QString &column) const
{
    if (column == QLatin1String("hid"))
        return m_hid;
    if (column == QLatin1String("h11"))
        return m_details->toPlainText();
    if (column == QLatin1String("customer"))
        return m_customer->text();
    // For an unregistered name the map yields a null pointer, and the caller gets an empty string.
    QLabel *label = m_values.value(column);
    return label ? label->text() : QString();
}

void Tover_fenxi::showEvent(QShowEvent *event)
{
    // Drops the choice from an earlier showing, so a stage picked for one analysis cannot be
    // carried over to the next.
    m_newStage->setCurrentIndex(-1);
    QDialog::showEvent(event);
}

void Tover_fenxi::followUp()
{
    // An analysis always has a stage: an empty choice would wipe it.
    if (m_newStage->currentIndex() < 0) {
        Msg::warning(this, QStringLiteral("请选择新的销售进程"));
        return;
    }
    // The row is found by the key saved in setAnalysis, not by the current row of vtv2_all, and
    // the other columns stay as they are. If the update fails, the window stays open with the
    // chosen stage.
    if (!Db::exec(m_data->Con_data(), QStringLiteral("update vtv2 set h9=:b where hid=:a "),
                  {{QStringLiteral(":a"), m_hid}, {QStringLiteral(":b"), Db::text(m_newStage->currentText())}}))
        return;
    // Reopening makes the list show the new stage.
    m_data->vtv2_all->reopen();
    accept();
    // By now this dialog is closed, so the message is attached to its parent window.
    Msg::information(parentWidget(), QStringLiteral("成功跟进销售分析"));
}
