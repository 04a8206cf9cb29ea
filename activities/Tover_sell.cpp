/*
 * Shows one activity read-only and, on confirmation, marks it closed in vtv1. The caller asks
 * canClose() about the current record, loads it with setActivity() and then runs the dialog.
 * setActivity() copies the values into the widgets and m_eid, so finish() depends on that copy and
 * not on where the record set stands by then. After the update, finish() reloads vtv1_all.
 */
#include "activities/Tover_sell.h"

#include "data/Db.h"
#include "data/TData_in.h"
#include "widgets/FixedWindow.h"
#include "widgets/Msg.h"
#include "widgets/ValueLabel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Written by finish() and compared by canClose(); with two different texts a closed activity could
// be closed again.
const QString Closed = QStringLiteral("已结束");
} // namespace

Tover_sell::Tover_sell(TData_in *data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_sentence(new ValueLabel(this))
    , m_kind(new ValueLabel(this))
    , m_target(new ValueLabel(this))
    , m_duration(new ValueLabel(this))
    , m_priority(new ValueLabel(this))
    , m_details(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("over_sell"));
    setWindowTitle(QStringLiteral("结束销售活动"));

    m_sentence->setObjectName(QStringLiteral("sentence"));
    QFont bold = font();
    bold.setBold(true);
    m_sentence->setFont(bold);
    m_sentence->setStyleSheet(QStringLiteral("color: #008000;"));
    m_sentence->setWordWrap(true);

    auto *facts = new QFormLayout;
    const QList<QPair<QString, ValueLabel *>> rows{{QStringLiteral("活动类型:"), m_kind},
                                                   {QStringLiteral("目    标:"), m_target},
                                                   {QStringLiteral("持续时间:"), m_duration},
                                                   {QStringLiteral("优 先 级:"), m_priority}};
    // Object names go with rows by position, so a new row needs an entry in both lists.
    const QStringList names{QStringLiteral("kind"), QStringLiteral("target"), QStringLiteral("duration"),
                            QStringLiteral("priority")};
    for (int i = 0; i < rows.size(); ++i) {
        auto *caption = new QLabel(rows[i].first, this);
        rows[i].second->setObjectName(names[i]);
        facts->addRow(caption, rows[i].second);
        rows[i].second->setCaption(caption);
    }

    auto *tabs = new QTabWidget(this);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setAccessibleName(QStringLiteral("详细"));
    m_details->setReadOnly(true);
    tabs->addTab(m_details, QStringLiteral("详细"));

    auto *finishButton = new QPushButton(QStringLiteral("结束"), this);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    // With autoDefault off on both buttons, pressing Enter alone does not end the activity.
    finishButton->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(finishButton);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_sentence);
    layout->addLayout(facts);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);

    connect(finishButton, &QPushButton::clicked, this, &Tover_sell::finish);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    makeFixedWindow(this, QSize(420, 320));
}

// The emptiness and row tests come first, so e15 is read only when there is a current row. A state
// other than "已结束", such as the "正常" of a new activity, may be closed.
bool Tover_sell::canClose(const RecordSet &vtv1)
{
    return !vtv1.isEmpty() && vtv1.currentRow() >= 0 && vtv1.text(QStringLiteral("e15")) != Closed;
}

void Tover_sell::setActivity(const RecordSet &vtv1)
{
    const auto v = [&vtv1](const char *column) { return vtv1.text(QString::fromLatin1(column)); };
    m_eid = v("eid");
    m_e4 = v("e4");
    // With e11 "A", e13 "B" and e3 "T" this reads "与AB于T进行的销售活动."
    m_sentence->setText(QStringLiteral("与") + v("e11") + v("e13") + QStringLiteral("于") + v("e3")
                        + QStringLiteral("进行的销售活动."));
    m_kind->setText(v("e5"));
    m_target->setText(v("e7"));
    m_duration->setText(v("e8"));
    m_priority->setText(v("e6"));
    m_details->setPlainText(v("e9"));
}

void Tover_sell::finish()
{
    // The key is bound as a number; toLongLong() gives 0 for text that is not one. On failure the
    // dialog stays open.
    if (!Db::exec(m_data->Con_data(), QStringLiteral("update vtv1 set e15=:b where eid=:a "),
                  {{QStringLiteral(":a"), m_eid.toLongLong()}, {QStringLiteral(":b"), Closed}}))
        return;
    m_data->vtv1_all->reopen();
    accept();
    // The dialog is hidden by now, so the message gets its parent window as owner.
    Msg::information(parentWidget(), QStringLiteral("成功结束销售活动"));
}
