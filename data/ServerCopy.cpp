/*
 * Copies the two SQLite files of a folder into the two schemas of a PostgreSQL database, with all
 * server writes in one transaction. copy() opens the files, starts the transactions and commits or
 * rolls back; copyAll() checks that the server is ready, then clears and refills table after table
 * through copyTable(), which compares row counts before it accepts a table. vacuum() is a separate
 * step over the same list of tables, for after the commit.
 */
#include "data/ServerCopy.h"

#include "data/Schema.h"
#include "data/Server.h"
#include "data/TData_in.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace ServerCopy {

namespace {

struct Source {
    QString schema;
    QString table;
    QString key;  // empty: the table has none
    QStringList columns;
};

QList<Source> sources()
{
    const QString main = QLatin1String(Server::MainSchema);
    QList<Source> out;
    for (const Schema::Table &t : Schema::mainTables())
        out.append({main, QLatin1String(t.name), QLatin1String(t.key), t.columns});
    // mainTables() holds keyed tables only, so ptp1 is added by hand.
    out.append({main, QStringLiteral("ptp1"), {}, {QStringLiteral("watts")}});
    for (const QString &table : Schema::lookupTableNames())
        out.append({QLatin1String(Server::LookupSchema), table, QStringLiteral("mcid"), {QStringLiteral("mc1")}});
    return out;
}

// Bound values per insert statement, well below the server's limit of 65,535.
constexpr int MaxValuesPerStatement = 30000;
// This cap decides for the present tables: atc1, the widest, has 28 columns with its key, 30000 /
// 28 gives 1071, and 1000 rows bind 28,000 values. The value limit takes over above 30 columns.
constexpr int MaxRowsPerStatement = 1000;

// Writes one group of marks per row: columns a and b with 2 rows end in "values (?,?),(?,?)".
// Values are then bound by position, row after row.
QString insertStatement(const QString &target, const QStringList &columns, int rows)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString row = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList all;
    for (int r = 0; r < rows; ++r)
        all << row;
    return QStringLiteral("insert into %1 (%2) values %3").arg(target, columns.join(QLatin1Char(',')), all.join(QLatin1Char(',')));
}

QString reasonOf(const QSqlError &error)
{
    const QString text = error.databaseText();
    return (text.isEmpty() ? error.text() : text).trimmed();
}

bool exec(QSqlQuery &q, const QString &sql, const QVariantList &values, QString *error)
{
    if (!q.prepare(sql)) {
        *error = reasonOf(q.lastError());
        return false;
    }
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        *error = reasonOf(q.lastError());
        return false;
    }
    return true;
}

// Gives -1 when the count fails, so that 0 can only mean an empty table.
qint64 countOf(QSqlDatabase &db, const QString &table, QString *error)
{
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("select count(*) from %1").arg(table), {}, error) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// Copies one table; the server's rows of it are gone already.
bool copyTable(QSqlDatabase &file, QSqlDatabase &server, const Source &s, TableCount *count, QString *error)
{
    const QString target = s.schema + QLatin1Char('.') + s.table;
    count->table = target;
    QStringList columns = s.columns;
    // Keys are copied rather than generated, so each row keeps its own. The key goes first because
    // column 0 names the row in error messages.
    if (!s.key.isEmpty())
        columns.prepend(s.key);
    QSqlQuery read(file);
    // Keeps the driver from caching the rows already read, which would build up the whole table in
    // memory.
    read.setForwardOnly(true);
    const QString order = s.key.isEmpty() ? QStringLiteral("rowid") : s.key;
    if (!exec(read, QStringLiteral("select %1 from %2 order by %3").arg(columns.join(QLatin1Char(',')), s.table, order), {}, error)) {
        *error = QStringLiteral("%1 (file): %2").arg(s.table, *error);
        return false;
    }
    // Many rows to a statement: a round trip to the server per row would
    // take hours for millions of rows.
    const int rowsPerStatement = qBound(1, MaxValuesPerStatement / int(columns.size()), MaxRowsPerStatement);
    QSqlQuery batch(server);
    int preparedRows = 0;
    QVariantList values;
    QString firstRow;
    QString lastRow;
    // Sends the buffered rows as one insert. The statement is prepared again only when the number
    // of rows changes: 2500 rows of atc1 go out as 1000, 1000 and 500, with two prepares.
    auto flush = [&]() {
        const int rows = int(values.size() / columns.size());
        // An empty table, or one whose last batch was exactly full, leaves nothing to send, and an
        // insert without rows is not valid SQL.
        if (rows == 0)
            return true;
        if (rows != preparedRows) {
            batch = QSqlQuery(server);
            if (!batch.prepare(insertStatement(target, columns, rows))) {
                *error = QStringLiteral("%1: %2").arg(target, reasonOf(batch.lastError()));
                return false;
            }
            preparedRows = rows;
        }
        for (int i = 0; i < values.size(); ++i)
            batch.bindValue(i, values[i]);
        if (!batch.exec()) {
            *error = QStringLiteral("%1, rows %2 to %3: %4").arg(target, firstRow, lastRow, reasonOf(batch.lastError()));
            return false;
        }
        count->written += batch.numRowsAffected();
        values.clear();
        return true;
    };
    while (read.next()) {
        ++count->read;
        const QString row = s.key.isEmpty() ? QString::number(count->read)
                                            : s.key + QLatin1Char('=') + read.value(0).toString();
        if (values.isEmpty())
            firstRow = row;
        lastRow = row;
        // SQLite types each value, not each column: an integer column stores 2.0 as 2 but keeps
        // 2.5 as a double. One such value ends the whole copy.
        for (int i = 0; i < columns.size(); ++i) {
            // The server would round a fraction into a whole-number column.
            if (read.value(i).typeId() == QMetaType::Double) {
                *error = QStringLiteral("%1, row %2: %3 holds %4, not a whole number")
                             .arg(target, row, columns[i], read.value(i).toString());
                return false;
            }
            values << read.value(i);
        }
        if (values.size() >= rowsPerStatement * columns.size() && !flush())
            return false;
    }
    // next() returns false at the end and on a read error alike; the last, partly filled batch is
    // sent only after a true end.
    if (!read.lastError().isValid() && !flush())
        return false;
    if (read.lastError().isValid()) {
        *error = QStringLiteral("%1 (file): %2").arg(s.table, reasonOf(read.lastError()));
        return false;
    }
    // Both counts run inside the open transactions, so the server's includes the rows just
    // inserted. The rows in the file, read, written and on the server have to agree, or the copy
    // fails.
    const qint64 inFile = countOf(file, s.table, error);
    const qint64 onServer = countOf(server, target, error);
    if (inFile < 0 || onServer < 0)
        return false;
    if (inFile != count->read || onServer != count->read || count->written != count->read) {
        *error = QStringLiteral("%1: %2 rows in the file, %3 read, %4 written, %5 on the server")
                     .arg(target).arg(inFile).arg(count->read).arg(count->written).arg(onServer);
        return false;
    }
    count->written = onServer;
    if (s.key.isEmpty())
        return true;
    // New rows on the server get keys past every copied one.
    QSqlQuery next(server);
    // The false makes the sequence hand out the given number itself next: a highest key of 57
    // gives 58, an empty table gives 1. Explicit keys do not advance the sequence, so without this
    // a new row could be given a key already copied.
    return exec(next, QStringLiteral("select setval(pg_get_serial_sequence(?, ?), coalesce((select max(%1) from %2), 0) + 1, false)")
                          .arg(s.key, target),
                {target, s.key}, error);
}

// Expects a transaction open on the server: rows are deleted before they are replaced, and the
// caller's rollback is what brings them back on failure.
bool copyAll(QSqlDatabase &mainFile, QSqlDatabase &lookupFile, QSqlDatabase &server,
             QList<TableCount> *counts, QString *error)
{
    for (const QLatin1String schema : {QLatin1String(Server::MainSchema), QLatin1String(Server::LookupSchema)}) {
        const QStringList missing = Server::missingTables(server, schema);
        if (!missing.isEmpty()) {
            *error = QStringLiteral("the server has no table %1.%2: run create-schema first").arg(schema, missing.first());
            return false;
        }
    }
    const QList<Source> all = sources();
    for (const Source &s : all) {
        // Only the keyed main tables must be empty. createOnServer() itself fills ptp1 and the
        // lookup lists with initial rows, which the delete below clears.
        if (s.key.isEmpty() || s.schema != QLatin1String(Server::MainSchema))
            continue;
        const qint64 rows = countOf(server, s.schema + QLatin1Char('.') + s.table, error);
        if (rows != 0) {
            if (rows > 0)
                *error = QStringLiteral("the server already holds data (%1 rows in %2.%3)")
                             .arg(rows).arg(s.schema, s.table);
            return false;
        }
    }
    for (const Source &s : all) {
        QSqlQuery clear(server);
        if (!exec(clear, QStringLiteral("delete from %1.%2").arg(s.schema, s.table), {}, error))
            return false;
        TableCount count;
        QSqlDatabase &file = s.schema == QLatin1String(Server::MainSchema) ? mainFile : lookupFile;
        if (!copyTable(file, server, s, &count, error))
            return false;
        counts->append(count);
    }
    // The server plans the lists' statements by what the tables hold: it
    // learns that now, not when its own statistics come round to them.
    for (const Source &s : all) {
        // Not a statement the server prepares; it takes no values.
        QSqlQuery analyze(server);
        if (!analyze.exec(QStringLiteral("analyze %1.%2").arg(s.schema, s.table))) {
            *error = QStringLiteral("%1.%2: %3").arg(s.schema, s.table, reasonOf(analyze.lastError()));
            return false;
        }
    }
    return true;
}

bool openFile(const QString &connection, const QString &path, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    // Read only, so the copy cannot alter the file's data; a lock held by another connection is
    // waited for up to 3 seconds.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open()) {
        *error = QStringLiteral("%1: %2").arg(path, reasonOf(db.lastError()));
        return false;
    }
    return true;
}

} // namespace

bool copy(const QString &folder, QSqlDatabase &server, QList<TableCount> *counts, QString *error)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString mainConnection = QStringLiteral("copy-main-") + id;
    const QString lookupConnection = QStringLiteral("copy-lookup-") + id;
    bool ok = false;
    if (openFile(mainConnection, TData_in::mainFile(folder), error)
        && openFile(lookupConnection, TData_in::lookupFile(folder), error)) {
        // The false returns the handle without trying to open it. Both handles end with this
        // block, before removeDatabase() below.
        QSqlDatabase mainFile = QSqlDatabase::database(mainConnection, false);
        QSqlDatabase lookupFile = QSqlDatabase::database(lookupConnection, false);
        // Both files are read in one snapshot each, written in one transaction.
        ok = mainFile.transaction() && lookupFile.transaction();
        if (!ok)
            *error = reasonOf(mainFile.lastError().isValid() ? mainFile.lastError() : lookupFile.lastError());
        if (ok && !server.transaction()) {
            *error = reasonOf(server.lastError());
            ok = false;
        }
        if (ok) {
            // A failed commit takes the same way out as a failed copy. It leaves error as it was,
            // so the reason is fetched before rollback().
            ok = copyAll(mainFile, lookupFile, server, counts, error) && server.commit();
            if (!ok) {
                if (error->isEmpty())
                    *error = reasonOf(server.lastError());
                server.rollback();
                counts->clear();
            }
        }
        // Nothing was written to the files; this only ends their read transactions.
        mainFile.rollback();
        lookupFile.rollback();
    }
    for (const QString &c : {mainConnection, lookupConnection}) {
        // A file that was not found, or not reached because the first one failed, has no
        // connection registered.
        if (QSqlDatabase::contains(c)) {
            QSqlDatabase::database(c, false).close();
            QSqlDatabase::removeDatabase(c);
        }
    }
    return ok;
}

// Has to run outside a transaction, since PostgreSQL refuses vacuum within one. It stops at the
// first failure, and the tables done before that stay vacuumed.
bool vacuum(QSqlDatabase &server, QString *error)
{
    for (const Source &s : sources()) {
        // The names are the program's own; vacuum takes no values.
        QSqlQuery query(server);
        if (!query.exec(QStringLiteral("vacuum %1.%2").arg(s.schema, s.table))) {
            *error = QStringLiteral("%1.%2: %3").arg(s.schema, s.table, reasonOf(query.lastError()));
            return false;
        }
    }
    return true;
}

} // namespace ServerCopy
