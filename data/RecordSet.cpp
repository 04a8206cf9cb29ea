/*
 * Serves the rows of one statement as a Qt table model and writes changes to the current row back
 * to its table by key. open() reads a first page, and readPage brings later ones when views,
 * next() or loadAll() ask; a statement that cannot be paged is read whole. m_keys holds the order
 * of the list and m_cache some of the values; rowAt joins the two and lets fetchPage reread what
 * the cache lacks. A change lives in m_edit until post() or cancel() ends it. With m_keyIndex at
 * -1 the rows carry plain numbers for keys and cannot be posted, inserted or deleted.
 */
#include "data/RecordSet.h"

#include "data/Db.h"

#include <algorithm>

#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace {
// Rows read per page: enough for a screen of any grid.
constexpr int PageRows = 256;
// Row values kept in memory at most; others are read again by key.
constexpr int CacheRows = 16384;
// Keys read per statement when only keys are wanted (moving to the last row).
constexpr int KeyPageRows = 65536;
// Keys up to this many are remembered in a bit each; larger ones in a set.
constexpr qint64 SeenBitsAtMost = qint64(1) << 28;
} // namespace

// Reads nothing yet: the set stays closed until a rerun or reopen. The held statement starts as
// the standard one, so reopen() works without a rerun() before it.
RecordSet::RecordSet(const QString &name, const QString &connectionName, const QString &table,
                     const QString &keyColumn, const QString &standardStatement, QObject *parent)
    : QAbstractTableModel(parent)
    , m_name(name)
    , m_connection(connectionName)
    , m_table(table)
    , m_keyColumn(keyColumn)
    , m_standard(standardStatement)
    , m_statement(standardStatement)
{
    setObjectName(name);
}

RecordSet::~RecordSet() = default;

QSqlDatabase RecordSet::database() const
{
    // The false keeps Qt from opening the connection as a side effect of looking it up.
    return QSqlDatabase::database(m_connection, false);
}

bool RecordSet::rerun()
{
    return rerun(m_standard, {});
}

// The statement and bindings given stay in force for later reopen() calls, until rerun() without
// arguments puts the standard statement back and drops the bindings.
bool RecordSet::rerun(const QString &statement, const QVariantMap &bindings)
{
    m_statement = statement;
    m_bindings = bindings;
    return reopen();
}

bool RecordSet::reopen()
{
    close();
    return open();
}

// Drops an edit in progress without posting it. All row state goes between the begin and end of
// the reset, so a view that looks again afterwards finds no rows and no current row. The columns
// stay until open() clears them.
void RecordSet::close()
{
    beginResetModel();
    forgetPaging();
    m_keys.clear();
    m_cache.clear();
    m_edit.clear();
    m_changed.clear();
    m_current = -1;
    m_state = State::Closed;
    endResetModel();
}

// With no m_pages and m_allRead true, canFetchMore() says no and fetchSequential() returns at
// once, which is the right resting state for a closed set and for one read whole.
void RecordSet::forgetPaging()
{
    m_pages.reset();
    m_allRead = true;
    m_seen.clear();
    m_seenBeyond.clear();
}

// An empty statement returns false with no signal. After a failed read the rows gathered so far
// are dropped and the set stays closed, yet the signals still go out so that bound views follow.
bool RecordSet::open()
{
    if (m_statement.isEmpty())
        return false;
    beginResetModel();
    m_columns.clear();
    m_keyIndex = -1;
    QVector<qint64> keys;
    QVector<Row> rows;
    const bool ok = readFirstPage(&keys, &rows);
    if (ok)
        m_state = State::Browse;
    else
        forgetPaging();
    endResetModel();
    // The rows come after the reset, as later pages do: a drop-down showing
    // the list chooses none of them by itself.
    if (ok && !keys.isEmpty()) {
        // The cache is cleared of old rows before the new ones go in, never after, since makeRoom
        // may empty it entirely.
        beginInsertRows({}, 0, int(keys.size()) - 1);
        makeRoom(int(keys.size()));
        for (int i = 0; i < keys.size(); ++i) {
            m_keys.append(keys[i]);
            m_cache.insert(keys[i], std::move(rows[i]));
        }
        endInsertRows();
    }
    m_current = m_keys.isEmpty() ? -1 : 0;
    emit stateChanged(m_state);
    emit reopened();
    emit currentRowChanged(m_current);
    return ok;
}

// Chooses between paging and reading whole. Paging needs a key column and a statement PageQuery
// accepts; otherwise m_pages stays empty and m_allRead stays true from close().
bool RecordSet::readFirstPage(QVector<qint64> *keys, QVector<Row> *rows)
{
    QSqlDatabase db = database();
    const QSqlDriver *driver = db.driver();
    PageQuery pages(m_statement, m_bindings, m_table, m_keyColumn,
                    driver && driver->dbmsType() == QSqlDriver::PostgreSQL);
    if (m_keyColumn.isEmpty() || !pages.isValid())
        return readWhole(keys, rows);

    // The rows that exist now are the list's: keys only grow.
    QSqlQuery top(db);
    if (!Db::exec(top, QStringLiteral("select max(%1) from %2").arg(m_keyColumn, m_table)))
        return false;
    // An empty table gives a null maximum, which becomes 0 here.
    const qint64 topKey = top.next() ? top.value(0).toLongLong() : 0;
    top.finish();
    pages.restart(topKey);
    // The top key is set before the copy, so every page read through m_pages has the same upper
    // bound.
    m_pages = pages;
    m_allRead = false;
    // A bit's index is the key itself, hence the extra one: a top key of 1000 needs 1001 bits, 0
    // to 1000. At the limit of 2^28 keys the bits take 32 MiB. Beyond it m_seen stays empty and
    // firstSighting falls back on the set.
    if (pages.ordersByValue() && topKey >= 0 && topKey < SeenBitsAtMost)
        m_seen.resize(topKey + 1);

    return readPage(PageRows, false, keys, rows);
}

// Without a key column, or when the result lacks it, rows take numbers from m_nextNumber. It is
// not reset on a reopen, so numbers are not reused within one set.
bool RecordSet::readWhole(QVector<qint64> *keys, QVector<Row> *rows)
{
    QSqlQuery query(database());
    Db::setForwardOnly(query);
    if (!Db::exec(query, m_statement, m_bindings))
        return false;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        m_columns << record.fieldName(i);
    m_keyIndex = m_keyColumn.isEmpty() ? -1 : column(m_keyColumn);
    const int columns = int(m_columns.size());
    while (query.next()) {
        Row row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = query.value(c);
        *keys << (m_keyIndex >= 0 ? keyOf(row) : m_nextNumber++);
        *rows << std::move(row);
    }
    // next() returns false at the end and on an error alike; this check tells a broken read from a
    // complete one.
    if (query.lastError().isValid()) {
        Db::report(query);
        return false;
    }
    return true;
}

// Adds up to `count` new keys, and rows unless keysOnly, behind what the caller's vectors hold. It
// loops because repeated rows are dropped: if 256 are wanted and 6 of the first 256 were seen
// before, the next step asks for the 6 still missing. On failure the vectors keep what was read up
// to then.
bool RecordSet::readPage(int count, bool keysOnly, QVector<qint64> *keys, QVector<Row> *rows)
{
    while (keys->size() < count && !m_pages->atEnd()) {
        const int asked = count - int(keys->size());
        const PageQuery::Step step = m_pages->next(asked, keysOnly);
        PageEnd end;
        const bool read = keysOnly ? readKeyPage(step, keys, &end) : readRowPage(step, keys, rows, &end);
        if (!read) {
            // Ends paging after a failure, so that a view which keeps calling canFetchMore() does
            // not repeat the failing statement endlessly.
            m_allRead = true;
            return false;
        }
        // Every row of a page of keys is gone: read on from where it began.
        if (end.rows > 0 && !end.found)
            continue;
        // The count of rows read is passed on, repeats included, because the number of new keys
        // alone would make a page full of repeats look short.
        m_pages->advance(end.rows, asked, end.value, end.key);
    }
    if (m_pages->atEnd())
        m_allRead = true;
    return true;
}

bool RecordSet::readRowPage(const PageQuery::Step &step, QVector<qint64> *keys, QVector<Row> *rows, PageEnd *end)
{
    QSqlQuery query(database());
    Db::setForwardOnly(query);
    if (!Db::exec(query, step.sql, step.bindings))
        return false;
    // The columns are learnt from the first page and hold for the whole list; open() cleared them
    // beforehand.
    if (m_columns.isEmpty()) {
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            m_columns << record.fieldName(i);
        m_keyIndex = column(m_keyColumn);
    }
    const int valueAt = m_pages->ordersByValue() ? column(m_pages->orderColumn()) : -1;
    const int columns = int(m_columns.size());
    while (query.next()) {
        ++end->rows;
        // The end of the page moves on before the check for repeats: the next page must start
        // after the last row read, even if that row was dropped as already shown.
        end->key = query.value(m_keyIndex).toLongLong();
        if (valueAt >= 0)
            end->value = query.value(valueAt);
        if (!firstSighting(end->key))
            continue;
        keys->append(end->key);
        Row row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = query.value(c);
        rows->append(std::move(row));
    }
    if (query.lastError().isValid()) {
        Db::report(query);
        return false;
    }
    return true;
}

// Reads a page of keys without values, for jumps over many rows. The caller's list gets the new
// keys, while `end` describes the page as it was read.
bool RecordSet::readKeyPage(const PageQuery::Step &step, QVector<qint64> *keys, PageEnd *end)
{
    QVector<qint64> page;
    if (!Db::readKeys(database(), step.sql, step.bindings, &page))
        return false;
    appendFirstSightings(page, keys);
    end->rows = int(page.size());
    if (page.isEmpty())
        return true;
    // Ordered by key alone, the last key is all the next page needs, so no value is looked up.
    end->key = page.last();
    if (!m_pages->ordersByValue())
        return true;
    // Keys alone leave out the value the next page starts after: read it for
    // the last row only. Should another desk have deleted that row meanwhile,
    // the page ends at the last row still there, and the rows after it come
    // again with the next page (each shown once).
    end->found = false;
    // Goes backwards from the last key and stops at the first row still there. With keys 7, 9, 4
    // and row 4 deleted, the page ends at 9 with the value of 9. In the usual case this costs one
    // extra statement.
    for (qsizetype i = page.size() - 1; i >= 0 && !end->found; --i) {
        const PageQuery::Step value = m_pages->valueOf(page[i]);
        QSqlQuery query(database());
        if (!Db::exec(query, value.sql, value.bindings))
            return false;
        if (query.next()) {
            end->found = true;
            end->key = page[i];
            end->value = query.value(0);
        }
    }
    return true;
}

// Tells whether a key is new to the list and marks it as seen in the same step, so it must be
// asked once per row read.
bool RecordSet::firstSighting(qint64 key)
{
    // Ordered by key alone, a row keeps its place: it cannot come twice.
    if (!m_pages->ordersByValue())
        return true;
    if (key >= 0 && key < m_seen.size()) {
        if (m_seen.testBit(key))
            return false;
        m_seen.setBit(key);
        return true;
    }
    if (m_seenBeyond.contains(key))
        return false;
    m_seenBeyond.insert(key);
    return true;
}

void RecordSet::appendFirstSightings(const QVector<qint64> &page, QVector<qint64> *keys)
{
    if (!m_pages->ordersByValue()) {
        keys->append(page);
        return;
    }
    for (const qint64 key : page) {
        if (firstSighting(key))
            keys->append(key);
    }
}

qint64 RecordSet::keyOf(const Row &values) const
{
    return m_keyIndex >= 0 ? values.value(m_keyIndex).toLongLong() : 0;
}

// Empties the whole cache rather than picking rows to drop. With 16300 rows held and 256 coming,
// 16556 exceeds 16384, so all go and the 256 start afresh. References from rowAt do not survive
// this.
void RecordSet::makeRoom(int rows) const
{
    // Rows numbered as read have no key to read them again by: keep them all.
    if (m_keyIndex >= 0 && m_cache.size() + rows > CacheRows)
        m_cache.clear();
}

void RecordSet::cacheRow(qint64 key, Row values) const
{
    makeRoom(1);
    m_cache.insert(key, std::move(values));
}

// Appends the next rows to the list. Rows read before a failure are still shown, and the result
// then tells of the failure.
bool RecordSet::fetchSequential(int count)
{
    if (m_allRead || !m_pages)
        return true;
    QVector<qint64> keys;
    QVector<Row> rows;
    const bool ok = readPage(count, false, &keys, &rows);
    if (!keys.isEmpty()) {
        const int first = int(m_keys.size());
        beginInsertRows({}, first, first + int(keys.size()) - 1);
        makeRoom(int(keys.size()));
        for (int i = 0; i < keys.size(); ++i) {
            m_keys.append(keys[i]);
            m_cache.insert(keys[i], std::move(rows[i]));
        }
        endInsertRows();
    }
    return ok;
}

// Puts no values in the cache: rows added here are read by fetchPage when first looked at. Keys
// gathered before a failure are added too.
bool RecordSet::loadAllKeys()
{
    // The views hear of all the rows at once: a grid's row header grows
    // once, not page by page.
    // The keys are gathered behind the rows already read, so that the list
    // is never held twice while the views make room for it.
    KeyList all = m_keys;
    bool ok = true;
    while (ok && !m_allRead && m_pages) {
        QVector<qint64> keys;
        ok = readPage(KeyPageRows, true, &keys, nullptr);
        for (const qint64 key : std::as_const(keys))
            all.append(key);
    }
    if (all.size() > m_keys.size()) {
        const int first = int(m_keys.size());
        beginInsertRows({}, first, int(all.size()) - 1);
        m_keys = std::move(all);
        endInsertRows();
    }
    return ok;
}

bool RecordSet::loadAll()
{
    if (isEditing() && !post())
        return false;
    return loadAllKeys();
}

// Reads the uncached rows of the block of 256 around `row`, so painting a screen costs few
// statements. Row 300 gives the block from 256 up to, not including, 512, or less at the end of
// the list. Inserted rows not yet posted have negative keys and are skipped, as the database does
// not know them.
void RecordSet::fetchPage(int row) const
{
    const int first = row - row % PageRows;
    const int end = qMin(int(m_keys.size()), first + PageRows);
    QStringList placeholders;
    QVariantMap bindings;
    QVariantList keys;
    for (int r = first; r < end; ++r) {
        const qint64 key = m_keys[r];
        if (key > 0 && !m_cache.contains(key)) {
            placeholders << QStringLiteral(":k%1").arg(keys.size());
            bindings.insert(placeholders.last(), key);
            keys << key;
        }
    }
    if (keys.isEmpty())
        return;
    // Painting may come here: a failure is logged, never shown in a box.
    const QString sql = QStringLiteral("select * from %1 where %2 in (%3)")
                            .arg(m_table, m_keyColumn, placeholders.join(QLatin1Char(',')));
    Db::observe(sql, bindings);
    QSqlQuery q(database());
    Db::setForwardOnly(q);
    q.prepare(sql);
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(m_name), qPrintable(q.lastError().text()));
        return;
    }
    const QSqlRecord record = q.record();
    // Values are matched by column name because "select *" may give the columns in another order
    // than the list's statement.
    QVector<int> source(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        source[c] = record.indexOf(m_columns[c]);
    QHash<qint64, Row> found;
    while (q.next()) {
        Row values(m_columns.size());
        for (int c = 0; c < m_columns.size(); ++c) {
            if (source[c] >= 0)
                values[c] = q.value(source[c]);
        }
        found.insert(keyOf(values), std::move(values));
    }
    makeRoom(int(keys.size()));
    for (const QVariant &key : std::as_const(keys)) {
        // A row deleted elsewhere since the keys were read shows empty.
        const qint64 k = key.toLongLong();
        Row values = found.take(k);
        // The empty row is cached like a real one; without it each repaint would ask the database
        // again for the deleted row.
        if (values.isEmpty())
            values = Row(m_columns.size());
        m_cache.insert(k, std::move(values));
    }
}

// Gives the row under edit from m_edit, others from the cache. The reference points into storage
// that the next call may change, so take the values out at once. Out of range, or when the read
// fails, it refers to an empty row, whose value(c) is a null QVariant.
const RecordSet::Row &RecordSet::rowAt(int row) const
{
    static const Row none;
    if (row < 0 || row >= m_keys.size())
        return none;
    if (row == m_current && isEditing())
        return m_edit;
    const qint64 key = m_keys[row];
    auto it = m_cache.constFind(key);
    if (it == m_cache.cend()) {
        fetchPage(row);
        it = m_cache.constFind(key);
        if (it == m_cache.cend())
            return none;
    }
    return it.value();
}

int RecordSet::column(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RecordSet::value(int row, const QString &columnName) const
{
    const int c = column(columnName);
    return c < 0 ? QVariant() : rowAt(row).value(c);
}

// A row out of range is refused, except that asking for -1 with no current row counts as success;
// last() on an empty list relies on that.
bool RecordSet::setCurrentRow(int row)
{
    if (row < 0 || row >= m_keys.size() || row == m_current)
        return row == m_current;
    if (isEditing()) {
        const int before = m_current;
        // An inserted row nobody typed in is dropped instead of posted. With the empty row at 3
        // and row 5 wanted, the target is at 4 once it has gone.
        if (m_state == State::Insert && m_changed.isEmpty()) {
            cancel();
            // Dropping the empty inserted row shifts the rows below it.
            if (row > before)
                --row;
        } else if (!post()) {
            return false;
        }
    }
    setCurrentInternal(row);
    return true;
}

// Stays silent when the number is unchanged. Callers that put another row under the same number
// set m_current to -1 first, to force the signal.
void RecordSet::setCurrentInternal(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

bool RecordSet::first()
{
    return setCurrentRow(0);
}

bool RecordSet::prior()
{
    return m_current > 0 && setCurrentRow(m_current - 1);
}

// At the last row known, another page is read before giving up, so stepping with next() reaches
// rows no view has scrolled to.
bool RecordSet::next()
{
    if (m_current + 1 >= m_keys.size())
        fetchSequential(PageRows);
    return m_current + 1 < m_keys.size() && setCurrentRow(m_current + 1);
}

bool RecordSet::last()
{
    if (!loadAll())
        return false;
    return setCurrentRow(int(m_keys.size()) - 1);
}

// May read a page from the database: being at the end of the rows known does not yet mean being at
// the end of the list.
bool RecordSet::atLast()
{
    if (m_current + 1 >= m_keys.size())
        fetchSequential(PageRows);
    return m_current + 1 >= m_keys.size();
}

void RecordSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void RecordSet::emitRowChanged(int row)
{
    if (row < 0 || row >= m_keys.size() || m_columns.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

// The key column is refused, since post() finds the row by it. The first call in Browse state
// takes two copies of the row: m_edit to change and m_read to compare against when posting.
bool RecordSet::setValue(const QString &columnName, const QVariant &value)
{
    const int c = column(columnName);
    if (m_current < 0 || c < 0 || c == m_keyIndex)
        return false;
    if (m_state == State::Browse) {
        m_edit = rowAt(m_current);
        if (m_edit.isEmpty())
            m_edit = Row(m_columns.size());
        m_read = m_edit;
        m_changed.clear();
        setState(State::Edit);
    }
    const QVariant &old = m_edit[c];
    // Empty text written over no value is no change.
    if ((old == value && old.isNull() == value.isNull()) || (old.isNull() && value.toString().isEmpty()))
        return true;
    m_edit[c] = value;
    m_changed.insert(c);
    emit dataChanged(index(m_current, c), index(m_current, c));
    // Sent although the state may be the same, because isModified() can have changed with this
    // value.
    emit stateChanged(m_state);
    return true;
}

// Writes only the changed columns, and for an edit without changes writes nothing. When the
// statement fails or matches no row, m_edit and the state stay as they are, so the user can
// correct and post again.
bool RecordSet::post()
{
    if (!isEditing())
        return true;
    if (m_keyIndex < 0) {
        Db::report(tr("%1 不能在此修改。").arg(m_table));
        return false;
    }
    QVector<int> changed(m_changed.cbegin(), m_changed.cend());
    // A QSet has no fixed order; sorting gives the same SQL text for the same set of changed
    // columns.
    std::sort(changed.begin(), changed.end());
    QVariantMap bindings;
    QStringList names;
    QStringList placeholders;
    for (int c : changed) {
        names << m_columns[c];
        placeholders << QStringLiteral(":v%1").arg(c);
        bindings.insert(placeholders.last(), m_edit[c]);
    }
    QSqlQuery query(database());
    if (m_state == State::Insert) {
        const QString sql = names.isEmpty()
                                ? QStringLiteral("insert into %1 default values").arg(m_table)
                                : QStringLiteral("insert into %1 (%2) values (%3)")
                                      .arg(m_table, names.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
        if (!Db::exec(query, sql, bindings))
            return false;
        const qint64 temporary = m_keys[m_current];
        m_cache.remove(temporary);
        // The row keeps its place in the list and trades its temporary key for the one the
        // database gave, by which refreshRow then finds it.
        m_keys.set(m_current, query.lastInsertId().toLongLong());
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (int i = 0; i < names.size(); ++i)
            sets << names[i] + QLatin1Char('=') + placeholders[i];
        // The row must still hold what it held when read: a change made
        // meanwhile (by another desktop, say) is never overwritten unseen.
        QStringList unchanged{m_keyColumn + QStringLiteral("=:key")};
        for (int c = 0; c < m_columns.size(); ++c) {
            if (c == m_keyIndex)
                continue;
            const QString placeholder = QStringLiteral(":o%1").arg(c);
            // Two nulls count as equal here, where "=" would match no row with a null in it. For
            // columns id, a, b with b changed, the text is: set b=:v2 where id=:key and a is not
            // distinct from :o1 and b is not distinct from :o2.
            unchanged << QStringLiteral("%1 is not distinct from %2").arg(m_columns[c], placeholder);
            bindings.insert(placeholder, m_read.value(c));
        }
        bindings.insert(QStringLiteral(":key"), m_keys[m_current]);
        const QString sql = QStringLiteral("update %1 set %2 where %3")
                                .arg(m_table, sets.join(QLatin1Char(',')), unchanged.join(QStringLiteral(" and ")));
        if (!Db::exec(query, sql, bindings))
            return false;
        if (query.numRowsAffected() == 0) {
            Db::report(tr("此记录在您读取之后已被其他用户修改或删除,您的修改没有保存。\n"
                          "请刷新数据,再重新修改。"));
            return false;
        }
    }
    // The new values are in the cache before the state changes, because from Browse on rowAt reads
    // there, and slots of stateChanged may ask for the row at once.
    const Row values = std::move(m_edit);
    m_edit.clear();
    m_read.clear();
    m_changed.clear();
    cacheRow(m_keys[m_current], values);
    setState(State::Browse);
    // The row takes the values as the database holds them (a new row's key
    // and defaults, numbers as numbers): the next edit is checked against them.
    return refreshRow(m_current);
}

// Rereads one row by key into the cache and tells the views. If the row is gone, the cached values
// stay and the result is still true.
bool RecordSet::refreshRow(int row)
{
    QSqlQuery query(database());
    if (!Db::exec(query, QStringLiteral("select * from %1 where %2=:key").arg(m_table, m_keyColumn),
                  {{QStringLiteral(":key"), m_keys[row]}}))
        return false;
    if (query.next()) {
        const QSqlRecord record = query.record();
        Row values(m_columns.size());
        for (int c = 0; c < m_columns.size(); ++c) {
            const int source = record.indexOf(m_columns[c]);
            if (source >= 0)
                values[c] = query.value(source);
        }
        cacheRow(m_keys[row], std::move(values));
        emitRowChanged(row);
    }
    return true;
}

// Leaves m_current alone; callers must set it afterwards, as it may now lie past the end.
void RecordSet::removeRow(int row)
{
    beginRemoveRows({}, row, row);
    m_cache.remove(m_keys[row]);
    m_keys.removeAt(row);
    endRemoveRows();
}

// For an inserted row, the row itself goes and the one that moves into its place becomes current,
// or the last one if none follows. For an edit, the dropped m_edit uncovers the values as read.
void RecordSet::cancel()
{
    if (m_state == State::Insert) {
        const int row = m_current;
        // Leave the insert state before the row goes: views that react to its
        // removal (a cell editor closing, focus moving) must not cancel again.
        m_edit.clear();
        m_changed.clear();
        setState(State::Browse);
        removeRow(row);
        m_current = -1;
        setCurrentInternal(m_keys.isEmpty() ? -1 : qMin(row, int(m_keys.size()) - 1));
        return;
    }
    if (m_state == State::Edit) {
        m_edit.clear();
        m_read.clear();
        m_changed.clear();
        setState(State::Browse);
        emitRowChanged(m_current);
    }
}

// The new row takes the current row's place and pushes it down by one; in an empty list it becomes
// row 0. An edit in progress is posted first, and if that fails nothing is inserted.
bool RecordSet::insertRecord()
{
    if (m_state == State::Closed || m_keyIndex < 0)
        return false;
    if (isEditing() && !post())
        return false;
    const int row = m_current < 0 ? 0 : m_current;
    // Counts down from -1, so temporary keys differ from one another and fetchPage can tell them
    // by their sign.
    const qint64 temporary = m_nextTemporaryKey--;
    beginInsertRows({}, row, row);
    m_keys.insert(row, temporary);
    m_cache.insert(temporary, Row(m_columns.size()));
    endInsertRows();
    m_edit = Row(m_columns.size());
    m_changed.clear();
    setState(State::Insert);
    // The inserted row usually has the number of the row that was current, so without this -1 no
    // currentRowChanged would be sent.
    m_current = -1;
    setCurrentInternal(row);
    return true;
}

// A row in insert state is merely cancelled, as the database has no such row. An edit is dropped
// before the delete, so m_edit cannot be shown for the row that follows.
bool RecordSet::deleteCurrent()
{
    if (m_current < 0)
        return false;
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_keyIndex < 0)
        return false;
    if (!Db::exec(database(), QStringLiteral("delete from %1 where %2=:key").arg(m_table, m_keyColumn),
                  {{QStringLiteral(":key"), m_keys[m_current]}}))
        return false;
    const int row = m_current;
    removeRow(row);
    // When the last known row went, the next page is read so that a following row can become
    // current. Deleting row 255 of 256 known leaves 255; if more arrive, row 255 is current again,
    // otherwise 254.
    if (row >= m_keys.size())
        fetchSequential(PageRows);
    m_current = -1;
    setCurrentInternal(m_keys.isEmpty() ? -1 : qMin(row, int(m_keys.size()) - 1));
    return true;
}

int RecordSet::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets 0, as Qt asks of table models.
    return parent.isValid() ? 0 : int(m_keys.size());
}

int RecordSet::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Called while painting, and through rowAt it may run a statement for rows not in the cache.
QVariant RecordSet::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return rowAt(index.row()).value(index.column());
}

// Setting a value acts on the current row, so the set moves to the index's row first. That move
// may post an edit on another row, and a failed post refuses the new value.
bool RecordSet::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    if (index.row() != m_current && !setCurrentRow(index.row()))
        return false;
    return setValue(m_columns[index.column()], value);
}

Qt::ItemFlags RecordSet::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid() && index.column() != m_keyIndex)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RecordSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Also false after a failed read, since readPage sets m_allRead then.
bool RecordSet::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_allRead;
}

void RecordSet::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        fetchSequential(PageRows);
}
