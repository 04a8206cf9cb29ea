/*
 * Splits a simple select into its conditions and order, then builds the short statements that read
 * it page by page. After restart() the caller alternates next(), which only builds a statement,
 * with advance(), which records how far the rows got. The stage, the last row's value and key, and
 * the flag for reading past that value together decide the next statement. A page may come back
 * short in the middle of the list, so only atEnd() tells that reading is over.
 */
#include "data/PageQuery.h"

#include <QRegularExpression>

namespace {

// These names share one map with the statement's own bindings, so the statement must not use them
// itself.
const QString TopName = QStringLiteral(":pq_top");
const QString ValueName = QStringLiteral(":pq_value");
const QString KeyName = QStringLiteral(":pq_key");

} // namespace

PageQuery::PageQuery(const QString &statement, const QVariantMap &bindings, const QString &table,
                     const QString &keyColumn, bool nullsLargest)
    : m_table(table)
    , m_bindings(bindings)
    , m_key(keyColumn)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+(\\w+)(?:\\s+where\\s+(.*?))?(?:\\s+order\\s+by\\s+(.*?))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression term(QStringLiteral("^(\\w+)(?:\\s+(asc|desc))?(?:\\s+nulls\\s+(first|last))?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = shape.match(statement);
    // Leaving early keeps m_valid false, here and at the returns below.
    if (!m.hasMatch() || m.captured(1).compare(table, Qt::CaseInsensitive) != 0)
        return;
    m_where = m.captured(2).trimmed();

    bool keyFound = false;
    bool noValueLast = false;
    const QString order = m.captured(3);
    const QStringList terms = order.isEmpty() ? QStringList{} : order.split(QLatin1Char(','));
    for (const QString &text : terms) {
        const QRegularExpressionMatch t = term.match(text.trimmed());
        if (!t.hasMatch())
            return;
        const bool descending = t.captured(2).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        if (t.captured(1).compare(keyColumn, Qt::CaseInsensitive) == 0) {
            // The key is unique: whatever follows it orders nothing.
            keyFound = true;
            m_keyDescending = descending;
            break;
        }
        // A second column besides the key cannot be paged by one value and one key.
        if (!m_column.isEmpty())
            return;
        m_column = t.captured(1);
        m_columnDescending = descending;
        // Without a nulls clause the database's habit decides, and descending order turns it
        // round. Nulls largest gives nulls last ascending and first descending; nulls smallest
        // gives the reverse.
        noValueLast = t.captured(3).isEmpty()
                          ? nullsLargest != descending
                          : t.captured(3).compare(QLatin1String("last"), Qt::CaseInsensitive) == 0;
    }
    // An unnamed key takes the column's direction, so that an index on both can be walked one way.
    if (!keyFound)
        m_keyDescending = !m_column.isEmpty() && m_columnDescending;
    if (m_column.isEmpty())
        m_stages = {Stage::All};
    else if (noValueLast)
        m_stages = {Stage::Valued, Stage::NoValue};
    else
        m_stages = {Stage::NoValue, Stage::Valued};
    m_valid = true;
}

// The stages found by the constructor stay; only the reading position and the ceiling change.
void PageQuery::restart(qint64 top)
{
    m_top = top;
    m_stage = 0;
    m_hasPosition = false;
    m_beyond = false;
    m_lastValue.clear();
    m_lastKey = 0;
}

QString PageQuery::direction(bool descending) const
{
    return descending ? QStringLiteral(" desc") : QString();
}

QStringList PageQuery::listConditions() const
{
    QStringList conditions;
    // The brackets keep an "or" in the statement's conditions from swallowing the conditions
    // joined on after it.
    if (!m_where.isEmpty())
        conditions << QLatin1Char('(') + m_where + QLatin1Char(')');
    conditions << m_key + QStringLiteral(" <= ") + TopName;
    return conditions;
}

QVariantMap PageQuery::listBindings() const
{
    QVariantMap bindings = m_bindings;
    bindings.insert(TopName, m_top);
    return bindings;
}

PageQuery::Step PageQuery::next(int rows, bool keysOnly) const
{
    Step step;
    step.bindings = listBindings();
    QStringList conditions = listConditions();
    const QString keyAfter =
        m_key + (m_keyDescending ? QStringLiteral(" < ") : QStringLiteral(" > ")) + KeyName;
    const QString byKey = m_key + direction(m_keyDescending);
    const QString byValue = m_column + direction(m_columnDescending) + QStringLiteral(", ") + byKey;
    QString order = byKey;

    // Past the last stage this falls back to All, so callers should test atEnd() first.
    switch (m_stages.value(m_stage, Stage::All)) {
    case Stage::All:
        if (m_hasPosition)
            conditions << keyAfter;
        break;
    case Stage::NoValue:
        conditions << m_column + QStringLiteral(" is null");
        if (m_hasPosition)
            conditions << keyAfter;
        break;
    case Stage::Valued:
        // The first page has no position to seek from. It orders by value and then key, so rows
        // with equal values already come in key order.
        if (!m_hasPosition) {
            conditions << m_column + QStringLiteral(" is not null");
            order = byValue;
        } else if (!m_beyond) {
            // The rows that share the last row's value and follow it by key.
            conditions << m_column + QStringLiteral(" = ") + ValueName << keyAfter;
        } else {
            // Strictly past the value: its ties were read by the statements before this one. Many
            // values can follow, so the order is by value again.
            conditions << m_column + (m_columnDescending ? QStringLiteral(" < ") : QStringLiteral(" > ")) + ValueName;
            order = byValue;
        }
        if (m_hasPosition)
            step.bindings.insert(ValueName, m_lastValue);
        break;
    }
    if (m_hasPosition)
        step.bindings.insert(KeyName, m_lastKey);
    if (conditions.contains(keyAfter) && m_keyDescending) {
        // Every key read so far is at most the ceiling, so are the keys
        // below one of them. Said twice, the ceiling would cost SQLite a
        // look at each row itself, where the index alone would do.
        conditions.removeAll(m_key + QStringLiteral(" <= ") + TopName);
        // The placeholder has left the statement, so its value must leave the bindings too.
        step.bindings.remove(TopName);
    }

    step.sql = QStringLiteral("select %1 from %2 where %3 order by %4 limit %5")
                   .arg(keysOnly ? m_key : QStringLiteral("*"), m_table, conditions.join(QStringLiteral(" and ")), order)
                   .arg(rows);
    return step;
}

PageQuery::Step PageQuery::whole() const
{
    Step step;
    step.bindings = listBindings();
    const QStringList conditions = listConditions();
    QString order = m_key + direction(m_keyDescending);
    if (!m_column.isEmpty()) {
        // The nulls clause is written out from the stage order, so that the whole list comes in
        // the same order as its pages.
        const bool noValueLast = m_stages.first() == Stage::Valued;
        order = m_column + direction(m_columnDescending)
                + (noValueLast ? QStringLiteral(" nulls last, ") : QStringLiteral(" nulls first, ")) + order;
    }
    step.sql = QStringLiteral("select * from %1 where %2 order by %3")
                   .arg(m_table, conditions.join(QStringLiteral(" and ")), order);
    return step;
}

// Needs an order column: with the key alone as order, the select would name no column.
PageQuery::Step PageQuery::valueOf(qint64 key) const
{
    return {QStringLiteral("select %1 from %2 where %3 = %4").arg(m_column, m_table, m_key, KeyName),
            {{KeyName, key}}};
}

// Example with pages of 100 rows: the first page is full and ends at value 7. The next asks for
// value 7 with later keys and gets 12 rows, so the one after asks for values past 7. If that page
// is full, the ties of its last value follow; if it is short, the stage is done.
void PageQuery::advance(int got, int asked, const QVariant &lastValue, qint64 lastKey)
{
    if (atEnd())
        return;
    // Both flags describe the statement just run, so they are saved before the new position
    // changes them.
    const bool wasStart = !m_hasPosition;
    const bool wasBeyond = m_beyond;
    if (got > 0) {
        m_hasPosition = true;
        m_lastValue = lastValue;
        m_lastKey = lastKey;
        // A new value: the rows sharing it come next.
        m_beyond = false;
    }
    if (got >= asked)
        return;
    // A short first page, or a short page past a value, already held its last value's ties, so
    // only a short page of ties leaves larger or smaller values to read.
    if (m_stages[m_stage] == Stage::Valued && !wasStart && !wasBeyond) {
        // The last value's ties are all read: on to the values past it.
        m_beyond = true;
        return;
    }
    ++m_stage;
    // The next stage starts without a position: a value or key from this one would wrongly cut off
    // its first rows.
    m_hasPosition = false;
    m_beyond = false;
    m_lastValue.clear();
}
