#include "AppFixture.h"
#include "Modal.h"
#include "Typing.h"
#include "app/Settings.h"
#include "data/Db.h"
#include "data/Schema.h"
#include "data/TData_in.h"
#include "widgets/FieldBinding.h"

#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

QStringList column(QSqlDatabase db, const QString &sql)
{
    QStringList out;
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {"error: " + q.lastError().text()};
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList columnOf(const RecordSet *rs, const QString &name)
{
    QStringList out;
    for (int r = 0; r < rs->loadedRows(); ++r)
        out << rs->value(r, name).toString();
    return out;
}

void insertCustomers(TData_in *data, const QStringList &names)
{
    for (const QString &name : names)
        QVERIFY(Db::exec(data->Con_data(), "insert into atc1 (a1, a14) values (:a, :b)", {{":a", name}, {":b", "0"}}));
}

} // namespace

class DataModuleTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(Modal::allAnswered(), qPrintable(Modal::takeUnexpected().join('\n')));
        Modal::reset();
    }

    void newDatabasesHoldTheSchemaAndInitialContents()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QSqlDatabase main = f.data()->Con_data();
        for (const Schema::Table &t : Schema::mainTables()) {
            QSqlRecord r = main.record(t.name);
            QCOMPARE(r.count(), 1 + t.columns.size());
            QCOMPARE(r.fieldName(0), QString(t.key));
            for (int i = 0; i < t.columns.size(); ++i)
                QCOMPARE(r.fieldName(i + 1), t.columns[i]);
        }
        QVERIFY(!main.record("atc1").contains("a25"));
        QVERIFY(!main.record("utm1").contains("u3"));
        QCOMPARE(column(main, "select watts from ptp1"), QStringList{"0"});
        // Whole numbers are stored as integers, keys count up.
        QVERIFY(Db::exec(main, "insert into vtv4 (o1, o5) values (:a, :b)", {{":a", "x"}, {":b", qint64(9000000000)}}));
        QCOMPARE(column(main, "select typeof(o5) || ':' || o5 from vtv4"), QStringList{"integer:9000000000"});
        const QStringList indexes = column(main, "select name from sqlite_master where type='index' and name not like 'sqlite_%' order by name");
        QCOMPARE(indexes, (QStringList{"atc1_company", "vtv1_customer", "vtv1_due", "vtv2_customer", "vtv3_company", "vtv3_customer"}));

        QSqlDatabase lookup = f.data()->Con_c();
        for (int n = 1; n <= Schema::LookupListCount; ++n) {
            const QStringList entries = column(lookup, QString("select mc1 from vx%1 order by mcid desc").arg(n));
            QCOMPARE(entries, Schema::initialEntries(n));
            QCOMPARE(f.data()->vx(n)->loadedRows(), int(entries.size()));
        }
        QVERIFY(!Schema::initialEntries(1).isEmpty());
    }

    void existingDatabaseIsNeverOverwritten()
    {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        const QString path = TData_in::mainFile(folder.path());
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QString error;
        QVERIFY(!Schema::createMainDatabase(path, "other", &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void dateTimesSortInTimeOrder()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        for (const char *due : {"2008-11-30 09:05", "2008-12-01 00:00", "2008-11-30 08:59"})
            QVERIFY(Db::exec(f.data()->Con_data(), "insert into vtv1 (e2, e3) values ('1', :a)", {{":a", QString(due)}}));
        QVERIFY(f.data()->vtv1_all->rerun());
        QCOMPARE(columnOf(f.data()->vtv1_all, "e3"),
                 (QStringList{"2008-12-01 00:00", "2008-11-30 09:05", "2008-11-30 08:59"}));
    }

    void rerunReopenAndSnapshot()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        RecordSet *rs = f.data()->atc1_all;
        insertCustomers(f.data(), {"甲", "乙", "丙"});
        QVERIFY(rs->rerun());
        QCOMPARE(columnOf(rs, "a1"), (QStringList{"丙", "乙", "甲"}));

        // A narrowing statement with a bound value stays until the next re-run.
        QVERIFY(rs->rerun("select * from atc1 where a1 like :a order by aid DESC", {{":a", "%乙%"}}));
        QCOMPARE(columnOf(rs, "a1"), QStringList{"乙"});
        insertCustomers(f.data(), {"乙二"});
        QCOMPARE(columnOf(rs, "a1"), QStringList{"乙"});  // a snapshot: no change until reopened
        QVERIFY(rs->reopen());
        QCOMPARE(columnOf(rs, "a1"), (QStringList{"乙二", "乙"}));
        QVERIFY(rs->rerun());
        QCOMPARE(rs->statement(), QString("select * from atc1 order by aid DESC"));
        QCOMPARE(rs->loadedRows(), 4);
    }

    void failedStatementIsShownAndKeepsTheSetClosed()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        Modal::expectMessage();
        QVERIFY(!f.data()->atc1_all->rerun("select * from no_such_table"));
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("no_such_table"), qPrintable(messages[0]));
        QVERIFY(f.data()->atc1_all->isEmpty());
    }

    void editInPlaceIsSeenByEveryBoundField()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        RecordSet *rs = f.data()->atc1_all;
        insertCustomers(f.data(), {"甲", "乙"});
        rs->rerun();
        QLineEdit one, two;
        FieldBinding::bind(&one, rs, "a1");
        FieldBinding::bind(&two, rs, "a1");
        QCOMPARE(two.text(), QString("乙"));

        one.selectAll();
        typeText(&one, "王五");
        QCOMPARE(two.text(), QString("王五"));
        QVERIFY(rs->isModified());
        QCOMPARE(column(f.data()->Con_data(), "select a1 from atc1 order by aid"), (QStringList{"甲", "乙"}));

        // Moving to another row posts the edit by key.
        QVERIFY(rs->next());
        QCOMPARE(two.text(), QString("甲"));
        QCOMPARE(column(f.data()->Con_data(), "select a1 from atc1 order by aid"), (QStringList{"甲", "王五"}));

        // A re-run drops a pending edit.
        one.selectAll();
        typeText(&one, "丢弃");
        QVERIFY(rs->rerun());
        QCOMPARE(column(f.data()->Con_data(), "select a1 from atc1 order by aid"), (QStringList{"甲", "王五"}));
        QCOMPARE(one.text(), QString("王五"));

        // Cancel puts the row back as it was.
        one.selectAll();
        typeText(&one, "取消");
        rs->cancel();
        QCOMPARE(two.text(), QString("王五"));
        QVERIFY(!rs->isEditing());
    }

    void postOnARowDeletedElsewhereIsRefused()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        RecordSet *rs = f.data()->atc1_all;
        insertCustomers(f.data(), {"甲"});
        rs->rerun();
        QVERIFY(Db::exec(f.data()->Con_data(), "delete from atc1"));
        QVERIFY(rs->setValue("a1", "乙"));
        Modal::expectMessage();
        QVERIFY(!rs->post());
        QCOMPARE(Modal::takeMessages().size(), 1);
        QVERIFY(rs->isEditing());
        QCOMPARE(rs->text("a1"), QString("乙"));
    }

    void deleteInPlaceLeavesTheListAtOnce_data()
    {
        QTest::addColumn<int>("deleteRow");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("currentAfter");
        QTest::newRow("first") << 0 << QStringList{"乙", "甲"} << "乙";
        QTest::newRow("middle") << 1 << QStringList{"丙", "甲"} << "甲";
        QTest::newRow("last") << 2 << QStringList{"丙", "乙"} << "乙";
    }
    void deleteInPlaceLeavesTheListAtOnce()
    {
        QFETCH(int, deleteRow);
        QFETCH(QStringList, left);
        QFETCH(QString, currentAfter);
        AppFixture f;
        QVERIFY(f.isValid());
        RecordSet *rs = f.data()->atc1_all;
        insertCustomers(f.data(), {"甲", "乙", "丙"});
        rs->rerun();
        QVERIFY(rs->setCurrentRow(deleteRow));
        QVERIFY(rs->deleteCurrent());
        QCOMPARE(columnOf(rs, "a1"), left);
        QCOMPARE(rs->text("a1"), currentAfter);
        QCOMPARE(column(f.data()->Con_data(), "select a1 from atc1 order by aid desc"), left);
    }

    void largeStatementShowsFirstRowsWithoutReadingAll()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        constexpr int Rows = 20000;
        QVERIFY(db.transaction());
        QSqlQuery q(db);
        QVERIFY(q.prepare("insert into atc1 (a1, a2) values (:a, :b)"));
        for (int i = 0; i < Rows; ++i) {
            q.bindValue(":a", QString::number(i));
            q.bindValue(":b", i % 2 ? "odd" : "even");
            QVERIFY(q.exec());
        }
        QVERIFY(db.commit());
        RecordSet *rs = f.data()->atc1_all;
        QVERIFY(rs->rerun());
        QVERIFY(!rs->isEmpty());
        QVERIFY(rs->loadedRows() < Rows);
        QVERIFY(!rs->allRowsLoaded());
        QCOMPARE(rs->text("a1"), QString::number(Rows - 1));

        QVERIFY(rs->last());
        QCOMPARE(rs->loadedRows(), Rows);
        QVERIFY(rs->allRowsLoaded());
        QCOMPARE(rs->text("a1"), QString("0"));
        QVERIFY(rs->atLast());
        // Every row reads right, wherever it is, newest first.
        for (int row = 0; row < Rows; row += 97)
            QCOMPARE(rs->value(row, "a1").toString(), QString::number(Rows - 1 - row));

        // Editing and deleting far down the list act on the right record.
        QVERIFY(rs->setCurrentRow(Rows - 3));
        QCOMPARE(rs->text("a1"), QString("2"));
        QVERIFY(rs->setValue("a2", "changed"));
        QVERIFY(rs->post());
        QVERIFY(rs->prior());
        QVERIFY(rs->deleteCurrent());
        QCOMPARE(rs->loadedRows(), Rows - 1);
        QCOMPARE(rs->text("a1"), QString("2"));
        QCOMPARE(column(db, "select a2 from atc1 where a1 = '2'"), QStringList{"changed"});
        QCOMPARE(column(db, "select count(*) from atc1 where a1 = '3'"), QStringList{"0"});

        // A narrowing statement keeps its bound values down to its last row.
        QVERIFY(rs->rerun("select * from atc1 where a2 like :a order by aid DESC", {{":a", "%odd%"}}));
        QVERIFY(rs->last());
        QCOMPARE(rs->loadedRows(), Rows / 2 - 1);
        QCOMPARE(rs->text("a1"), QString("1"));
    }

    void openingRefusesBadFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing main") << "missing" << "文件不存在";
        QTest::newRow("wrong password") << "password" << "密码不正确";
        QTest::newRow("not a database") << "garbage" << "not a database";
        QTest::newRow("held exclusively") << "locked" << "locked";
    }
    void openingRefusesBadFiles()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        const QString main = TData_in::mainFile(folder.path());
        Settings settings(folder.path());
        QString password = settings.mainPassword();
        const QString holder = "holder";
        if (damage == "missing") {
            QVERIFY(QFile::remove(main));
        } else if (damage == "password") {
            password = "not the password";
        } else if (damage == "garbage") {
            QVERIFY(QFile::remove(main));
            QFile f(main);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else if (damage == "locked") {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", holder);
            db.setDatabaseName(main);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("pragma journal_mode=delete"));
            QVERIFY(q.exec("pragma locking_mode=exclusive"));
            QVERIFY(q.exec("begin exclusive"));
        }
        QString error;
        {
            TData_in data(folder.path(), password, settings.lookupPassword());
            QVERIFY(!data.open(&error));
            QVERIFY(!data.Con_data().isOpen());
        }
        if (QSqlDatabase::contains(holder))
            QSqlDatabase::removeDatabase(holder);
        QVERIFY2(error.contains("Main_data.db"), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY2(!error.contains(password), "the password must never be shown");
    }

    void settingsFileIsOwnerOnlyAndKeepsThePasswords()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        QFile file(settings.path());
        QVERIFY(file.exists());
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        QCOMPARE(settings.mainPassword(), QString("pw5rt7#kem31d"));
        QCOMPARE(settings.lookupPassword(), QString("mb#3tqwnf#k61e"));
        QVERIFY(settings.webSite().startsWith("http"));
        QVERIFY(settings.creditInquiryPage().startsWith("http"));
        QVERIFY(settings.supportEmail().contains('@'));
    }
};

QTEST_MAIN(DataModuleTest)
#include "tst_datamodule.moc"
