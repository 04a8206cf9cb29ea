/*
 * Shows the company list beside the current company's details, with tabs for description, memos,
 * customers and credit inquiry. The view reads the current row of the shared record set atc2_all;
 * its signals lead to companyChanged(), which goes back to the description tab, refills the labels
 * and sets the rating. Memo and customer rows are fetched only when their tab is opened, so going
 * back also keeps rows of the previous company from staying in view. Deleting a company takes two
 * steps: its cid is remembered when the panel opens and used when the panel's action runs.
 */
#include "companies/TFrame_fenzu.h"

#include "activities/ActivityWindows.h"
#include "activities/Tnew_beiwang.h"
#include "companies/CompanyWindows.h"
#include "companies/Tedit_gongsi.h"
#include "companies/Tfind_gongsi.h"
#include "companies/Tnew_gongsi.h"
#include "customers/CreditInquiryPage.h"
#include "data/Deletes.h"
#include "data/Settings.h"
#include "data/TData_in.h"
#include "reports/ListReports.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/Msg.h"
#include "widgets/Pictures.h"
#include "widgets/RecordGrid.h"
#include "widgets/StarRow.h"
#include "widgets/ValueLabel.h"
#include "widgets/ViewChrome.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// One colour for the list's key column and the details' heading, so that the two match.
const QColor Green(0x2e, 0x7d, 0x32);

} // namespace

// The order of the body matters: the details and tabs must be built before companyChanged() runs
// at the end, as it writes to their labels, pictures and description. The two grids are made
// without a parent and get one when buildTabs() places them.
TFrame_fenzu::TFrame_fenzu(TData_in *data, CompanyWindows &companyWindows,
                           ActivityWindows &activityWindows, const Settings &settings,
                           QWidget *parent)
    : ListView(QStringLiteral("公司"), data->atc2_all, QStringLiteral("请先创建公司信息"), parent)
    , m_data(data)
    , m_companies(companyWindows)
    , m_activities(activityWindows)
    , m_settings(settings)
    , m_memos(new RecordGrid)
    , m_customers(new RecordGrid)
{
    setObjectName(QStringLiteral("Frame_fenzu1"));
    TData_in *d = data;
    RecordSet *companies = d->atc2_all;

    auto *strip = ViewChrome::pictureStrip(QStringLiteral(":/icons/company.svg"), this);
    m_title = ViewChrome::titleBar(QStringLiteral("公司"), this);

    // The company list: key column white on green, no title row.
    grid()->setObjectName(QStringLiteral("companyGrid"));
    grid()->setAccessibleName(QStringLiteral("公司列表"));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    showColumns({
        {.column = "cid", .title = "编号", .alignment = Qt::AlignCenter, .bold = true, .color = Qt::white,
         .background = Green, .width = 50},
        {.column = "c1", .title = "公司名称", .alignment = left, .bold = true, .width = 170},
        {.column = "c2", .title = "英文名称", .alignment = left, .color = Qt::gray, .width = 150},
    });
    grid()->horizontalHeader()->hide();
    // The English name, as the last column, takes the remaining width instead of its set 150.
    grid()->horizontalHeader()->setStretchLastSection(true);

    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(buildDetails());
    rightLayout->addWidget(buildTabs(), 1);

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(grid());
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);
    // Holds list, details and tabs in one widget, so that both delete panels can take them as a
    // single entry in their widget lists.
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(6, 4, 6, 6);
    contentLayout->addWidget(splitter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(m_title);
    addButtons();
    layout->addWidget(toolBar());
    layout->addWidget(m_content, 1);

    deletePanel()->setObjectName(QStringLiteral("companyDeletePanel"));
    // The widgets in the list must exist by now, which is why this follows the layout.
    setUpDelete(QStringLiteral("删除公司"), QStringLiteral("如要删除,相关数据也将同时清除。"),
                {strip, m_title, toolBar(), m_content}, QStringLiteral("所属关系及相关信息已被成功删除！"));
    deletePanel()->setDeleteAction([this] { return deleteCompany(); });
    // Whichever way the panel ends, the remembered cid is dropped, so it cannot carry over into a
    // later deletion.
    connect(deletePanel(), &DeletePanel::deleted, this, [this] { m_cidToDelete.clear(); });
    connect(deletePanel(), &DeletePanel::cancelled, this, [this] { m_cidToDelete.clear(); });

    m_memoDeletePanel = new DeletePanel(this);
    m_memoDeletePanel->setObjectName(QStringLiteral("memoDeletePanel"));
    m_memoDeletePanel->setTexts(QStringLiteral("删除备忘"), QString());
    // Unlike the company panel, this one gets no delete action here; it is given the memo record
    // set to work on.
    m_memoDeletePanel->setRecordSet(d->vtv3_all);
    m_memoDeletePanel->setWidgetsToDisable({strip, m_title, toolBar(), m_content});

    connect(companies, &RecordSet::currentRowChanged, this, &TFrame_fenzu::companyChanged);
    // A rerun can put a different record at the same row number, so reopening counts as a change
    // of company too.
    connect(companies, &RecordSet::reopened, this, &TFrame_fenzu::companyChanged);
    // An edit in place changes what the details show, not the company.
    connect(companies, &QAbstractItemModel::dataChanged, this, [this] {
        showDetails();
        setRating(m_data->atc2_all->text(QStringLiteral("c17")));
    });
    // The signals report only later changes; the company that is current already has to be shown
    // once by hand.
    companyChanged();
}

// Each dialog is asked for inside its action, not while the buttons are made, so building the view
// creates none of them. newMemo is passed without guarded() because it checks hasRecords() itself,
// being reached from the memo tab's button as well.
void TFrame_fenzu::addButtons()
{
    addButton(QStringLiteral("新公司"), QStringLiteral("创建新公司"), [this] { m_companies.new_gongsi()->exec(); },
              QStringLiteral(":/icons/views/new-company.svg"));
    addButton(QStringLiteral("修 改"), QStringLiteral("修改选中公司的信息"),
              guarded([this] { m_companies.edit_gongsi()->exec(); }), QStringLiteral(":/icons/views/edit.svg"));
    addButton(QStringLiteral("删 除"), QStringLiteral("删除选中的公司"), guarded([this] { askDeleteCompany(); }),
              QStringLiteral(":/icons/activities/delete.svg"));
    toolBar()->addSeparator();
    addButton(QStringLiteral("新备忘"), QStringLiteral("添加备忘"), [this] { newMemo(); },
              QStringLiteral(":/icons/views/new-memo.svg"));
    toolBar()->addSeparator();
    addButton(QStringLiteral("刷 新"), QStringLiteral("刷新数据"), [this] {
        m_data->atc2_all->rerun();
        // Leaving the memo or customer tab means that its rows are fetched anew the next time it
        // is opened.
        showDescriptionTab();
    }, QStringLiteral(":/icons/activities/refresh.svg"));
    addButton(QStringLiteral("搜 索"), {}, guarded([this] { m_companies.find_gongsi()->exec(); }),
              QStringLiteral(":/icons/activities/search.svg"));
    addButton(QStringLiteral("报 表"), QStringLiteral("输出\\打印报表"),
              [this] { ListReports::run(m_data, ListReports::Kind::Companies, this); },
              QStringLiteral(":/icons/activities/report.svg"));
    toolBar()->addSeparator();
    addHelpButton(QStringLiteral("帮助"), QStringLiteral(":/icons/activities/help.svg"));
}

// Registers the label in m_labels under its object name. showDetails() finds it by that same name,
// so a name changed here must be changed there too. The layout the label is put into later gives
// it its parent.
ValueLabel *TFrame_fenzu::display(const QString &name)
{
    auto *label = new ValueLabel;
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_labels.insert(name, label);
    return label;
}

// The grid has five columns: 0 to 3 hold pairs of caption and value, 4 holds the number box (rows
// 0 to 3) and the rating box (rows 4 to 8). Values named after a column show it as it is; heading,
// switchboard, fax and address have names of their own, and the last three are joined from several
// columns.
QWidget *TFrame_fenzu::buildDetails()
{
    auto *block = new QGroupBox(QStringLiteral("公司基本信息"));
    block->setObjectName(QStringLiteral("details"));
    ViewChrome::setPanelBackground(block);
    auto *layout = new QGridLayout(block);
    layout->setVerticalSpacing(3);

    ValueLabel *heading = display(QStringLiteral("heading"));
    // The heading has no caption label beside it, so its meaning is given directly.
    heading->setMeaning(QStringLiteral("公司名称"));
    ViewChrome::setHeadingFont(heading, 1.6);
    QPalette green = heading->palette();
    green.setColor(QPalette::WindowText, Green);
    heading->setPalette(green);
    layout->addWidget(heading, 0, 0, 1, 4);

    // Caption, then the shown value, which the caption labels.
    auto row = [&](int r, int c, const char *caption, const char *name, int span = 1) {
        auto *label = new QLabel(QString::fromUtf8(caption));
        ValueLabel *value = display(QString::fromLatin1(name));
        layout->addWidget(label, r, c);
        layout->addWidget(value, r, c + 1, 1, span);
        value->setCaption(label);
    };
    row(1, 0, "英文名称:", "c2", 3);
    row(2, 0, "简    称:", "c3", 3);
    row(3, 0, "总    机:", "switchboard", 3);
    row(4, 0, "传    真:", "fax", 3);
    row(5, 0, "地    址:", "address", 3);
    row(6, 0, "网    站:", "c6", 3);
    row(7, 0, "关    系:", "c7");
    row(7, 2, "主要产品:", "c8");
    row(8, 0, "所属行业:", "c9");
    row(8, 2, "销售规模:", "c10");
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);

    // A box inside another box would read as the outer one's title: each
    // names itself.
    auto *numberBox = new QGroupBox(QStringLiteral("编号"));
    numberBox->setAccessibleName(numberBox->title());
    auto *numberLayout = new QVBoxLayout(numberBox);
    ValueLabel *number = display(QStringLiteral("cid"));
    number->setAlignment(Qt::AlignCenter);
    ViewChrome::setHeadingFont(number, 1.6);
    number->setMeaning(QStringLiteral("编号"));
    numberLayout->addWidget(number);
    layout->addWidget(numberBox, 0, 4, 4, 1);

    auto *ratingBox = new QGroupBox(QStringLiteral("级别"));
    ratingBox->setAccessibleName(ratingBox->title());
    auto *ratingLayout = new QGridLayout(ratingBox);
    // All five pictures lie in the same cell and start hidden; setRating() shows one of them. They
    // are appended in order, so index i holds the picture for rating i + 1.
    for (int n = 1; n <= 5; ++n) {
        auto *picture = new QLabel(ratingBox);
        picture->setObjectName(QStringLiteral("rating%1").arg(n));
        picture->setPixmap(starRow(n, 16));
        picture->setAccessibleName(QStringLiteral("级别 %1").arg(n));
        picture->hide();
        ratingLayout->addWidget(picture, 0, 0, Qt::AlignCenter);
        m_ratingPictures << picture;
    }
    // Comes to 112 pixels. Hidden pictures take no room in a layout, so without a minimum the box
    // could change width with the rating.
    ratingBox->setMinimumWidth(5 * 16 + 8 + 24);
    layout->addWidget(ratingBox, 4, 4, 5, 1);
    return block;
}

// The tabs must be added in the order of the Tab enum, because showTab(), currentTab() and
// tabOpened() cast between the enum and the tab index.
QWidget *TFrame_fenzu::buildTabs()
{
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabs"));
    TData_in *d = m_data;

    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("c13"));
    m_description->setReadOnly(true);
    m_description->setAccessibleName(QStringLiteral("描述"));
    m_tabs->addTab(m_description, Pictures::icon(QStringLiteral(":/icons/views/edit.svg")), QStringLiteral("描述"));

    // 备忘: 新备忘, 删除 above the company's memos.
    auto *memoPage = new QWidget;
    auto *memoLayout = new QVBoxLayout(memoPage);
    memoLayout->setContentsMargins(4, 4, 4, 4);
    auto *memoBar = new QHBoxLayout;
    QPushButton *newMemoButton =
        ViewChrome::stripButton(QStringLiteral("新备忘"), QStringLiteral(":/icons/views/new-memo.svg"), memoPage);
    connect(newMemoButton, &QPushButton::clicked, this, &TFrame_fenzu::newMemo);
    QPushButton *deleteMemo =
        ViewChrome::stripButton(QStringLiteral("删除"), QStringLiteral(":/icons/activities/delete.svg"), memoPage);
    connect(deleteMemo, &QPushButton::clicked, this, &TFrame_fenzu::askDeleteMemo);
    memoBar->addWidget(newMemoButton);
    memoBar->addWidget(deleteMemo);
    memoBar->addStretch();
    memoLayout->addLayout(memoBar);
    m_memos->setObjectName(QStringLiteral("memoGrid"));
    m_memos->setAccessibleName(QStringLiteral("备忘"));
    // The grid shows whatever vtv3_all holds; tabOpened() narrows it to the current company.
    GridColumnLook::apply(m_memos, d->vtv3_all, {
        {.column = "j4", .title = "记录", .alignment = Qt::AlignLeft | Qt::AlignVCenter, .width = 380},
        {.column = "j2", .title = "日期", .alignment = Qt::AlignCenter, .width = 100},
    });
    m_memos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_memos->verticalHeader()->hide();
    m_memos->horizontalHeader()->setStretchLastSection(true);
    memoLayout->addWidget(m_memos, 1);
    m_tabs->addTab(memoPage, Pictures::icon(QStringLiteral(":/icons/views/new-memo.svg")), QStringLiteral("备忘"));

    // 现有客户: the company's customers, no title row.
    m_customers->setObjectName(QStringLiteral("customerGrid"));
    m_customers->setAccessibleName(QStringLiteral("现有客户"));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    GridColumnLook::apply(m_customers, d->atc1_all, {
        {.column = "a1", .title = "姓名", .alignment = left, .bold = true, .width = 110},
        {.column = "a12", .title = "称呼", .alignment = left, .color = Qt::gray, .width = 60},
        {.column = "a2", .title = "英文名", .alignment = left, .color = Qt::gray, .width = 140},
        {.column = "a13", .title = "部门", .alignment = left, .color = Qt::gray},
    });
    m_customers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_customers->horizontalHeader()->hide();
    m_customers->verticalHeader()->hide();
    m_customers->horizontalHeader()->setStretchLastSection(true);
    m_tabs->addTab(m_customers, Pictures::icon(QStringLiteral(":/icons/customer.svg")), QStringLiteral("现有客户"));

    // The page gets the settings but not the company, and tabOpened() has nothing to load for it.
    m_tabs->addTab(new CreditInquiryPage(m_settings), Pictures::icon(QStringLiteral(":/icons/views/credit.svg")),
                   QStringLiteral("信用"));
    m_tabs->setIconSize(QSize(16, 16));
    // Connected last, so that the index change caused by adding the first tab does not reach
    // tabOpened().
    connect(m_tabs, &QTabWidget::currentChanged, this, &TFrame_fenzu::tabOpened);
    return m_tabs;
}

void TFrame_fenzu::showDescriptionTab()
{
    showTab(Tab::Description);
}

// Selecting a tab that is already current emits no currentChanged, so this does not reload the
// rows of an open memo or customer tab.
void TFrame_fenzu::showTab(Tab tab)
{
    m_tabs->setCurrentIndex(int(tab));
}

TFrame_fenzu::Tab TFrame_fenzu::currentTab() const
{
    return Tab(m_tabs->currentIndex());
}

// The tab change can call tabOpened(), but with the description tab's index, for which it runs no
// query. Moving through the list therefore stays free of memo and customer queries.
void TFrame_fenzu::companyChanged()
{
    showDescriptionTab();
    showDetails();
    setRating(m_data->atc2_all->text(QStringLiteral("c17")));
}

void TFrame_fenzu::showDetails()
{
    const RecordSet *c = m_data->atc2_all;
    // Without a current row the joined values must be left blank, or their separators would stand
    // alone as "-" or ",".
    const bool any = c->currentRow() >= 0;
    auto v = [c](const char *column) { return c->text(QString::fromLatin1(column)); };
    m_labels[QStringLiteral("heading")]->setText(v("c1"));
    // These strings serve both as label names and as column names, so they must match the names
    // given in buildDetails().
    for (const char *column : {"cid", "c2", "c3", "c6", "c7", "c8", "c9", "c10"})
        m_labels[QString::fromLatin1(column)]->setText(v(column));
    // With 010 in c14 and 123456 in c11 this shows 010-123456. The fax line adds the extension:
    // 010, 654321 and 8 give 010-654321 转 8.
    m_labels[QStringLiteral("switchboard")]->setText(any ? v("c14") + QLatin1Char('-') + v("c11") : QString());
    m_labels[QStringLiteral("fax")]->setText(
        any ? v("c15") + QLatin1Char('-') + v("c12") + QStringLiteral(" 转 ") + v("c16") : QString());
    m_labels[QStringLiteral("address")]->setText(any ? v("c4") + QLatin1Char(',') + v("c5") : QString());
    m_description->setPlainText(v("c13"));
}

void TFrame_fenzu::setRating(const QString &c17)
{
    static const QStringList ratings{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("4"), QStringLiteral("5")};
    // The text has to match exactly. "3" is at index 2, which gives 3 and shows the picture at
    // index 2; a text not in the list gives -1 + 1 = 0.
    const int n = int(ratings.indexOf(c17)) + 1;
    if (n == 0)
        return;  // any other value leaves the picture as it was
    // Set only after the check above, so the stored rating and the visible picture change
    // together.
    m_rating = n;
    for (int i = 0; i < m_ratingPictures.size(); ++i)
        m_ratingPictures[i]->setVisible(i + 1 == n);
}

// The memo and customer tabs load their rows for the current company each
// time they are opened.
void TFrame_fenzu::tabOpened(int index)
{
    TData_in *d = m_data;
    // Read at the moment of opening, so the query follows the company that is current now.
    const QString cid = d->atc2_all->text(QStringLiteral("cid"));
    if (Tab(index) == Tab::Memos) {
        // j7 holds the company's cid and j5 = 2 narrows the rows further; the highest jid comes
        // first. The values go in as named pairs, so their order need not follow the SQL text.
        d->vtv3_all->rerun(QStringLiteral("select * from vtv3 where j5=:b and j7=:a order by jid DESC"),
                           {{QStringLiteral(":a"), cid}, {QStringLiteral(":b"), QStringLiteral("2")}});
    } else if (Tab(index) == Tab::Customers) {
        // atc1_all belongs to the shared data object, so this replaces the rows it held before,
        // not just what this grid shows.
        d->atc1_all->rerun(QStringLiteral("select * from atc1 where a14=:a order by aid DESC"),
                           {{QStringLiteral(":a"), cid}});
    }
}

void TFrame_fenzu::newMemo()
{
    if (!hasRecords())
        return;
    const RecordSet *c = m_data->atc2_all;
    // The dialog must be given the company's number and name before exec() shows it.
    m_activities.new_beiwang()->prepareCompanyMemo(c->text(QStringLiteral("cid")), c->text(QStringLiteral("c1")));
    m_activities.new_beiwang()->exec();
}

void TFrame_fenzu::askDeleteCompany()
{
    // Remembered now, so that the deletion applies to the company that was asked about even if the
    // current row moves meanwhile. There is no check for an empty list here; the tool bar button
    // wraps this call in guarded().
    m_cidToDelete = m_data->atc2_all->text(QStringLiteral("cid"));
    deletePanel()->open();
}

// The company goes with its memos, or nothing goes and the panel stays.
bool TFrame_fenzu::deleteCompany()
{
    const Deletes::Outcome outcome = Deletes::company(m_data, m_cidToDelete);
    if (outcome == Deletes::Outcome::RolledBack)
        Msg::warning(this, QStringLiteral("删除失败,公司及其备忘均未删除。"));
    // Only a completed deletion returns true. A rollback warns first and then returns false; any
    // other outcome returns false with no message from here.
    return outcome == Deletes::Outcome::Deleted;
}

void TFrame_fenzu::askDeleteMemo()
{
    // Checks the memo rows rather than hasRecords(), since a company can be current and have no
    // memos; then nothing opens.
    if (m_data->vtv3_all->isEmpty())
        return;
    m_memoDeletePanel->open();
}
