// Lists read a page at a time, each page a statement of its own: the order
// holds across page borders, rows added or deleted elsewhere between pages
// neither come twice nor go missing, and nothing stays open in the database
// between pages.
#include "AppFixture.h"
#include "Buttons.h"
#include "TestServer.h"
#include "app/Forms.h"
#include "app/Ta_main.h"
#include "customers/TFrame_liebiao.h"
#include "data/ContainsSearch.h"
#include "data/Db.h"
#include "data/TData_in.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

namespace {

constexpr int PageRows = 256;

std::unique_ptr<TData_in> secondDesktop(AppFixture &f, QString *error)
{
    std::unique_ptr<TData_in> other(Forms::dataModule(f.folder().path(), *f.forms().settings, error));
    if (other && !other->open(error))
        other.reset();
    return other;
}

// Every key that `sql` gives, in its order.
QList<qint64> keysOf(QSqlDatabase db, const QString &sql)
{
    QList<qint64> out;
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {-1};
    }
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

QList<qint64> loadedKeys(const RecordSet *rs)
{
    QList<qint64> out;
    for (int r = 0; r < rs->loadedRows(); ++r)
        out << rs->value(r, rs->keyColumn()).toLongLong();
    return out;
}

QList<qint64> scrollToTheEnd(RecordSet *rs)
{
    while (rs->canFetchMore({}))
        rs->fetchMore({});
    return loadedKeys(rs);
}

// The keys of the rows a whole list statement gives, in its order.
QList<qint64> keysOf(QSqlDatabase db, const PageQuery::Step &statement, const QString &keyColumn)
{
    QList<qint64> out;
    QSqlQuery q(db);
    q.prepare(statement.sql);
    for (auto it = statement.bindings.cbegin(); it != statement.bindings.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(statement.sql), qPrintable(q.lastError().text()));
        return {-1};
    }
    while (q.next())
        out << q.value(keyColumn).toLongLong();
    return out;
}

bool hasTwice(const QList<qint64> &keys)
{
    return QSet<qint64>(keys.cbegin(), keys.cend()).size() != keys.size();
}

// Activities whose times share minutes across page borders: 600 in one
// minute, 100 in another, 200 each at its own time and 300 with no time, in
// a shuffled order of keys.
void insertActivities(QSqlDatabase db)
{
    QVariantList times;
    for (int i = 0; i < 600; ++i)
        times << QStringLiteral("2026-03-01 09:00");
    for (int i = 0; i < 100; ++i)
        times << QStringLiteral("2026-04-01 08:00");
    for (int i = 0; i < 200; ++i)
        times << QStringLiteral("2026-02-%1 %2:%3").arg(1 + i % 28, 2, 10, QChar('0')).arg(i % 24, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'));
    for (int i = 0; i < 300; ++i)
        times << QVariant();
    QRandomGenerator random(7);
    std::shuffle(times.begin(), times.end(), random);
    QVERIFY(db.transaction());
    QSqlQuery q(db);
    QVERIFY(q.prepare("insert into vtv1 (e2, e3, e5) values (:c, :t, :k)"));
    for (int i = 0; i < times.size(); ++i) {
        q.bindValue(":c", 1);
        q.bindValue(":t", times[i]);
        q.bindValue(":k", i % 3 ? "电话沟通" : "拜访");
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    QVERIFY(db.commit());
}

void insertCustomers(QSqlDatabase db, int count)
{
    QVERIFY(db.transaction());
    QSqlQuery q(db);
    QVERIFY(q.prepare("insert into atc1 (a1, a2) values (:a, :b)"));
    for (int i = 0; i < count; ++i) {
        q.bindValue(":a", i % 7 ? "同名" : QString::number(i));
        q.bindValue(":b", "x");
        QVERIFY(q.exec());
    }
    QVERIFY(db.commit());
}

// Empty when another desk can take `table` for itself right now; else why not.
QString lockCheck(TData_in *other, const QString &table)
{
    QSqlDatabase db = other->Con_data();
    QSqlQuery q(db);
    if (TestServer::active()) {
        // A list that kept a statement or transaction open would hold a lock
        // on its table that this waits for in vain.
        if (!q.exec("set lock_timeout to '2s'") || !db.transaction())
            return q.lastError().text();
        const bool locked = q.exec("lock table " + table + " in access exclusive mode");
        const QString error = q.lastError().text();
        db.rollback();
        return locked ? QString() : error;
    }
    // A list that kept a statement open would keep its read snapshot, and
    // the write-ahead log could not be emptied.
    if (!q.exec("insert into atc2 (c1) values ('lock check')"))
        return q.lastError().text();
    if (!q.exec("pragma wal_checkpoint(truncate)") || !q.next())
        return q.lastError().text();
    return q.value(0).toInt() == 0 ? QString() : QStringLiteral("the log is held by a reader");
}

} // namespace

class PagingTest : public QObject {
    Q_OBJECT
private slots:
    void listsKeepTheirOrderAcrossPageBorders_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("newest first, no time last")
            << "select * from vtv1 order by e3 DESC nulls last" << ""
            << "select eid from vtv1 order by e3 desc nulls last, eid desc";
        QTest::newRow("newest first, no time first")
            << "select * from vtv1 order by e3 desc nulls first" << ""
            << "select eid from vtv1 order by e3 desc nulls first, eid desc";
        QTest::newRow("oldest first, no time first")
            << "select * from vtv1 order by e3 nulls first" << ""
            << "select eid from vtv1 order by e3 asc nulls first, eid asc";
        QTest::newRow("oldest first, no time last")
            << "select * from vtv1 order by e3 asc nulls last" << ""
            << "select eid from vtv1 order by e3 asc nulls last, eid asc";
        QTest::newRow("the database's own place for no time")
            << "select * from vtv1 order by e3 desc, eid" << ""
            << "select eid from vtv1 order by e3 desc, eid asc";
        QTest::newRow("one kind of activity")
            << "select * from vtv1 where e5 like :a order by e3 DESC nulls last" << "拜访"
            << "select eid from vtv1 where e5 = '拜访' order by e3 desc nulls last, eid desc";
        QTest::newRow("by key")
            << "select * from vtv1 order by eid desc" << ""
            << "select eid from vtv1 order by eid desc";
        QTest::newRow("in the order of the keys, none given")
            << "select * from vtv1 where e3 is null" << ""
            << "select eid from vtv1 where e3 is null order by eid";
    }
    void listsKeepTheirOrderAcrossPageBorders()
    {
        QFETCH(QString, statement);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        insertActivities(db);
        const QList<qint64> wanted = keysOf(db, expected);
        QVERIFY(wanted.size() > PageRows);
        const QVariantMap bindings = kind.isEmpty() ? QVariantMap{} : QVariantMap{{":a", kind}};
        RecordSet *rs = f.data()->vtv1_all;

        QVERIFY(rs->rerun(statement, bindings));
        QVERIFY(!rs->allRowsLoaded());
        QVERIFY(rs->loadedRows() < wanted.size());
        // The whole list in one statement (an export reads it so) holds the
        // same rows in the same order, and not a row added since it opened.
        QSqlQuery added(db);
        QVERIFY(Db::exec(added, "insert into vtv1 (e2, e3, e5) values (1, '2026-03-01 09:00', :a)", {{":a", kind}}));
        QCOMPARE(keysOf(db, rs->snapshot(), rs->keyColumn()), wanted);
        QVERIFY(Db::exec(db, "delete from vtv1 where eid = :k", {{":k", added.lastInsertId()}}));
        QCOMPARE(scrollToTheEnd(rs), wanted);

        // "Last" reads keys only, then "first" and back again.
        QVERIFY(rs->rerun(statement, bindings));
        QVERIFY(rs->last());
        QCOMPARE(rs->currentRow(), wanted.size() - 1);
        QCOMPARE(rs->value(rs->keyColumn()).toLongLong(), wanted.last());
        QCOMPARE(loadedKeys(rs), wanted);
        QVERIFY(rs->first());
        QCOMPARE(rs->value(rs->keyColumn()).toLongLong(), wanted.first());
        QVERIFY(rs->last());
        QCOMPARE(rs->currentRow(), wanted.size() - 1);
        QVERIFY(rs->prior());
        const qint64 key = wanted[wanted.size() - 2];
        QCOMPARE(rs->value(rs->keyColumn()).toLongLong(), key);
        QSqlQuery stored(db);
        QVERIFY(stored.exec(QStringLiteral("select e3, e5 from vtv1 where eid = %1").arg(key)) && stored.next());
        QCOMPARE(rs->text("e3"), stored.value(0).toString());
        QCOMPARE(rs->text("e5"), stored.value(1).toString());
    }

    // On the files, moving to the last row reads the keys from an index that
    // holds them, never from the rows themselves, and sorts nothing.
    void theLastRowIsFoundThroughAnIndexOfKeys_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("customers, by key") << "atc1_all";
        QTest::newRow("activities, by time") << "vtv1_all";
        QTest::newRow("activities, by key") << "vtv1 by key";
    }
    void theLastRowIsFoundThroughAnIndexOfKeys()
    {
        QFETCH(QString, list);
        if (TestServer::active())
            QSKIP("database files only: a server reads keys from its primary keys");
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        insertActivities(db);
        insertCustomers(db, 3 * PageRows);
        RecordSet *rs = list == "atc1_all" ? f.data()->atc1_all : f.data()->vtv1_all;
        QVERIFY(list == "vtv1 by key" ? rs->rerun("select * from vtv1 order by eid desc") : rs->rerun());
        QVERIFY(!rs->allRowsLoaded());

        QList<QPair<QString, QVariantMap>> keyReads;
        Db::setStatementObserver([&](const QString &sql, const QVariantMap &bindings) {
            if (sql.startsWith("select " + rs->keyColumn() + " from") && sql.contains(" limit "))
                keyReads.append({sql, bindings});
        });
        const bool moved = rs->last();
        Db::setStatementObserver({});
        QVERIFY(moved);
        QVERIFY(!keyReads.isEmpty());
        for (const auto &[sql, bindings] : std::as_const(keyReads)) {
            QSqlQuery plan(db);
            QVERIFY(plan.prepare("explain query plan " + sql));
            for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
                plan.bindValue(it.key(), it.value());
            QVERIFY2(plan.exec(), qPrintable(plan.lastError().text()));
            QStringList steps;
            while (plan.next())
                steps << plan.value(3).toString();
            const QString all = steps.join(" | ");
            QVERIFY2(!steps.isEmpty(), qPrintable(sql));
            for (const QString &step : std::as_const(steps))
                QVERIFY2(step.contains("USING COVERING INDEX") && !step.contains("TEMP B-TREE"),
                         qPrintable(sql + "\n" + all));
        }
    }

    // Equal names across page borders in a search, ordered by key.
    void aSearchOverEqualValuesReadsEveryRowOnce()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        insertCustomers(db, 1000);
        RecordSet *rs = f.data()->atc1_all;
        QVERIFY(ContainsSearch::run(rs, {{"a1", "同名"}}, "aid"));
        QVERIFY(!rs->allRowsLoaded());
        const QList<qint64> wanted = keysOf(db, "select aid from atc1 where a1 = '同名' order by aid desc");
        QCOMPARE(scrollToTheEnd(rs), wanted);
        QVERIFY(ContainsSearch::run(rs, {{"a1", "同名"}}, "aid"));
        QVERIFY(rs->last());
        QCOMPARE(loadedKeys(rs), wanted);
    }

    // Another desk adds and deletes rows while a list is partly read: the
    // list goes on with the rows it had at its opening, each once; a re-run
    // then shows the other desk's changes.
    void rowsAddedOrDeletedElsewhereBetweenPages_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("order");
        QTest::newRow("customers, by key") << "atc1" << "aid desc";
        QTest::newRow("activities, by time") << "vtv1" << "e3 desc nulls last, eid desc";
    }
    void rowsAddedOrDeletedElsewhereBetweenPages()
    {
        QFETCH(QString, table);
        QFETCH(QString, order);
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        table == "atc1" ? insertCustomers(db, 1000) : insertActivities(db);
        const QString key = table == "atc1" ? "aid" : "eid";
        RecordSet *rs = table == "atc1" ? f.data()->atc1_all : f.data()->vtv1_all;
        const QString ordered = QStringLiteral("select %1 from %2 order by %3").arg(key, table, order);
        const QList<qint64> atOpen = keysOf(db, ordered);
        QVERIFY(rs->rerun());
        QCOMPARE(loadedKeys(rs), atOpen.mid(0, rs->loadedRows()));
        const int read = rs->loadedRows();

        QString error;
        std::unique_ptr<TData_in> other = secondDesktop(f, &error);
        QVERIFY2(other, qPrintable(error));
        QSqlDatabase theirs = other->Con_data();
        // Rows that sort among those not read yet, and among those read.
        const QString insert = table == "atc1"
                                   ? "insert into atc1 (a1, a2) values ('新', 'x')"
                                   : "insert into vtv1 (e2, e3, e5) values (1, :t, '拜访')";
        QList<qint64> added;
        for (const QString t : {"2026-02-10 10:00", "2026-03-01 09:00", "2099-01-01 00:00"}) {
            QSqlQuery q(theirs);
            QVERIFY(q.prepare(insert));
            if (table == "vtv1")
                q.bindValue(":t", t);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            added << q.lastInsertId().toLongLong();
        }
        const qint64 deletedUnread = atOpen[read + 40];
        const qint64 deletedRead = atOpen[3];
        for (const qint64 k : {deletedUnread, deletedRead})
            QVERIFY(Db::exec(theirs, QStringLiteral("delete from %1 where %2 = :k").arg(table, key), {{":k", k}}));

        const QList<qint64> shown = scrollToTheEnd(rs);
        QVERIFY(!hasTwice(shown));
        QList<qint64> expected = atOpen;
        expected.removeOne(deletedUnread);
        QCOMPARE(shown, expected);
        for (const qint64 k : std::as_const(added))
            QVERIFY(!shown.contains(k));

        QVERIFY(rs->rerun());
        const QList<qint64> now = keysOf(db, ordered);
        QCOMPARE(scrollToTheEnd(rs), now);
        for (const qint64 k : std::as_const(added))
            QVERIFY(now.contains(k));
        QVERIFY(!now.contains(deletedRead));
    }

    // This desk moves a row read already past the part not read yet: it
    // still shows once, where it was.
    void aRowMovedByAnEditShowsOnce_data()
    {
        QTest::addColumn<bool>("toTheLastRow");
        QTest::newRow("scrolling page by page") << false;
        QTest::newRow("moving to the last row") << true;
    }

    void aRowMovedByAnEditShowsOnce()
    {
        QFETCH(bool, toTheLastRow);
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        insertActivities(db);
        RecordSet *rs = f.data()->vtv1_all;
        QVERIFY(rs->rerun());
        const qint64 moved = rs->value(rs->keyColumn()).toLongLong();
        QVERIFY(rs->setValue("e3", "2000-01-01 00:00"));
        QVERIFY(rs->post());
        if (toTheLastRow)
            QVERIFY(rs->last());
        const QList<qint64> shown = toTheLastRow ? loadedKeys(rs) : scrollToTheEnd(rs);
        QVERIFY(!hasTwice(shown));
        QCOMPARE(shown.size(), 1200);
        QCOMPARE(shown.first(), moved);
    }

    // Moving to the last row reads keys alone and then the time of each
    // page's last row; another desk deletes that row in between. Every row
    // comes, each once.
    void theLastRowOfAKeysPageDeletedElsewhere()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        constexpr int Activities = 70000;  // more than a page of keys, all in one minute
        QVERIFY(db.transaction());
        QSqlQuery insert(db);
        QVERIFY(insert.prepare("insert into vtv1 (e2, e3, e5) values (1, '2026-03-01 09:00', '拜访')"));
        for (int i = 0; i < Activities; ++i)
            QVERIFY(insert.exec());
        QVERIFY(db.commit());
        QString error;
        std::unique_ptr<TData_in> other = secondDesktop(f, &error);
        QVERIFY2(other, qPrintable(error));

        RecordSet *rs = f.data()->vtv1_all;
        QVERIFY(rs->rerun());
        const QList<qint64> atOpen = keysOf(db, "select eid from vtv1 order by eid desc");
        QList<qint64> deleted;
        Db::setStatementObserver([&](const QString &sql, const QVariantMap &bindings) {
            if (sql.startsWith("select e3 from vtv1 where eid =") && deleted.isEmpty()) {
                const qint64 key = bindings.value(":pq_key").toLongLong();
                if (Db::exec(other->Con_data(), "delete from vtv1 where eid = :k", {{":k", key}}))
                    deleted << key;
            }
        });
        const bool moved = rs->last();
        Db::setStatementObserver({});
        QVERIFY(moved);
        QCOMPARE(deleted.size(), 1);
        // The deleted row had been read as a key already: it keeps its place,
        // empty, as it was never read as a row; every other row comes once.
        QList<qint64> expected = atOpen;
        expected[atOpen.indexOf(deleted.first())] = 0;
        const QList<qint64> shown = loadedKeys(rs);
        QCOMPARE(shown, expected);
        QVERIFY(!hasTwice(shown));
    }

    // Right after a page, another connection can take the table for itself.
    void nothingStaysOpenBetweenPages_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<bool>("free");
        QTest::newRow("after the first page") << "open" << true;
        QTest::newRow("after a page more") << "scroll" << true;
        QTest::newRow("after moving to the last row") << "last" << true;
        QTest::newRow("after reading a row far down again") << "far" << true;
        QTest::newRow("after a search") << "search" << true;
        // The check itself: a statement read in part and a transaction left
        // open do hold the table.
        QTest::newRow("a statement left open") << "statement" << false;
    }
    void nothingStaysOpenBetweenPages()
    {
        QFETCH(QString, moment);
        QFETCH(bool, free);
        AppFixture f;
        QVERIFY(f.isValid());
        insertActivities(f.data()->Con_data());
        QString error;
        std::unique_ptr<TData_in> other = secondDesktop(f, &error);
        QVERIFY2(other, qPrintable(error));
        RecordSet *rs = f.data()->vtv1_all;
        QVERIFY(rs->rerun());
        if (moment == "scroll") {
            rs->fetchMore({});
            QCOMPARE(rs->loadedRows(), 2 * PageRows);
        } else if (moment == "last") {
            QVERIFY(rs->last());
        } else if (moment == "far") {
            QVERIFY(rs->last());
            QVERIFY(rs->first());
            QVERIFY(rs->value(1000, "e5").isValid());
        } else if (moment == "search") {
            QVERIFY(ContainsSearch::run(rs, {{"e5", "拜访"}}, "eid"));
        }
        QVERIFY(moment == "last" || moment == "far" || !rs->allRowsLoaded());
        QSqlDatabase mine = f.data()->Con_data();
        QSqlQuery open(mine);
        if (!free) {
            if (TestServer::active())
                QVERIFY(mine.transaction());
            open.setForwardOnly(true);
            QVERIFY(open.exec("select * from vtv1") && open.next());
        }
        const QString held = lockCheck(other.get(), "vtv1");
        QVERIFY2(held.isEmpty() == free, qPrintable(held));
        if (!free) {
            open.finish();
            if (TestServer::active())
                QVERIFY(mine.rollback());
        }
        // The list reads on afterwards.
        QCOMPARE(scrollToTheEnd(rs).size(), moment == "search" ? 400 : 1200);
    }

    // Another program writes the file while the customer list is partly
    // read; 刷 新 then shows its row.
    void aWriterInAnotherProcessWhileAListIsPartlyRead()
    {
        if (TestServer::active())
            QSKIP("database files only");
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        AppFixture f;
        QVERIFY(f.isValid());
        insertCustomers(f.data()->Con_data(), 1000);
        RecordSet *customers = f.data()->atc1_all;
        QVERIFY(customers->rerun());
        QVERIFY(!customers->allRowsLoaded());

        QProcess writer;
        writer.start(python, {"-c",
                              "import sqlite3, sys\n"
                              "c = sqlite3.connect(sys.argv[1], timeout=5)\n"
                              "c.execute(\"insert into atc1 (a1, a2) values ('另一个程序', 'x')\")\n"
                              "c.commit()\n",
                              TData_in::mainFile(f.folder().path())});
        QVERIFY(writer.waitForFinished(10000));
        QCOMPARE(writer.exitCode(), 0);
        QCOMPARE(writer.readAllStandardError(), QByteArray());
        QVERIFY(!customers->allRowsLoaded());
        QCOMPARE(customers->text("a1"), QString("同名"));

        toolButton(f.main()->Frame_liebiao1(), "刷 新")->click();
        QCOMPARE(customers->text("a1"), QString("另一个程序"));
        QCOMPARE(scrollToTheEnd(customers).size(), 1001);
    }
};

QTEST_MAIN(PagingTest)
#include "tst_paging.moc"
