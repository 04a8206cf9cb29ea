/*
 * Lends out extra connections cloned from one named connection and keeps returned ones open for
 * reuse. Borrowers hold only the name and hand it back through giveBack(). Closing the pool
 * removes every reader, lent or free, and the shared counters follow each step.
 */
#include "data/ReaderPool.h"

#include <QSqlDatabase>

ReaderPool::ReaderPool(const QString &connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
{
}

ReaderPool::~ReaderPool()
{
    close();
}

// On failure the name is empty and the reason is in *error, which must point to an object.
QString ReaderPool::take(QSqlError *error)
{
    if (!m_free.isEmpty()) {
        ++s_lentOut;
        return m_free.takeLast();
    }
    if (!QSqlDatabase::contains(m_connection)) {
        *error = QSqlError(tr("数据库连接已关闭。"), {}, QSqlError::ConnectionError);
        return {};
    }
    const QString name = QStringLiteral("%1-reader-%2").arg(m_connection).arg(m_nextNumber++);
    {
        // Opening reads nothing of the file yet: its tables are read with the first statement.
        QSqlDatabase reader = QSqlDatabase::cloneDatabase(m_connection, name);
        if (!reader.open()) {
            *error = reader.lastError();
            // Qt wants no handle left on a connection when it is removed, so this one is emptied
            // first.
            reader = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return {};
        }
    }
    m_readers << name;
    ++s_opened;
    ++s_lentOut;
    return name;
}

void ReaderPool::giveBack(const QString &reader)
{
    // Unknown names and second returns are ignored; otherwise one reader could be lent twice and
    // the count would go wrong.
    if (!m_readers.contains(reader) || m_free.contains(reader))
        return;
    m_free << reader;
    --s_lentOut;
}

void ReaderPool::close()
{
    for (const QString &name : std::as_const(m_readers)) {
        // A reader still lent out is closed as well, so it stops counting as lent.
        if (!m_free.contains(name))
            --s_lentOut;
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
        --s_opened;
    }
    m_readers.clear();
    m_free.clear();
}
