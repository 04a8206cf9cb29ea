#include "data/ContainsSearch.h"

#include "data/Db.h"
#include "data/RecordSet.h"

#include <QRegularExpression>

namespace ContainsSearch {

namespace {

bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// The one place that decides how "column contains text" is written for a
// database. Matching ignores the case of Latin letters; no escape character
// is in force, so a typed backslash is an ordinary character.
QString containsCondition(const QString &driver, const QString &column, const QString &placeholder)
{
    if (driver == QLatin1String("QPSQL")) {
        // PostgreSQL: LIKE is case-sensitive and escapes with a backslash by
        // default, and whole-number columns must be compared as text.
        return QStringLiteral("cast(%1 as text) ilike %2 escape ''").arg(column, placeholder);
    }
    // SQLite: LIKE ignores the case of Latin letters and compares numbers by
    // their decimal text.
    return QStringLiteral("%1 like %2").arg(column, placeholder);
}

} // namespace

Statement build(const QString &driver, const QString &table, const QList<Criterion> &criteria,
                const QString &orderKey)
{
    if (!isPlainName(table) || !isPlainName(orderKey))
        return {};
    Statement statement;
    QStringList conditions;
    for (const Criterion &c : criteria) {
        if (!isPlainName(c.column))
            return {};
        // A field left empty asks for nothing: it adds no condition, so a
        // column holding no value (null) does not hide the row.
        if (c.text.isEmpty())
            continue;
        const QString placeholder = QStringLiteral(":p%1").arg(conditions.size() + 1);
        conditions << containsCondition(driver, c.column, placeholder);
        statement.bindings.insert(placeholder, QString(QLatin1Char('%') + c.text + QLatin1Char('%')));
    }
    statement.sql = QStringLiteral("select * from %1").arg(table);
    if (!conditions.isEmpty())
        statement.sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    statement.sql += QStringLiteral(" order by %1 desc").arg(orderKey);
    return statement;
}

bool run(RecordSet *records, const QList<Criterion> &criteria, const QString &orderKey)
{
    const Statement statement =
        build(records->database().driverName(), records->table(), criteria, orderKey);
    if (statement.sql.isEmpty()) {
        Db::report(QStringLiteral("搜索条件有误:列名无效。"));
        return false;
    }
    return records->rerun(statement.sql, statement.bindings);
}

} // namespace ContainsSearch
