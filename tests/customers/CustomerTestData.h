/*
 * Inserts company and customer rows with plain SQL and reads results back for checks. Both inserts
 * return the new row's id as text and rerun the matching record set, so that its loaded rows
 * include the new one. A company goes in first when a customer needs it, because its id is then
 * passed on as the company key.
 */
#pragma once

#include "data/Db.h"
#include "data/TData_in.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// Rows for the customer tests, written straight into the database.
namespace CustomerTestData {

inline QString insertCompany(TData_in *d, const QString &name)
{
    QSqlQuery q(d->Con_data());
    // A failed insert returns an empty id and skips the rerun.
    if (!Db::exec(q, QStringLiteral("insert into atc2 (c1,c11,c14,c2) values (:a,'5551234','010','eng')"),
                  {{":a", name}}))
        return {};
    const QString cid = q.lastInsertId().toString();
    d->atc2_all->rerun();
    return cid;
}

// A customer with every shown column filled; returns its aid.
inline QString insertCustomer(TData_in *d, const QString &a1, const QString &companyKey, const QString &grade = "3")
{
    QSqlQuery q(d->Con_data());
    // The fixed values all differ, so a check on displayed text reveals a mixed-up column.
    if (!Db::exec(q, QStringLiteral("insert into atc1 (a1,a2,a3,a5,a7,a8,a9,a10,a11,a12,a13,a14,a15,a16,a17,a18,"
                                    "a19,a21,a22,a24,a26,a27,a4,a6,a20,a23,a28) values (:a1,'Eng','5551000','1390000',"
                                    "'5552000','x@y.cn','msn1','12345',:g,'女士','销售部',:c,'家',"
                                    "'100085','描述','公司名','010','021','88','99','主管','0','4','6','020','7','1')"),
                  {{":a1", a1}, {":g", grade}, {":c", companyKey}}))
        return {};
    const QString aid = q.lastInsertId().toString();
    d->atc1_all->rerun();
    return aid;
}

// Gives -1 when the query fails or has no row, so an error cannot pass for a count of 0.
inline int count(TData_in *d, const QString &sql, const QVariantMap &bindings = {})
{
    QSqlQuery q(d->Con_data());
    return Db::exec(q, sql, bindings) && q.next() ? q.value(0).toInt() : -1;
}

// Reads the first matching row; the map stays empty on failure or no match. Table and condition
// are pasted into the SQL, and just the bindings are bound.
inline QMap<QString, QString> row(TData_in *d, const QString &table, const QString &where,
                                  const QVariantMap &bindings = {})
{
    QMap<QString, QString> values;
    QSqlQuery q(d->Con_data());
    if (Db::exec(q, QStringLiteral("select * from %1 where %2").arg(table, where), bindings) && q.next()) {
        // NULL gets its own marker, which keeps it apart from an empty string.
        for (int i = 0; i < q.record().count(); ++i)
            values.insert(q.record().fieldName(i), q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
    }
    return values;
}

// Looks the field up by object name; a missing one yields a text that names it in the failed
// comparison.
inline QString fieldText(QWidget *dlg, const QString &name)
{
    if (auto *line = dlg->findChild<QLineEdit *>(name))
        return line->text();
    if (auto *plain = dlg->findChild<QPlainTextEdit *>(name))
        return plain->toPlainText();
    if (auto *box = dlg->findChild<QComboBox *>(name))
        return box->currentText();
    return QStringLiteral("<no field %1>").arg(name);
}

} // namespace CustomerTestData
