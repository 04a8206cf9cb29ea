#include "customers/TFrame_lianxiren.h"

#include "activities/Tnew_beiwang.h"
#include "analyses/Tnew_fenxi.h"
#include "activities/Tnew_sell.h"
#include "app/Forms.h"
#include "app/Shell.h"
#include "app/Ta_main.h"
#include "customers/Tedit_lianxiren.h"
#include "data/TData_in.h"
#include "widgets/RecordGrid.h"
#include "widgets/StarRow.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "a-b", "a-b 转 c": telephone numbers as stored in parts.
QString joined(const QString &first, const QString &second, const QString &third = QString(), bool hasThird = false)
{
    QString text = first + QLatin1Char('-') + second;
    if (hasThird)
        text += QStringLiteral(" 转 ") + third;
    return text;
}

} // namespace

TFrame_lianxiren::TFrame_lianxiren(Forms &forms, QWidget *parent)
    : QWidget(parent)
    , m_forms(forms)
    , m_tabs(new QTabWidget(this))
    , m_activities(new RecordGrid)
    , m_memos(new RecordGrid)
    , m_analyses(new RecordGrid)
{
    setObjectName(QStringLiteral("Frame_lianxiren1"));
    setAccessibleName(QStringLiteral("客户详细资料"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildToolBar());
    auto *body = new QVBoxLayout;
    body->setContentsMargins(6, 4, 6, 6);
    body->addWidget(buildDetailPanel());
    body->addWidget(m_tabs, 1);
    layout->addLayout(body, 1);

    const struct {
        RecordGrid *grid;
        RecordSet *records;
        const char *caption;
    } tabs[] = {
        {m_memos, forms.Data_in->vtv3_all, "备忘"},
        {m_activities, forms.Data_in->vtv1_all, "活动"},
        {m_analyses, forms.Data_in->vtv2_all, "分析"},
    };
    for (const auto &tab : tabs) {
        tab.grid->setRecordSet(tab.records);
        tab.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tab.grid->setAccessibleName(QString::fromUtf8(tab.caption));
        m_tabs->addTab(tab.grid, QString::fromUtf8(tab.caption));
    }
    m_tabs->addTab(buildCompanyTab(), QStringLiteral("所属"));
    m_tabs->addTab(buildSupplementTab(), QStringLiteral("补充信息"));
    m_tabs->addTab(new QWidget, QStringLiteral("信用"));
    showTab(Tab::Company);

    RecordSet *company = forms.Data_in->find_gongsi;
    connect(company, &RecordSet::reopened, this, &TFrame_lianxiren::showCompany);
    connect(company, &RecordSet::currentRowChanged, this, &TFrame_lianxiren::showCompany);
    showCompany();
}

QToolBar *TFrame_lianxiren::buildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [&](const char *caption, const char *hint, auto slot) {
        QAction *action = bar->addAction(QString::fromUtf8(caption));
        action->setToolTip(QString::fromUtf8(hint));
        connect(action, &QAction::triggered, this, slot);
    };
    add("回列表", "返回客户清单表", [this] {
        if (m_forms.a_main)
            m_forms.a_main->showView(Ta_main::View::CustomerList);
    });
    bar->addSeparator();
    add("新活动", "创建销售活动", [this] {
        showTab(Tab::Activities);
        newActivity();
    });
    add("新分析", "创建销售分析", [this] {
        showTab(Tab::Analyses);
        newAnalysis();
    });
    add("新备忘", "添加备忘", [this] {
        showTab(Tab::Memos);
        newMemo();
    });
    bar->addSeparator();
    add("修 改", "修改当前联系人信息", [this] { m_forms.edit_lianxiren->exec(); });
    add("帮 助", "帮助", [] { Shell::startHelp(); });
    return bar;
}

void TFrame_lianxiren::newActivity()
{
    m_forms.new_sell->setCustomer(customerValue(QStringLiteral("aid")), customerValue(QStringLiteral("a1")),
                                  customerValue(QStringLiteral("a2")), customerValue(QStringLiteral("a12")));
    m_forms.new_sell->exec();
}

void TFrame_lianxiren::newAnalysis()
{
    m_forms.new_fenxi->setCustomer(customerValue(QStringLiteral("aid")), customerValue(QStringLiteral("a1")),
                                   customerValue(QStringLiteral("a2")), customerValue(QStringLiteral("a12")));
    m_forms.new_fenxi->exec();
}

void TFrame_lianxiren::newMemo()
{
    m_forms.new_beiwang->prepareCustomerMemo(customerValue(QStringLiteral("aid")), customerValue(QStringLiteral("a1")));
    m_forms.new_beiwang->exec();
}

QLabel *TFrame_lianxiren::display(const QString &name)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_labels.insert(name, label);
    return label;
}

QWidget *TFrame_lianxiren::buildDetailPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("客户详细资料"), this);
    panel->setObjectName(QStringLiteral("detailPanel"));
    auto *layout = new QHBoxLayout(panel);

    auto *lines = new QVBoxLayout;
    QLabel *name = display(QStringLiteral("nameLine"));
    QFont big = name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    name->setFont(big);
    lines->addWidget(name);
    lines->addWidget(display(QStringLiteral("secondLine")));
    auto *contacts = new QFormLayout;
    contacts->setVerticalSpacing(2);
    contacts->addRow(QStringLiteral("手  机:"), display(QStringLiteral("mobile")));
    contacts->addRow(QStringLiteral("电  话:"), display(QStringLiteral("phone")));
    contacts->addRow(QStringLiteral("传  真:"), display(QStringLiteral("fax")));
    contacts->addRow(QStringLiteral("E-mail:"), display(QStringLiteral("email")));
    lines->addLayout(contacts);
    layout->addLayout(lines, 1);

    auto *numberBox = new QGroupBox(QStringLiteral("编号"), panel);
    auto *numberLayout = new QVBoxLayout(numberBox);
    QLabel *number = display(QStringLiteral("customerNumber"));
    number->setAlignment(Qt::AlignCenter);
    number->setFont(big);
    numberLayout->addWidget(number);
    layout->addWidget(numberBox);

    auto *gradeBox = new QGroupBox(QStringLiteral("级别"), panel);
    auto *gradeLayout = new QGridLayout(gradeBox);
    for (int n = 1; n <= 5; ++n) {
        auto *picture = new QLabel(gradeBox);
        picture->setObjectName(QStringLiteral("grade%1").arg(n));
        picture->setPixmap(starRow(n, 18));
        picture->setAccessibleName(QStringLiteral("级别 %1").arg(n));
        picture->setVisible(n == m_grade);
        gradeLayout->addWidget(picture, 0, 0, Qt::AlignCenter);
        m_gradePictures << picture;
    }
    layout->addWidget(gradeBox);

    auto *back = new QPushButton(QStringLiteral("回 列 表"), panel);
    connect(back, &QPushButton::clicked, this, [this] {
        if (m_forms.a_main)
            m_forms.a_main->showView(Ta_main::View::CustomerList);
    });
    layout->addWidget(back, 0, Qt::AlignBottom);
    return panel;
}

QWidget *TFrame_lianxiren::buildCompanyTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral("所属公司的详细信息"), page);
    auto *form = new QFormLayout(group);
    const struct {
        const char *caption;
        const char *name;
    } rows[] = {
        {"公司名称:", "c1"}, {"英文名称:", "c2"}, {"简称:", "c3"}, {"总机:", "switchboard"},
        {"传真:", "companyFax"}, {"地址:", "address"}, {"网站:", "c6"}, {"关系:", "c7"},
        {"所属行业:", "c9"}, {"销售规模:", "c10"}, {"主要产品:", "c8"},
    };
    for (const auto &row : rows)
        form->addRow(QString::fromUtf8(row.caption), display(QString::fromLatin1(row.name)));
    m_companyDescription = new QPlainTextEdit(group);
    m_companyDescription->setObjectName(QStringLiteral("c13"));
    m_companyDescription->setReadOnly(true);
    m_companyDescription->setAccessibleName(QStringLiteral("描述"));
    form->addRow(QStringLiteral("描述:"), m_companyDescription);
    layout->addWidget(group, 1);
    auto *key = new QHBoxLayout;
    key->addWidget(new QLabel(QStringLiteral("公司编号:"), page));
    key->addWidget(display(QStringLiteral("companyNumber")), 1);
    layout->addLayout(key);
    return page;
}

QWidget *TFrame_lianxiren::buildSupplementTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral("客户补充信息"), page);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("电   话2:"), display(QStringLiteral("phone2")));
    form->addRow(QStringLiteral("手   机2:"), display(QStringLiteral("mobile2")));
    form->addRow(QStringLiteral("家庭地址:"), display(QStringLiteral("homeAddress")));
    form->addRow(QStringLiteral("Q Q:"), display(QStringLiteral("qq")));
    form->addRow(QStringLiteral("MSN:"), display(QStringLiteral("msn")));
    auto *descriptionBox = new QGroupBox(QStringLiteral("描述"), group);
    auto *descriptionLayout = new QVBoxLayout(descriptionBox);
    m_description = new QPlainTextEdit(descriptionBox);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setReadOnly(true);
    m_description->setAccessibleName(QStringLiteral("描述"));
    descriptionLayout->addWidget(m_description);
    form->addRow(descriptionBox);
    layout->addWidget(group, 1);
    return page;
}

void TFrame_lianxiren::showCustomer(const RecordSet *customers)
{
    m_customer.clear();
    if (customers->currentRow() < 0) {
        for (const char *name : {"nameLine", "secondLine", "mobile", "phone", "fax", "email", "customerNumber",
                                 "companyNumber", "phone2", "mobile2", "homeAddress", "qq", "msn"})
            m_labels[QString::fromLatin1(name)]->clear();
        m_description->clear();
        return;
    }
    for (const QString &column : customers->columns())
        m_customer.insert(column, customers->text(column));
    auto v = [this](const char *column) { return m_customer.value(QString::fromLatin1(column)); };
    m_labels[QStringLiteral("nameLine")]->setText(v("a1") + QLatin1Char(' ') + v("a12"));
    m_labels[QStringLiteral("secondLine")]->setText(v("a2") + QLatin1Char(',') + v("a26") + QLatin1Char(',') + v("a13"));
    m_labels[QStringLiteral("mobile")]->setText(joined(v("a27"), v("a5")));
    m_labels[QStringLiteral("phone")]->setText(joined(v("a19"), v("a3"), v("a22"), true));
    m_labels[QStringLiteral("fax")]->setText(joined(v("a21"), v("a7"), v("a24"), true));
    m_labels[QStringLiteral("email")]->setText(v("a8"));
    m_labels[QStringLiteral("customerNumber")]->setText(v("aid"));
    m_labels[QStringLiteral("companyNumber")]->setText(v("a14"));
    m_labels[QStringLiteral("phone2")]->setText(joined(v("a20"), v("a4"), v("a23"), true));
    m_labels[QStringLiteral("mobile2")]->setText(joined(v("a28"), v("a6")));
    m_labels[QStringLiteral("homeAddress")]->setText(v("a15") + QLatin1Char(',') + v("a16"));
    m_labels[QStringLiteral("qq")]->setText(v("a10"));
    m_labels[QStringLiteral("msn")]->setText(v("a9"));
    m_description->setPlainText(v("a17"));
}

void TFrame_lianxiren::showCompany()
{
    const RecordSet *company = m_forms.Data_in->find_gongsi;
    auto v = [company](const char *column) { return company->text(QString::fromLatin1(column)); };
    for (const char *column : {"c1", "c2", "c3", "c6", "c7", "c9", "c10", "c8"})
        m_labels[QString::fromLatin1(column)]->setText(v(column));
    const bool any = company->currentRow() >= 0;
    m_labels[QStringLiteral("switchboard")]->setText(any ? joined(v("c14"), v("c11")) : QString());
    m_labels[QStringLiteral("companyFax")]->setText(any ? joined(v("c15"), v("c12"), v("c16"), true) : QString());
    m_labels[QStringLiteral("address")]->setText(any ? v("c4") + QLatin1Char(',') + v("c5") : QString());
    m_companyDescription->setPlainText(v("c13"));
}

void TFrame_lianxiren::setGrade(const QString &a11)
{
    bool ok = false;
    const int n = a11.toInt(&ok);
    if (!ok || n < 1 || n > 5 || a11.size() != 1)
        return;
    m_grade = n;
    for (int i = 0; i < m_gradePictures.size(); ++i)
        m_gradePictures[i]->setVisible(i + 1 == n);
}

void TFrame_lianxiren::showTab(Tab tab)
{
    m_tabs->setCurrentIndex(int(tab));
}

TFrame_lianxiren::Tab TFrame_lianxiren::currentTab() const
{
    return Tab(m_tabs->currentIndex());
}

QList<RecordGrid *> TFrame_lianxiren::recordGrids() const
{
    return {m_activities, m_memos, m_analyses};
}
