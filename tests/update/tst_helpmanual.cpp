/*
 * Reads the help pages under the program folder straight from disk and checks them as plain text,
 * without a browser engine. Two tests hold fixed lists of pages and links, while the data-driven
 * one walks the folder, so an added page is checked without a change here. The start page and link
 * bar addresses come from HelpSiteSettings and HelpWindow::linkTargets, which ties the settings to
 * the files. UPDATE_PROGRAM_FOLDER has to be a string literal supplied by the build.
 */
#include "helpsitesettings.h"
#include "helpwindow.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

// Checks the help manual as it is laid out in the program folder.
class TestHelpManual : public QObject
{
    Q_OBJECT

private:
    static QString manualFolder()
    {
        return QDir(QStringLiteral(UPDATE_PROGRAM_FOLDER)).filePath(QStringLiteral("help"));
    }

    static QString readPage(const QString &path)
    {
        QFile file(path);
        // A page that cannot be opened reads as empty text, so the failure shows in the caller's
        // first content check.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    static QStringList pages()
    {
        QStringList found;
        QDirIterator it(manualFolder(), {QStringLiteral("*.html")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        // QDirIterator promises no order; sorting keeps the test rows the same from run to run.
        found.sort();
        return found;
    }

private slots:
    void startPageAndLinkBarTargetsExist()
    {
        const HelpSiteSettings site = HelpSiteSettings::load(QStringLiteral(UPDATE_PROGRAM_FOLDER));
        QStringList addresses{site.startPageAddress()};
        for (const HelpWindow::LinkTarget &target : HelpWindow::linkTargets(site))
            addresses << target.address;

        for (const QString &address : addresses) {
            const QUrl url(address);
            QVERIFY2(url.isLocalFile(), qPrintable(address));
            QVERIFY2(QFileInfo(url.toLocalFile()).isFile(), qPrintable(address));
        }
    }

    void startPageLinksEveryArea()
    {
        const QString startPage = readPage(QDir(manualFolder()).filePath("quillet/index.html"));
        const QStringList areas{"customers.html", "companies.html", "activities.html",
                                "analyses.html",  "products.html",  "employees.html",
                                "searches.html",  "reports.html"};
        // The quotes are part of the search, so the start page has to link its neighbours exactly
        // as href="customers.html", without a folder in front.
        for (const QString &area : areas)
            QVERIFY2(startPage.contains(QStringLiteral("href=\"%1\"").arg(area)),
                     qPrintable(area));
    }

    void manualHoldsEveryPage()
    {
        const QStringList expected{
            "fast/index.html",         "index.html",           "lianxi/index.html",
            "news/support.html",       "quillet/activities.html", "quillet/analyses.html",
            "quillet/companies.html",  "quillet/customers.html",  "quillet/employees.html",
            "quillet/index.html",      "quillet/products.html",   "quillet/reports.html",
            "quillet/searches.html"};
        for (const QString &page : expected)
            QVERIFY2(QFileInfo(QDir(manualFolder()).filePath(page)).isFile(), qPrintable(page));
    }

    void everyPageIsComplete_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList found = pages();
        // An empty or missing folder gives one row with an empty path, which reads as empty text
        // and fails, so a lost manual cannot pass unnoticed.
        if (found.isEmpty())
            QTest::newRow("no pages found") << QString();
        for (const QString &path : found)
            QTest::newRow(qPrintable(QDir(manualFolder()).relativeFilePath(path))) << path;
    }

    void everyPageIsComplete()
    {
        QFETCH(QString, path);
        const QString html = readPage(path);

        QVERIFY(html.contains(QLatin1String("<meta charset=\"utf-8\">")));
        const QRegularExpression title(QStringLiteral("<title>([^<]+)</title>"));
        QVERIFY(title.match(html).hasMatch());
        QVERIFY(html.contains(QStringLiteral("Tandrel CRM")));

        // Every local link and picture must name a file of the manual.
        const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"#]+)[^\"]*\""));
        // The capture stops at '#': "customers.html#new" yields "customers.html", and a pure
        // anchor such as "#top" does not match at all.
        auto matches = reference.globalMatch(html);
        while (matches.hasNext()) {
            const QString target = matches.next().captured(1);
            if (target.contains(QLatin1String(":")))
                continue; // a web or mail address
            // Links are relative to the page that holds them: "../index.html" in quillet/ means
            // the index page of the manual.
            const QString resolved = QFileInfo(path).dir().absoluteFilePath(target);
            QVERIFY2(QFileInfo(resolved).isFile(), qPrintable(target));
            // absoluteFilePath() keeps ".." parts, so the path is folded before its start is
            // compared with the manual folder.
            QVERIFY2(QDir::cleanPath(resolved).startsWith(manualFolder()), qPrintable(target));
        }
    }
};

QTEST_GUILESS_MAIN(TestHelpManual)
#include "tst_helpmanual.moc"
