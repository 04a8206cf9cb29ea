/*
 * Exercises backup and restore first on bare database files and then through the program's menu
 * and dialogs. Databases supplies a main and a lookup file; Backup::write() packs them into a zip,
 * verify() reads that zip back independently through minizip and SQLite, and Restore::check()
 * followed by Restore::replace() brings its data into the open connections. The menu tests use
 * AppFixture instead, with the answers to dialogs queued in Modal before the command is triggered.
 * Modal's queue, the write budget of ZipFiles and the Clock are shared by all tests: cleanup()
 * resets the first two, while a test that sets the Clock gives it back at its end.
 */
#include "AppFixture.h"
#include "Modal.h"
#include "TestDb.h"
#include "app/Ta_main.h"
#include "backup/Backup.h"
#include "backup/Restore.h"
#include "backup/ZipFiles.h"
#include "core/Clock.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/TData_in.h"
#include "databackup/AutoBackup.h"
#include "databackup/BackupCommand.h"
#include "databackup/PhoneDialog.h"
#include "customers/TFrame_liebiao.h"
#include "data/RecordSet.h"
#include "widgets/RecordGrid.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <unzip.h>
#include <zip.h>

#include <cerrno>
#include <cstring>

namespace {

// The entries of the zip at `path`, by name ("<error>" when it does not open).
QMap<QString, QByteArray> unpack(const QString &path)
{
    QMap<QString, QByteArray> entries;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return {{QStringLiteral("<error>"), {}}};
    // The end of the list is itself a code other than UNZ_OK, so the loop ends there as it would
    // on an error.
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        // The name and its terminating zero have to fit in these 256 bytes.
        char name[256];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // Sized from the entry's header and left unfilled, as the read below has to fill it whole.
        QByteArray data(qsizetype(info.uncompressed_size), Qt::Uninitialized);
        // A short read counts as damage: 8 bytes from an entry declared as 10 give "<error>".
        // Entries read before it stay in the map, and an empty entry passes with 0 equal to 0.
        if (unzOpenCurrentFile(zip) != UNZ_OK || unzReadCurrentFile(zip, data.data(), unsigned(data.size())) != int(data.size())) {
            entries.insert(QStringLiteral("<error>"), {});
            break;
        }
        unzCloseCurrentFile(zip);
        entries.insert(QString::fromUtf8(name), data);
    }
    unzClose(zip);
    return entries;
}

// Two database files in a folder of their own, open on connections of their own.
class Databases {
public:
    // The files are created before they are opened, since SQLite would otherwise make empty ones
    // under these names. A failure does not stop the constructor, so a test has to ask isValid()
    // before it uses the object.
    Databases()
    {
        QString error;
        m_valid = Schema::createMainDatabase(m_dir.filePath("Main_data.db"), "pw", &error)
                  && Schema::createLookupDatabase(m_dir.filePath("C_data.db"), "pw", &error);
        if (!m_valid)
            qWarning() << error;
        main = open(m_dir.filePath("Main_data.db"));
        lookup = open(m_dir.filePath("C_data.db"));
    }
    // Backs both databases up into `path` as the program does.
    Backup::Result backUp(const QString &path, bool compress = false) const
    {
        // No progress callback is given, so this backup cannot be cancelled. The reason for a
        // failure goes to the log, because the caller gets just the result to compare.
        QString error;
        const Backup::Result result =
            Backup::write({main, lookup, compress}, path, "1", QDateTime::currentDateTime(), {}, &error);
        if (result != Backup::Result::Done)
            qWarning("%s", qPrintable(error));
        return result;
    }
    // Runs before m_dir is destroyed, so the connections are closed by the time the folder is
    // deleted. The false keeps database() from opening a closed connection merely to close it
    // again.
    ~Databases()
    {
        for (const QString &name : m_connections) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    bool isValid() const { return m_valid && main.isOpen() && lookup.isOpen(); }
    // Another connection on the main or lookup file, as another program would have.
    QSqlDatabase other() { return open(m_dir.filePath("Main_data.db")); }
    // Lets a test hold a lock on the lookup file while the main file stays free.
    QSqlDatabase otherLookup() { return open(m_dir.filePath("C_data.db")); }

    // Adds `count` customers with long descriptions, so that the file spans many pages.
    static bool addCustomers(const QSqlDatabase &db, int count)
    {
        // A second handle on the same connection, needed because transaction() and commit() are
        // not const.
        QSqlDatabase conn = db;
        // One transaction for all rows; otherwise SQLite would commit each insert by itself, which
        // is slow for thousands of customers.
        if (!conn.transaction())
            return false;
        QSqlQuery q(db);
        q.prepare("insert into atc1 (a1, a17) values (:name, :text)");
        for (int i = 0; i < count; ++i) {
            q.bindValue(":name", QStringLiteral("客户%1").arg(i));
            // The character takes three bytes in UTF-8, so in a UTF-8 database a customer needs
            // about 3 KB: 6000 of them make some 18 MB, 50 about 150 KB. Tests that run out of
            // disk space or act in the middle of the work count on this bulk.
            q.bindValue(":text", QString(1000, QChar(u'描')));
            if (!q.exec())
                return false;
        }
        return conn.commit();
    }

    // Both are public because the tests hand them straight to Backup and Restore, as the program's
    // own open connections.
    QSqlDatabase main;
    QSqlDatabase lookup;

private:
    QSqlDatabase open(const QString &file)
    {
        // A name of its own for each connection, as addDatabase() would replace an earlier one of
        // the same name. The destructor finds them again through m_connections.
        const QString name = QUuid::createUuid().toString();
        m_connections << name;
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            // In WAL mode readers and one writer do not block each other, which the tests with a
            // second connection at work depend on. A connection that failed to open is returned
            // all the same and shows up in isValid().
            q.exec("pragma journal_mode=wal");
        }
        return db;
    }

    // Deletes both database files along with the folder when the object goes.
    QTemporaryDir m_dir;
    QStringList m_connections;
    bool m_valid = false;
};

// Gives -1 when the query fails, for example on a missing table, so a failure cannot pass for an
// empty table. The table name is pasted into the SQL and must be a plain name.
qint64 count(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    return q.exec("select count(*) from " + table) && q.next() ? q.value(0).toLongLong() : -1;
}

// What the zip in `path` says of itself against what it holds: empty when
// each file's checksum and row counts match the manifest and the file is whole.
QString verify(const QString &path, Backup::Manifest *manifest)
{
    // Works from the outside in: manifest, number of files, checksum, SQLite's own check, row
    // counts. The first mismatch is returned as text, so a test can print it.
    const QMap<QString, QByteArray> entries = unpack(path);
    QString error;
    if (!Backup::Manifest::fromJson(entries.value(Backup::ManifestName), manifest, &error))
        return "manifest: " + error;
    if (manifest->files.size() != 2)
        return "files in the manifest";
    QTemporaryDir dir;
    for (const Backup::FileEntry &f : manifest->files) {
        // A file missing from the zip gives empty bytes here, which then fail the checksum, so it
        // needs no check of its own.
        const QByteArray data = entries.value(f.name);
        if (QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() != f.sha256)
            return "checksum of " + f.name;
        // SQLite opens files, not memory, so the entry is written out to a temporary folder first.
        QFile out(dir.filePath(f.name));
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
            return "unpacking " + f.name;
        out.close();
        const QString connection = QUuid::createUuid().toString();
        QString problem;
        {
            // db and q live in a block of their own because removeDatabase() below expects that
            // nothing uses the connection any more.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
            db.setDatabaseName(out.fileName());
            QSqlQuery q(db);
            // For a whole file integrity_check gives the single row "ok"; otherwise its rows
            // describe the damage.
            if (!db.open() || !q.exec("pragma integrity_check") || !q.next() || q.value(0).toString() != "ok")
                problem = "integrity of " + f.name;
            // Skipped when the integrity check has already failed, and ended by the first count
            // that differs. A table that is in the manifest but not in the file counts as -1 and
            // is reported too.
            for (auto it = f.rows.cbegin(); problem.isEmpty() && it != f.rows.cend(); ++it) {
                if (count(db, it.key()) != it.value())
                    problem = QStringLiteral("rows of %1 in %2").arg(it.key(), f.name);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// Writes a zip holding `entries`.
bool pack(const QString &path, const QMap<QString, QByteArray> &entries)
{
    // Creates the zip afresh instead of adding to one already at this path.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (auto it = entries.cbegin(); ok && it != entries.cend(); ++it) {
        zip_fileinfo info{};
        // Deflated at level 1, the fastest; the last argument allows zip64 sizes. The && chain
        // leaves ok false at the first step that fails, which also ends the loop.
        ok = zipOpenNewFileInZip64(zip, it.key().toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   1, 1) == ZIP_OK
             && zipWriteInFileInZip(zip, it.value().constData(), unsigned(it.value().size())) == ZIP_OK
             && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose() stands first so that it runs, and frees the handle, even when an entry has
    // failed.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

namespace BackupCommandTestHelper {
// A backup of the fixture's databases, taken as the menu takes it.
bool write(AppFixture &f, const QString &path)
{
    // The confirming message is expected in advance and then thrown away, so the calling test
    // later finds just its own messages.
    Modal::expectMessage();
    const bool written = BackupCommand::writeTo(f.main(), f.data(), path, false);
    Modal::takeMessages();
    return written && Modal::allAnswered();
}
} // namespace BackupCommandTestHelper

QStringList entriesOf(const QString &folder)
{
    // Hidden files count as well, so a temporary file left behind under a dotted name is noticed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Opens 连接掌上设备... from the menu, lets `look` see the dialog, saves
// the vCard file to `path` and closes the dialog: the file's text.
QString savedFromPhoneDialog(AppFixture &f, const QString &path, const std::function<void(PhoneDialog *)> &look)
{
    // The windows are queued in the order they appear: the dialog, then the file dialog and the
    // message that its save button brings up. Those two are answered while this lambda is still
    // running.
    Modal::next([&](QWidget *w) {
        auto *dialog = qobject_cast<PhoneDialog *>(w);
        QVERIFY(dialog);
        look(dialog);
        QVERIFY(Modal::clickButton(dialog, "保存为vCard文件..."));
        QVERIFY(Modal::clickButton(dialog, "关 闭"));
    });
    Modal::answerFile(path);
    Modal::expectMessage();
    f.menuCommand("系统", "连接掌上设备...")->trigger();
    // The text returned in place of the file's says which windows came unexpectedly, so the
    // caller's failing check prints the reason.
    if (!Modal::allAnswered())
        return QStringLiteral("(the dialog went otherwise: %1)").arg(Modal::takeUnexpected().join('|'));
    QFile saved(path);
    // A file that cannot be opened reads as an empty string, which the callers' checks for cards
    // then refuse.
    return saved.open(QIODevice::ReadOnly) ? QString::fromUtf8(saved.readAll()) : QString();
}

} // namespace

class BackupTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test, a failed one included. The write budget is lifted here because it
    // would otherwise make the next test's zip fail, and a dialog that was queued but did not
    // come, or came unasked, fails the test.
    void cleanup()
    {
        ZipFiles::setWriteBudget(-1);
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    void copyIsConsistentWhileAnotherConnectionWrites_data()
    {
        // Read from the file itself, or, while another program's reading
        // keeps the log from being emptied, copied first.
        QTest::addColumn<bool>("readerKeepsLog");
        QTest::newRow("file read as it is") << false;
        QTest::newRow("log kept by a reader") << true;
    }
    // The copy has to be one consistent state although customers are added during the work.
    // verify() shows it: the row counts in the manifest must be those of the packed file itself,
    // whatever the live database holds by then.
    void copyIsConsistentWhileAnotherConnectionWrites()
    {
        QFETCH(bool, readerKeepsLog);
        Databases d;
        QVERIFY(d.isValid());
        QVERIFY(Databases::addCustomers(d.main, 6000));
        QSqlDatabase writer = d.other();
        QSqlDatabase reader = d.other();
        if (readerKeepsLog) {
            // Puts a committed change into the log before the reader starts, so the reader's
            // snapshot needs the log: 6000 customers and this one make 6001.
            QVERIFY(QSqlQuery(writer).exec("insert into atc1 (a1) values ('日志中')"));
            QVERIFY(reader.transaction());
            // Beginning a transaction takes no snapshot in SQLite; this first read does, and it
            // then holds the log until the rollback further down.
            QVERIFY(count(reader, "atc1") == 6001);
        }
        QTemporaryDir out;
        // The name is built from the time given, to the second: 4 March 2026, 05:06:07 becomes
        // 20260304-050607.
        const QString path = out.filePath(Backup::defaultName(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))));
        QCOMPARE(QFileInfo(path).fileName(), QString("Tandrel-备份-20260304-050607.zip"));
        int steps = 0;
        int written = 0;
        QString error;
        Backup::Manifest manifest;
        // Another program adds a customer each time the backup looks up.
        const Backup::Result result = Backup::write({d.main, d.lookup}, path, "9.9.9", QDateTime::currentDateTime(),
            [&](int) {
                ++steps;
                QSqlQuery q(writer);
                // An insert that is refused is no failure of the test. Just those that went
                // through are counted, because the upper limit below is built on them.
                if (q.exec("insert into atc1 (a1) values ('写入中')"))
                    ++written;
                return true;
            }, &error, &manifest);
        QVERIFY2(result == Backup::Result::Done, qPrintable(error));
        // Guards the test itself: without several calls and successful inserts during the backup,
        // the checks below would prove nothing about writing at the same time.
        QVERIFY(steps > 2 && written > 2);
        Backup::Manifest stored;
        const QString problem = verify(path, &stored);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(stored.programVersion, QString("9.9.9"));
        QCOMPARE(stored.schemaVersion, Backup::SchemaVersion);
        const qint64 copied = stored.file("Main_data.db")->rows.value("atc1");
        // How many of the added customers the copy catches depends on timing, so a range is
        // accepted. With 5 inserts made it runs from 6000 to 6006, where 6001 allows for the
        // customer added in the reader's case.
        QVERIFY2(copied >= 6000 && copied <= 6001 + written, qPrintable(QString::number(copied)));
        if (readerKeepsLog)
            QVERIFY(reader.rollback());
        // Nobody writes to the lookup file here, so its count has to match the live table exactly.
        QCOMPARE(stored.file("C_data.db")->rows.value("vx1"), count(d.lookup, "vx1"));
        QCOMPARE(stored.toJson(), manifest.toJson());
        // Only the zip is left.
        QCOMPARE(entriesOf(out.path()), QStringList{QFileInfo(path).fileName()});
    }

    // Progress is reported in thousandths of the whole work. The rows rely on 100 falling into the
    // copying and 600 into the packing, so they have to move if those shares change. A budget of 0
    // fails on the first bytes, 2000 lets some through.
    void cancelledOrFailedBackupLeavesNothing_data()
    {
        QTest::addColumn<int>("cancelFrom");  // how far the work has come when it is cancelled, -1: never
        QTest::addColumn<qint64>("budget");   // bytes until the disk is full, -1: no limit
        QTest::newRow("cancelled while copying") << 100 << qint64(-1);
        QTest::newRow("cancelled while packing") << 600 << qint64(-1);
        QTest::newRow("disk full at the start") << -1 << qint64(0);
        QTest::newRow("disk full while packing") << -1 << qint64(2000);
    }
    void cancelledOrFailedBackupLeavesNothing()
    {
        QFETCH(int, cancelFrom);
        QFETCH(qint64, budget);
        Databases d;
        QVERIFY(d.isValid());
        QVERIFY(Databases::addCustomers(d.main, 3000));
        QTemporaryDir out;
        const QString path = out.filePath("backup.zip");
        // A backup of the same name from before stays as it was.
        QFile old(path);
        // Six bytes that are no zip: had the backup been written straight over this file, a
        // cancelled or failed run would have destroyed them.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("before") == 6);
        old.close();
        ZipFiles::setWriteBudget(budget);
        QString error;
        const Backup::Result result = Backup::write({d.main, d.lookup}, path, "1", QDateTime::currentDateTime(),
            [&](int permille) { return cancelFrom < 0 || permille < cancelFrom; }, &error);
        QCOMPARE(result, cancelFrom < 0 ? Backup::Result::Failed : Backup::Result::Cancelled);
        // The message has to carry the system's own text for a full disk, so the expected part
        // comes from strerror() and follows the locale.
        if (budget >= 0)
            QVERIFY2(error.contains(QString::fromLocal8Bit(strerror(ENOSPC))), qPrintable(error));
        // One entry means that whatever the backup wrote before it stopped has been removed again.
        QCOMPARE(entriesOf(out.path()), QStringList{"backup.zip"});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("before"));
    }

    void folderThatCannotBeWrittenIsNamed_data()
    {
        QTest::addColumn<QString>("folder");
        // The random part makes sure that no such folder exists.
        QTest::newRow("missing") << QDir::tempPath() + "/no-such-folder-" + QUuid::createUuid().toString(QUuid::Id128);
        // Creating files in /proc fails for root as well, whereas a folder with its write
        // permission taken away would still accept them from root.
        QTest::newRow("not writable") << "/proc";
    }
    void folderThatCannotBeWrittenIsNamed()
    {
        QFETCH(QString, folder);
        Databases d;
        QVERIFY(d.isValid());
        QString error;
        QCOMPARE(Backup::write({d.main, d.lookup}, folder + "/b.zip", "1", QDateTime::currentDateTime(), {}, &error),
                 Backup::Result::Failed);
        QVERIFY2(error.contains(QDir::toNativeSeparators(folder)), qPrintable(error));
        QVERIFY(!QFile::exists(folder + "/b.zip"));
    }

    // Beyond the plain non-JSON row, each manifest is well formed except for the point its row
    // names. The short checksum has 2 hex digits where SHA-256 has 64.
    void manifestRefusesWhatIsNotOne_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not json") << QByteArray("PK\x03\x04");
        QTest::newRow("another format") << QByteArray(R"({"format":"x","schema_version":1,"taken":"2026-01-01T00:00:00","files":[]})");
        QTest::newRow("no time") << QByteArray(R"({"format":"tandrel-backup","schema_version":1,"files":[]})");
        QTest::newRow("short checksum") << QByteArray(
            R"({"format":"tandrel-backup","schema_version":1,"taken":"2026-01-01T00:00:00","files":[{"name":"C_data.db","sha256":"ab"}]})");
    }
    void manifestRefusesWhatIsNotOne()
    {
        QFETCH(QByteArray, json);
        Backup::Manifest m;
        QString error;
        QVERIFY(!Backup::Manifest::fromJson(json, &m, &error));
        QVERIFY(!error.isEmpty());
    }

    // Sixteen backups with 14 to keep: those of 3 to 16 January stay, those of the 1st and 2nd go.
    void oldBackupsGoNewestKept()
    {
        QTemporaryDir dir;
        QStringList made;
        for (int day = 1; day <= 16; ++day) {
            const QString name = Backup::defaultName(QDateTime(QDate(2026, 1, day), QTime(9, 0)));
            // Empty files will do, as listing and deleting do not need their content.
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Prepending gives newest first, the order in which backupsIn() is expected to list
            // them.
            made.prepend(name);
        }
        // Files the user put there are never taken.
        for (const char *other : {"Tandrel-备份-手工.zip", "notes.txt"}) {
            // The first name shares the prefix and the ending of a backup but has no time in it,
            // so matching those two alone would wrongly include it.
            QFile f(dir.filePath(other));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(Backup::backupsIn(dir.path()), made);
        QString error;
        QVERIFY2(Backup::keepNewest(dir.path(), 14, &error), qPrintable(error));
        QCOMPARE(Backup::backupsIn(dir.path()), made.mid(0, 14));
        QVERIFY(QFile::exists(dir.filePath("Tandrel-备份-手工.zip")) && QFile::exists(dir.filePath("notes.txt")));
    }

    // The damage column is a key that the test turns into a change to the zip, the manifest, the
    // password or the write budget.
    void badBackupIsRefusedAndNothingChanges_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("named");  // a part of the message
        QTest::newRow("not a zip") << "text" << "不是备份文件";
        QTest::newRow("truncated zip") << "truncate" << "损坏";
        QTest::newRow("zip that is not a backup") << "foreign" << "没有备份说明";
        QTest::newRow("newer schema") << "newer" << "较新版本";
        QTest::newRow("server backup") << "server" << "PostgreSQL";
        QTest::newRow("checksum differs") << "checksum" << "校验值不符";
        QTest::newRow("database missing") << "missing" << "没有数据库 C_data.db";
        QTest::newRow("damaged database") << "corrupt" << "损坏";
        QTest::newRow("other password") << "password" << "密码";
        QTest::newRow("disk full while unpacking") << "full" << QString::fromLocal8Bit(strerror(ENOSPC));
    }
    // Takes a good backup of 50 customers, spoils a copy in one way and lets Restore::check()
    // refuse it. The message must name the reason, the work folder must be empty again and the
    // open database must still have its 50 customers.
    void badBackupIsRefusedAndNothingChanges()
    {
        QFETCH(QString, damage);
        QFETCH(QString, named);
        Databases d;
        QVERIFY(d.isValid());
        QVERIFY(Databases::addCustomers(d.main, 50));
        QTemporaryDir out;
        const QString good = out.filePath("good.zip");
        QString error;
        QCOMPARE(d.backUp(good), Backup::Result::Done);
        QMap<QString, QByteArray> entries = unpack(good);
        Backup::Manifest manifest;
        QVERIFY(Backup::Manifest::fromJson(entries.value(Backup::ManifestName), &manifest, &error));
        QFile goodFile(good);
        QVERIFY(goodFile.open(QIODevice::ReadOnly));
        const QByteArray goodBytes = goodFile.readAll();

        const QString bad = out.filePath("bad.zip");
        QFile badFile(bad);
        // Both databases are created with "pw". The password case changes the lookup's alone, so a
        // check of just the main database would not catch it.
        Restore::Passwords passwords{"pw", "pw"};
        if (damage == "text" || damage == "truncate") {
            QVERIFY(badFile.open(QIODevice::WriteOnly));
            // Half a zip lacks the directory at its end, without which its entries cannot be
            // found.
            badFile.write(damage == "text" ? QByteArray("客户清单\n") : goodBytes.left(goodBytes.size() / 2));
            badFile.close();
        } else if (damage == "password" || damage == "full") {
            QVERIFY(QFile::copy(good, bad));
            if (damage == "password")
                passwords.lookup = "other";
            else
                ZipFiles::setWriteBudget(100000);
        } else {
            if (damage == "foreign")
                entries.remove(Backup::ManifestName);
            if (damage == "newer")
                manifest.schemaVersion = Backup::SchemaVersion + 1;
            if (damage == "server")
                manifest.backend = "postgresql";
            // A well-formed checksum of 64 digits, so the refusal has to come from comparing it
            // with the file and not from its form.
            if (damage == "checksum")
                manifest.files[0].sha256 = QByteArray(64, 'a');
            if (damage == "missing")
                entries.remove("C_data.db");
            if (damage == "corrupt") {
                QByteArray &db = entries["Main_data.db"];
                // The first 8192 bytes stay, so the file still begins like a database; after them
                // each 97th byte is overwritten.
                for (qsizetype i = 4096 * 2; i < db.size(); i += 97)
                    db[i] = char(0x5a);
                // The checksum is made to fit the damaged bytes, which leaves the damage to be
                // found in the database itself. This relies on Main_data.db being the first file
                // in the manifest.
                manifest.files[0].sha256 = QCryptographicHash::hash(db, QCryptographicHash::Sha256).toHex();
            }
            // The changed manifest goes back into the entries here; the foreign zip must stay
            // without one.
            if (damage != "foreign")
                entries[Backup::ManifestName] = manifest.toJson();
            QVERIFY(pack(bad, entries));
        }
        QTemporaryDir work;
        Restore::Checked checked;
        QVERIFY(!Restore::check(bad, work.path(), passwords, &checked, &error));
        QVERIFY2(error.contains(named), qPrintable(error));
        // A refused backup must leave none of its unpacked files behind.
        QVERIFY(entriesOf(work.path()).isEmpty());
        QCOMPARE(count(d.main, "atc1"), 50);
    }

    // The customers go from 20 to 5 by the delete, to 8 with three new ones, back to 20 by the
    // restore and to 21 with one more.
    void restoreGivesTheBackedUpDataToEveryConnection()
    {
        Databases d;
        QVERIFY(d.isValid());
        QVERIFY(Databases::addCustomers(d.main, 20));
        QVERIFY(QSqlQuery(d.lookup).exec("insert into vx1 (mc1) values ('备份中的条目')"));
        QTemporaryDir out;
        const QString path = out.filePath("b.zip");
        QString error;
        QCOMPARE(d.backUp(path), Backup::Result::Done);
        QSqlQuery q(d.main);
        QVERIFY(q.exec("delete from atc1 where aid > 5"));
        QVERIFY(Databases::addCustomers(d.main, 3));
        QVERIFY(QSqlQuery(d.lookup).exec("delete from vx1"));
        // Opened before the restore and kept open through it. It has to see the restored rows
        // without reconnecting, which it would not if a new file were merely put in the old one's
        // place.
        QSqlDatabase other = d.other();
        QCOMPARE(count(other, "atc1"), 8);

        // Restore::check() unpacks into this folder and replace() takes its result, so the folder
        // has to last until replace() is done.
        QTemporaryDir work;
        Restore::Checked checked;
        QVERIFY2(Restore::check(path, work.path(), {"pw", "pw"}, &checked, &error), qPrintable(error));
        QCOMPARE(checked.manifest.file("Main_data.db")->rows.value("atc1"), 20);
        QVERIFY2(Restore::replace(checked, d.main, d.lookup, path, &error), qPrintable(error));
        QCOMPARE(count(d.main, "atc1"), 20);
        QCOMPARE(count(other, "atc1"), 20);
        QCOMPARE(TestDb::joined(d.lookup, "select mc1 from vx1 where mc1 = '备份中的条目'"), QString("备份中的条目"));
        // The restored file takes new rows as before.
        QVERIFY(Databases::addCustomers(other, 1));
        QCOMPARE(count(d.main, "atc1"), 21);
    }

    void storedAndDeflatedBackupsRestore_data()
    {
        QTest::addColumn<bool>("compress");
        QTest::addColumn<int>("method");  // of the database files in the zip
        QTest::newRow("stored") << false << 0;
        QTest::newRow("deflated") << true << int(Z_DEFLATED);
    }
    // Backs up 300 customers stored or deflated, deletes all but 10 and restores. The same steps
    // must bring back 300 from either kind of zip.
    void storedAndDeflatedBackupsRestore()
    {
        QFETCH(bool, compress);
        QFETCH(int, method);
        Databases d;
        QVERIFY(d.isValid());
        QVERIFY(Databases::addCustomers(d.main, 300));
        QTemporaryDir out;
        const QString path = out.filePath("b.zip");
        QString error;
        QCOMPARE(d.backUp(path, compress), Backup::Result::Done);
        unzFile zip = unzOpen64(QFile::encodeName(path).constData());
        QVERIFY(zip);
        for (const char *name : {"Main_data.db", "C_data.db"}) {
            unz_file_info64 info;
            // Read with minizip, since a restore that works says nothing about the method used.
            // The 1 makes the name match case-sensitive.
            QVERIFY(unzLocateFile(zip, name, 1) == UNZ_OK
                    && unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK);
            QCOMPARE(int(info.compression_method), method);
        }
        unzClose(zip);
        QVERIFY(QSqlQuery(d.main).exec("delete from atc1 where aid > 10"));

        QTemporaryDir work;
        Restore::Checked checked;
        QVERIFY2(Restore::check(path, work.path(), {"pw", "pw"}, &checked, &error), qPrintable(error));
        const QString before = out.filePath("before.zip");
        // A second backup, of the 10 customers left, is handed to replace() as the state to go
        // back to should the restore fail.
        QCOMPARE(d.backUp(before), Backup::Result::Done);
        QVERIFY2(Restore::replace(checked, d.main, d.lookup, before, &error), qPrintable(error));
        QCOMPARE(count(d.main, "atc1"), 300);
    }

    // Restoring covers two files, and a failure at the second must not leave the first changed.
    // The backup holds 5 customers and the live file 7, so the 7 at the end show that the main
    // file is not left with the backup's data.
    void failedLookupRestoreGivesTheMainFileItsDataBack()
    {
        Databases d;
        QVERIFY(d.isValid());
        QVERIFY(Databases::addCustomers(d.main, 5));
        QTemporaryDir out;
        const QString path = out.filePath("b.zip");
        QString error;
        QCOMPARE(d.backUp(path), Backup::Result::Done);
        QVERIFY(Databases::addCustomers(d.main, 2));
        QTemporaryDir work;
        Restore::Checked checked;
        QVERIFY2(Restore::check(path, work.path(), {"pw", "pw"}, &checked, &error), qPrintable(error));
        // Taken after the two customers were added, so it holds the 7 that the main file must have
        // again.
        const QString before = out.filePath("before.zip");
        QCOMPARE(d.backUp(before), Backup::Result::Done);
        // Another program writes to the lookup file all the while.
        QSqlDatabase writer = d.otherLookup();
        QVERIFY(writer.transaction());
        // The insert, not the beginning of the transaction, takes SQLite's write lock. It is held
        // until the rollback, so the lookup file cannot be replaced meanwhile.
        QVERIFY(QSqlQuery(writer).exec("insert into vx1 (mc1) values ('写入中')"));
        QVERIFY(!Restore::replace(checked, d.main, d.lookup, before, &error));
        QVERIFY2(error.startsWith("无法恢复数据库 C_data.db,原有的数据保持不变。"), qPrintable(error));
        QVERIFY(writer.rollback());
        QCOMPARE(count(d.main, "atc1"), 7);
    }

    // Runs the command three times: refused because of an open dialog, cancelled at the question,
    // and confirmed. The data may change only in the last run.
    void menuRestoresAfterConfirmingAndRereadsTheLists()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("insert into atc1 (a1) values ('张三')"));
        QTemporaryDir out;
        const QString path = out.filePath("b.zip");
        QVERIFY(BackupCommandTestHelper::write(f, path));
        QVERIFY(q.exec("insert into atc1 (a1) values ('李四')"));
        // 李四 was inserted past the record set, so the list has to be read again before it shows 2
        // customers.
        QVERIFY(f.data()->atc1_all->rerun());
        QCOMPARE(f.data()->atc1_all->rowCount(), 2);
        QAction *command = f.menuCommand("系统", "恢复数据");
        QVERIFY(command && command->isEnabled());

        // Refused while a dialog that writes is open.
        {
            // Lives only in this block, so it is gone and no longer in the way when the command
            // runs again below.
            QDialog open(f.main());
            open.setWindowTitle("新建客户");
            open.show();
            Modal::expectMessage();
            command->trigger();
            QVERIFY(Modal::allAnswered());
            QCOMPARE(Modal::takeMessages(), QStringList{"窗口“新建客户”还开着:请先完成或关闭它,再恢复数据。"});
        }

        // Answered "取消", nothing changes.
        Modal::answerFile(path);
        Modal::expectMessage(QMessageBox::Cancel);
        command->trigger();
        QVERIFY(Modal::allAnswered());
        const QString question = Modal::takeMessages().value(0);
        // The line for customers in the question sets the backup's count beside the present one: 1
        // in the zip, 2 now.
        QVERIFY2(question.contains("客户\t1\t2"), qPrintable(question));
        QCOMPARE(count(f.data()->Con_data(), "atc1"), 2);

        // Three windows are queued this time: the file dialog, the question and the closing
        // message. The result is therefore message 1, after the question at 0.
        Modal::answerFile(path);
        Modal::expectMessage(QMessageBox::Ok);
        Modal::expectMessage();
        command->trigger();
        QVERIFY(Modal::allAnswered());
        const QStringList messages = Modal::takeMessages();
        QVERIFY2(messages.value(1).startsWith("数据已从备份恢复"), qPrintable(messages.join('\n')));
        QCOMPARE(count(f.data()->Con_data(), "atc1"), 1);
        // The table and the list on screen are checked apart, since the list keeps its old rows
        // until it is read again.
        QCOMPARE(f.data()->atc1_all->rowCount(), 1);
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
        // The data from before is in the automatic backups.
        QCOMPARE(Backup::backupsIn(f.folder().file("Data/Backup")).size(), 1);
    }

    // Three old backups and a new one make four; with 3 to keep, the one of 1 November goes.
    void automaticBackupOnceADayKeepsTheNewest()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QTemporaryDir dir;
        const QString folder = dir.filePath("自动备份");
        QVERIFY(QDir().mkpath(folder));
        for (int day = 1; day <= 3; ++day)
            QVERIFY(QFile(folder + "/" + Backup::defaultName(QDateTime(QDate(2026, 11, day), QTime(9, 0)))).open(QIODevice::WriteOnly));
        Clock::setNow(QDateTime(QDate(2026, 12, 2), QTime(8, 0)));
        AutoBackup automatic(f.main(), f.folder().path(), folder, 3);
        QVERIFY(automatic.startIfDue());
        // The backup works in the background, so its problem and the folder's content are settled
        // only after this.
        automatic.wait();
        QVERIFY2(automatic.problem().isEmpty(), qPrintable(automatic.problem()));
        QCOMPARE(Backup::backupsIn(folder), (QStringList{"Tandrel-备份-20261202-080000.zip", "Tandrel-备份-20261103-090000.zip",
                                                          "Tandrel-备份-20261102-090000.zip"}));
        Backup::Manifest manifest;
        const QString problem = verify(folder + "/Tandrel-备份-20261202-080000.zip", &manifest);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Later the same day: none; the next day: one.
        Clock::setNow(QDateTime(QDate(2026, 12, 2), QTime(17, 0)));
        QVERIFY(!automatic.startIfDue());
        Clock::setNow(QDateTime(QDate(2026, 12, 3), QTime(7, 0)));
        // 07:00 on the next day is 23 hours after the first backup, so what counts is the calendar
        // day and not a span of 24 hours.
        QVERIFY(automatic.startIfDue());
        automatic.wait();
        QCOMPARE(Backup::backupsIn(folder).value(0), QString("Tandrel-备份-20261203-070000.zip"));
        QCOMPARE(Backup::backupsIn(folder).size(), 3);
        // Ends the fixed time, so that later tests do not run in December 2026.
        Clock::setNow({});
    }

    void automaticBackupSettings_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("folder");  // relative to the data folder, or from "~"
        QTest::addColumn<int>("keep");
        QTest::newRow("defaults") << QByteArray() << "Data/Backup" << 14;
        QTest::newRow("home folder, seven") << QByteArray("[backup]\nfolder=~/备份\nkeep=7\n") << "~/备份" << 7;
        QTest::newRow("relative, none") << QByteArray("[backup]\nfolder=bk\nkeep=0\n") << "bk" << 0;
        // A value that is no number falls back to 14 without being reported as a problem, whereas
        // 0 in the row above is taken as it stands.
        QTest::newRow("not a number") << QByteArray("[backup]\nkeep=many\n") << "Data/Backup" << 14;
    }
    void automaticBackupSettings()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, folder);
        QFETCH(int, keep);
        QTemporaryDir dir;
        const Settings made(dir.path());
        QFile ini(made.path());
        // Appending keeps what the settings file already holds; the line break written first keeps
        // the new section off an unfinished last line.
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\n" + lines);
        ini.close();
        // A second object, because the first was built before the lines were added.
        const Settings settings(dir.path());
        QVERIFY2(settings.problem().isEmpty(), qPrintable(settings.problem()));
        // "~/备份" becomes the home folder followed by "/备份"; any other value is taken relative to
        // the data folder.
        const QString expected = folder.startsWith("~") ? QDir::homePath() + folder.mid(1) : dir.filePath(folder);
        QCOMPARE(settings.backupFolder(dir.path()), QDir::cleanPath(expected));
        QCOMPARE(settings.backupsKept(), keep);
    }

    void failedAutomaticBackupIsOneLineInTheStatusBar()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QTemporaryDir dir;
        // A file where the folder should be.
        const QString folder = dir.filePath("backups");
        // The temporary QFile closes at the end of the statement and leaves an empty file. No
        // folder can be made inside a file, whatever rights the test runs with.
        QVERIFY(QFile(folder).open(QIODevice::WriteOnly));
        AutoBackup automatic(f.main(), f.folder().path(), folder + "/inside", 14);
        // True says only that the backup was due and has started; the failure shows after wait().
        QVERIFY(automatic.startIfDue());
        automatic.wait();
        QVERIFY(!automatic.problem().isEmpty());
        auto *line = f.main()->statusBar()->findChild<QLabel *>("autoBackupProblem");
        // isHidden() asks about the label itself. isVisible() would be false here anyway, because
        // the main window has not been shown.
        QVERIFY(line && !line->isHidden());
        QVERIFY2(line->text().startsWith("今天的自动备份没有完成:") && !line->text().contains('\n'), qPrintable(line->text()));
        // A dialog would have been unexpected: the failure may show in the status bar alone.
        QVERIFY(Modal::allAnswered());
    }

    void phoneDialogShowsTheCustomerAndSavesTheList()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QSqlQuery q(f.data()->Con_data());
        // The a19 and a3 values are joined with a hyphen on the card: 010 and 12345678 give
        // 010-12345678.
        QVERIFY(q.exec("insert into atc1 (a1, a3, a19) values ('张三', '12345678', '010')"));
        // The comma is there for the escaping: a vCard needs "Li\, Si", as a bare comma would
        // separate two nicknames.
        QVERIFY(q.exec("insert into atc1 (a1, a2) values ('李四', 'Li, Si')"));
        QVERIFY(f.data()->atc1_all->rerun());
        // Added by another desk after the list opened: not in the list, nor in the file.
        QVERIFY(q.exec("insert into atc1 (a1) values ('后来的')"));
        QTemporaryDir out;
        const QString path = out.filePath("客户.vcf");
        QString card;
        const QString text = savedFromPhoneDialog(f, path, [&](PhoneDialog *dialog) {
            card = dialog->shownCard();
            auto *code = dialog->findChild<QLabel *>("qrCode");
            QVERIFY(code && !code->pixmap().isNull());
        });
        // The newest customer is the current one.
        QVERIFY2(card.contains("FN:李四\r\n") && card.contains("NICKNAME:Li\\, Si\r\n"), qPrintable(card));
        QCOMPARE(Modal::takeMessages(), QStringList{"已保存 2 位客户至:\n" + QDir::toNativeSeparators(path)});
        QCOMPARE(text.count("BEGIN:VCARD"), 2);
        QVERIFY(text.contains("TEL;TYPE=WORK,VOICE:010-12345678\r\n"));
    }

    // The rows chosen in the grid decide what the dialog offers: several give those customers, all
    // of them give the current one, and a move of the current record drops the choice. The parts
    // build on each other's list and selection.
    void phoneDialogStepsThroughTheCustomersChosenInTheList()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QSqlQuery q(f.data()->Con_data());
        for (const char *name : {"张三", "李四", "王五"})
            QVERIFY(q.exec(QStringLiteral("insert into atc1 (a1) values ('%1')").arg(name)));
        // Not the first start: no guide.
        QVERIFY(q.exec("update ptp1 set watts = '1'"));
        // The update went past the record set, which has to read it before the window is shown.
        f.data()->ptp1_all->reopen();
        f.main()->resize(1100, 760);
        f.main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.main()));
        QTest::mouseClick(f.main()->BitBtn1, Qt::LeftButton);
        RecordGrid *grid = f.main()->Frame_liebiao1()->grid();
        RecordSet *customers = f.data()->atc1_all;
        QCOMPARE(customers->rowCount(), 3);
        // Looked up at each call, so the position is that of the grid as it stands at the click.
        auto cell = [&](int row) { return grid->visualRect(grid->model()->index(row, customers->column("a1"))).center(); };
        // Newest first: 王五, 李四, 张三. The first clicked, the last added with Ctrl.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cell(2));
        QCOMPARE(grid->chosenRows(), (QList<int>{0, 2}));
        // The last row clicked is the current record even with several chosen, yet the dialog
        // below must begin with 王五, the first in list order.
        QCOMPARE(customers->text("a1"), QString("张三"));

        QTemporaryDir out;
        const QString path = out.filePath("客户.vcf");
        QStringList shown;
        const QString text = savedFromPhoneDialog(f, path, [&](PhoneDialog *dialog) {
            QCOMPARE(dialog->customerCount(), 2);
            shown << dialog->shownCard();
            QVERIFY(Modal::clickButton(dialog, "下一个"));
            shown << dialog->shownCard();
        });
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].contains("FN:王五\r\n") && shown[1].contains("FN:张三\r\n"), qPrintable(shown.join('|')));
        QCOMPARE(Modal::takeMessages(), QStringList{"已保存 2 位客户至:\n" + QDir::toNativeSeparators(path)});
        QCOMPARE(text.count("BEGIN:VCARD"), 2);
        QVERIFY(text.contains("FN:王五\r\n") && text.contains("FN:张三\r\n") && !text.contains("李四"));

        // A chosen customer deleted elsewhere meanwhile: said so, and left out of the file.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cell(2));
        // Deleted behind the list, which is not read again, so the row stays chosen and the dialog
        // has to find out for itself.
        QVERIFY(q.exec("delete from atc1 where a1 = '张三'"));
        const QString second = out.filePath("所选客户.vcf");
        QString gone;
        const QString chosenText = savedFromPhoneDialog(f, second, [&](PhoneDialog *dialog) {
            QVERIFY(Modal::clickButton(dialog, "下一个"));
            QCOMPARE(dialog->shownCard(), QString());
            gone = dialog->findChild<QLabel *>("customerName")->text();
        });
        // The deleted customer keeps its place in the count, still second of two, although the
        // file gets just one card.
        QVERIFY2(gone.contains("已被删除") && gone.contains("第 2 位,共 2 位"), qPrintable(gone));
        QCOMPARE(Modal::takeMessages(), QStringList{"已保存 1 位客户至:\n" + QDir::toNativeSeparators(second)});
        QVERIFY2(chosenText.count("BEGIN:VCARD") == 1 && chosenText.contains("FN:王五\r\n"), qPrintable(chosenText));

        // Every customer chosen is the whole list: the current customer's code, and the list's file.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        // Still 3, because the list has not been read again since the delete.
        QCOMPARE(grid->chosenRows().size(), 3);
        Modal::next([&](QWidget *w) {
            auto *dialog = qobject_cast<PhoneDialog *>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->customerCount(), 1);
            QVERIFY(Modal::clickButton(dialog, "关 闭"));
        });
        f.menuCommand("系统", "连接掌上设备...")->trigger();
        QVERIFY(Modal::allAnswered());

        // Moved by the navigator or the program, the current record is chosen alone.
        QVERIFY(customers->setCurrentRow(1));
        QCOMPARE(grid->chosenRows(), QList<int>{1});
    }

    void menuBacksUpIntoTheChosenFolderAndRemembersIt()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QSqlQuery q(f.data()->Con_data());
        QVERIFY(q.exec("insert into atc1 (a1) values ('张三')"));
        QTemporaryDir out;
        // A fixed time makes the offered file name and the time in the manifest predictable.
        Clock::setNow(QDateTime(QDate(2026, 12, 1), QTime(8, 30, 0)));
        QAction *command = f.menuCommand("系统", "备份数据");
        QVERIFY(command && command->isEnabled());
        QString offered;
        Modal::next([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            offered = dialog->selectedFiles().value(0);
            // Keeps the offered name and changes just the folder, so the test's folder is what the
            // program has to remember.
            dialog->selectFile(out.filePath(QFileInfo(offered).fileName()));
            // accept() is protected in QFileDialog but public in QDialog. The cast gets at it, and
            // being virtual it still runs QFileDialog's own version.
            static_cast<QDialog *>(dialog)->accept();
        });
        Modal::expectMessage();
        command->trigger();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(QFileInfo(offered).fileName(), QString("Tandrel-备份-20261201-083000.zip"));
        const QString path = out.filePath("Tandrel-备份-20261201-083000.zip");
        QCOMPARE(Modal::takeMessages(),
                 QStringList{QStringLiteral("数据已备份至:\n%1\n(共 1 位客户)").arg(QDir::toNativeSeparators(path))});
        Backup::Manifest manifest;
        const QString problem = verify(path, &manifest);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Holds because the clock stands still: the manifest has to take its time from Clock and
        // not from the system.
        QCOMPARE(manifest.taken, Clock::now());

        // The next backup offers the same folder.
        QString folder;
        Modal::next([&](QWidget *w) {
            // The folder is read before the dialog is rejected; the cancelled command then shows
            // no message, so none is queued.
            folder = qobject_cast<QFileDialog *>(w)->directory().absolutePath();
            static_cast<QDialog *>(w)->reject();
        });
        command->trigger();
        QVERIFY(Modal::allAnswered());
        QCOMPARE(folder, QDir(out.path()).absolutePath());
        Clock::setNow({});
    }
};

QTEST_MAIN(BackupTest)
#include "tst_backup.moc"
