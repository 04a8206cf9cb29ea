/*
 * Starts the list window program as a process of its own on a prepared program folder and judges
 * it from outside, by its exit status, exit code and error output and by what it leaves on disk.
 * The data rows name how the folder is damaged beforehand, with an empty name for a whole one.
 */
#include "AppFixture.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// The benchmark's stock list window starts on a program folder's customers
// and ends after its first paint; a folder it cannot read fails the start
// instead of showing an empty table quickly.
class ListWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheFolderItIsGiven_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("customers") << "" << 0 << "";
        QTest::newRow("no database file") << "remove" << 1 << "Main_data.db does not exist";
        QTest::newRow("no customer table") << "drop" << 1 << "atc1";
    }

    void startsOnTheFolderItIsGiven()
    {
        QFETCH(QString, damage);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        const QString file = folder.file(QStringLiteral("Data/Main_data.db"));
        {
            // The inner block ends the life of db and q before removeDatabase runs; Qt counts a
            // connection as in use while a QSqlDatabase or QSqlQuery still refers to it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(damage == "drop" ? QStringLiteral("drop table atc1")
                                            : QStringLiteral("insert into atc1 (a1, a18) values ('李明', '远航贸易')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        if (damage == "remove")
            QVERIFY(QFile::remove(file));

        QProcess window;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        window.setProcessEnvironment(env);
        window.start(QStringLiteral(TANDREL_LIST_WINDOW), {folder.path()});
        QVERIFY2(window.waitForFinished(30000), "the window ends by itself after its first paint");
        // A crashed process has no meaningful exit code, so the status is checked first.
        QCOMPARE(window.exitStatus(), QProcess::NormalExit);
        QCOMPARE(window.exitCode(), exitCode);
        // contains() is true for an empty message, so the undamaged row asks nothing of the error
        // output.
        QVERIFY(QString::fromLocal8Bit(window.readAllStandardError()).contains(message));
        // The driver makes no database where there was none.
        QCOMPARE(QFile::exists(file), damage != "remove");
    }
};

QTEST_MAIN(ListWindowTest)
#include "tst_listwindow.moc"
