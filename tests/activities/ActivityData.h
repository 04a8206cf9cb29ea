/*
 * Puts customers and activities into a test's database by SQL, without the dialogs, and reads
 * keys, rows and counts back over the same connection. The insert helpers return the new row's
 * key, which row() takes to fetch that row. addCustomer() reruns its record set, but after
 * addActivity() a test must rerun vtv1_all itself if it needs the row there. The helpers for the
 * window and the timer work with any fixture that has the accessors they call.
 */
#pragma once

#include "TypeText.h"
#include "app/Ta_about.h"
#include "app/Ta_main.h"
#include "data/Db.h"
#include "data/TData_in.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>
#include <QVariantMap>

// Records put straight into a test's database, and rows read back from it.
namespace ActivityData {

// Takes the highest key for the newest row, so it suits tables whose keys only grow. An empty
// table gives 0, because max() then returns one null; -1 means the query returned no row.
inline qint64 lastKey(TData_in *data, const QString &table, const QString &key)
{
    QSqlQuery q(data->Con_data());
    q.exec(QStringLiteral("select max(%1) from %2").arg(key, table));
    return q.next() ? q.value(0).toLongLong() : -1;
}

inline qint64 addCustomer(TData_in *data, const QString &a1, const QString &a2 = {}, const QString &a12 = {})
{
    Db::exec(data->Con_data(), QStringLiteral("insert into atc1 (a1, a2, a12) values (:a, :b, :c)"),
             {{":a", a1}, {":b", a2}, {":c", a12}});
    data->atc1_all->rerun();
    return lastKey(data, QStringLiteral("atc1"), QStringLiteral("aid"));
}

// Made for designated initialisers, as in {.e3 = "2008-03-07 09:05", .e5 = "拜访"}, which must
// follow the order of the fields here. e3 has no default and should be given.
struct Activity {
    QString e3;
    QString e5 = QStringLiteral("沟通");
    QString e15 = QStringLiteral("正常");
    QString e11 = QStringLiteral("张三");
    QString e13 = QStringLiteral("先生");
    QString e7 = QStringLiteral("电话沟通");
    QString e9 = QStringLiteral("带上报价单");
};

inline qint64 addActivity(TData_in *data, const Activity &a)
{
    // Each kind is two characters followed by its digit: "拜访" starts at 3, so the character at 5,
    // "2", is its code. e5 must be one of these three kinds.
    const QString codes = QStringLiteral("沟通1拜访2计划3");
    const QString code = codes.mid(codes.indexOf(a.e5) + 2, 1);
    // e4 is the last five characters of e3: "2008-03-07 09:05" gives "09:05".
    Db::exec(data->Con_data(),
             QStringLiteral("insert into vtv1 (e2,e3,e4,e5,e6,e7,e8,e9,e10,e11,e12,e13,e14,e15) "
                            "values (:a,:b,:c,:d,:e,:f,:g,:h,:i,:j,:k,:l,:m,:n)"),
             {{":a", "1"}, {":b", a.e3}, {":c", a.e3.right(5)}, {":d", a.e5}, {":e", "高"}, {":f", a.e7},
              {":g", "30分"}, {":h", a.e9}, {":i", code}, {":j", a.e11}, {":k", "Zhang"}, {":l", a.e13},
              {":m", "0"}, {":n", a.e15}});
    return lastKey(data, QStringLiteral("vtv1"), QStringLiteral("eid"));
}

// Every column of one row, by name.
inline QVariantMap row(TData_in *data, const QString &table, const QString &key, qint64 id)
{
    QSqlQuery q(data->Con_data());
    q.prepare(QStringLiteral("select * from %1 where %2 = :id").arg(table, key));
    q.bindValue(QStringLiteral(":id"), id);
    QVariantMap result;
    // An unknown key gives an empty map. Null and empty text both come out as "", so a test that
    // must tell them apart needs its own query.
    if (q.exec() && q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            result.insert(q.record().fieldName(i), q.value(i).toString());
    }
    return result;
}

inline int count(TData_in *data, const QString &table)
{
    QSqlQuery q(data->Con_data());
    q.exec(QStringLiteral("select count(*) from %1").arg(table));
    // -1 marks a failed query, so it cannot pass for an empty table.
    return q.next() ? q.value(0).toInt() : -1;
}

// Shows the main window on the activity view, past its first-run guide.
template <typename Fixture>
void showActivityView(Fixture &f)
{
    Db::exec(f.data()->Con_data(), QStringLiteral("update ptp1 set watts=:a"), {{":a", "1"}});
    f.data()->ptp1_all->rerun();
    f.main()->show();
    f.main()->showView(Ta_main::View::Activity);
    // A failure here returns only from this helper; the calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(f.main()));
}

// Stops the minute timer, so that only the test's own checks run.
template <typename Fixture>
void quietReminders(Fixture &f)
{
    f.forms().a_about->reminderTimer()->stop();
}

// Column `column` of every row the record set holds now, in its order.
inline QStringList columnOf(RecordSet *records, const QString &column)
{
    // A record set may hold only part of its rows so far; without this the loop would stop at
    // those.
    records->loadAll();
    QStringList values;
    for (int r = 0; r < records->loadedRows(); ++r)
        values << records->value(r, column).toString();
    return values;
}

} // namespace ActivityData
