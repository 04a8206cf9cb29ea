// Deleting a customer or a company together with the records that belong to
// it: all of it goes, or nothing does.
#include "AppFixture.h"
#include "Modal.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/Deletes.h"
#include "data/TData_in.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

Q_DECLARE_METATYPE(Deletes::Outcome)

namespace {

// Runs one statement on the customer database and returns the key of the new row as text, ready to
// be bound into the next insert. A statement that fails gives an empty string and does not stop
// the test by itself.
QString insert(TData_in *d, const QString &sql, const QVariantMap &bindings = {})
{
    QSqlQuery q(d->Con_data());
    return Db::exec(q, sql, bindings) ? q.lastInsertId().toString() : QString();
}

// A company with a memo, and two of its customers, each with a memo, an
// activity and an analysis.
struct Records {
    // Keys as text: the company, the customer the tests delete, and the second customer of the
    // same company.
    QString cid, aid, other;
};

// The order of the inserts matters. The company comes first because the customers store its key in
// a14, and the customer kept in `aid` comes last, so that it has the highest key and stands first
// in the customer list.
Records addRecords(TData_in *d)
{
    Records r;
    r.cid = insert(d, "insert into atc2 (c1) values ('天和')");
    // A company's memo carries its key in j7, with '0' in j1 and '2' in j5. A customer's memo is
    // the other way round: the key in j1, '0' in j7 and '1' in j5.
    insert(d, "insert into vtv3 (j1,j4,j5,j7) values ('0','公司备忘','2',:c)", {{":c", r.cid}});
    r.other = insert(d, "insert into atc1 (a1,a14) values ('李四',:c)", {{":c", r.cid}});
    r.aid = insert(d, "insert into atc1 (a1,a14) values ('张三',:c)", {{":c", r.cid}});
    for (const QString &aid : {r.aid, r.other}) {
        insert(d, "insert into vtv3 (j1,j4,j5,j7) values (:a,'备忘','1','0')", {{":a", aid}});
        insert(d, "insert into vtv1 (e2,e3,e5,e15) values (:a,'2008-11-30 09:05','拜访','正常')", {{":a", aid}});
        insert(d, "insert into vtv2 (h1,h2,h4) values (:a,'产品',3)", {{":a", aid}});
    }
    // The rows were inserted by separate queries, so both lists have to be read again before they
    // hold them.
    d->atc1_all->rerun();
    d->atc2_all->rerun();
    return r;
}

// The rows of every table the deletes touch, as "table:key,key,...".
QStringList everyRow(TData_in *d)
{
    QStringList rows;
    for (const char *table : {"atc1 order by aid", "atc2 order by cid", "vtv1 order by eid", "vtv2 order by hid",
                              "vtv3 order by jid"}) {
        // The text serves twice: "vtv3 order by jid" gives the name "vtv3" and the key "jid", and
        // put whole after "from" it makes "select jid from vtv3 order by jid". The fixed order
        // lets two results be compared as plain lists.
        const QString name = QString::fromLatin1(table).section(' ', 0, 0);
        const QString key = QString::fromLatin1(table).section(' ', -1);
        rows << name + ':' + TestDb::joined(d->Con_data(), QString("select %1 from %2").arg(key, table));
    }
    return rows;
}

// Makes the commit of any transaction that deletes the record `key` of
// `table` fail: another table refers to it, checked only at the commit.
bool refuseCommit(const QSqlDatabase &db, const QString &table, const QString &keyColumn, const QString &key)
{
    // The deferred reference lets every delete statement succeed and raises the violation only
    // when the transaction commits. That reaches the one failure which refusing deletes on a table
    // cannot produce.
    QStringList statements;
    if (db.driver()->dbmsType() == QSqlDriver::PostgreSQL) {
        statements << QString("create table keeper (k bigint references %1 (%2) deferrable initially deferred)")
                          .arg(table, keyColumn);
    } else {
        // SQLite enforces foreign keys only on a connection where this is switched on, so `db`
        // must be the connection the delete itself will use.
        statements << "pragma foreign_keys = on"
                   << QString("create table keeper (k integer references %1 (%2) deferrable initially deferred)")
                          .arg(table, keyColumn);
    }
    statements << QString("insert into keeper (k) values (%1)").arg(key.toLongLong());
    return TestDb::execAll(db, statements);
}

} // namespace

class DeletesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Modal::reset(); }

    void aFailureAnywhereRemovesNothing_data()
    {
        QTest::addColumn<bool>("customer");  // else the company
        QTest::addColumn<QString>("failing");  // the table whose delete fails, or "commit"
        QTest::newRow("customer: its memos") << true << "vtv3";
        QTest::newRow("customer: its activities") << true << "vtv1";
        QTest::newRow("customer: its analyses") << true << "vtv2";
        QTest::newRow("customer: the customer") << true << "atc1";
        QTest::newRow("customer: the commit") << true << "commit";
        // The company has fewer cases, as the activities and analyses set up here hang on the
        // customers.
        QTest::newRow("company: its memos") << false << "vtv3";
        QTest::newRow("company: the company") << false << "atc2";
        QTest::newRow("company: the commit") << false << "commit";
    }
    void aFailureAnywhereRemovesNothing()
    {
        QFETCH(bool, customer);
        QFETCH(QString, failing);
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Records r = addRecords(d);
        RecordSet *list = customer ? d->atc1_all : d->atc2_all;
        const QString key = customer ? r.aid : r.cid;
        // The delete works only on the current record of the list. Without this check a wrong
        // starting row would show up later as a puzzling NotDone.
        QCOMPARE(list->text(list->keyColumn()), key);
        if (failing == "commit")
            QVERIFY(refuseCommit(d->Con_data(), list->table(), list->keyColumn(), key));
        else
            QVERIFY(TestDb::refuseDeletes(d->Con_data(), failing, "rows are locked"));
        // Taken after the refusal is in place and just before the delete, so that any difference
        // found later comes from the delete alone.
        const QStringList before = everyRow(d);
        const int listed = list->loadedRows();

        // Must be announced before the delete, since the message appears while that call is still
        // running.
        Modal::expectMessage();  // the database's reason
        const Deletes::Outcome outcome = customer ? Deletes::customer(d, key) : Deletes::company(d, key);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(outcome, Deletes::Outcome::RolledBack);
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 1);
        // The wording of a refused commit is the database's own, so only the refusals with a text
        // chosen here are checked for it.
        if (failing != "commit")
            QVERIFY2(messages[0].contains("rows are locked"), qPrintable(messages[0]));
        QCOMPARE(everyRow(d), before);
        // The list shows the record again.
        QCOMPARE(list->loadedRows(), listed);
        // Being listed somewhere is not enough: the record must be back in the first row, where it
        // stood before.
        QCOMPARE(list->value(0, list->keyColumn()).toString(), key);
    }

    void aRecordNoLongerCurrentIsLeftAlone()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        const Records r = addRecords(d);
        const QStringList before = everyRow(d);
        // The second customer exists but is not the current row, and the empty key below names no
        // record. Both must end in NotDone, without a message and without touching a row.
        QCOMPARE(Deletes::customer(d, r.other), Deletes::Outcome::NotDone);
        QCOMPARE(Deletes::company(d, QString()), Deletes::Outcome::NotDone);
        QVERIFY(Modal::allAnswered());
        QCOMPARE(Modal::takeMessages(), QStringList{});
        QCOMPARE(everyRow(d), before);
        QCOMPARE(d->atc1_all->loadedRows(), 2);
    }
};

QTEST_MAIN(DeletesTest)
#include "tst_deletes.moc"
