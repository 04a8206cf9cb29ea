#include "data/RecordSet.h"

#include "data/Db.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {
// Rows read per page: enough for a screen of any grid.
constexpr int PageRows = 256;
} // namespace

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

RecordSet::~RecordSet()
{
    finishQuery();
}

QSqlDatabase RecordSet::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

bool RecordSet::rerun()
{
    return rerun(m_standard, {});
}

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

void RecordSet::close()
{
    beginResetModel();
    finishQuery();
    m_rows.clear();
    m_saved.clear();
    m_changed.clear();
    m_current = -1;
    m_state = State::Closed;
    endResetModel();
}

bool RecordSet::open()
{
    if (m_statement.isEmpty())
        return false;
    beginResetModel();
    m_query = QSqlQuery(database());
    m_query.setForwardOnly(true);
    const bool ok = Db::exec(m_query, m_statement, m_bindings);
    if (ok) {
        const QSqlRecord record = m_query.record();
        m_columns.clear();
        for (int i = 0; i < record.count(); ++i)
            m_columns << record.fieldName(i);
        m_state = State::Browse;
    } else {
        finishQuery();
    }
    endResetModel();
    if (ok) {
        fetchRows(PageRows);
        m_current = m_rows.isEmpty() ? -1 : 0;
    }
    emit stateChanged(m_state);
    emit reopened();
    emit currentRowChanged(m_current);
    return ok;
}

bool RecordSet::fetchRows(int count)
{
    if (!m_query.isActive())
        return true;
    const int columns = int(m_columns.size());
    QVector<QVector<QVariant>> page;
    page.reserve(count);
    bool ok = true;
    while (page.size() < count) {
        if (!m_query.next()) {
            if (m_query.lastError().isValid()) {
                ok = false;
                Db::report(m_query.lastError());
            }
            finishQuery();
            break;
        }
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = m_query.value(c);
        page.append(std::move(row));
    }
    if (!page.isEmpty()) {
        const int first = int(m_rows.size());
        beginInsertRows({}, first, first + int(page.size()) - 1);
        m_rows.append(std::move(page));
        endInsertRows();
    }
    return ok;
}

void RecordSet::finishQuery()
{
    // Ending the statement releases its read snapshot in the database.
    if (m_query.isActive())
        m_query.finish();
    m_query = QSqlQuery();
}

bool RecordSet::loadAll()
{
    while (m_query.isActive()) {
        if (!fetchRows(PageRows * 16))
            return false;
    }
    return true;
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
    if (row < 0 || row >= m_rows.size() || c < 0)
        return {};
    return m_rows[row][c];
}

bool RecordSet::setCurrentRow(int row)
{
    if (row < 0 || row >= m_rows.size() || row == m_current)
        return row == m_current;
    if (isEditing()) {
        const int before = m_current;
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

bool RecordSet::next()
{
    if (m_current + 1 >= m_rows.size())
        fetchRows(PageRows);
    return m_current + 1 < m_rows.size() && setCurrentRow(m_current + 1);
}

bool RecordSet::last()
{
    if (!loadAll())
        return false;
    return setCurrentRow(int(m_rows.size()) - 1);
}

bool RecordSet::atLast()
{
    if (m_current + 1 >= m_rows.size())
        fetchRows(PageRows);
    return m_current + 1 >= m_rows.size();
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
    if (row < 0 || row >= m_rows.size() || m_columns.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

bool RecordSet::setValue(const QString &columnName, const QVariant &value)
{
    const int c = column(columnName);
    if (m_current < 0 || c < 0 || columnName.compare(m_keyColumn, Qt::CaseInsensitive) == 0)
        return false;
    if (m_state == State::Browse) {
        m_saved = m_rows[m_current];
        m_changed.clear();
        setState(State::Edit);
    }
    const QVariant &old = m_rows[m_current][c];
    // Empty text written over no value is no change.
    if ((old == value && old.isNull() == value.isNull()) || (old.isNull() && value.toString().isEmpty()))
        return true;
    m_rows[m_current][c] = value;
    m_changed.insert(c);
    emit dataChanged(index(m_current, c), index(m_current, c));
    emit stateChanged(m_state);
    return true;
}

bool RecordSet::post()
{
    if (!isEditing())
        return true;
    QSqlDatabase db = database();
    QSqlQuery query(db);
    QVector<int> changed(m_changed.cbegin(), m_changed.cend());
    std::sort(changed.begin(), changed.end());
    QVariantMap bindings;
    QStringList names;
    for (int c : changed) {
        const QString placeholder = QStringLiteral(":v%1").arg(c);
        names << m_columns[c];
        bindings.insert(placeholder, m_rows[m_current][c]);
    }

    if (m_state == State::Insert) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("insert into %1 default values").arg(m_table);
        } else {
            QStringList placeholders;
            for (int c : changed)
                placeholders << QStringLiteral(":v%1").arg(c);
            sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(m_table, names.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
        }
        if (!Db::exec(query, sql, bindings))
            return false;
        if (!refreshRow(m_current, query.lastInsertId()))
            return false;
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (int i = 0; i < changed.size(); ++i)
            sets << QStringLiteral("%1=:v%2").arg(names[i]).arg(changed[i]);
        bindings.insert(QStringLiteral(":key"), m_saved[column(m_keyColumn)]);
        const QString sql = QStringLiteral("update %1 set %2 where %3=:key")
                                .arg(m_table, sets.join(QLatin1Char(',')), m_keyColumn);
        if (!Db::exec(query, sql, bindings))
            return false;
        if (query.numRowsAffected() == 0) {
            Db::report(tr("此记录已被删除,无法保存修改。"));
            return false;
        }
    }
    m_saved.clear();
    m_changed.clear();
    setState(State::Browse);
    return true;
}

bool RecordSet::refreshRow(int row, const QVariant &key)
{
    QSqlQuery query(database());
    if (!Db::exec(query, QStringLiteral("select * from %1 where %2=:key").arg(m_table, m_keyColumn),
                  {{QStringLiteral(":key"), key}}))
        return false;
    if (query.next()) {
        const QSqlRecord record = query.record();
        for (int c = 0; c < m_columns.size(); ++c) {
            const int source = record.indexOf(m_columns[c]);
            if (source >= 0)
                m_rows[row][c] = query.value(source);
        }
        emitRowChanged(row);
    }
    return true;
}

void RecordSet::cancel()
{
    if (m_state == State::Insert) {
        const int row = m_current;
        // Leave the insert state before the row goes: views that react to its
        // removal (a cell editor closing, focus moving) must not cancel again.
        m_saved.clear();
        m_changed.clear();
        setState(State::Browse);
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
        m_current = -1;
        setCurrentInternal(m_rows.isEmpty() ? -1 : qMin(row, int(m_rows.size()) - 1));
        return;
    }
    if (m_state == State::Edit) {
        m_rows[m_current] = m_saved;
        m_saved.clear();
        m_changed.clear();
        setState(State::Browse);
        emitRowChanged(m_current);
    }
}

bool RecordSet::insertRecord()
{
    if (m_state == State::Closed)
        return false;
    if (isEditing() && !post())
        return false;
    const int row = m_current < 0 ? 0 : m_current;
    beginInsertRows({}, row, row);
    m_rows.insert(row, QVector<QVariant>(m_columns.size()));
    endInsertRows();
    m_saved.clear();
    m_changed.clear();
    setState(State::Insert);
    m_current = -1;
    setCurrentInternal(row);
    return true;
}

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
    const QVariant key = value(m_keyColumn);
    if (!Db::exec(database(), QStringLiteral("delete from %1 where %2=:key").arg(m_table, m_keyColumn),
                  {{QStringLiteral(":key"), key}}))
        return false;
    const int row = m_current;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    if (row >= m_rows.size())
        fetchRows(PageRows);
    m_current = -1;
    setCurrentInternal(m_rows.isEmpty() ? -1 : qMin(row, int(m_rows.size()) - 1));
    return true;
}

int RecordSet::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordSet::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordSet::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows[index.row()][index.column()];
    return {};
}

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
    if (m_editable && index.isValid() && m_columns.value(index.column()).compare(m_keyColumn, Qt::CaseInsensitive) != 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RecordSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool RecordSet::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_query.isActive();
}

void RecordSet::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        fetchRows(PageRows);
}
