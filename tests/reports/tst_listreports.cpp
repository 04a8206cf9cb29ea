/*
 * Prints the list reports, through the report menu or directly through ReportRunner, and checks
 * them from two sides: the page records the runner hands to a recorder, and the PDF file or
 * preview that comes out. A menu run opens the options dialog first and a message box after it, so
 * answers are queued in that order before the command is triggered. The tests share one list of
 * recorded pages, emptied before each test, and one output folder that lasts for the whole run. A
 * PDF name used twice therefore brings up the question whether to replace the file.
 */
#include "AppFixture.h"
#include "Modal.h"
#include "TypeText.h"
#include "app/MainMenu.h"
#include "app/Ta_main.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "reports/ListReports.h"
#include "reports/PdfModule.h"
#include "reports/PrintModule.h"
#include "reports/ReportOutputDialog.h"
#include "reports/ReportRunner.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using Kind = ListReports::Kind;

namespace {

// The fixture's program folder becomes the current folder, with the shipped
// templates in its Rop folder, as when the program runs from its own folder.
class ReportFolder {
public:
    // Remembers the old current folder before changing it, and changes it only after the templates
    // have been copied.
    explicit ReportFolder(AppFixture &f)
        : m_old(QDir::currentPath())
        , m_rop(QDir(f.folder().path()).filePath(QStringLiteral("Rop")))
    {
        QDir().mkpath(m_rop);
        const QDir shipped(QStringLiteral(TANDREL_DIST_DIR "/Rop"));
        // The tests work on copies, because some of them overwrite or remove a template and the
        // shipped files must stay as they are.
        for (const QString &name : shipped.entryList({QStringLiteral("*.rav")}, QDir::Files))
            QFile::copy(shipped.filePath(name), QDir(m_rop).filePath(name));
        QDir::setCurrent(f.folder().path());
    }
    // Tests declare this object after the fixture, so it is destroyed first and the current folder
    // is restored while the fixture still exists.
    ~ReportFolder() { QDir::setCurrent(m_old); }

    QString templatePath(const QString &name) const { return QDir(m_rop).filePath(name); }
    // Replaces a template in the copied Rop folder. The file is closed when the function ends, so
    // a report started afterwards reads the complete text.
    void write(const QString &name, const QByteArray &text) const
    {
        QFile file(templatePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

private:
    QString m_old;
    QString m_rop;
};

// A file that cannot be opened leaves these defaults: not valid, no pages and no sizes.
struct PdfFile {
    bool valid = false;
    int pages = 0;
    QList<QSizeF> mediaBoxes;  // points
};

// What a PDF reader sees first: the header, the page objects and their sizes.
PdfFile readPdf(const QString &path)
{
    PdfFile pdf;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return pdf;
    const QByteArray bytes = file.readAll();
    // Trimmed first, because a line end may follow the closing %%EOF.
    pdf.valid = bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
    // Latin-1 gives one character for each byte, so the binary parts of the file pass through and
    // the patterns can search all of it.
    const QString text = QString::fromLatin1(bytes);
    // The (?!s) keeps out the /Type /Pages objects, which group pages and would make the count too
    // high.
    pdf.pages = int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // A MediaBox lists two opposite corners, so the size is the third number minus the first
        // and the fourth minus the second: [0 0 595 420] gives 595 by 420.
        pdf.mediaBoxes << QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                                 m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return pdf;
}

// Only stores the row. The tests rerun the customer list themselves once all their customers are
// in.
void addCustomer(TData_in *d, const QString &name, const QString &company = QStringLiteral("公司"))
{
    QVERIFY(Db::exec(d->Con_data(), "insert into atc1 (a1, a2, a18, a3) values (:a, :b, :c, :d)",
                     {{":a", name}, {":b", "en"}, {":c", company}, {":d", "5550100"}}));
}

void addActivity(TData_in *d, const QString &kind, const QString &code, const QString &due, const QString &customer)
{
    // e4 gets the last five characters of the due time, so "2008-11-30 09:05" gives "09:05". The
    // kind's name goes to e5 and its code to e10, the field a test below filters by, so callers
    // must pass a matching pair.
    QVERIFY(Db::exec(d->Con_data(),
                     "insert into vtv1 (e2, e3, e4, e5, e6, e10, e11, e15) values (:a, :b, :c, :d, :e, :f, :g, :h)",
                     {{":a", "1"}, {":b", due}, {":c", due.right(5)}, {":d", kind}, {":e", "高"}, {":f", code},
                      {":g", customer}, {":h", "正常"}}));
}

// Answers the output options dialog: PDF file `path`, optional page range.
void choosePdf(const QString &path, int from = 0, int to = 0)
{
    // The handler runs after this function has returned, so it has to hold copies of the path and
    // the page numbers.
    Modal::next([=](QWidget *w) {
        auto *dialog = qobject_cast<ReportOutputDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Tandrel CRM"));
        dialog->findChild<QRadioButton *>("pdf")->click();
        auto *file = dialog->findChild<QLineEdit *>("pdfFile");
        // The field may already hold a suggested name, and typing would then add to it.
        file->clear();
        typeText(file, path);
        // With the default of 0 the page choice stays as the dialog offers it. If the file exists
        // already, the caller must also queue an answer to the replace question.
        if (from > 0) {
            dialog->findChild<QRadioButton *>("somePages")->click();
            dialog->findChild<QSpinBox *>("fromPage")->setValue(from);
            dialog->findChild<QSpinBox *>("toPage")->setValue(to);
        }
        QVERIFY(Modal::clickButton(dialog, "确 定"));
    });
}

// Joins the pages' rows in order, so a test can check the whole list without knowing where the
// page breaks fall.
QList<QStringList> allRows(const QList<ReportPageRecord> &pages)
{
    QList<QStringList> rows;
    for (const ReportPageRecord &p : pages)
        rows += p.rows;
    return rows;
}

// value() gives an empty text for a row that is too short, so a missing cell shows up as a
// difference in the comparison and does not stop the program.
QStringList column(const QList<QStringList> &rows, int c)
{
    QStringList texts;
    for (const QStringList &r : rows)
        texts << r.value(c);
    return texts;
}

// The captions serve as the names of the menu commands and as part of PDF names, so a changed menu
// text has to be changed here too.
QString reportCaption(Kind kind)
{
    switch (kind) {
    case Kind::Customers: return "客户清单表";
    case Kind::Companies: return "公司清单表";
    case Kind::Activities: return "销售活动表";
    case Kind::Analyses: return "销售分析表";
    case Kind::Products: return "产品清单表";
    case Kind::Employees: return "员工清单表";
    }
    // Reached only for a value outside the six kinds. runFromMenu would then find no command and
    // fail.
    return {};
}

// The text of each page as a PDF reader extracts it (copy, search), from
// poppler's pdftotext, in reading order.
QStringList extractPages(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // A missing tool gives an empty list. The caller compares the number of pages, so the test
    // fails with this warning in its log and is not passed over.
    if (tool.isEmpty()) {
        qWarning("pdftotext is missing: install poppler-utils (scripts/deps.sh)");
        return {};
    }
    QProcess p;
    // -layout keeps the text in the lines seen on the page, which the comparison line by line
    // needs, and the final "-" sends it to the standard output instead of a file.
    p.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
    // Waits up to two minutes, longer than Qt's default of 30 seconds.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning("pdftotext failed: %s", p.readAllStandardError().constData());
        return {};
    }
    // The tool ends each page with a form feed, so three pages split into four parts. Only the
    // empty last part is removed; an empty page before it would still count.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The characters of each line of text; the spaces a reader puts between them
// are its own guess from the glyphs' places.
QStringList lineCharacters(const QStringList &lines)
{
    // Both the recorded and the extracted lines go through this, so "编号  姓名" and "编号姓名" compare as
    // equal. Lines left empty are dropped, which keeps the line numbers of both sides in step.
    QStringList result;
    for (QString line : lines) {
        line.remove(QRegularExpression(QStringLiteral("\\s")));
        if (!line.isEmpty())
            result << line;
    }
    return result;
}

// What a page shows, line by line: the title, the program's name and the
// time printed, the headings, the rows, the page number (after the note).
QStringList pageLines(const ReportPageRecord &page)
{
    // Texts that stand on the same height of the page are joined into one line: the program's name
    // with the time, all headings, the cells of a row, and the note with the page number.
    QStringList lines{page.title, QStringLiteral("Tandrel CRM") + page.printedAt, page.headings.join(QString())};
    for (const QStringList &row : page.rows)
        lines << row.join(QString());
    lines << page.note + page.footer;
    return lineCharacters(lines);
}

} // namespace

class ListReportsTest : public QObject {
    Q_OBJECT
private:
    // The recorder set in init adds each finished page here.
    QList<ReportPageRecord> pages;
    QTemporaryDir out;

    QString pdfPath(const QString &name) const { return out.filePath(name); }
    // Returns only when the report and its dialogs are done, so the answers must be queued before
    // the call.
    void runFromMenu(AppFixture &f, Kind kind)
    {
        QAction *command = f.main()->mainMenu()->command("报表", reportCaption(kind));
        QVERIFY(command);
        command->trigger();
    }

private slots:
    void init()
    {
        // One test object serves all the tests, so the pages of the test before are still here.
        pages.clear();
        ReportRunner::setPageRecorder([this](const ReportPageRecord &p) { pages << p; });
        // Small reports here finish long before a progress window would show.
        ReportRunner::setProgressDelay(60000);
    }
    void cleanup()
    {
        // One test sets a recorder that refers to its local variables. It must be gone before
        // another report runs, since those variables end with the test.
        ReportRunner::setPageRecorder({});
        Modal::reset();
    }

    void everyListPrintsToALandscapePdf_data()
    {
        // The kind travels as an int, which needs no metatype declaration, and is cast back where
        // it is used.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstHeading");
        QTest::addColumn<QString>("secondCell");
        QTest::newRow("customers") << int(Kind::Customers) << "客户清单表" << "编号" << "王五";
        QTest::newRow("companies") << int(Kind::Companies) << "公司清单表" << "编号" << "华东贸易";
        QTest::newRow("activities") << int(Kind::Activities) << "销售活动表" << "编号" << "2008-11-30 09:05";
        QTest::newRow("analyses") << int(Kind::Analyses) << "销售分析表" << "编号" << "王五";
        QTest::newRow("products") << int(Kind::Products) << "产品清单表" << "编号" << "打印机";
        QTest::newRow("employees") << int(Kind::Employees) << "员工清单表" << "编号" << "赵六";
    }
    void everyListPrintsToALandscapePdf()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, firstHeading);
        QFETCH(QString, secondCell);
        AppFixture f;
        QVERIFY(f.isValid());
        ReportFolder folder(f);
        // Every kind gets the same setup, one row in each of the six tables, so a report that read
        // the wrong table would show another second cell.
        addCustomer(f.data(), "王五");
        QVERIFY(Db::exec(f.data()->Con_data(), "insert into atc2 (c1, c11) values ('华东贸易', '5550101')"));
        addActivity(f.data(), "拜访", "2", "2008-11-30 09:05", "王五");
        QVERIFY(Db::exec(f.data()->Con_data(),
                         "insert into vtv2 (h1, h2, h4, h5, h6, h12) values ('1', '打印机', 2, 300, 600, '王五')"));
        QVERIFY(Db::exec(f.data()->Con_data(),
                         "insert into vtv4 (o1, o2, o5, o6, o7, o10, o11) values ('打印机', '办公', 1, 2, 3, 4, '在售')"));
        QVERIFY(Db::exec(f.data()->Con_data(), "insert into utm1 (u1, u8, u19, u20) values ('赵六', '110101', '在职', '男')"));
        // The record set behind the report, which is also where the table's name and the key
        // column are taken from below.
        RecordSet *rs = ListReports::records(f.data(), Kind(kind));
        rs->rerun();
        // Added by another desk after the list opened: not in the list, nor in the report.
        QVERIFY(Db::exec(f.data()->Con_data(), QString("insert into %1 default values").arg(rs->table())));

        const QString path = pdfPath(title + ".pdf");
        choosePdf(path);
        // Queued second, for the message that follows the saved file.
        Modal::expectMessage();
        runFromMenu(f, Kind(kind));
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{"报表已保存至:\n" + path});

        const PdfFile pdf = readPdf(path);
        QVERIFY(pdf.valid);
        QCOMPARE(pdf.pages, 1);
        QVERIFY(!pdf.mediaBoxes.isEmpty());
        // The page itself must be wider than high; a portrait page with turned contents would not
        // pass.
        QVERIFY2(pdf.mediaBoxes[0].width() > pdf.mediaBoxes[0].height(), "landscape page");
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].title, title);
        QCOMPARE(pages[0].headings.value(0), firstHeading);
        // One row and not two: the report prints the rows the list has loaded and does not query
        // the table again.
        QCOMPARE(pages[0].rows.size(), 1);
        // The database assigns the key, so the expected text is taken from the record set and not
        // written down here.
        QCOMPARE(pages[0].rows[0].value(0), rs->value(0, rs->keyColumn()).toString());
        QCOMPARE(pages[0].rows[0].value(1), secondCell);
        QCOMPARE(pages[0].footer, QString("第 1 页"));
    }

    // A saved report is searchable and copyable as the text it shows: Latin
    // letters followed by digits, characters the CJK face draws with the same
    // glyph as a radical (户 ⼾, 文 ⽂, 门 ⻔, 页 ⻚), texts cut short with "…",
    // the captions and the page numbers of a long report.
    void pdfTextIsTheTextOnThePages_data()
    {
        // Every data row has a "Name#" value, because the test looks for Name150 whatever the
        // kind.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("insert");  // one row; "#" in a value is the row's number
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("cutShort");  // a value too long for its column
        // The last value fills the company column with a name too long for it, which makes this
        // the row that tests shortened texts.
        QTest::newRow("customers") << int(Kind::Customers) << "insert into atc1 (a1, a2, a13, a8, a18) values (?, ?, ?, ?, ?)"
                                   << QStringList{"客户#", "Name#", "部门", "user#@example.cn",
                                                  "北京门户网络科技有限公司第一分公司华东区第#销售部门"}
                                   << true;
        QTest::newRow("companies") << int(Kind::Companies) << "insert into atc2 (c1, c3, c9, c6) values (?, ?, ?, ?)"
                                   << QStringList{"门户#公司", "Name#", "中文", "www#.example.cn"} << false;
        QTest::newRow("activities")
            << int(Kind::Activities)
            << "insert into vtv1 (e2, e3, e4, e5, e6, e10, e11, e12, e7, e15) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
            << QStringList{"1", "2008-11-30 09:05", "11-30", "拜访", "高", "2", "客户#", "Name#", "页文", "正常"} << false;
        QTest::newRow("analyses") << int(Kind::Analyses)
                                  << "insert into vtv2 (h1, h12, h2, h4, h5, h6, h9) values (?, ?, ?, ?, ?, ?, ?)"
                                  << QStringList{"1", "客户#", "Name#", "2", "300", "600", "部门户"} << false;
        QTest::newRow("products") << int(Kind::Products)
                                  << "insert into vtv4 (o1, o2, o3, o11) values (?, ?, ?, ?)"
                                  << QStringList{"Name#", "部门", "中文", "在售"} << false;
        QTest::newRow("employees") << int(Kind::Employees)
                                   << "insert into utm1 (u1, u2, u5, u8, u19, u20) values (?, ?, ?, ?, ?, ?)"
                                   << QStringList{"中文名#", "Name#", "部门", "110101", "在职", "男"} << false;
    }
    void pdfTextIsTheTextOnThePages()
    {
        QFETCH(int, kind);
        QFETCH(QString, insert);
        QFETCH(QStringList, values);
        QFETCH(bool, cutShort);
        AppFixture f;
        QVERIFY(f.isValid());
        ReportFolder folder(f);
        const int rowCount = 160;  // seven pages and more
        QSqlQuery q(f.data()->Con_data());
        // One transaction for all 160 rows spares a commit for each of them.
        QVERIFY(f.data()->Con_data().transaction());
        QVERIFY(q.prepare(insert));
        for (int i = 1; i <= rowCount; ++i) {
            // Binds the values by their place among the question marks. replace() changes its
            // text, so it works on a copy: in row 7, "客户#" is stored as "客户7" and the pattern
            // stays for row 8.
            for (int v = 0; v < values.size(); ++v)
                q.bindValue(v, QString(values[v]).replace(QLatin1Char('#'), QString::number(i)));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QVERIFY(f.data()->Con_data().commit());
        RecordSet *rs = ListReports::records(f.data(), Kind(kind));
        rs->rerun();

        // The "-text" keeps this file apart from the one the previous test wrote to the same
        // folder. Otherwise a replace question would come up that nobody answers.
        const QString path = pdfPath(reportCaption(Kind(kind)) + "-text.pdf");
        choosePdf(path);
        Modal::expectMessage();
        runFromMenu(f, Kind(kind));
        QVERIFY(Modal::allAnswered());
        // Needed before pages[6] is read, and it shows that 160 rows fill enough pages for the
        // check.
        QVERIFY2(pages.size() >= 7, "the report needs seven pages");
        QCOMPARE(pages[6].footer, QString("第 7 页"));
        const QList<QStringList> rows = allRows(pages);
        // Makes sure the data holds what the test is about: letters followed by digits in a cell
        // that was not shortened. contains() compares whole cells here.
        QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [](const QStringList &r) { return r.contains("Name150"); }));
        if (cutShort) {
            // Without a shortened cell the customers row would pass and prove nothing about "…".
            QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [](const QStringList &r) {
                return std::any_of(r.cbegin(), r.cend(), [](const QString &cell) { return cell.endsWith("…"); });
            }));
        }

        const QStringList extracted = extractPages(path);
        // Equal numbers of pages are needed before the loop reads extracted[i]; this is also where
        // a failed extraction ends the test.
        QCOMPARE(extracted.size(), pages.size());
        QStringList wrong;
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList shown = pageLines(pages[i]);
            const QStringList read = lineCharacters(extracted[i].split(QLatin1Char('\n')));
            // Runs to the end of the longer side. A line that only one side has is compared with
            // an empty text and so is reported as a difference.
            for (int l = 0; l < std::max(shown.size(), read.size()); ++l) {
                if (read.value(l) != shown.value(l))
                    wrong << QString("page %1, line %2: the PDF has \"%3\" where the page shows \"%4\"")
                                 .arg(i + 1)
                                 .arg(l + 1)
                                 .arg(read.value(l), shown.value(l));
            }
        }
        // Gives the number of all differing lines but prints only the first six, since one shift
        // can make every later line differ.
        QVERIFY2(wrong.isEmpty(), qPrintable(QString("%1 lines differ:\n").arg(wrong.size()) + wrong.mid(0, 6).join('\n')));
    }

    void customerSearchResultPrintsExactlyItsRows()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        ReportFolder folder(f);
        // Three of the five names contain 王, and they are mixed with the others so that a report
        // of the full list would be noticed.
        for (const char *name : {"王一", "李二", "王三", "赵四", "王五"})
            addCustomer(f.data(), name);
        RecordSet *rs = f.data()->atc1_all;
        const QString search = "select * from atc1 where a1 like :a order by aid DESC";
        rs->rerun(search, {{":a", "%王%"}});
        // A row other than the first and a view other than the customers', so that a report which
        // reset either of them would be found out below.
        rs->setCurrentRow(1);
        f.main()->showView(Ta_main::View::Product);

        const QString path = pdfPath("search.pdf");
        choosePdf(path);
        Modal::expectMessage();
        runFromMenu(f, Kind::Customers);
        QVERIFY(Modal::allAnswered());

        // The statement sorts by aid downwards, so the customer added last comes first.
        QCOMPARE(column(allRows(pages), 1), (QStringList{"王五", "王三", "王一"}));
        QCOMPARE(readPdf(path).pages, 1);
        // The record set and the window are as they were.
        QCOMPARE(rs->statement(), search);
        QCOMPARE(rs->currentRow(), 1);
        QCOMPARE(f.main()->visibleView(), Ta_main::View::Product);
    }

    void activityListFilteredToOneKindPrintsOnlyThatKind()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        ReportFolder folder(f);
        addCustomer(f.data(), "王五");
        // The customers' names differ in every activity, so the third comparison below shows which
        // rows were printed. None of the five is in the customer table: the name comes from the
        // activity itself.
        addActivity(f.data(), "拜访", "2", "2008-11-30 09:05", "甲");
        addActivity(f.data(), "沟通", "1", "2008-11-30 10:00", "乙");
        addActivity(f.data(), "拜访", "2", "2008-12-01 00:00", "丙");
        addActivity(f.data(), "计划", "3", "2008-11-29 08:00", "丁");
        addActivity(f.data(), "拜访", "2", "2008-11-30 08:59", "戊");
        f.data()->atc1_all->rerun();
        // Keeps the three activities with code 2. The times sort correctly as text because they
        // have a fixed width and begin with the year.
        f.data()->vtv1_all->rerun("select * from vtv1 where e10=:a order by e3 DESC", {{":a", "2"}});

        const QString path = pdfPath("visits.pdf");
        choosePdf(path);
        Modal::expectMessage();
        runFromMenu(f, Kind::Activities);
        QVERIFY(Modal::allAnswered());

        const QList<QStringList> rows = allRows(pages);
        QCOMPARE(column(rows, 1), (QStringList{"2008-12-01 00:00", "2008-11-30 09:05", "2008-11-30 08:59"}));
        QCOMPARE(column(rows, 2), (QStringList{"拜访", "拜访", "拜访"}));
        QCOMPARE(column(rows, 3), (QStringList{"丙", "甲", "戊"}));
    }

    void pagesFollowTheTemplatesPageSettings()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // Two digits with a leading zero, 客户01 to 客户25, so the names have equal length and are
        // easy to compare.
        for (int i = 1; i <= 25; ++i)
            addCustomer(f.data(), QString("客户%1").arg(i, 2, 10, QChar('0')));
        RecordSet *rs = f.data()->atc1_all;
        rs->rerun();
        QString error;
        // The template is parsed from text, so this test needs no Rop folder and its measures
        // stand next to the numbers checked below.
        const auto report = ReportTemplate::parse("[report]\ntitle = 设置\ndata = RvData_lianxiren\n"
                                                  "[page]\nsize = A5\nmargins = 20 15 10 25\nfont_size = 8\n"
                                                  "title_size = 12\nrow_height = 10\n"
                                                  "[columns]\naid | 编号 | 30 | right\na1 | 姓名 | 60\n",
                                                  "test.rav", &error);
        QVERIFY2(report, qPrintable(error));
        ReportOutput output;
        output.target = ReportOutput::Target::Pdf;
        output.pdfFile = pdfPath("a5.pdf");
        Modal::expectMessage();
        // Calls the runner directly with a ready output, so no options dialog opens and only the
        // message about the saved file is queued.
        QCOMPARE(ReportRunner(*report, rs, f.main()).run(output), ReportRunner::Result::Done);

        // A5 landscape with the template's margins, column widths and row height.
        const PdfFile pdf = readPdf(output.pdfFile);
        QVERIFY(pdf.valid);
        QVERIFY(!pages.isEmpty());
        QCOMPARE(pdf.pages, int(pages.size()));
        // A5 across is 210 by 148 mm. At 72 points to 25.4 mm that is 595.3 by 419.5 points,
        // rounded to 595 and 420.
        QCOMPARE(qRound(pdf.mediaBoxes[0].width()), 595);
        QCOMPARE(qRound(pdf.mediaBoxes[0].height()), 420);
        const ReportPageRecord &first = pages[0];
        QCOMPARE(qRound(first.pageMm.width()), 210);
        QCOMPARE(qRound(first.pageMm.height()), 148);
        // The margins are left, top, right and bottom: 210 - 20 - 10 = 180 mm of width and 148 -
        // 15 - 25 = 108 mm of height remain.
        QCOMPARE(first.paintRectMm.toRect(), QRect(20, 15, 180, 108));
        QCOMPARE(first.cellRectsMm.size(), 2);
        QCOMPARE(qRound(first.cellRectsMm[0].left()), 20);
        QCOMPARE(qRound(first.cellRectsMm[0].width()), 30);
        // The second column starts where the first ends: 20 mm of margin and 30 mm of width give
        // 50.
        QCOMPARE(qRound(first.cellRectsMm[1].left()), 50);
        QCOMPARE(qRound(first.cellRectsMm[1].width()), 60);
        QCOMPARE(qRound(first.cellRectsMm[0].height()), 10);

        // Full pages but the last, every row once and in order, all inside the
        // margins above the page number.
        const int perPage = first.rowsPerPage;
        QVERIFY(perPage > 0);
        // Rounds up, so a started page counts as a page. With 8 rows to a page, 25 customers would
        // need (25 + 7) / 8 = 4 pages.
        QCOMPARE(int(pages.size()), (25 + perPage - 1) / perPage);
        // The last row has to end 10 mm above the lower margin, where the page number stands. The
        // paint area ends at 123 mm, so the limit is 113; 0.01 allows for rounding.
        QVERIFY(first.cellRectsMm[0].top() + perPage * 10 <= first.paintRectMm.bottom() - 10 + 0.01);
        // One more row would cross that limit, so the page holds as many rows as fit and not just
        // some number that is small enough.
        QVERIFY(first.cellRectsMm[0].top() + (perPage + 1) * 10 > first.paintRectMm.bottom() - 10);
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(pages[i].number, i + 1);
            QCOMPARE(pages[i].footer, QString("第 %1 页").arg(i + 1));
            if (i + 1 < pages.size())
                QCOMPARE(int(pages[i].rows.size()), perPage);
        }
        QStringList expected;
        // The list shows the newest customer first, so the names run from 25 down to 1.
        for (int i = 25; i >= 1; --i)
            expected << QString("客户%1").arg(i, 2, 10, QChar('0'));
        QCOMPARE(column(allRows(pages), 1), expected);
        QCOMPARE(first.headings, (QStringList{"编号", "姓名"}));
    }

    void pageRangeSelectsPagesAndAnEmptyRangeWritesNothing()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        ReportFolder folder(f);
        for (int i = 1; i <= 50; ++i)
            addCustomer(f.data(), QString("客户%1").arg(i, 2, 10, QChar('0')));
        f.data()->atc1_all->rerun();

        // All pages first, to know how they fall.
        choosePdf(pdfPath("all.pdf"));
        Modal::expectMessage();
        runFromMenu(f, Kind::Customers);
        QVERIFY(Modal::allAnswered());
        // Keeps a copy, because the shared list is emptied before the next run and these pages are
        // needed for comparison.
        const QList<ReportPageRecord> all = pages;
        QVERIFY2(all.size() >= 3, "the test needs three pages");
        QCOMPARE(readPdf(pdfPath("all.pdf")).pages, int(all.size()));

        pages.clear();
        choosePdf(pdfPath("second.pdf"), 2, 2);
        Modal::expectMessage();
        runFromMenu(f, Kind::Customers);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(pages.size(), 1);
        // The page keeps its number from the whole report, although it is the only page in this
        // file.
        QCOMPARE(pages[0].number, 2);
        QCOMPARE(pages[0].footer, QString("第 2 页"));
        QCOMPARE(pages[0].rows, all[1].rows);
        QCOMPARE(readPdf(pdfPath("second.pdf")).pages, 1);

        // A range past the last page: a message, no file.
        pages.clear();
        // Both ends lie past the last page: with three pages the range is 4 to 5.
        choosePdf(pdfPath("none.pdf"), int(all.size()) + 1, int(all.size()) + 2);
        Modal::expectMessage();
        runFromMenu(f, Kind::Customers);
        QVERIFY(Modal::allAnswered());
        // last() is needed because the messages about the two saved files were not taken and still
        // stand before this one.
        QCOMPARE(Modal::takeMessages().last(),
                 QString("报表只有 %1 页,所选页码范围内没有内容。").arg(all.size()));
        QVERIFY(pages.isEmpty());
        QVERIFY(!QFile::exists(pdfPath("none.pdf")));
    }

    void cancellingStopsAndKeepsAnExistingFile()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        ReportFolder folder(f);
        for (int i = 0; i < 80; ++i)
            addCustomer(f.data(), QString("客户%1").arg(i));
        f.data()->atc1_all->rerun();
        const QString path = pdfPath("kept.pdf");
        {
            // The block closes the file, and so writes its contents out, before the report looks
            // at it.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QString status;
        // Replaces the recorder from init for this test. It is called while the report is being
        // made, which gives a chance to cancel at a known page.
        ReportRunner::setPageRecorder([&](const ReportPageRecord &p) {
            pages << p;
            // The window can be found although it is not yet shown: init set its delay to a
            // minute.
            auto *progress = f.main()->findChild<QProgressDialog *>("reportProgress");
            QVERIFY(progress);
            status = progress->labelText();
            QCOMPARE(progress->windowTitle(), QString("Tandrel CRM"));
            if (pages.size() == 2)
                progress->cancel();
        });
        Modal::next([&](QWidget *w) {
            w->findChild<QRadioButton *>("pdf")->click();
            // setText replaces any suggested name, so the field needs no clearing.
            w->findChild<QLineEdit *>("pdfFile")->setText(path);
            Modal::clickButton(w, "确 定");
        });
        Modal::expectMessage();  // replace the existing file?
        runFromMenu(f, Kind::Customers);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages().size(), 1);  // the question only: nothing reported as saved
        // The page during which the user cancels is still recorded, but no third page follows,
        // although 80 customers are waiting.
        QCOMPARE(pages.size(), 2);
        // The status names the page being prepared (the first page's text shows until the next page).
        QCOMPARE(status, QString("正在准备页面 1"));
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The old contents survive even though the user agreed to replace the file: a cancelled
        // report leaves no half-written PDF in its place.
        QCOMPARE(kept.readAll(), QByteArray("old"));
    }

    void previewOpensMaximizedAtActualSizeWithEveryPage()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        ReportFolder folder(f);
        for (int i = 0; i < 40; ++i)
            addCustomer(f.data(), QString("客户%1").arg(i));
        f.data()->atc1_all->rerun();
        Modal::next([](QWidget *w) {
            QVERIFY(w->findChild<QRadioButton *>("preview")->isChecked());  // offered first
            Modal::clickButton(w, "确 定");
        });
        int shownPages = -1;
        // The second handler is for the preview, which opens after the first handler has accepted
        // the options.
        Modal::next([&](QWidget *w) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(w);
            QVERIFY(preview);
            QCOMPARE(preview->windowTitle(), QString("Tandrel CRM"));
            QVERIFY(preview->windowState() & Qt::WindowMaximized);
            auto *widget = preview->findChild<QPrintPreviewWidget *>();
            QVERIFY(widget);
            QCOMPARE(widget->zoomFactor(), 1.0);
            QCOMPARE(widget->orientation(), QPageLayout::Landscape);
            // Read while the preview is open and kept in a local variable for the comparison after
            // it has closed.
            shownPages = widget->pageCount();
            preview->reject();
        });
        runFromMenu(f, Kind::Customers);
        QVERIFY(Modal::allAnswered());
        QVERIFY(pages.size() >= 2);
        // Each page was recorded once and is shown once. If opening the preview had made the
        // report twice, there would be more records than pages.
        QCOMPARE(shownPages, int(pages.size()));
        QCOMPARE(allRows(pages).size(), 40);
    }

    void withoutThePrintingModuleThereIsNoPrinterOrPreviewButAPdf()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        ReportFolder folder(f);
        addCustomer(f.data(), "王五");
        f.data()->atc1_all->rerun();
        QTemporaryDir noModule;
        // An empty folder takes the place of the one that holds the printing module, so the module
        // cannot be found there.
        PrintModule::setFolder(noModule.path());

        Modal::next([](QWidget *w) {
            QVERIFY(!w->findChild<QRadioButton *>("printer")->isEnabled());
            // The preview stays chosen although it cannot work either, and the user learns the
            // reason from the message after 确 定.
            QVERIFY(w->findChild<QRadioButton *>("preview")->isChecked());
            Modal::clickButton(w, "确 定");
        });
        Modal::expectMessage();
        runFromMenu(f, Kind::Customers);
        QVERIFY(Modal::allAnswered());
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 1);
        // The message must name the module, so that the user can tell which part of the
        // installation is missing.
        QVERIFY2(messages.first().startsWith("无法打印或预览报表:\n") && messages.first().contains("tandrel-print"),
                 qPrintable(messages.first()));
        QVERIFY(pages.isEmpty());

        // A PDF file needs no printing module.
        const QString path = pdfPath("without-module.pdf");
        choosePdf(path);
        Modal::expectMessage();
        runFromMenu(f, Kind::Customers);
        QVERIFY(Modal::allAnswered());
        QVERIFY(QFile::exists(path));
        QCOMPARE(allRows(pages).size(), 1);
    }

    void withoutThePdfModuleNoFileIsWritten()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        ReportFolder folder(f);
        addCustomer(f.data(), "王五");
        f.data()->atc1_all->rerun();
        QTemporaryDir noModule;
        // As with the printing module, an empty folder means that no PDF module is found.
        PdfModule::setFolder(noModule.path());

        const QString path = pdfPath("without-pdf-module.pdf");
        choosePdf(path);
        Modal::expectMessage();
        runFromMenu(f, Kind::Customers);
        QVERIFY(Modal::allAnswered());
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith("无法保存 PDF 文件 " + path + ": 程序的 PDF 模块不可用,请重新安装本程序。\n")
                     && messages.first().contains("tandrel-pdf"),
                 qPrintable(messages.first()));
        // The missing module is noticed before the first page is made, so there is nothing to undo
        // and no file to remove.
        QVERIFY(pages.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    void previewStopsAtItsPageLimitWithANote()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // Three rows more than the limit, with one row on each page, so a complete report would be
        // three pages too long.
        const int rows = ReportRunner::PreviewPageLimit + 3;
        QSqlQuery q(f.data()->Con_data());
        // A single transaction keeps the many inserts quick.
        QVERIFY(f.data()->Con_data().transaction());
        QVERIFY(q.prepare("insert into atc1 (a1) values (:a)"));
        for (int i = 0; i < rows; ++i) {
            q.bindValue(":a", QString::number(i));
            QVERIFY(q.exec());
        }
        QVERIFY(f.data()->Con_data().commit());
        RecordSet *rs = f.data()->atc1_all;
        rs->rerun();
        QString error;
        // One row a page.
        const auto report = ReportTemplate::parse("[report]\ntitle = t\ndata = RvData_lianxiren\n[page]\n"
                                                  "row_height = 34\ntitle_size = 8\n[columns]\naid | 编号 | 20\n",
                                                  "one.rav", &error);
        QVERIFY2(report, qPrintable(error));
        int shownPages = 0;
        Modal::next([&](QWidget *w) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(w);
            QVERIFY(preview);
            shownPages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
            preview->reject();
        });
        ReportOutput output;
        output.target = ReportOutput::Target::Preview;
        ReportRunner(*report, rs, f.main()).run(output);
        QVERIFY(Modal::allAnswered());
        // The runner itself stops at the limit; the surplus pages are not made and then hidden by
        // the preview.
        QCOMPARE(pages.size(), ReportRunner::PreviewPageLimit);
        QCOMPARE(shownPages, ReportRunner::PreviewPageLimit);
        QCOMPARE(pages.first().rowsPerPage, 1);
        // Only the last page shown may carry the note, and it must name the limit.
        QVERIFY(pages[pages.size() - 2].note.isEmpty());
        QVERIFY(pages.last().note.contains(QString::number(ReportRunner::PreviewPageLimit)));
    }

    void templateIsReadOnEveryRun()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        ReportFolder folder(f);
        addCustomer(f.data(), "王五");
        f.data()->atc1_all->rerun();
        // Both rounds use the same fixture and the same template file. A template kept in memory
        // after the first round would print 第一版 twice.
        for (const char *title : {"第一版", "第二版"}) {
            folder.write("s1.rav", QByteArray("[report]\ntitle = ") + title
                                       + "\ndata = RvData_lianxiren\n[columns]\na1 | 姓名 | 40\n");
            pages.clear();
            choosePdf(pdfPath("t.pdf"));
            // In the second round the PDF exists already. The replace question comes before the
            // message about the saved file, so its answer is queued first.
            if (QFile::exists(pdfPath("t.pdf")))
                Modal::expectMessage();  // replace it
            Modal::expectMessage();
            runFromMenu(f, Kind::Customers);
            QVERIFY(Modal::allAnswered());
            QCOMPARE(pages.size(), 1);
            QCOMPARE(pages[0].title, QString::fromUtf8(title));
            QCOMPARE(pages[0].rows, QList<QStringList>{{"王五"}});
        }
    }

    void badTemplateIsReportedWithItsPath_data()
    {
        QTest::addColumn<QByteArray>("text");  // empty: no file
        QTest::addColumn<QString>("message");
        const QByteArray head = "[report]\ntitle = 客户\ndata = RvData_chanpin\n";
        QTest::newRow("missing") << QByteArray() << "报表项目文件 %1 不存在";
        QTest::newRow("unknown setting")
            << QByteArray("[report]\ntitle = 产品\ndata = RvData_chanpin\ncolour = red\n[columns]\noid | 编号 | 10\n")
            << "报表模板 %1 有误:\n第 4 行: 未知的设置 colour";
        QTest::newRow("bad width") << head + "[columns]\noid | 编号 | wide\n"
                                   << "报表模板 %1 有误:\n第 5 行: 列应写作 字段 | 标题 | 宽度(毫米) | 对齐(left、center 或 right)";
        QTest::newRow("bad size") << head + "[page]\nsize = A9\n[columns]\noid | 编号 | 10\n"
                                  << "报表模板 %1 有误:\n第 5 行: size 的值 \"A9\" 无效";
        // From here on the errors concern the template as a whole, not one line of it, and their
        // messages carry no line number.
        QTest::newRow("other connection")
            << QByteArray("[report]\ntitle = 产品\ndata = RvData_fenxi\n[columns]\noid | 编号 | 10\n")
            << "报表模板 %1 有误:\n数据连接 RvData_fenxi 不存在(本报表的数据连接是 RvData_chanpin)";
        QTest::newRow("unknown field") << head + "[columns]\noid | 编号 | 10\nzz | 无 | 10\n"
                                       << "报表模板 %1 有误:\n数据连接 RvData_chanpin 中没有字段 zz";
        QTest::newRow("no columns") << head << "报表模板 %1 有误:\n[columns] 段中没有列";
        QTest::newRow("no title") << QByteArray("[report]\ndata = RvData_chanpin\n[columns]\noid | 编号 | 10\n")
                                  << "报表模板 %1 有误:\n缺少 [report] 段的 title";
        // The length is given because the bytes include zeros, which would otherwise end the text
        // early.
        QTest::newRow("not text") << QByteArray("\xff\xfe[\0r\0", 6) << "报表模板 %1 有误:\n文件不是 UTF-8 文本";
    }
    void badTemplateIsReportedWithItsPath()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        AppFixture f;
        QVERIFY(f.isValid());
        ReportFolder folder(f);
        addCustomer(f.data(), "王五");
        QVERIFY(Db::exec(f.data()->Con_data(), "insert into vtv4 (o1, o2, o11) values ('打印机', '办公', '在售')"));
        f.data()->vtv4_all->rerun();
        // s4.rav is the template that the product report reads.
        const QString path = folder.templatePath("s4.rav");
        if (text.isEmpty())
            QVERIFY(QFile::remove(path));
        else
            folder.write("s4.rav", text);
        // A view other than the products', to show that the failed report does not switch the
        // window.
        f.main()->showView(Ta_main::View::Employee);

        // Only one answer is queued, for the error message. The template is read before the user
        // is asked for any options.
        Modal::expectMessage();
        runFromMenu(f, Kind::Products);
        QVERIFY(Modal::allAnswered());  // no options dialog, nothing else
        QCOMPARE(Modal::takeMessages(), QStringList{message.arg(QDir::toNativeSeparators(path))});
        QVERIFY(pages.isEmpty());
        QCOMPARE(f.main()->visibleView(), Ta_main::View::Employee);
        QCOMPARE(f.data()->vtv4_all->loadedRows(), 1);
    }

    void optionsDialogRefusesWhatCannotBeDone()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // An empty file is enough here, since only its existence matters to the dialog.
        const QString existing = pdfPath("exists.pdf");
        {
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The dialog is tested alone, without a report behind it, and shown by exec() below.
        ReportOutputDialog dialog("客户清单表", pdfPath("x.pdf"), f.main());
        bool stayedOpen = false;
        // Makes four mistakes one after the other in the same open dialog and corrects each before
        // the next, so every click on 确 定 has one reason to be refused.
        Modal::next([&](QWidget *w) {
            w->findChild<QRadioButton *>("somePages")->click();
            w->findChild<QSpinBox *>("fromPage")->setValue(3);
            w->findChild<QSpinBox *>("toPage")->setValue(2);
            Modal::clickButton(w, "确 定");  // start after end
            w->findChild<QSpinBox *>("toPage")->setValue(4);
            w->findChild<QRadioButton *>("pdf")->click();
            auto *file = w->findChild<QLineEdit *>("pdfFile");
            file->clear();
            Modal::clickButton(w, "确 定");  // no file name
            file->setText(QDir(out.path()).filePath("no/such/folder/r.pdf"));
            Modal::clickButton(w, "确 定");  // no such folder
            file->setText(existing);
            Modal::clickButton(w, "确 定");  // replace? Cancel
            stayedOpen = w->isVisible();
            // A name without an ending, to be completed by the dialog; the result below is
            // new.pdf.
            file->setText(QDir(out.path()).filePath("new"));
            Modal::clickButton(w, "确 定");
        });
        // Queued after the handler because the dialog itself opens first. The answers are used in
        // the order of the mistakes, and the fourth refuses to replace the file.
        Modal::expectMessage();
        Modal::expectMessage();
        Modal::expectMessage();
        Modal::expectMessage(QMessageBox::Cancel);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(Modal::allAnswered());
        // Read after the fourth refusal, so it shows that none of them closed the dialog.
        QVERIFY(stayedOpen);
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 4);
        QCOMPARE(messages[0], QString("起始页不能大于结束页"));
        QCOMPARE(messages[1], QString("请填写 PDF 文件名"));
        QVERIFY(messages[2].startsWith("文件夹 "));
        QCOMPARE(messages[3], QString("文件 %1 已存在,要替换它吗?").arg(QDir::toNativeSeparators(existing)));
        const ReportOutput output = dialog.output();
        QCOMPARE(output.target, ReportOutput::Target::Pdf);
        QCOMPARE(output.pdfFile, QDir(out.path()).filePath("new.pdf"));
        // The range 3 to 4 was entered before PDF was chosen, and changing the target must not
        // lose it.
        QCOMPARE(output.fromPage, 3);
        QCOMPARE(output.toPage, 4);
    }
};

// The dialogs, the preview and the main window need the QApplication that this makes.
QTEST_MAIN(ListReportsTest)
#include "tst_listreports.moc"
