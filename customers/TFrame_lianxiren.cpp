/*
 * Shows one customer in full: a detail panel, tabs with grids of memos, activities and analyses,
 * and tabs for the company and further details. Two paths fill the labels: showCustomer copies the
 * current customer row, and showCompany reads the company set when that set reports a change. Both
 * find their labels by name in m_labels, where display() puts them, so the panels and tabs must be
 * built first. Commands hand the customer or the current record set to a dialog and then run it.
 */
#include "customers/TFrame_lianxiren.h"

#include "activities/ActivityKindFilter.h"
#include "activities/ActivityWindows.h"
#include "activities/Tnew_beiwang.h"
#include "activities/Tnew_sell.h"
#include "activities/Tover_sell.h"
#include "analyses/AnalysisWindows.h"
#include "analyses/Tnew_fenxi.h"
#include "analyses/Tover_fenxi.h"
#include "core/Shell.h"
#include "customers/CreditInquiryPage.h"
#include "customers/CustomerWindows.h"
#include "customers/Navigation.h"
#include "customers/Tedit_lianxiren.h"
#include "data/Settings.h"
#include "data/TData_in.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/Pictures.h"
#include "widgets/RecordGrid.h"
#include "widgets/StarRow.h"
#include "widgets/ValueLabel.h"
#include "widgets/ViewChrome.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// "a-b", "a-b 转 c": telephone numbers as stored in parts.
QString joined(const QString &first, const QString &second, const QString &third = QString(), bool hasThird = false)
{
    // The dash is written whatever the parts hold, so two empty parts give "-". With "010",
    // "5550100" and "12" the result is "010-5550100 转 12". It is hasThird that decides whether 转
    // appears, not whether the third part is empty.
    QString text = first + QLatin1Char('-') + second;
    if (hasThird)
        text += QStringLiteral(" 转 ") + third;
    return text;
}

} // namespace

// The order of the steps matters: the detail panel and the tabs create the labels and text boxes
// that the first showCompany and showCustomer at the end write to. The three grids start without a
// parent and get one when their tab page is built.
TFrame_lianxiren::TFrame_lianxiren(TData_in *data, Navigation *navigation,
                                   CustomerWindows &customerWindows,
                                   ActivityWindows &activityWindows,
                                   AnalysisWindows &analysisWindows, const Settings &settings,
                                   QWidget *parent)
    : QWidget(parent)
    , m_data(data)
    , m_navigation(navigation)
    , m_customers(customerWindows)
    , m_activityWindows(activityWindows)
    , m_analysisWindows(analysisWindows)
    , m_settings(settings)
    , m_tabs(new QTabWidget(this))
    , m_activities(new RecordGrid)
    , m_memos(new RecordGrid)
    , m_analyses(new RecordGrid)
{
    setObjectName(QStringLiteral("Frame_lianxiren1"));
    setAccessibleName(QStringLiteral("客户详细资料"));
    TData_in *d = data;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ViewChrome::pictureStrip(QStringLiteral(":/icons/customer.svg"), this));
    // buildToolBar also sets m_toolBar, which the memo delete panel needs further down.
    layout->addWidget(buildToolBar());
    auto *body = new QVBoxLayout;
    body->setContentsMargins(6, 4, 6, 6);
    m_detailPanel = buildDetailPanel();
    body->addWidget(m_detailPanel);
    body->addWidget(m_tabs, 1);
    layout->addLayout(body, 1);

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    m_memos->setObjectName(QStringLiteral("memoGrid"));
    m_memos->setAccessibleName(QStringLiteral("备忘"));
    // Each entry ties a column of the record set to a heading. Members left out, such as color or
    // bold, keep their defaults. Designated initialisers must follow the order in which the
    // members are declared, so a new one cannot simply go at the end.
    GridColumnLook::apply(m_memos, d->vtv3_all, {
        {.column = "j4", .title = "内容", .alignment = left, .width = 480},
        {.column = "j2", .title = "日期", .alignment = Qt::AlignCenter, .width = 110},
    });
    m_activities->setObjectName(QStringLiteral("activityGrid"));
    m_activities->setAccessibleName(QStringLiteral("活动"));
    GridColumnLook::apply(m_activities, d->vtv1_all, {
        {.column = "eid", .title = "编号", .alignment = Qt::AlignCenter, .width = 60},
        {.column = "e15", .title = "状态", .alignment = Qt::AlignCenter, .width = 70},
        {.column = "e5", .title = "活动类型", .alignment = Qt::AlignCenter, .color = QColor(0, 128, 0), .width = 80},
        {.column = "e3", .title = "日期时间", .alignment = left, .width = 130},
        {.column = "e7", .title = "目标", .alignment = left, .width = 220},
        {.column = "e8", .title = "持续时间", .alignment = Qt::AlignCenter, .width = 80},
        {.column = "e6", .title = "优先级", .alignment = Qt::AlignCenter, .width = 70},
    });
    m_analyses->setObjectName(QStringLiteral("analysisGrid"));
    m_analyses->setAccessibleName(QStringLiteral("分析"));
    GridColumnLook::apply(m_analyses, d->vtv2_all, {
        {.column = "hid", .title = "编号", .alignment = Qt::AlignCenter, .width = 60},
        {.column = "h9", .title = "销售进程", .alignment = left, .width = 100},
        {.column = "h2", .title = "销售的产品", .alignment = left, .bold = true, .width = 160},
        {.column = "h4", .title = "数量", .alignment = right, .width = 60},
        {.column = "h5", .title = "单价", .alignment = right, .width = 80},
        {.column = "h6", .title = "总计", .alignment = right, .width = 90},
        {.column = "h7", .title = "预计签单日", .alignment = Qt::AlignCenter, .width = 100},
        {.column = "h8", .title = "概率", .alignment = Qt::AlignCenter, .width = 60},
    });
    for (RecordGrid *grid : {m_memos, m_activities, m_analyses}) {
        // Without this a double-click could open a cell editor as well as the dialog connected
        // below.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setStretchLastSection(true);
    }
    // The clicked index is dropped: both slots work from the record set, which lets the strip
    // buttons share them.
    connect(m_activities, &QAbstractItemView::doubleClicked, this, &TFrame_lianxiren::closeActivity);
    connect(m_analyses, &QAbstractItemView::doubleClicked, this, &TFrame_lianxiren::followUpAnalysis);

    // The icon is a path below :/icons without its ending: "activities/delete" becomes
    // ":/icons/activities/delete.svg". The captions are narrow literals with Chinese text, hence
    // fromUtf8.
    auto stripButton = [](const char *caption, const char *icon) {
        return ViewChrome::stripButton(QString::fromUtf8(caption),
                                       QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon)));
    };

    // Memos: 新备忘, 删除
    QPushButton *newMemoButton = stripButton("新备忘", "views/new-memo");
    connect(newMemoButton, &QPushButton::clicked, this, &TFrame_lianxiren::newMemo);
    QPushButton *deleteMemo = stripButton("删除", "activities/delete");
    // The delete panel does not exist yet at this point. The lambda reads the member when the
    // button is clicked, and by then the constructor has set it.
    connect(deleteMemo, &QPushButton::clicked, this, [this] { m_memoDeletePanel->open(); });
    m_tabs->addTab(buildGridTab(m_memos, {newMemoButton, deleteMemo}), Pictures::icon(QStringLiteral(":/icons/views/new-memo.svg")),
                   QStringLiteral("备忘"));

    // Activities: 新活动, 结束, kind filter
    QPushButton *newActivityButton = stripButton("新活动", "views/new-activity");
    connect(newActivityButton, &QPushButton::clicked, this, &TFrame_lianxiren::newActivity);
    QPushButton *finish = stripButton("结束", "activities/finish");
    connect(finish, &QPushButton::clicked, this, &TFrame_lianxiren::closeActivity);
    // The filter is made without a parent; buildGridTab moves it into the page along with the two
    // buttons.
    m_kindFilter = new ActivityKindFilter(d->vtv1_all);
    m_tabs->addTab(buildGridTab(m_activities, {newActivityButton, finish, m_kindFilter}),
                   Pictures::icon(QStringLiteral(":/icons/activity.svg")), QStringLiteral("活动"));

    // Analyses: 新分析, 跟进
    QPushButton *newAnalysisButton = stripButton("新分析", "views/new-analysis");
    connect(newAnalysisButton, &QPushButton::clicked, this, &TFrame_lianxiren::newAnalysis);
    QPushButton *followUp = stripButton("跟进", "activities/refresh");
    connect(followUp, &QPushButton::clicked, this, &TFrame_lianxiren::followUpAnalysis);
    m_tabs->addTab(buildGridTab(m_analyses, {newAnalysisButton, followUp}), Pictures::icon(QStringLiteral(":/icons/analysis.svg")),
                   QStringLiteral("分析"));

    // showTab and currentTab cast between Tab and the index of a page, so the order of the addTab
    // calls (备忘, 活动, 分析, 所属, 补充信息, 信用) must match the enum. A page inserted or moved here needs
    // the same change there.
    m_tabs->addTab(buildCompanyTab(), Pictures::icon(QStringLiteral(":/icons/company.svg")), QStringLiteral("所属"));
    m_tabs->addTab(buildSupplementTab(), Pictures::icon(QStringLiteral(":/icons/customer.svg")), QStringLiteral("补充信息"));
    m_tabs->addTab(new CreditInquiryPage(settings), Pictures::icon(QStringLiteral(":/icons/views/credit.svg")), QStringLiteral("信用"));
    m_tabs->setIconSize(QSize(16, 16));
    showTab(Tab::Company);

    // The memo delete panel: the minus button deletes the selected memo at once.
    m_memoDeletePanel = new DeletePanel(this);
    m_memoDeletePanel->setObjectName(QStringLiteral("memoDeletePanel"));
    m_memoDeletePanel->setTexts(QStringLiteral("删除备忘"), QString());
    m_memoDeletePanel->setRecordSet(d->vtv3_all);
    m_memoDeletePanel->setCancelCaption(QStringLiteral("取消"));
    // All three widgets must exist by now, which is why the panel is set up after the tool bar,
    // the detail panel and the tabs.
    m_memoDeletePanel->setWidgetsToDisable({m_detailPanel, m_toolBar, m_tabs});

    RecordSet *company = d->find_gongsi;
    // A reopened set and a move to another row both refresh the company tab. The direct call after
    // the connections covers the row the set already stands on, for which no signal would come.
    connect(company, &RecordSet::reopened, this, &TFrame_lianxiren::showCompany);
    connect(company, &RecordSet::currentRowChanged, this, &TFrame_lianxiren::showCompany);
    showCompany();
    // The customer list keeps a workspace up to date from the moment it is
    // made; until then the workspace does not exist.
    showCustomer(d->atc1_all);
}

// Builds one tab page with a strip of controls, in list order from the left, above a grid that
// takes the remaining height. The page has no parent until addTab takes it over. The grid becomes
// a child of the page when it enters the page's layout, so the caller need not delete either.
QWidget *TFrame_lianxiren::buildGridTab(RecordGrid *grid, const QList<QWidget *> &strip)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    for (QWidget *w : strip) {
        w->setParent(page);
        bar->addWidget(w);
    }
    bar->addStretch();
    layout->addLayout(bar);
    layout->addWidget(grid, 1);
    return page;
}

QToolBar *TFrame_lianxiren::buildToolBar()
{
    auto *bar = ViewChrome::toolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // `slot` is auto because each lambda passed in has its own type. Connecting with the frame as
    // context ends the connection when the frame is destroyed, so a lambda cannot run with a
    // dangling this.
    auto add = [&](const char *caption, const char *hint, const char *icon, auto slot) {
        connect(ViewChrome::addCommand(bar, QString::fromUtf8(caption), QString::fromUtf8(hint),
                                       QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))),
                &QAction::triggered, this, slot);
    };
    add("回列表", "返回客户清单表", "views/back", [this] {
        // The navigation pointer may be null; the command then does nothing.
        if (m_navigation)
            m_navigation->showView(Navigation::View::CustomerList);
    });
    bar->addSeparator();
    // The tab is switched before the dialog runs, so the matching grid is in front behind it. The
    // strip buttons call newActivity, newAnalysis and newMemo directly, since they sit on the
    // right tab already.
    add("新活动", "创建销售活动", "views/new-activity", [this] {
        showTab(Tab::Activities);
        newActivity();
    });
    add("新分析", "创建销售分析", "views/new-analysis", [this] {
        showTab(Tab::Analyses);
        newAnalysis();
    });
    add("新备忘", "添加备忘", "views/new-memo", [this] {
        showTab(Tab::Memos);
        newMemo();
    });
    bar->addSeparator();
    // Unlike the commands for new records, this one hands no customer to the dialog. The dialog is
    // asked for inside the lambda, so building the tool bar does not create it.
    add("修 改", "修改当前联系人信息", "views/edit", [this] { m_customers.edit_lianxiren()->exec(); });
    add("帮 助", "帮助", "activities/help", [] { Shell::startHelp(); });
    m_toolBar = bar;
    return bar;
}

// Hands over number, Chinese name, English name and title, then runs the dialog. The customer must
// be set before exec(), and the two calls of new_sell() must give the same dialog, or the values
// would go to one that is not shown.
void TFrame_lianxiren::newActivity()
{
    m_activityWindows.new_sell()->setCustomer(customerValue(QStringLiteral("aid")), customerValue(QStringLiteral("a1")),
                                  customerValue(QStringLiteral("a2")), customerValue(QStringLiteral("a12")));
    m_activityWindows.new_sell()->exec();
}

// Follows the same order as newActivity, with the same four values: the customer first, then
// exec() on the same dialog.
void TFrame_lianxiren::newAnalysis()
{
    m_analysisWindows.new_fenxi()->setCustomer(customerValue(QStringLiteral("aid")), customerValue(QStringLiteral("a1")),
                                   customerValue(QStringLiteral("a2")), customerValue(QStringLiteral("a12")));
    m_analysisWindows.new_fenxi()->exec();
}

// A memo takes only the customer's number and Chinese name. They are again set before the dialog
// runs.
void TFrame_lianxiren::newMemo()
{
    m_activityWindows.new_beiwang()->prepareCustomerMemo(customerValue(QStringLiteral("aid")), customerValue(QStringLiteral("a1")));
    m_activityWindows.new_beiwang()->exec();
}

// 结束 and double-click: an open activity only; otherwise nothing happens.
void TFrame_lianxiren::closeActivity()
{
    RecordSet *activities = m_data->vtv1_all;
    // The test for an empty set comes first, so canClose is asked only about a set that has rows.
    if (activities->isEmpty() || !Tover_sell::canClose(*activities))
        return;
    m_activityWindows.over_sell()->setActivity(*activities);
    m_activityWindows.over_sell()->exec();
}

void TFrame_lianxiren::followUpAnalysis()
{
    RecordSet *analyses = m_data->vtv2_all;
    // 跟进 can be pressed while no row is current, so a current row below 0 ends here just as an
    // empty set does.
    if (analyses->isEmpty() || analyses->currentRow() < 0)
        return;
    m_analysisWindows.over_fenxi()->setAnalysis(*analyses);
    m_analysisWindows.over_fenxi()->exec();
}

// Makes a label and files it under `name`, which is also its object name. Names must be unique
// across the panel and all tabs: a second label with the same name would take over the entry, and
// the first would stay on screen without being updated. The frame is only a first parent; the
// layout the caller adds the label to moves it to its own widget.
ValueLabel *TFrame_lianxiren::display(const QString &name)
{
    auto *label = new ValueLabel(this);
    label->setObjectName(name);
    // Lets the user select a number or an address with the mouse and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_labels.insert(name, label);
    return label;
}

// Builds the upper panel with labels that hold no customer data yet; showCustomer fills them by
// name. The grade pictures are the exception, since setGrade controls them.
QWidget *TFrame_lianxiren::buildDetailPanel()
{
    auto *panel = new QGroupBox(QStringLiteral("客户详细资料"), this);
    panel->setObjectName(QStringLiteral("detailPanel"));
    ViewChrome::setPanelBackground(panel);
    auto *layout = new QHBoxLayout(panel);

    auto *lines = new QVBoxLayout;
    QLabel *name = display(QStringLiteral("nameLine"));
    ViewChrome::setHeadingFont(name, 1.4);
    lines->addWidget(name);
    lines->addWidget(display(QStringLiteral("secondLine")));
    auto *contacts = new QFormLayout;
    contacts->setVerticalSpacing(2);
    const QString contactRows[][2] = {{QStringLiteral("手  机:"), QStringLiteral("mobile")},
                                      {QStringLiteral("电  话:"), QStringLiteral("phone")},
                                      {QStringLiteral("传  真:"), QStringLiteral("fax")},
                                      {QStringLiteral("E-mail:"), QStringLiteral("email")}};
    // The second string of each row is the key under which showCustomer finds the label, so
    // "mobile" here and there must agree.
    for (const auto &row : contactRows) {
        auto *caption = new QLabel(row[0], panel);
        ValueLabel *value = display(row[1]);
        contacts->addRow(caption, value);
        value->setCaption(caption);
    }
    lines->addLayout(contacts);
    layout->addLayout(lines, 1);

    // A box inside another box would read as the outer one's title: each
    // names itself.
    auto *numberBox = new QGroupBox(QStringLiteral("编号"), panel);
    numberBox->setAccessibleName(numberBox->title());
    auto *numberLayout = new QVBoxLayout(numberBox);
    ValueLabel *number = display(QStringLiteral("customerNumber"));
    number->setMeaning(QStringLiteral("编号"));
    number->setAlignment(Qt::AlignCenter);
    ViewChrome::setHeadingFont(number, 1.4);
    numberLayout->addWidget(number);
    layout->addWidget(numberBox);

    auto *gradeBox = new QGroupBox(QStringLiteral("级别"), panel);
    gradeBox->setAccessibleName(gradeBox->title());
    auto *gradeLayout = new QGridLayout(gradeBox);
    // The five pictures lie in the same grid cell and only the one equal to m_grade is visible, so
    // changing the grade needs no new picture. They are appended in order, which puts n stars at
    // index n - 1; setGrade relies on that.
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
        if (m_navigation)
            m_navigation->showView(Navigation::View::CustomerList);
    });
    layout->addWidget(back, 0, Qt::AlignBottom);
    return panel;
}

// Builds the company tab. Names such as c1 are columns that showCompany copies unchanged, while
// switchboard, companyFax and address are put together from several columns. The description is a
// read-only text box, so it is not in m_labels and has to be set separately.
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
    // This label sits in the company tab, but its value comes from the customer row: showCustomer
    // fills it with a14, and showCompany leaves it alone.
    key->addWidget(display(QStringLiteral("companyNumber")), 1);
    layout->addLayout(key);
    return page;
}

// Builds the tab for the second telephone numbers, home address, Q Q, MSN and description. All its
// values come from the customer row, so showCustomer alone fills it.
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
    descriptionBox->setAccessibleName(descriptionBox->title());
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

// Takes over the current row of `customers`, which must not be null. The row is first copied into
// m_customer, and the label texts are then built from that copy. The grade is not changed here;
// that is left to setGrade.
void TFrame_lianxiren::showCustomer(const RecordSet *customers)
{
    // Clearing first makes sure no value of the previous customer remains, whether there is no
    // current row or the set has other columns than before.
    m_customer.clear();
    if (customers->currentRow() < 0) {
        // This list must name every label written further down, or a label left out would go on
        // showing the previous customer. Each name must also exist in m_labels, because operator[]
        // adds a null pointer for an unknown one and the call would then crash.
        for (const char *name : {"nameLine", "secondLine", "mobile", "phone", "fax", "email", "customerNumber",
                                 "companyNumber", "phone2", "mobile2", "homeAddress", "qq", "msn"})
            m_labels[QString::fromLatin1(name)]->clear();
        m_description->clear();
        return;
    }
    for (const QString &column : customers->columns())
        m_customer.insert(column, customers->text(column));
    // A column that was not copied gives an empty text here, not an error.
    auto v = [this](const char *column) { return m_customer.value(QString::fromLatin1(column)); };
    m_labels[QStringLiteral("nameLine")]->setText(v("a1") + QLatin1Char(' ') + v("a12"));
    // The order is English name, 职务, 部门. The commas are fixed: an empty a2 with "经理" and "销售部"
    // gives ",经理,销售部".
    m_labels[QStringLiteral("secondLine")]->setText(v("a2") + QLatin1Char(',') + v("a26") + QLatin1Char(',') + v("a13"));
    m_labels[QStringLiteral("mobile")]->setText(joined(v("a27"), v("a5")));
    // The parts are area code, number and extension, in the same order as the 电话 row of the
    // customer form. Mobile numbers have no extension and therefore leave hasThird false.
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

// Rewrites the whole company tab except the company number from the current row of the company
// set. It keeps no copy, so it has to run again after each change of that set.
void TFrame_lianxiren::showCompany()
{
    const RecordSet *company = m_data->find_gongsi;
    auto v = [company](const char *column) { return company->text(QString::fromLatin1(column)); };
    for (const char *column : {"c1", "c2", "c3", "c6", "c7", "c9", "c10", "c8"})
        m_labels[QString::fromLatin1(column)]->setText(v(column));
    // Empty parts would still give "-" from joined() and "," for the address, so without a company
    // row the three composed labels are set to an empty text.
    const bool any = company->currentRow() >= 0;
    m_labels[QStringLiteral("switchboard")]->setText(any ? joined(v("c14"), v("c11")) : QString());
    m_labels[QStringLiteral("companyFax")]->setText(any ? joined(v("c15"), v("c12"), v("c16"), true) : QString());
    m_labels[QStringLiteral("address")]->setText(any ? v("c4") + QLatin1Char(',') + v("c5") : QString());
    m_companyDescription->setPlainText(v("c13"));
}

// Accepts a single digit from 1 to 5 and ignores any other text, leaving the grade shown before.
// The length test is needed because toInt also accepts forms such as "03", "+3" or " 3", which
// would pass the range test as 3.
void TFrame_lianxiren::setGrade(const QString &a11)
{
    bool ok = false;
    const int n = a11.toInt(&ok);
    if (!ok || n < 1 || n > 5 || a11.size() != 1)
        return;
    m_grade = n;
    // The picture at index i has i + 1 stars: for n = 3, index 2 is shown and the other four are
    // hidden.
    for (int i = 0; i < m_gradePictures.size(); ++i)
        m_gradePictures[i]->setVisible(i + 1 == n);
}

void TFrame_lianxiren::showTab(Tab tab)
{
    // The enum value is used as the page index, so it depends on the order in which the
    // constructor adds the tabs.
    m_tabs->setCurrentIndex(int(tab));
}

TFrame_lianxiren::Tab TFrame_lianxiren::currentTab() const
{
    // The constructor adds the pages and nothing here removes one, so the index is not the -1 of
    // an empty tab widget and the cast gives a real Tab.
    return Tab(m_tabs->currentIndex());
}

QList<RecordGrid *> TFrame_lianxiren::recordGrids() const
{
    // The order is activities, memos, analyses, which differs from the order of the tabs, so an
    // index into this list is not a Tab value.
    return {m_activities, m_memos, m_analyses};
}
