/*
 * Fills temporary program folders with DataGenerator and checks the stored rows with SQL. Two
 * tests reopen the folder through TData_in with the passwords from Settings, the same ones the
 * generator was given, and look at counts, links, value forms and empty fields. The last test
 * opens the main file directly and compares two runs with one seed. Most checks count the rows
 * that break a rule and expect zero.
 */
#include "AppFixture.h"
#include "bench/DataGenerator.h"
#include "data/Settings.h"
#include "data/TData_in.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Gives the first column of the first row as a number. A failed query or an empty result gives -1,
// so a broken statement can't pass for a count of zero.
qint64 scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

} // namespace

class DataGeneratorTest : public QObject {
    Q_OBJECT
private slots:
    void demoDataFollowsTheStoredFormat()
    {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        Settings settings(folder.path());
        {
            // The block destroys the generator before TData_in opens the same folder.
            DataGenerator generator(folder.path(), settings.mainPassword(), settings.lookupPassword(), 7);
            QString error;
            QVERIFY2(generator.fill(DataGenerator::demoSizes(), &error), qPrintable(error));
        }
        // The program opens the result like any other program folder.
        TData_in data(folder.path(), settings.mainPassword(), settings.lookupPassword());
        QString error;
        QVERIFY2(data.open(&error), qPrintable(error));
        QSqlDatabase db = data.Con_data();
        const DataGenerator::Sizes sizes = DataGenerator::demoSizes();
        QCOMPARE(scalar(db, "select count(*) from atc1"), sizes.customers);
        QCOMPARE(scalar(db, "select count(*) from atc2"), sizes.companies);
        QCOMPARE(scalar(db, "select count(*) from vtv1"), sizes.activities);
        QCOMPARE(scalar(db, "select count(*) from vtv2"), sizes.analyses);
        QCOMPARE(scalar(db, "select count(*) from vtv3"), sizes.memos);
        QCOMPARE(scalar(db, "select count(*) from vtv4"), sizes.products);
        QCOMPARE(scalar(db, "select count(*) from utm1"), sizes.employees);

        // Links and the copied names agree with the records they point at.
        QCOMPARE(scalar(db, "select count(*) from atc1 a left join atc2 c on c.cid = a.a14 where c.c1 is null or c.c1 <> a.a18"), 0);
        // The left join keeps activities whose customer is missing, with nulls in the joined
        // columns. The null test is needed to count those, because comparing null with <> is never
        // true in SQL.
        QCOMPARE(scalar(db, "select count(*) from vtv1 e left join atc1 a on a.aid = e.e2 where a.a1 is null or a.a1 <> e.e11 or a.a12 <> e.e13"), 0);
        QCOMPARE(scalar(db, "select count(*) from vtv2 h left join vtv4 o on o.o1 = h.h2 where o.oid is null"), 0);
        // The type test matters as well as the product: 3 times 4 must be stored as the integer
        // 12, not as text.
        QCOMPARE(scalar(db, "select count(*) from vtv2 where h6 <> h4 * h5 or typeof(h6) <> 'integer'"), 0);
        // A memo with j5 '1' must have j7 '0', and one with j5 '2' must have j1 '0'. The next
        // check makes sure the second case occurs at all.
        QCOMPARE(scalar(db, "select count(*) from vtv3 where (j5 = '1' and j7 <> '0') or (j5 = '2' and j1 <> '0')"), 0);
        QVERIFY(scalar(db, "select count(*) from vtv3 where j5 = '2'") > 0);

        // Value forms: date-times, times, kinds with their codes.
        QSqlQuery q(db);
        QVERIFY(q.exec("select e3, e4, e5, e10, e15 from vtv1"));
        const QRegularExpression dateTime("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$");
        const QMap<QString, QString> codes{{"沟通", "1"}, {"拜访", "2"}, {"计划", "3"}};
        while (q.next()) {
            QVERIFY2(dateTime.match(q.value(0).toString()).hasMatch(), qPrintable(q.value(0).toString()));
            // The time in e4 repeats the end of e3: "2024-05-06 09:30" goes with "09:30".
            QVERIFY(q.value(0).toString().endsWith(q.value(1).toString()));
            // A kind outside the map looks up as an empty string, which matches none of the three
            // codes.
            QCOMPARE(codes.value(q.value(2).toString()), q.value(3).toString());
            QVERIFY(QStringList({"正常", "已结束"}).contains(q.value(4).toString()));
        }
    }

    // Fields left empty are empty text, as the new-record dialogs store them,
    // so the searches and lists treat generated rows like the user's own. Only
    // a memo's other owner name holds no value, as the memo dialog leaves it.
    void emptyFieldsAreEmptyTextAsTheDialogsStoreThem()
    {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        Settings settings(folder.path());
        {
            DataGenerator generator(folder.path(), settings.mainPassword(), settings.lookupPassword(), 11);
            QString error;
            QVERIFY2(generator.fill(DataGenerator::demoSizes(), &error), qPrintable(error));
        }
        TData_in data(folder.path(), settings.mainPassword(), settings.lookupPassword());
        QString error;
        QVERIFY2(data.open(&error), qPrintable(error));
        QSqlDatabase db = data.Con_data();
        const QList<QPair<QString, QString>> tables{{"atc1", "aid"}, {"atc2", "cid"}, {"vtv1", "eid"}, {"vtv2", "hid"},
                                                    {"vtv3", "jid"}, {"vtv4", "oid"}, {"utm1", "uid"}};
        // The second name in each pair is the table's key column, which the null check passes
        // over.
        for (const auto &[table, key] : tables) {
            QSqlQuery columns(db);
            // Column names come from the database itself, so a column added to one of these tables
            // is checked without changing this test.
            QVERIFY(columns.exec(QString("select name from pragma_table_info('%1')").arg(table)));
            int checked = 0;
            while (columns.next()) {
                const QString column = columns.value(0).toString();
                if (column == key)
                    continue;
                QString noValue = QString("select count(*) from %1 where %2 is null").arg(table, column);
                // j8 may be null only in rows with j5 '2', and j9 below only in rows with j5 '1'.
                // In other rows a null still fails.
                if (column == "j8")
                    noValue += " and j5 <> '2'";
                if (column == "j9")
                    noValue += " and j5 <> '1'";
                ++checked;
                QVERIFY2(scalar(db, noValue) == 0, qPrintable(table + "." + column + " holds no value"));
            }
            QVERIFY2(checked > 0, qPrintable(table));
        }
        // Fields the generator leaves empty, such as the fax extension, are there as empty text.
        QVERIFY(scalar(db, "select count(*) from atc1 where a24 = ''") > 0);
    }

    void sameSeedSameData()
    {
        QStringList firstNames;
        // Each run gets a fresh folder, so the second can't read rows left by the first.
        for (int run = 0; run < 2; ++run) {
            ProgramFolder folder;
            Settings settings(folder.path());
            DataGenerator generator(folder.path(), settings.mainPassword(), settings.lookupPassword(), 42);
            QString error;
            QVERIFY(generator.fill({20, 5, 10, 10, 10, 3, 2}, &error));
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
            db.setDatabaseName(TData_in::mainFile(folder.path()));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Joining the names into one string lets a single comparison cover all customers.
            QVERIFY(q.exec("select group_concat(a1, ',') from atc1"));
            QVERIFY(q.next());
            firstNames << q.value(0).toString();
            // Qt wants no query or handle left on a connection when it is removed, so the query is
            // cleared first, then the handle. The name "check" is then free for the second run.
            q = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("check");
        }
        QCOMPARE(firstNames[0], firstNames[1]);
    }
};

QTEST_MAIN(DataGeneratorTest)
#include "tst_datagenerator.moc"
