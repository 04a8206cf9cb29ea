/*
 * Tests backup and restore of the server's data, both through ServerBackup directly and through
 * the menu. A backup is a zip holding a manifest and a pg_dump archive; check() examines it and
 * fills a Checked, which restore() then needs. The cases follow that path, cancel it, take the
 * tools away or damage the zip, and each time look at the rows and at the files left in the
 * folders. They need a running test server, and most also need pg_dump and pg_restore.
 */
#include "AppFixture.h"
#include "Modal.h"
#include "TestDb.h"
#include "TestServer.h"
#include "app/Ta_main.h"
#include "backup/Backup.h"
#include "backup/ServerBackup.h"
#include "backup/ZipFiles.h"
#include "core/Clock.h"
#include "core/Shell.h"
#include "data/TData_in.h"
#include "widgets/WorkProgress.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives -1 when the query fails, a value no real count can equal, so a missing table is not
// mistaken for an empty one.
qint64 count(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    return q.exec("select count(*) from " + table) && q.next() ? q.value(0).toLongLong() : -1;
}

// Hidden entries are listed too, so a leftover temporary file with a leading dot does not go
// unnoticed.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The entries of a zip, by name.
QMap<QString, QByteArray> unpack(const QString &path)
{
    // An entry that is absent or cannot be read is simply left out of the map. Callers using
    // value() then get empty bytes, which fail their comparison or the parsing of the manifest.
    QMap<QString, QByteArray> entries;
    ZipFiles::Reader zip(path);
    for (const char *name : {"manifest.json", "tandrel.dump", "Main_data.db"}) {
        QByteArray data;
        QString error;
        if (zip.isOpen() && zip.has(name) && zip.read(name, &data, {}, nullptr, &error))
            entries.insert(name, data);
    }
    return entries;
}

// The counterpart of unpack(), used to put a changed backup together again. It stops at the first
// entry that cannot be written.
bool pack(const QString &path, const QMap<QString, QByteArray> &entries)
{
    ZipFiles::Writer zip(path, QDateTime::currentDateTime());
    bool ok = zip.isOpen();
    for (auto it = entries.cbegin(); ok && it != entries.cend(); ++it)
        ok = zip.begin(it.key()) && zip.write(it.value().constData(), it.value().size()) && zip.end();
    // close() stands first so that it runs even when an entry has failed; with the operands
    // swapped, && would skip it.
    return zip.close() && ok;
}

// The PATH without PostgreSQL's tools for as long as it lives.
class PathWithoutTools {
public:
    PathWithoutTools()
        : m_saved(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(m_empty.path()));
    }
    ~PathWithoutTools() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
    QTemporaryDir m_empty;
};

// A macro and not a function, because QSKIP returns from the function it stands in, which has to
// be the test itself. The do and while around it let it be used like a single statement.
#define SKIP_WITHOUT_TOOLS()                                                                                  \
    do {                                                                                                      \
        if (Shell::findProgram("pg_dump").isEmpty() || Shell::findProgram("pg_restore").isEmpty())            \
            QSKIP("pg_dump or pg_restore is not installed here (Debian postgresql-client; ./test installs it)"); \
    } while (false)

} // namespace

class ServerBackupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test run none of the cases, so nothing below is tried
        // without the test server.
        QVERIFY2(TestServer::active(), "runs against the test server only (see ./test)");
        // pg_dump and pg_restore may take longer than a moment on a busy
        // machine; their progress window is not what these cases answer.
        WorkProgress::setDelay(60000);
    }

    void cleanup()
    {
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
        // The menu case sets the clock to December 2026; an empty time is passed here so that this
        // does not carry over into the next case.
        Clock::setNow({});
    }

    // The full round trip: write a backup, compare its manifest with the data, change both
    // databases, restore, and find the old rows again. The connections opened by the fixture stay
    // open throughout.
    void backupAndRestoreGiveTheRowsBack()
    {
        SKIP_WITHOUT_TOOLS();
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QSqlQuery q(f.data()->Con_data());
        // The third name carries a quote, a semicolon and double quotes, which must survive dump
        // and restore unchanged. Its single quote is doubled because the name is pasted into the
        // SQL.
        for (const char *name : {"张三", "李四", "O'Brien; \"王五\""})
            QVERIFY(q.exec(QStringLiteral("insert into atc1 (a1) values ('%1')").arg(QString(name).replace("'", "''"))));
        QVERIFY(QSqlQuery(f.data()->Con_c()).exec("insert into vx1 (mc1) values ('备份中的条目')"));
        // Counted after the insert and used twice below, for the manifest and for the restored
        // table, so the test need not know how many rows the table held before.
        const qint64 lookupRows = count(f.data()->Con_c(), "vx1");

        QTemporaryDir out;
        const QString path = out.filePath("服务器备份.zip");
        QString error;
        Backup::Manifest written;
        QList<int> steps;
        // The callback receives the progress in thousandths and returns true to go on. The last
        // step must be exactly 1000.
        QCOMPARE(ServerBackup::write(TestServer::address(), path, "9.9.9", QDateTime::currentDateTime(),
                                     [&](int permille) { steps << permille; return true; }, &error, &written),
                 Backup::Result::Done);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!steps.isEmpty() && steps.last() == 1000);
        // The zip must be the only entry, which shows that no intermediate archive stays beside
        // it.
        QCOMPARE(entriesOf(out.path()), QStringList{"服务器备份.zip"});

        // The manifest counts the rows and holds the archive's checksum.
        const QMap<QString, QByteArray> entries = unpack(path);
        Backup::Manifest manifest;
        QVERIFY(Backup::Manifest::fromJson(entries.value("manifest.json"), &manifest, &error));
        QCOMPARE(manifest.backend, QString("postgresql"));
        QCOMPARE(manifest.programVersion, QString("9.9.9"));
        QCOMPARE(manifest.mainRows("atc1"), 3);
        QCOMPARE(manifest.files.value(0).rows.value("c_data.vx1"), lookupRows);
        // The checksum is worked out again from the archive as unpacked, so it is compared with
        // what really lies in the zip.
        QCOMPARE(manifest.files.value(0).sha256,
                 QCryptographicHash::hash(entries.value("tandrel.dump"), QCryptographicHash::Sha256).toHex());
        // The manifest handed back to the caller and the one read from the zip must be the same
        // text.
        QCOMPARE(manifest.toJson(), written.toJson());

        // Changed after the backup.
        QVERIFY(q.exec("delete from atc1 where a1 = '张三'"));
        QVERIFY(q.exec("insert into atc1 (a1) values ('后来的客户')"));
        QVERIFY(QSqlQuery(f.data()->Con_c()).exec("delete from vx1"));

        QTemporaryDir work;
        ServerBackup::Checked checked;
        // check() comes first because it fills the Checked that restore() works from; the work
        // folder has to exist until the restore is over.
        QVERIFY2(ServerBackup::check(path, work.path(), &checked, &error), qPrintable(error));
        QVERIFY2(ServerBackup::restore(checked, TestServer::address(), {}, &error), qPrintable(error));
        QCOMPARE(TestDb::joined(f.data()->Con_data(), "select a1 from atc1 order by aid"),
                 QString("张三,李四,O'Brien; \"王五\""));
        QCOMPARE(count(f.data()->Con_c(), "vx1"), lookupRows);
        // The program's own connections go on working, new rows included.
        QVERIFY2(q.exec("insert into atc1 (a1) values ('恢复后')"), qPrintable(q.lastError().text()));
        QCOMPARE(count(f.data()->Con_data(), "atc1"), 4);
    }

    // Goes through the menu three times: a backup with one customer, a restore answered with
    // cancel, and a restore that is confirmed. Answers are queued before each trigger(), and
    // allAnswered() is checked after each, so a leftover answer cannot serve the next step.
    void menuBacksUpAndRestoresAfterConfirmingTheServer()
    {
        SKIP_WITHOUT_TOOLS();
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("insert into atc1 (a1) values ('张三')"));
        QTemporaryDir out;
        const QString path = out.filePath("b.zip");
        Clock::setNow(QDateTime(QDate(2026, 12, 1), QTime(8, 30, 0)));
        Modal::answerFile(path);
        Modal::expectMessage();
        f.menuCommand("系统", "备份数据")->trigger();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(),
                 QStringList{QStringLiteral("数据已备份至:\n%1\n(共 1 位客户)").arg(QDir::toNativeSeparators(path))});

        // The second customer exists only on the server, which makes the two states differ: one in
        // the backup, two in the database.
        QVERIFY(q.exec("insert into atc1 (a1) values ('李四')"));
        QVERIFY(f.data()->atc1_all->rerun());
        QCOMPARE(f.data()->atc1_all->rowCount(), 2);
        QAction *restore = f.menuCommand("系统", "恢复数据");

        // The question names the server; answered "取消", nothing changes.
        Modal::answerFile(path);
        Modal::expectMessage(QMessageBox::Cancel);
        restore->trigger();
        QVERIFY(Modal::allAnswered());
        const QString question = Modal::takeMessages().value(0);
        const Server::Address server = TestServer::address();
        // The last part is the customer line of the comparison, with 1 in the backup and 2 on the
        // server. The port is turned into text because the message is searched as a string.
        for (const QString &part : {server.host, QString::number(server.port), server.database, QString("客户\t1\t2")})
            QVERIFY2(question.contains(part), qPrintable(question + "\nlacks " + part));
        QCOMPARE(count(f.data()->Con_data(), "atc1"), 2);

        // Half an hour later than the backup, so that the automatic backup below can be dated to
        // this attempt.
        Clock::setNow(QDateTime(QDate(2026, 12, 1), QTime(9, 0, 0)));
        Modal::answerFile(path);
        // Two messages follow each other here: the question, answered with OK, and then the
        // report, which is read as value(1).
        Modal::expectMessage(QMessageBox::Ok);
        Modal::expectMessage();
        restore->trigger();
        QVERIFY(Modal::allAnswered());
        const QStringList messages = Modal::takeMessages();
        QVERIFY2(messages.value(1).startsWith("服务器上的数据已从备份恢复"), qPrintable(messages.join('\n')));
        QCOMPARE(count(f.data()->Con_data(), "atc1"), 1);
        // The case does not query the list again itself, so the row count shows that the restore
        // has refreshed it.
        QCOMPARE(f.data()->atc1_all->rowCount(), 1);
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
        // The data from before the restore went to the automatic backups first.
        const QStringList before = Backup::backupsIn(f.folder().file("Data/Backup"));
        // Exactly one file, named after the clock at 9:00. The attempt cancelled at 8:30 has
        // therefore left no automatic backup behind.
        QCOMPARE(before, QStringList{"Tandrel-备份-20261201-090000.zip"});
    }

    // Cancelled while pg_dump runs or while the zip is packed: no file.
    void cancelledBackupLeavesNothing_data()
    {
        QTest::addColumn<int>("cancelFrom");  // how far the work has come when it is cancelled
        QTest::newRow("while pg_dump runs") << 200;
        QTest::newRow("while packing") << 600;
    }
    void cancelledBackupLeavesNothing()
    {
        SKIP_WITHOUT_TOOLS();
        QFETCH(int, cancelFrom);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QTemporaryDir out;
        QString error;
        QCOMPARE(ServerBackup::write(TestServer::address(), out.filePath("b.zip"), "1", QDateTime::currentDateTime(),
                                     [&](int permille) { return permille < cancelFrom; }, &error),
                 Backup::Result::Cancelled);
        // The result must be Cancelled and not Failed, and the folder must be empty, without even
        // a part of the zip.
        QVERIFY(entriesOf(out.path()).isEmpty());
    }

    // Does not skip when the tools are missing, since it hides them itself. The error has to name
    // both the program and the package that brings it.
    void missingPgDumpIsNamedAndNoFileIsWritten()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QTemporaryDir out;
        const QString path = out.filePath("b.zip");
        // Created after the fixture, so the fixture is set up with the normal PATH; destroyed
        // before it, so PATH is back by the time the fixture is taken down.
        PathWithoutTools noTools;
        QString error;
        QCOMPARE(ServerBackup::write(TestServer::address(), path, "1", QDateTime::currentDateTime(), {}, &error),
                 Backup::Result::Failed);
        QVERIFY2(error.contains("pg_dump") && error.contains("postgresql-client"), qPrintable(error));
        QVERIFY(entriesOf(out.path()).isEmpty());

        // The menu says so before it asks for a file, and so does restoring.
        for (const char *command : {"备份数据", "恢复数据"}) {
            // Only a message is queued and no file answer, so a file dialog opening first would be
            // left unanswered and fail the case.
            Modal::expectMessage();
            f.menuCommand("系统", command)->trigger();
            QVERIFY(Modal::allAnswered());
            const QString message = Modal::takeMessages().value(0);
            // Wrapped in QString so that the texts are compared; == on the bare literals would
            // compare addresses. Backing up must name pg_dump, restoring pg_restore.
            QVERIFY2(message.contains(QString(command) == "备份数据" ? "pg_dump" : "pg_restore"), qPrintable(message));
        }
        QVERIFY(entriesOf(out.path()).isEmpty());
    }

    // Each row names one kind of damage and the words by which its message is recognised, so a
    // backup refused for some other reason does not pass.
    void badServerBackupIsRefusedAndNothingChanges_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("named");  // a part of the message
        QTest::newRow("backup of the files") << "files" << "本机数据库文件的备份";
        QTest::newRow("checksum differs") << "checksum" << "校验值不符";
        QTest::newRow("archive missing") << "missing" << "没有服务器数据";
        QTest::newRow("not an archive") << "garbage" << "pg_restore";
        QTest::newRow("newer schema") << "newer" << "较新版本";
        QTest::newRow("column missing") << "column" << "缺少数据表 main_data.atc1 的列 a17";
    }
    // Writes a good backup, unpacks it, spoils one thing, packs it again and expects check() to
    // refuse it. Building on a real backup keeps everything but the chosen damage valid.
    void badServerBackupIsRefusedAndNothingChanges()
    {
        SKIP_WITHOUT_TOOLS();
        QFETCH(QString, damage);
        QFETCH(QString, named);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QTemporaryDir out;
        const QString good = out.filePath("good.zip");
        QString error;
        // A backup of data that lacks a column the program uses.
        QSqlQuery change(f.data()->Con_data());
        // The column is missing only while the backup is written and is added again straight
        // after. The server is then complete, and the archive alone lacks a17.
        if (damage == "column")
            QVERIFY2(change.exec("alter table main_data.atc1 drop column a17"), qPrintable(change.lastError().text()));
        QCOMPARE(ServerBackup::write(TestServer::address(), good, "1", QDateTime::currentDateTime(), {}, &error),
                 Backup::Result::Done);
        if (damage == "column")
            QVERIFY2(change.exec("alter table main_data.atc1 add column a17 text collate \"C\""),
                     qPrintable(change.lastError().text()));
        QMap<QString, QByteArray> entries = unpack(good);
        Backup::Manifest manifest;
        QVERIFY(Backup::Manifest::fromJson(entries.value("manifest.json"), &manifest, &error));
        if (damage == "files")
            manifest.backend = "sqlite";
        // 64 characters, the length of a SHA-256 in hex, so the value has the right form and fails
        // only when compared.
        if (damage == "checksum")
            manifest.files[0].sha256 = QByteArray(64, 'a');
        if (damage == "missing")
            entries.remove("tandrel.dump");
        // The checksum is made to fit the false archive. Otherwise the checksum test would refuse
        // it first, and pg_restore would not get to read it.
        if (damage == "garbage") {
            entries["tandrel.dump"] = "PGDMP but not really";
            manifest.files[0].sha256 = QCryptographicHash::hash(entries["tandrel.dump"], QCryptographicHash::Sha256).toHex();
        }
        // One above the version this program knows, the smallest step that counts as newer.
        if (damage == "newer")
            manifest.schemaVersion = Backup::SchemaVersion + 1;
        // Written back in every case, also when the manifest is unchanged, so all kinds of damage
        // take the same path.
        entries["manifest.json"] = manifest.toJson();
        const QString bad = out.filePath("bad.zip");
        QVERIFY(pack(bad, entries));
        QSqlQuery q(f.data()->Con_data());
        // Added after the backup, so the count of 1 at the end would change if the refused backup
        // had touched the table.
        QVERIFY(q.exec("insert into atc1 (a1) values ('张三')"));

        QTemporaryDir work;
        ServerBackup::Checked checked;
        QVERIFY(!ServerBackup::check(bad, work.path(), &checked, &error));
        QVERIFY2(error.contains(named), qPrintable(error));
        // The work folder must be empty again, so an archive unpacked for checking is not left
        // there after a refusal.
        QVERIFY(entriesOf(work.path()).isEmpty());
        QCOMPARE(count(f.data()->Con_data(), "atc1"), 1);
    }

    // pg_restore fails part way (a table the backup does not know keeps its
    // schema from being dropped): the one transaction leaves everything as it was.
    void failedRestoreChangesNothingAndShowsPgRestoresText()
    {
        SKIP_WITHOUT_TOOLS();
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QTemporaryDir out;
        const QString path = out.filePath("b.zip");
        QString error;
        QCOMPARE(ServerBackup::write(TestServer::address(), path, "1", QDateTime::currentDateTime(), {}, &error),
                 Backup::Result::Done);
        // Both changes come after the backup: the customer shows whether the old rows survive, and
        // the extra table is what makes the restore fail.
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("insert into atc1 (a1) values ('备份后的客户')"));
        QVERIFY2(q.exec("create table main_data.notes_of_another_tool (id integer)"), qPrintable(q.lastError().text()));

        QTemporaryDir work;
        ServerBackup::Checked checked;
        // The check still succeeds because the zip itself is sound; the obstacle lies in the
        // server's database and shows only during the restore.
        QVERIFY2(ServerBackup::check(path, work.path(), &checked, &error), qPrintable(error));
        QVERIFY(!ServerBackup::restore(checked, TestServer::address(), {}, &error));
        // The first line says that nothing was restored. section('\n', 1) takes everything after
        // it, where the text of pg_restore has to appear.
        QVERIFY2(error.startsWith("没有恢复任何数据") && error.section('\n', 1).contains("pg_restore"), qPrintable(error));
        // The backup held no customer, so finding exactly this one proves that the failed restore
        // neither removed nor added rows.
        QCOMPARE(TestDb::joined(f.data()->Con_data(), "select a1 from atc1"), QString("备份后的客户"));
        QVERIFY(q.exec("drop table main_data.notes_of_another_tool"));
    }
};

QTEST_MAIN(ServerBackupTest)
#include "tst_serverbackup.moc"
