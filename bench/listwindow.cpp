// A stock Qt window showing what the program's first screen shows: the menu
// bar's titles, the navigation bar's captions, the customer list's tool bar
// and hint, and the newest customers of the program folder's main database in
// a table. The start-up yardstick of the benchmark beside the program's own
// start, made of plain Qt widgets only.
//
//   tandrel-listwindow [FOLDER]   (default: the current folder)
//
// Exits 0 once the table has been painted for the first time, 1 when the
// database cannot be read.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "tandrel-listwindow: %s\n", qPrintable(what));
    _exit(1);
}

// Ends the process from the event loop after the first paint of `watched`,
// once the rest of that paint pass is done: the measure ends there, as the
// program's does (tearing down is not start-up).
class ExitAfterFirstPaint : public QObject {
public:
    explicit ExitAfterFirstPaint(QWidget *watched)
        : QObject(watched)
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, [] { _exit(0); });
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString file = QDir(folder).filePath(QStringLiteral("Data/Main_data.db"));
    // The driver would make a missing file, and show an empty table quickly.
    if (!QFileInfo(file).isFile())
        fail(QStringLiteral("%1 does not exist").arg(file));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(file);
    if (!db.open())
        fail(db.lastError().text());
    // The columns the customer list shows, newest customer first; the model
    // reads the first rows now and the others as the table scrolls.
    QSqlQueryModel customers;
    customers.setQuery(QSqlQuery(QStringLiteral("select aid, a1, a12, a2, a18 from atc1 order by aid desc"), db));
    if (customers.lastError().isValid())
        fail(customers.lastError().text());

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tandrel CRM"));
    for (const char *title : {"系统", "客户", "公司", "产品", "员工", "搜索", "报表", "帮助"})
        window.menuBar()->addMenu(QString::fromUtf8(title));

    auto *central = new QWidget;
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *navigation = new QWidget;
    auto *buttons = new QVBoxLayout(navigation);
    for (const char *caption : {"客 户", "公 司", "活 动", "分 析", "产 品", "员 工"}) {
        auto *button = new QToolButton;
        button->setText(QString::fromUtf8(caption));
        button->setFixedSize(68, 68);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    row->addWidget(navigation);

    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *tools = new QToolBar;
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const char *const toolCaptions[] = {"新客户", "删 除", nullptr, "新活动", "新分析", "新备忘", nullptr,
                                        "刷 新", "搜 索", "报 表", nullptr, "帮 助"};
    for (const char *caption : toolCaptions) {
        if (caption)
            tools->addAction(QString::fromUtf8(caption));
        else
            tools->addSeparator();
    }
    column->addWidget(tools);
    column->addWidget(new QLabel(QStringLiteral("双击选中客户,可查看详细内容")));
    auto *table = new QTableView;
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setModel(&customers);
    const int widths[] = {70, 120, 60, 160};
    for (int c = 0; c < 4; ++c)
        table->setColumnWidth(c, widths[c]);
    table->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(table, 1);
    row->addWidget(list, 1);
    window.setCentralWidget(central);

    new ExitAfterFirstPaint(table->viewport());
    window.showMaximized();
    return app.exec();
}
