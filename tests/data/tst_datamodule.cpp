/*
 * Checks the data layer end to end: slots that need data build their own program folder or
 * AppFixture, act through record sets, Db calls or a whole program start, and then read the tables
 * back with plain SQL. Much of it runs unchanged on SQLite files and on a PostgreSQL server;
 * TestServer::active() picks the expectations, and slots that suit one kind only skip themselves
 * on the other. Message boxes pass through Modal, where a box must be announced before the call
 * that raises it and is collected afterwards. Other writers are played by a second data module, by
 * a separate SQLite connection or by cutting the server's connections.
 */
#include "AppFixture.h"
#include "Modal.h"
#include "TestDb.h"
#include "TestServer.h"
#include "TypeText.h"
#include "app/Forms.h"
#include "data/CheckedPasswords.h"
#include "data/Db.h"
#include "data/Schema.h"
#include "data/ServerKeys.h"
#include "data/Settings.h"
#include "data/TData_in.h"
#include "widgets/DbFeedback.h"
#include "widgets/FieldBinding.h"
#include "widgets/Msg.h"

#include <QFile>
#include <QSettings>
#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first column of each row as text, with null turned into an empty string. A failing statement
// comes back as a single "error: ..." entry, so the comparison in the calling test prints the
// database's own words instead of an unexplained empty list.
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

// Looks only at the rows loaded so far and fetches nothing more: on a partly read list the result
// is the part already read, not the whole table.
QStringList columnOf(const RecordSet *rs, const QString &name)
{
    QStringList out;
    for (int r = 0; r < rs->loadedRows(); ++r)
        out << rs->value(r, name).toString();
    return out;
}

// Inserts in the given order, so the last name gets the highest key and stands first in lists
// sorted by descending key: 甲, 乙, 丙 are shown as 丙, 乙, 甲. The rows go in behind the record set's
// back; a test must re-run the list to see them.
void insertCustomers(TData_in *data, const QStringList &names)
{
    for (const QString &name : names)
        QVERIFY(Db::exec(data->Con_data(), "insert into atc1 (a1, a14) values (:a, :b)", {{":a", name}, {":b", "0"}}));
}

// Customers numbered 0..count-1 (newest last), in one transaction.
void insertNumberedCustomers(QSqlDatabase db, int count)
{
    // A failed check returns from this helper only; the test is marked as failed but its caller
    // goes on.
    QVERIFY(db.transaction());
    QSqlQuery q(db);
    QVERIFY(q.prepare("insert into atc1 (a1, a2) values (:a, :b)"));
    for (int i = 0; i < count; ++i) {
        q.bindValue(":a", QString::number(i));
        // Customer 0 is "even" and the two words alternate, so an even count gives equal halves:
        // 20000 customers hold 10000 of each. largeStatementShowsFirstRowsWithoutReadingAll counts
        // on this.
        q.bindValue(":b", i % 2 ? "odd" : "even");
        QVERIFY(q.exec());
    }
    QVERIFY(db.commit());
}

// A second data module from the fixture's settings, not yet open: another
// desktop on the same data.
std::unique_ptr<TData_in> secondDesktop(AppFixture &f, QString *error)
{
    // The caller owns the module and must open it. The pointer may be null with the reason in
    // `error`, which is why callers test `other && other->open(&error)` in one go.
    return std::unique_ptr<TData_in>(Forms::dataModule(f.folder().path(), *f.forms().settings, error));
}

// More customers than a list reads at first: the customer list stays partly read.
constexpr int MoreThanAPage = 300;

// The server drops the program's connections while the customer list is
// only partly read.
void cutConnectionsUnderAPartlyReadList(TData_in *d)
{
    // With 300 customers the newest, "299", heads the list and "0" ends it. Callers ask
    // QTest::currentTestFailed() afterwards, because a failed check here leaves only this helper.
    insertNumberedCustomers(d->Con_data(), MoreThanAPage);
    QVERIFY(d->atc1_all->rerun());
    // If the list were already read to its end, later reads would need no connection and the
    // callers would prove nothing.
    QVERIFY(!d->atc1_all->allRowsLoaded());
    QString error;
    QVERIFY2(TestServer::cutConnections(&error), qPrintable(error));
}

// Another program writing the same database file, on its own connection.
class OtherProgram {
public:
    // Works on a connection of its own name, so SQLite treats it as a separate user of the file
    // with its own locks. The busy timeout lets its statements wait up to 3000 ms for a lock
    // before they fail.
    explicit OtherProgram(const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", Name);
        db.setDatabaseName(file);
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=3000");
        db.open();
    }
    // Qt wants no query or database object of a connection left when it is removed. The
    // constructor and exec() keep theirs as locals, so none outlives its call.
    ~OtherProgram() { QSqlDatabase::removeDatabase(Name); }
    // Empty on success, otherwise the error text, so tests compare the result with QString() and
    // see the reason on failure. The `false` keeps database() from opening the connection by
    // itself.
    QString exec(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(Name, false));
        return q.exec(sql) ? QString() : q.lastError().text();
    }

private:
    // One fixed name means one object at a time: adding a connection under a name already in use
    // replaces the earlier one.
    static constexpr const char *Name = "other program";
};

// Where the messages say the data is: the main file, or the test server.
QString mainPlace(const AppFixture &f)
{
    // Db messages name this place in their first line, so tests can look for the same text on
    // files and on a server.
    return TestServer::active() ? TestServer::address().shown()
                                : QDir::toNativeSeparators(TData_in::mainFile(f.folder().path()));
}

// Root may write any file whatever its mode says: while this lives, a test
// run as root acts as an ordinary user, to whom a file's mode applies.
class AsOrdinaryUser {
public:
    // `folder` and everything in it become the ordinary user's.
    explicit AsOrdinaryUser(const QString &folder)
    {
        // A run that is not root is already bound by file modes. It changes nothing, and isValid()
        // stays true.
        if (::geteuid() != 0)
            return;
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody)
            return;
        // The iterator yields what is inside the folder but not the folder itself, so that goes in
        // first. Its owner matters too, since creating files beside the database needs write
        // access to the folder.
        QStringList paths{folder};
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        for (const QString &path : paths)
            m_ok = ::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
        // The group has to change before the user: once the effective user is no longer root, the
        // process may not switch its group to another one any more.
        m_switched = m_ok && ::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0;
        m_ok = m_switched;
    }
    ~AsOrdinaryUser()
    {
        // Goes back in the opposite order, user first, because only root may then set the group.
        // This works because only the effective ids were changed. The results are put into
        // variables since a destructor has no way to report them.
        if (m_switched) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    // Also true when no switch was needed; false when handing over the files or changing the ids
    // failed. Check it before relying on file modes.
    bool isValid() const { return m_ok; }

private:
    bool m_ok = true;
    bool m_switched = false;
};

// The lists' indexes, and on the files the indexes of the keys alone (a
// server's primary keys are such indexes).
QStringList expectedIndexes()
{
    QStringList out{"atc1_by_company", "vtv1_by_customer", "vtv1_by_time", "vtv2_by_customer", "vtv3_by_company",
                    "vtv3_by_customer"};
    if (!TestServer::active())
        out << "atc1_keys" << "atc2_keys" << "utm1_keys" << "vtv1_keys" << "vtv2_keys" << "vtv3_keys" << "vtv4_keys";
    // indexesOf() returns its names in sorted order, so this list has to be sorted as well before
    // the two are compared.
    out.sort();
    return out;
}

// Leaves out the indexes the database makes on its own: those ending in "pkey" on the server, and
// those SQLite names with the prefix "sqlite_", such as its automatic indexes. What remains can be
// compared with expectedIndexes().
QStringList indexesOf(QSqlDatabase db)
{
    return column(db, TestServer::active()
                          ? "select indexname from pg_indexes where schemaname = current_schema() "
                            "and indexname not like '%pkey' order by indexname"
                          : "select name from sqlite_master where type='index' and name not like 'sqlite_%' order by name");
}

} // namespace

// QtTest calls the private slots by name: a slot ending in _data fills a table, and its namesake
// then runs once for each row, reading the values with QFETCH. The tests share no members, so each
// can be run alone.
class DataModuleTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after each test function and after each data row. A message box left over
    // therefore fails the very test that raised it, with the box's text as the reason.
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
        // Compares position by position, not just by name: the key must be column 0 and the
        // declared columns must follow in their order, which makes 1 + columns.size() fields in
        // all.
        for (const Schema::Table &t : Schema::mainTables()) {
            QSqlRecord r = main.record(t.name);
            QCOMPARE(r.count(), 1 + t.columns.size());
            QCOMPARE(r.fieldName(0), QString(t.key));
            for (int i = 0; i < t.columns.size(); ++i)
                QCOMPARE(r.fieldName(i + 1), t.columns[i]);
        }
        // The loop above checks the database against Schema itself and would accept a column added
        // to both. These two names must stay out of the tables whatever Schema says.
        QVERIFY(!main.record("atc1").contains("a25"));
        QVERIFY(!main.record("utm1").contains("u3"));
        // The table starts with exactly one row, not empty.
        QCOMPARE(column(main, "select watts from ptp1"), QStringList{"0"});
        // Whole numbers are stored as 64-bit integers, keys count up, texts
        // compare byte by byte.
        QVERIFY(Db::exec(main, "insert into vtv4 (o1, o5) values (:a, :b)", {{":a", "x"}, {":b", qint64(9000000000)}}));
        QVERIFY(Db::exec(main, "insert into vtv4 (o1) values (:a)", {{":a", "y"}}));
        QCOMPARE(column(main, "select oid from vtv4 order by oid"), (QStringList{"1", "2"}));
        // 9000000000 is larger than 2147483647, the largest signed 32-bit number, so a narrower
        // column could not hold it. The type is asked for together with the value, since a number
        // stored as text would look the same when read back.
        if (TestServer::active()) {
            QCOMPARE(column(main, "select pg_typeof(o5)::text || ':' || o5 from vtv4 where o1 = 'x'"), QStringList{"bigint:9000000000"});
            QCOMPARE(column(main, "select distinct collation_name from information_schema.columns "
                                  "where table_schema = 'main_data' and data_type = 'text'"), QStringList{"C"});
        } else {
            QCOMPARE(column(main, "select typeof(o5) || ':' || o5 from vtv4 where o1 = 'x'"), QStringList{"integer:9000000000"});
        }
        // A newly made database must already hold the indexes; it should not need a second opening
        // to get them.
        QCOMPARE(indexesOf(main), expectedIndexes());

        // Read by descending key, the rows must come out in the order of initialEntries(). The
        // first entry of that list therefore carries the highest key, and stands on top in lists
        // shown newest first.
        QSqlDatabase lookup = f.data()->Con_c();
        for (int n = 1; n <= Schema::LookupListCount; ++n) {
            const QStringList entries = column(lookup, QString("select mc1 from vx%1 order by mcid desc").arg(n));
            QCOMPARE(entries, Schema::initialEntries(n));
            QCOMPARE(f.data()->vx(n)->loadedRows(), int(entries.size()));
        }
        // If the initial entries were all empty, the loop above would compare empty lists and pass
        // without proving anything.
        QVERIFY(!Schema::initialEntries(1).isEmpty());
    }

    // A database made before the lists were read page by page has indexes on
    // single columns: opening it makes those the lists seek through instead.
    void anEarlierDatabaseGetsTheIndexesOfTheLists()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        // Turns the new database into an earlier one: all present indexes are dropped and the
        // single-column ones are made in their place. Starting from expectedIndexes() keeps this
        // right when an index is added there.
        QStringList earlier;
        for (const QString &name : expectedIndexes())
            earlier << "drop index " + name;
        earlier << "create index atc1_company on atc1 (a14)" << "create index vtv1_customer on vtv1 (e2)"
                << "create index vtv1_due on vtv1 (e3)" << "create index vtv2_customer on vtv2 (h1)"
                << "create index vtv3_customer on vtv3 (j1)" << "create index vtv3_company on vtv3 (j7)";
        QVERIFY(TestDb::execAll(db, earlier));
        // One activity goes in so that the test also shows the rows survive the exchange of
        // indexes.
        QVERIFY(Db::exec(db, "insert into vtv1 (e2, e3, e5) values (1, '2026-01-01 10:00', '拜访')"));

        QString error;
        std::unique_ptr<TData_in> other = secondDesktop(f, &error);
        QVERIFY2(other && other->open(&error), qPrintable(error));
        // Asked on the first module's connection, which sees what the second module committed
        // while opening. An exact match means the earlier indexes are gone as well as the new ones
        // made.
        QCOMPARE(indexesOf(db), expectedIndexes());
        QCOMPARE(other->vtv1_all->text("e5"), QString("拜访"));
        // Opened again, nothing is left to make.
        other.reset();
        // reset() destroys the earlier module before this one is made, so the second opening
        // starts afresh on a database that is already up to date.
        other = secondDesktop(f, &error);
        QVERIFY2(other && other->open(&error), qPrintable(error));
        QCOMPARE(indexesOf(db), expectedIndexes());
    }

    void existingDatabaseIsNeverOverwritten()
    {
        if (TestServer::active())
            QSKIP("database files only");
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        const QString path = TData_in::mainFile(folder.path());
        // The whole file is kept as raw bytes, so any change would show, even one that leaves
        // every table readable. The lambda's QFile is closed before createMainDatabase() touches
        // the path.
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QString error;
        // Uses another password than the folder's, so a file that was made anew could not pass for
        // the old one.
        QVERIFY(!Schema::createMainDatabase(path, "other", &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void dateTimesSortInTimeOrder()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // An activity with no time at all comes last, as on every database.
        for (const QVariant &due : {QVariant(), QVariant("2008-11-30 09:05"), QVariant("2008-12-01 00:00"), QVariant("2008-11-30 08:59")})
            QVERIFY(Db::exec(f.data()->Con_data(), "insert into vtv1 (e2, e3) values ('1', :a)", {{":a", due}}));
        // Times are texts with fixed-width parts from year down to minute, so comparing them as
        // text is comparing them in time. In descending order SQLite puts null last, while
        // PostgreSQL by default puts it first; the list has to give one order on both. columnOf()
        // shows the null as "".
        QVERIFY(f.data()->vtv1_all->rerun());
        QCOMPARE(columnOf(f.data()->vtv1_all, "e3"),
                 (QStringList{"2008-12-01 00:00", "2008-11-30 09:05", "2008-11-30 08:59", ""}));
    }

    void rerunReopenAndSnapshot()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        RecordSet *rs = f.data()->atc1_all;
        insertCustomers(f.data(), {"甲", "乙", "丙"});
        // Without arguments rerun() goes back to the list's standard statement; reopen(), used
        // below, repeats the statement and values last given.
        QVERIFY(rs->rerun());
        QCOMPARE(columnOf(rs, "a1"), (QStringList{"丙", "乙", "甲"}));

        // A narrowing statement with a bound value stays until the next re-run.
        QVERIFY(rs->rerun("select * from atc1 where a1 like :a order by aid DESC", {{":a", "%乙%"}}));
        QCOMPARE(columnOf(rs, "a1"), QStringList{"乙"});
        // The new name also matches %乙%, so its absence on the next line comes from the snapshot
        // and not from the condition.
        insertCustomers(f.data(), {"乙二"});
        QCOMPARE(columnOf(rs, "a1"), QStringList{"乙"});  // a snapshot: no change until reopened
        QVERIFY(rs->reopen());
        QCOMPARE(columnOf(rs, "a1"), (QStringList{"乙二", "乙"}));
        QVERIFY(rs->rerun());
        // The narrowing is forgotten, and all four customers are back.
        QCOMPARE(rs->statement(), QString("select * from atc1 order by aid DESC"));
        QCOMPARE(rs->loadedRows(), 4);
    }

    // Moving to the last row reads keys alone (on a file straight through
    // SQLite): every kind of value a list binds selects what Qt's driver
    // selects with it.
    void keysAreReadWithTheListsValues_data()
    {
        // Every condition uses the one placeholder :v, which keysAreReadWithTheListsValues() binds
        // once through Qt and once through Db::readKeys().
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << "a1 = :v" << QVariant(QStringLiteral("王小明"));
        // Of the four names the test inserts, 王小明 (twice) and 李小红 match, so three keys are wanted.
        QTest::newRow("text pattern") << "a1 like :v" << QVariant(QStringLiteral("%小%"));
        QTest::newRow("whole number") << "aid > :v" << QVariant(qint64(2));
        QTest::newRow("int") << "aid <= :v" << QVariant(int(2));
        QTest::newRow("real number") << "aid * 1.0 < :v" << QVariant(2.5);
        // A null has to arrive as null: coalesce then turns it into '' and the condition holds for
        // every customer. If the value were dropped or replaced by some text, other keys would
        // come back.
        QTest::newRow("no value") << "coalesce(:v, '') = ''" << QVariant();
        QTest::newRow("a date, through Qt") << "a1 <> :v" << QVariant(QDate(2026, 3, 1));
        // One bound value has to serve both places where the name stands.
        QTest::newRow("one name twice") << "(a1 = :v or a1 || '' = :v)" << QVariant(QStringLiteral("张三"));
        // The ':x' inside the quotes is plain text. Taken for a placeholder, it would shift or
        // lose the value meant for :v.
        QTest::newRow("a colon in quotes") << "a1 <> ':x' and a1 <> :v" << QVariant(QStringLiteral("张三"));
    }

    // On the server, keys are read through the client library, which numbers
    // its placeholders.
    void placeholdersAreNumberedForTheServer_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("numbered");
        QTest::addColumn<QVariantList>("values");
        // Numbers follow the first appearance in the text, not the names' order in the bindings:
        // :b comes first and becomes $1, so its value leads the list and the 5 of :a follows.
        QTest::newRow("in order of use") << "select aid from atc1 where a1 = :b and aid > :a"
                                         << "select aid from atc1 where a1 = $1 and aid > $2"
                                         << QVariantList{"名", 5};
        // A name seen again keeps its number and adds no second value: :v is $1 in both places, :k
        // is $2, and the list holds two values for three placeholders.
        QTest::newRow("one name twice") << "where (e3 < :v or (e3 = :v and eid > :k))"
                                        << "where (e3 < $1 or (e3 = $1 and eid > $2))" << QVariantList{"t", 9};
        // A colon inside single quotes or inside a double-quoted name stays as it is, and the two
        // colons of a PostgreSQL cast are no placeholder either. Only :a and :b outside them are
        // numbered.
        QTest::newRow("quotes and casts left alone")
            << "where a1 <> ':b' and \"a:b\" = :a and aid::text = :b"
            << "where a1 <> ':b' and \"a:b\" = $1 and aid::text = $2" << QVariantList{5, "名"};
        // Two single quotes inside a literal stand for one quote and do not end it, so the first
        // :a is still text and only the last one becomes $1.
        QTest::newRow("a doubled quote") << "where a1 = 'it''s :a' and aid = :a" << "where a1 = 'it''s :a' and aid = $1"
                                         << QVariantList{5};
        // A name without a bound value still takes a number and sends null, which keeps the
        // numbers and the list of values in step.
        QTest::newRow("a name not bound") << "where aid = :none" << "where aid = $1" << QVariantList{QVariant()};
    }

    void placeholdersAreNumberedForTheServer()
    {
        QFETCH(QString, sql);
        QFETCH(QString, numbered);
        QFETCH(QVariantList, values);
        QVariantList got;
        // All four names are bound for every row although each row uses only some; `got` must hold
        // just the values in use, in the order of their numbers.
        QCOMPARE(ServerKeys::numbered(sql, {{":a", 5}, {":b", "名"}, {":v", "t"}, {":k", 9}}, &got), numbered);
        QCOMPARE(got, values);
    }

    void keysAreReadWithTheListsValues()
    {
        QFETCH(QString, condition);
        QFETCH(QVariant, value);
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        // 王小明 is there twice, so the conditions on that name must return more than one key.
        for (const QString name : {"王小明", "李小红", "张三", "王小明"})
            QVERIFY(Db::exec(db, "insert into atc1 (a1, a14) values (:n, 1)", {{":n", name}}));
        const QString sql = "select aid from atc1 where " + condition + " order by aid";
        QList<qint64> wanted;
        // Qt's own driver gives the reference result. The order by aid makes both reads return
        // their keys in the same order, so the lists can be compared directly.
        QSqlQuery q(db);
        QVERIFY(q.prepare(sql));
        q.bindValue(":v", value);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        while (q.next())
            wanted << q.value(0).toLongLong();
        // Starts with a key already in the list, which shows that readKeys() appends to what it is
        // given instead of clearing it. takeFirst() below checks that key and removes it before
        // the rest is compared.
        QVector<qint64> keys{-1};
        QVERIFY(Db::readKeys(db, sql, {{":v", value}}, &keys));
        QCOMPARE(keys.takeFirst(), -1);
        QCOMPARE(QList<qint64>(keys.cbegin(), keys.cend()), wanted);
    }

    void keysThatCannotBeReadAreTold()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QVector<qint64> keys{7};
        // Has to come before the call, as the box appears while readKeys() is still running.
        Modal::expectMessage();
        QVERIFY(!Db::readKeys(f.data()->Con_data(), "select aid from no_such_table where aid > :k", {{":k", 1}}, &keys));
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 1);
        // The first line says where the trouble is, and everything after it is the database's own
        // wording. The two are checked apart, so that neither can stand in for the other.
        QVERIFY2(messages[0].section('\n', 0, 0).contains(mainPlace(f)), qPrintable(messages[0]));
        QVERIFY2(messages[0].section('\n', 1).contains("no_such_table"), qPrintable(messages[0]));
        // After a failure the keys collected earlier are still there and nothing was added.
        QCOMPARE(keys, QVector<qint64>{7});
    }

    void failedStatementIsShownAndKeepsTheSetClosed()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        Modal::expectMessage();
        QVERIFY(!f.data()->atc1_all->rerun("select * from no_such_table"));
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 1);
        // What happened and what to do, where; then the database's own words.
        const QString first = messages[0].section('\n', 0, 0);
        QVERIFY2(first.contains("缺少 Tandrel CRM 的数据表") && first.contains(mainPlace(f)), qPrintable(first));
        QVERIFY2(messages[0].section('\n', 1).contains("no_such_table"), qPrintable(messages[0]));
        // The fixture had opened this list; after the failed statement it holds no rows, rather
        // than those of the statement before.
        QVERIFY(f.data()->atc1_all->isEmpty());
    }

    void anErrorWithoutWordsStillSaysWhatToDo()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // Each box is announced on its own: one for a report with no text at all, one for a
        // critical message of a single space. Both have to end up with a sentence the user can act
        // on.
        Modal::expectMessage();
        Db::report(QString());
        Modal::expectMessage();
        Msg::critical(nullptr, " ");
        const QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 2);
        for (const QString &text : messages)
            QVERIFY2(text.contains("请再试一次"), qPrintable(text));
    }

    // Another program holds a write on the file: a transaction waits for it
    // before it begins, where waiting is safe, and then does all its work.
    void aTransactionWaitsForABusyFile()
    {
        if (TestServer::active())
            QSKIP("database files only");
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        // Takes the write lock through TestDb, so the transaction below finds the file busy at its
        // very start.
        TestDb::WriteHold hold(TData_in::mainFile(f.folder().path()));
        QVERIFY(hold.isHeld());
        QStringList waitedFor;
        // Stands in for the program's waiting: it notes the place, frees the file and tries once
        // more. Without the release the second attempt would find the file just as busy.
        Db::setBusyWait([&](const QString &place, const std::function<bool()> &attempt) {
            waitedFor << place;
            hold.release();
            return attempt();
        });
        const auto result = Db::inTransaction(db, [&] {
            return Db::exec(db, "insert into atc2 (c1) values ('甲')") && Db::exec(db, "insert into atc2 (c1) values ('乙')");
        });
        // Sets the program's own feedback again before anything is compared. A failed comparison
        // returns at once, and the callback above refers to locals of this slot that would then be
        // gone.
        DbFeedback::install();
        QCOMPARE(result, Db::Transaction::Committed);
        // Exactly one wait is recorded for two inserts: the lock is obtained once for the
        // transaction, not once for each statement.
        QCOMPARE(waitedFor, QStringList{mainPlace(f)});
        QCOMPARE(column(db, "select c1 from atc2 order by cid"), (QStringList{"甲", "乙"}));
    }

    // Moving to the last row reads nothing but keys: a connection the server
    // dropped meanwhile is opened again and the keys are read without a word.
    void keysAreReadAgainOverALostConnection()
    {
        if (!TestServer::active())
            QSKIP("server connections only");
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        cutConnectionsUnderAPartlyReadList(d);
        // The helper's checks return only from the helper, so its failure has to be picked up here
        // before the test goes on.
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(d->atc1_all->last());
        // The list had read only its first part before the cut, so the full count shows that the
        // remaining keys came over the new connection.
        QCOMPARE(d->atc1_all->rowCount(), MoreThanAPage);
        QCOMPARE(d->atc1_all->text("a1"), QString("0"));  // newest first
        QCOMPARE(Modal::takeMessages(), QStringList());
    }

    // The server drops the program's connections (a restart, an
    // administrator): the next statement finds out, both connections are
    // opened again, the user is told once, and work goes on.
    void aLostServerConnectionIsOpenedAgain()
    {
        if (!TestServer::active())
            QSKIP("server connections only");
        AppFixture f;
        QVERIFY(f.isValid());
        TData_in *d = f.data();
        cutConnectionsUnderAPartlyReadList(d);
        QVERIFY(!QTest::currentTestFailed());
        QString error;

        Modal::expectMessage();
        // The statement that discovers the loss fails and is not repeated by the program; the
        // message asks the user to do it again.
        QVERIFY(!Db::exec(d->Con_c(), "insert into vx1 (mc1) values ('新')"));
        QStringList messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 1);
        QStringList lines = messages[0].split('\n');
        QVERIFY2(lines[0].contains("已重新连接") && lines[0].contains("请再做一次") && lines[0].contains(mainPlace(f)),
                 qPrintable(messages[0]));
        QVERIFY2(lines.value(1).contains("terminating connection due to administrator command"), qPrintable(messages[0]));
        // Both connections work again, without another word.
        QVERIFY(Db::exec(d->Con_c(), "insert into vx1 (mc1) values ('新')"));
        // This is the other connection, which was cut too but has not been used since. That it
        // works without a message shows that one discovery reopens both.
        QVERIFY(Db::exec(d->Con_data(), "update atc1 set a3 = 'x' where a1 = '1'"));
        QVERIFY(d->vx(1)->rerun());
        QCOMPARE(d->vx(1)->text("mc1"), QString("新"));
        // The lists read before go on reading.
        while (d->atc1_all->canFetchMore({}))
            d->atc1_all->fetchMore({});
        // The remaining rows are fetched over the new connection, with none missing and none read
        // twice.
        QCOMPARE(d->atc1_all->loadedRows(), MoreThanAPage);
        // The last row is customer "0", which was read after the reconnection; posting it shows
        // that such rows can be edited as before.
        QVERIFY(d->atc1_all->setCurrentRow(MoreThanAPage - 1));
        QVERIFY(d->atc1_all->setValue("a2", "changed"));
        QVERIFY(d->atc1_all->post());
        // Customer "0" now holds "changed". Customer "1", found by the a3 set above, keeps its
        // "odd". Ordered by key, they come in this order.
        QCOMPARE(column(d->Con_data(), "select a2 from atc1 where a1 = '0' or a3 = 'x' order by aid"),
                 (QStringList{"changed", "odd"}));

        // A server that does not let the program in again: the user is told
        // so; once it does, the next statement reconnects by itself.
        QVERIFY2(TestServer::allowConnections(false, &error), qPrintable(error));
        // New connections are forbidden first and the present ones cut second. The other way
        // round, the program could get back in between the two steps.
        QVERIFY2(TestServer::cutConnections(&error), qPrintable(error));
        Modal::expectMessage();
        QVERIFY(!Db::exec(d->Con_data(), "insert into atc2 (c1) values ('甲')"));
        // Allowed again before the first comparison, so that a failure below does not leave the
        // server closed to the tests after this one.
        QVERIFY2(TestServer::allowConnections(true, &error), qPrintable(error));
        messages = Modal::takeMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("重新连接也没有成功") && messages[0].contains(mainPlace(f)), qPrintable(messages[0]));
        QVERIFY(Db::exec(d->Con_data(), "insert into atc2 (c1) values ('乙')"));
        // Only the second insert is there: the refused one was not kept and run later.
        QCOMPARE(column(d->Con_data(), "select c1 from atc2"), QStringList{"乙"});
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

        // Selecting everything makes the typed text replace the name instead of adding to it.
        one.selectAll();
        typeText(&one, "王五");
        QCOMPARE(two.text(), QString("王五"));
        QVERIFY(rs->isModified());
        // The edit is already shown in both fields but lives only in the record set; the table
        // still has the old name until the row is posted.
        QCOMPARE(column(f.data()->Con_data(), "select a1 from atc1 order by aid"), (QStringList{"甲", "乙"}));

        // Moving to another row posts the edit by key.
        QVERIFY(rs->next());
        // The list runs newest first, so the row after the edited one is the older customer 甲.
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
        // Goes straight to the table, so the record set still shows a row that no longer exists.
        QVERIFY(Db::exec(f.data()->Con_data(), "delete from atc1"));
        QVERIFY(rs->setValue("a1", "乙"));
        Modal::expectMessage();
        QVERIFY(!rs->post());
        QCOMPARE(Modal::takeMessages().size(), 1);
        // The refused edit stays open with the typed text, so what the user entered is not lost
        // with the failure.
        QVERIFY(rs->isEditing());
        QCOMPARE(rs->text("a1"), QString("乙"));
    }

    // Two desktops on the same data: the running program and a second data
    // module made from the same settings.
    void changesOfOneDesktopShowInTheOtherAfterARerun()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QString error;
        std::unique_ptr<TData_in> other = secondDesktop(f, &error);
        QVERIFY2(other && other->open(&error), qPrintable(error));
        RecordSet *mine = f.data()->atc1_all;
        RecordSet *theirs = other->atc1_all;
        // A full round trip: their insert reaches my list, my edit of that row reaches theirs, and
        // each side sees the other only after its own re-run.
        QVERIFY(theirs->insertRecord());
        QVERIFY(theirs->setValue("a1", "甲"));
        QVERIFY(theirs->post());
        // The row is already in the table, but my list is still the snapshot taken when the
        // fixture opened.
        QVERIFY(mine->isEmpty());
        QVERIFY(mine->rerun());
        QCOMPARE(columnOf(mine, "a1"), QStringList{"甲"});
        QVERIFY(mine->setValue("a2", "Jia"));
        QVERIFY(mine->post());
        QVERIFY(theirs->rerun());
        QCOMPARE(theirs->text("a2"), QString("Jia"));
    }

    // The program opens with the customer list only; the other lists come
    // once its window is on screen, leaving alone a list opened meanwhile.
    void firstViewListsOpenTheOthersLater()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        // More customers than a page, so that the customer list keeps reading.
        QSqlQuery insert(f.data()->Con_data());
        // One transaction for all 300 rows; committing each insert by itself would be much slower.
        QVERIFY(f.data()->Con_data().transaction());
        QVERIFY(insert.prepare(QStringLiteral("insert into atc1 (a1) values (:a)")));
        for (int i = 0; i < 300; ++i) {
            insert.bindValue(QStringLiteral(":a"), QString::number(i));
            QVERIFY(insert.exec());
        }
        QVERIFY(f.data()->Con_data().commit());
        QString error;
        std::unique_ptr<TData_in> data = secondDesktop(f, &error);
        // FirstView opens the customer list and ptp1 and leaves the others shut until
        // openRemainingLists().
        QVERIFY2(data && data->open(&error, {}, TData_in::Lists::FirstView), qPrintable(error));
        QVERIFY(data->atc1_all->isOpen());
        QVERIFY(data->ptp1_all->isOpen());
        const QList<RecordSet *> later{data->atc2_all, data->vtv1_all, data->vtv2_all, data->vtv3_all,
                                       data->vtv4_all, data->utm1_all, data->vx(1), data->vx(19)};
        for (RecordSet *rs : later)
            QVERIFY2(!rs->isOpen(), qPrintable(rs->name()));
        const QString own = QStringLiteral("select * from vtv4 where o1=:a order by oid desc");
        // Opens one of the later lists early, with a statement of its own, as a user quick to
        // reach for it would. The comparison below shows that openRemainingLists() does not put
        // the standard statement over it.
        QVERIFY(data->vtv4_all->rerun(own, {{QStringLiteral(":a"), QStringLiteral("x")}}));
        QVERIFY(data->openRemainingLists());
        for (RecordSet *rs : later)
            QVERIFY2(rs->isOpen(), qPrintable(rs->name()));
        QCOMPARE(data->vtv4_all->statement(), own);
        QCOMPARE(data->atc2_all->statement(), data->atc2_all->standardStatement());
    }

    void editOfARowChangedElsewhereIsRefused_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same column changed") << "a1" << true;
        QTest::newRow("other column changed") << "a2" << true;
        // Nothing was ever written to a3, so its earlier value is null. A plain SQL = with null is
        // never true, so the check for changes has to treat null as a value of its own to notice
        // this.
        QTest::newRow("empty column filled") << "a3" << true;
        QTest::newRow("row deleted") << "delete" << true;
        // The counterpart to the refusals: a change to a different row must not stand in the way.
        QTest::newRow("another row changed") << "other row" << false;
    }
    void editOfARowChangedElsewhereIsRefused()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, refused);
        AppFixture f;
        QVERIFY(f.isValid());
        insertCustomers(f.data(), {"甲", "乙"});
        // Fills a2 in both rows, so that one data row changes a filled column and another an empty
        // one.
        QVERIFY(Db::exec(f.data()->Con_data(), "update atc1 set a2 = 'B'"));
        QString error;
        std::unique_ptr<TData_in> other = secondDesktop(f, &error);
        QVERIFY2(other && other->open(&error), qPrintable(error));
        RecordSet *mine = f.data()->atc1_all;
        RecordSet *theirs = other->atc1_all;
        // After this both desktops stand on 乙, the newest customer, so without a move they work on
        // the same row.
        QVERIFY(mine->rerun());
        QCOMPARE(mine->text("a1"), QString("乙"));
        QLineEdit field;
        FieldBinding::bind(&field, mine, "a1");
        field.selectAll();
        // Typed before the other desktop acts and not yet posted, so my record set still compares
        // against the values it read earlier.
        typeText(&field, "王五");

        // The other desktop acts on the rows in the meantime, through its own record set.
        if (meanwhile == "delete") {
            QVERIFY(theirs->deleteCurrent());
        } else {
            // Moves the other desktop on to 甲, leaving the row under edit alone.
            if (meanwhile == "other row")
                QVERIFY(theirs->next());
            QVERIFY(theirs->setValue(meanwhile == "other row" ? "a1" : meanwhile, "他们的"));
            QVERIFY(theirs->post());
        }

        if (refused)
            Modal::expectMessage();
        // In the refused cases this call raises the box announced just above; in the other case it
        // must save without one.
        QCOMPARE(mine->post(), !refused);
        const QStringList messages = Modal::takeMessages();
        if (!refused) {
            // Both changes are kept, each on its own row: theirs on 甲, the older key, and mine on
            // what was 乙.
            QCOMPARE(column(f.data()->Con_data(), "select a1 from atc1 order by aid"),
                     (QStringList{"他们的", "王五"}));
            return;
        }
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("已被其他用户修改或删除") && messages[0].contains("刷新"), qPrintable(messages[0]));
        // Nothing is overwritten, and what the user typed is still there.
        QVERIFY(mine->isEditing());
        QCOMPARE(field.text(), QString("王五"));
        QVERIFY(!column(f.data()->Con_data(), "select a1 from atc1").contains("王五"));

        // After a refresh the user sees the other change and can edit again.
        QVERIFY(mine->rerun());
        // After a deletion there is no row left to see or edit, so the second attempt is made only
        // for changed rows.
        if (meanwhile != "delete") {
            QCOMPARE(mine->text(meanwhile), QString("他们的"));
            QVERIFY(mine->setValue("a1", "王五"));
            QVERIFY(mine->post());
            // The edited customer has the higher key and so comes first in descending order.
            QCOMPARE(column(f.data()->Con_data(), "select a1 from atc1 order by aid desc").value(0), QString("王五"));
        }
    }

    void repeatedEditsOfTheSameRowAreNoConflict()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        RecordSet *products = f.data()->vtv4_all;
        QVERIFY(Db::exec(f.data()->Con_data(), "insert into vtv4 (o1) values ('x')"));
        QVERIFY(products->rerun());
        // A typed number text is stored as a number; the next edit compares
        // with what the database holds.
        for (const QVariant &price : {QVariant(QString("12")), QVariant(qint64(13)), QVariant()}) {
            // Each pass compares with what the pass before left behind. The text "12" is read back
            // as a number, so a record set that remembered the text would see a difference and
            // refuse its own next edit.
            QVERIFY(products->setValue("o5", price));
            // The three passes write 12元, 13元 and, because a null price has an empty text, just 元.
            QVERIFY(products->setValue("o2", price.toString() + "元"));
            QVERIFY(products->post());
        }
        // coalesce makes the null visible as a word. The result null元 shows that the last pass
        // really cleared the number and did not leave 13 behind.
        QCOMPARE(column(f.data()->Con_data(), "select coalesce(cast(o5 as text), 'null') || o2 from vtv4"), QStringList{"null元"});
    }

    void deleteInPlaceLeavesTheListAtOnce_data()
    {
        QTest::addColumn<int>("deleteRow");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("currentAfter");
        // The list reads 丙, 乙, 甲. After a deletion the row that moves up into the gap becomes
        // current; only when the last row goes does the one before it take over.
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
        // No re-run in between: the row has to leave the loaded list by the deletion itself. The
        // table is compared with the same list below.
        QCOMPARE(columnOf(rs, "a1"), left);
        QCOMPARE(rs->text("a1"), currentAfter);
        QCOMPARE(column(f.data()->Con_data(), "select a1 from atc1 order by aid desc"), left);
    }

    void largeStatementShowsFirstRowsWithoutReadingAll()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        // Far more rows than a list reads at first, so that reading everything at once would show
        // in loadedRows().
        constexpr int Rows = 20000;
        insertNumberedCustomers(db, Rows);
        RecordSet *rs = f.data()->atc1_all;
        QVERIFY(rs->rerun());
        QVERIFY(!rs->isEmpty());
        QVERIFY(rs->loadedRows() < Rows);
        QVERIFY(!rs->allRowsLoaded());
        QCOMPARE(rs->text("a1"), QString::number(Rows - 1));

        QVERIFY(rs->last());
        // Going to the end makes every row count as loaded, and the list knows that there is
        // nothing more to fetch.
        QCOMPARE(rs->loadedRows(), Rows);
        QVERIFY(rs->allRowsLoaded());
        QCOMPARE(rs->text("a1"), QString("0"));
        QVERIFY(rs->atLast());
        // Every row reads right, wherever it is, newest first.
        for (int row = 0; row < Rows; row += 97)
            QCOMPARE(rs->value(row, "a1").toString(), QString::number(Rows - 1 - row));

        // Editing and deleting far down the list act on the right record.
        QVERIFY(rs->setCurrentRow(Rows - 3));
        // Row r holds the number 19999 - r, so row 19997 holds 2.
        QCOMPARE(rs->text("a1"), QString("2"));
        QVERIFY(rs->setValue("a2", "changed"));
        QVERIFY(rs->post());
        // One row up is customer "3". Deleting it moves "2" into its place as the current row, and
        // 19999 rows are left.
        QVERIFY(rs->prior());
        QVERIFY(rs->deleteCurrent());
        QCOMPARE(rs->loadedRows(), Rows - 1);
        QCOMPARE(rs->text("a1"), QString("2"));
        QCOMPARE(column(db, "select a2 from atc1 where a1 = '2'"), QStringList{"changed"});
        QCOMPARE(column(db, "select count(*) from atc1 where a1 = '3'"), QStringList{"0"});

        // A narrowing statement keeps its bound values down to its last row.
        QVERIFY(rs->rerun("select * from atc1 where a2 like :a order by aid DESC", {{":a", "%odd%"}}));
        QVERIFY(rs->last());
        // There were 10000 odd customers and "3" has been deleted, which leaves 9999. Customer "2"
        // was even, so its change to "changed" takes nothing away.
        QCOMPARE(rs->loadedRows(), Rows / 2 - 1);
        QCOMPARE(rs->text("a1"), QString("1"));
    }

    // Another program writes the file while a list of this one is partly
    // read: this program's own writes go through all the same.
    void writesSucceedWhileAListIsPartlyRead_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("post of an edited row") << "edit";
        QTest::newRow("insert and post") << "insert";
        QTest::newRow("delete of the current row") << "delete";
        QTest::newRow("update statement") << "update";
    }
    void writesSucceedWhileAListIsPartlyRead()
    {
        if (TestServer::active())
            QSKIP("database files only");
        QFETCH(QString, write);
        AppFixture f;
        QVERIFY(f.isValid());
        QSqlDatabase db = f.data()->Con_data();
        insertNumberedCustomers(db, MoreThanAPage);
        RecordSet *customers = f.data()->atc1_all;
        // The order is what matters: the list is read first and the other program commits
        // afterwards. A read left open on this connection would date from before that commit, and
        // SQLite can refuse to write on top of such a read.
        QVERIFY(customers->rerun());
        QVERIFY(!customers->allRowsLoaded());
        OtherProgram other(TData_in::mainFile(f.folder().path()));
        QCOMPARE(other.exec("insert into atc2 (c1) values ('他们的')"), QString());

        // With 300 customers this is "299", the row the list stands on after its re-run, so the
        // edit and the deletion below hit it without a move.
        const QString newest = QString::number(MoreThanAPage - 1);
        if (write == "edit") {
            QVERIFY(customers->setValue("a2", "changed"));
            QVERIFY(customers->post());
            QCOMPARE(column(db, "select a2 from atc1 where a1 = '" + newest + "'"), QStringList{"changed"});
        } else if (write == "insert") {
            QVERIFY(customers->insertRecord());
            QVERIFY(customers->setValue("a1", "新"));
            QVERIFY(customers->post());
            QCOMPARE(column(db, "select a1 from atc1 order by aid desc limit 1"), QStringList{"新"});
        } else if (write == "delete") {
            QVERIFY(customers->deleteCurrent());
            QCOMPARE(column(db, "select count(*) from atc1 where a1 = '" + newest + "'"), QStringList{"0"});
        } else {
            QVERIFY(Db::exec(db, "update atc1 set a3 = :a where a1 = :b", {{":a", "x"}, {":b", newest}}));
            QCOMPARE(column(db, "select a3 from atc1 where a1 = '" + newest + "'"), QStringList{"x"});
        }
        // The other program goes on writing, and so does this one.
        QCOMPARE(other.exec("insert into atc2 (c1) values ('他们的二')"), QString());
        QVERIFY(Db::exec(db, "update atc1 set a4 = 'y'"));
        // Still partly read after all the writes, so they did not succeed merely because the list
        // had been read to its end first.
        QVERIFY(!customers->allRowsLoaded());
    }

    void rerunSeesAnotherProgramsRowWhileAListIsPartlyRead()
    {
        if (TestServer::active())
            QSKIP("database files only");
        AppFixture f;
        QVERIFY(f.isValid());
        insertNumberedCustomers(f.data()->Con_data(), MoreThanAPage);
        RecordSet *customers = f.data()->atc1_all;
        QVERIFY(customers->rerun());
        OtherProgram other(TData_in::mainFile(f.folder().path()));
        QCOMPARE(other.exec("insert into atc2 (c1) values ('他们的')"), QString());
        RecordSet *companies = f.data()->atc2_all;
        // A different list on the same connection has to see the new company, which it could not
        // if the partly read list held the connection to an older state of the file.
        QVERIFY(companies->rerun());
        QCOMPARE(columnOf(companies, "c1"), QStringList{"他们的"});
        QVERIFY(!customers->allRowsLoaded());
        // The partly read list goes on from where it was.
        QVERIFY(customers->last());
        QCOMPARE(customers->loadedRows(), MoreThanAPage);
        QCOMPARE(customers->text("a1"), QString("0"));
    }

    // A second data module on the same data, as another desktop opens it.
    void closingTheDataModuleLeavesNoConnection()
    {
        AppFixture f;
        QVERIFY(f.isValid());
        insertNumberedCustomers(f.data()->Con_data(), MoreThanAPage);
        // The fixture's own connections are among these names, so the lists are compared instead
        // of expecting none. Both are sorted because their order carries no meaning.
        QStringList before = QSqlDatabase::connectionNames();
        {
            QString error;
            std::unique_ptr<TData_in> other = secondDesktop(f, &error);
            QVERIFY2(other && other->open(&error), qPrintable(error));
            // The second module is closed in the middle of its work, with one list partly read and
            // another just re-run. Any statement still in use would keep its connection from being
            // removed properly.
            QVERIFY(!other->atc1_all->allRowsLoaded());
            QVERIFY(other->atc2_all->rerun());
        }
        QStringList after = QSqlDatabase::connectionNames();
        before.sort();
        after.sort();
        QCOMPARE(after, before);
    }

    void openingRefusesBadFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("reason");
        // `sentence` belongs to the first line of the error and `reason` to the second; the
        // English reasons are SQLite's own words.
        QTest::newRow("missing main") << "missing" << "无法打开数据库文件" << "文件不存在";
        QTest::newRow("wrong password") << "password" << "无法打开数据库文件" << "密码不正确";
        QTest::newRow("not a database") << "garbage" << "不是数据库文件,或者已经损坏:请从备份恢复" << "not a database";
        QTest::newRow("empty file") << "empty" << "不是 Tandrel CRM 的数据库" << "no such table: tandrel_info";
        QTest::newRow("held exclusively") << "locked" << "正被其他程序独占,无法打开:请关闭" << "locked";
    }
    void openingRefusesBadFiles()
    {
        if (TestServer::active())
            QSKIP("database files only");
        QFETCH(QString, damage);
        QFETCH(QString, sentence);
        QFETCH(QString, reason);
        // A refused opening must leave the set of connections as it found it; this is the state to
        // compare with at the end.
        const QStringList connections = QSqlDatabase::connectionNames();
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
            // 4096 bytes without the header every SQLite file starts with, so the file is refused
            // for its format before any table is looked for.
            f.write(QByteArray(4096, 'x'));
        } else if (damage == "empty") {
            // SQLite takes a file of zero bytes for a valid database without tables. This case is
            // therefore refused later than the garbage, when the info table turns out to be
            // missing.
            QVERIFY(QFile::remove(main));
            QFile f(main);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (damage == "locked") {
            // `db` and `q` end with this block, but the named connection stays registered and
            // open. It goes on holding the file until it is removed below.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", holder);
            db.setDatabaseName(main);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // In write-ahead mode readers may go on beside a writer, even one that began
            // exclusively. With a rollback journal the exclusive transaction shuts them out as
            // well, which is what this case needs.
            QVERIFY(q.exec("pragma journal_mode=delete"));
            QVERIFY(q.exec("pragma locking_mode=exclusive"));
            QVERIFY(q.exec("begin exclusive"));
        }
        QString error;
        {
            // The module lives in its own block so that it is destroyed, and its connections with
            // it, before the names are compared.
            TData_in data(folder.path(), password, settings.lookupPassword());
            QVERIFY(!data.open(&error));
            QVERIFY(!data.Con_data().isOpen());
        }
        // Lets go of the file only after the opening has failed, and takes the test's own
        // connection out of the comparison that follows.
        if (QSqlDatabase::contains(holder))
            QSqlDatabase::removeDatabase(holder);
        QCOMPARE(QSqlDatabase::connectionNames(), connections);
        // A sentence naming the file, the reason on the next line.
        const QStringList lines = error.split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(QDir::toNativeSeparators(main)) && lines[0].contains(sentence), qPrintable(error));
        QVERIFY2(lines[1].contains(reason), qPrintable(error));
        QVERIFY2(!error.contains(password), "the password must never be shown");
    }

    void aWrongPasswordLeavesNoWindow()
    {
        if (TestServer::active())
            QSKIP("database files only");
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        {
            // QSettings writes the file at the latest when it is destroyed, so the block must end
            // before Settings reads it.
            QSettings ini(Settings::fileName(folder.path()), QSettings::IniFormat);
            ini.setValue("database/lookup_password", "not the password");
        }
        const Settings settings(folder.path());
        const int windowsBefore = QApplication::topLevelWidgets().size();
        Forms forms;
        QString error;
        // The main file opens with its right password; it is the lookup file that fails. A start
        // that got halfway must still leave no form and no data module behind.
        QVERIFY(!forms.create(folder.path(), settings, &error));
        QVERIFY2(error.contains("C_data.db") && error.contains("密码不正确"), qPrintable(error));
        QVERIFY(!forms.a_main);
        QVERIFY(!forms.a_about);
        QVERIFY(!forms.Data_in);
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    }

    // A start remembers the passwords it proved, beside the settings file; a
    // later start with another password, or on a file that now stores another
    // password's value, is refused all the same.
    void aRememberedPasswordOpensOnlyWhatItWasProvedOn()
    {
        if (TestServer::active())
            QSKIP("database files only");
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        const QString remembered = CheckedPasswords::besideSettings(Settings::fileName(folder.path()));
        const QString password = Settings(folder.path()).lookupPassword();
        // A complete start each time: the settings are read from the file again and the forms are
        // gone when the call returns. Only what lies on disk carries over from one start to the
        // next.
        auto start = [&folder](QString *error) {
            const Settings settings(folder.path());
            Forms forms;
            return forms.create(folder.path(), settings, error);
        };
        auto setPassword = [&folder](const QString &value) {
            QSettings ini(Settings::fileName(folder.path()), QSettings::IniFormat);
            ini.setValue("database/lookup_password", value);
        };
        QString error;
        // Until the first start there is nothing remembered. That start makes the file, and the
        // one after it has to succeed with the file in place.
        QVERIFY(!QFile::exists(remembered));
        QVERIFY2(start(&error), qPrintable(error));
        QVERIFY(QFile::exists(remembered));
        QVERIFY2(start(&error), qPrintable(error));

        // The remembered file is still there, but it must not let a different password through.
        setPassword("not the password");
        QVERIFY(!start(&error));
        QVERIFY2(error.contains("C_data.db") && error.contains("密码不正确"), qPrintable(error));

        // With the right password back, and known from the first starts, the only thing that
        // differs in the next attempt is the database file.
        setPassword(password);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "changer");
            db.setDatabaseName(TData_in::lookupFile(folder.path()));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The salt is stored as hex text and is kept. The new check value is worked out from
            // it for another password, so the file looks like one regularly made with that
            // password.
            QVERIFY(q.exec("select value from tandrel_info where name = 'password_salt'") && q.next());
            const QString another = Schema::passwordCheck("another password", QByteArray::fromHex(q.value(0).toByteArray()));
            // Ends the select before the same query object is used for the update.
            q.finish();
            q.prepare("update tandrel_info set value = ? where name = 'password_check'");
            q.addBindValue(another);
            // Counting the changed row matters: an update that matched no name would succeed as
            // well and leave the old value in place.
            QVERIFY2(q.exec() && q.numRowsAffected() == 1, qPrintable(q.lastError().text()));
        }
        // Comes after the block, since the database and query objects using this connection must
        // be gone before it is removed.
        QSqlDatabase::removeDatabase("changer");
        QVERIFY(!start(&error));
        QVERIFY2(error.contains("C_data.db") && error.contains("密码不正确"), qPrintable(error));
    }

    // A database the program could read but never write would let the user
    // work and lose every change: the start stops at once and says why.
    void aDatabaseThatCannotBeWrittenStopsTheStart_data()
    {
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("main file") << "Data/Main_data.db" << "Data/Main_data.db" << "是只读的";
        QTest::newRow("lookup file") << "Data/C_data.db" << "Data/C_data.db" << "是只读的";
        // The file itself stays writable here, but SQLite creates its journal beside the database
        // and needs a folder it can write to. The message therefore names the main file and speaks
        // of its folder.
        QTest::newRow("data folder") << "Data" << "Data/Main_data.db" << "所在的文件夹";
        // The control case: the same start as the same ordinary user has to succeed, so the
        // refusals in the other rows come from the modes and not from the change of user.
        QTest::newRow("all writable") << "" << "" << "";
    }
    void aDatabaseThatCannotBeWrittenStopsTheStart()
    {
        if (TestServer::active())
            QSKIP("database files only");
        QFETCH(QString, readOnly);
        QFETCH(QString, named);
        QFETCH(QString, sentence);
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        const Settings settings(folder.path());
        if (!readOnly.isEmpty()) {
            const QString path = folder.file(readOnly);
            const bool isFolder = QFileInfo(path).isDir();
            // A folder keeps its execute bits, without which the files in it could not be reached
            // at all and the start would fail for a different reason.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), isFolder ? 0555 : 0444) == 0);
        }
        const int windowsBefore = QApplication::topLevelWidgets().size();
        Forms forms;
        QString error;
        bool started = false;
        {
            // Acts as the ordinary user for the start alone. The block ends before the folder's
            // mode is set back and before anything is checked, so a failed check cannot return
            // with either still changed.
            AsOrdinaryUser user(folder.path());
            QVERIFY(user.isValid());
            started = forms.create(folder.path(), settings, &error);
        }
        ::chmod(QFile::encodeName(folder.file("Data")).constData(), 0755);
        if (readOnly.isEmpty()) {
            QVERIFY2(started, qPrintable(error));
            return;
        }
        QVERIFY(!started);
        QVERIFY(!forms.a_main);
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
        const QStringList lines = error.split('\n');
        QVERIFY2(lines[0].contains(QDir::toNativeSeparators(folder.file(named))) && lines[0].contains(sentence),
                 qPrintable(error));
        // The second line tells the user what to do about it: make the place writable and start
        // again.
        QVERIFY2(lines.value(1).contains("可以写入") && lines.value(1).contains("重新启动"), qPrintable(error));
    }

    void settingsFileIsOwnerOnlyAndKeepsThePasswords()
    {
        SKIP_IN_SERVER_RUN();
        QTemporaryDir dir;
        // The folder is empty, so creating the object has to make the settings file too.
        Settings settings(dir.path());
        QFile file(settings.path());
        QVERIFY(file.exists());
        // The mask keeps only the read and write bits of group and others, and none may remain:
        // the file holds both passwords in readable form.
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // Nothing was written to the folder beforehand, so these are the values a new settings
        // file starts with.
        QCOMPARE(settings.mainPassword(), QString("pw5rt7#kem31d"));
        QCOMPARE(settings.lookupPassword(), QString("mb#3tqwnf#k61e"));
        QVERIFY(settings.webSite().startsWith("http"));
        QVERIFY(settings.creditInquiryPage().startsWith("http"));
        QVERIFY(settings.supportEmail().contains('@'));
    }
};

// Makes a QApplication, which the line edits and forms in these tests need. The include after it
// brings in the code moc generates for a Q_OBJECT class that is declared in a .cpp file.
QTEST_MAIN(DataModuleTest)
#include "tst_datamodule.moc"
