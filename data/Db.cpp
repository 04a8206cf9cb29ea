#include "data/Db.h"

#include "data/DbError.h"
#include "data/ServerKeys.h"
#include "data/SqliteKeys.h"

#include <QHash>
#include <QObject>
#include <QSqlDriver>
#include <QThread>

namespace Db {

namespace {

// Without a waiting dialog a busy file is tried this often, this far apart
// (about as long as SQLite's own busy wait used to block).
constexpr int QuietTries = 30;
constexpr int QuietPauseMs = 100;

struct Hooks {
    ErrorSink sink;
    BusyWait wait;
    StatementObserver observer;
    QHash<QString, Reconnect> reconnect;
};

Hooks &hooks()
{
    static Hooks h;
    return h;
}

bool waitQuietly(const QString &, const std::function<bool()> &attempt)
{
    for (int i = 0; i < QuietTries; ++i) {
        QThread::msleep(QuietPauseMs);
        if (attempt())
            return true;
    }
    return false;
}

// Runs `run` (true: it went well) on `db` and deals with what may be dealt
// with: a file held by another program is waited for, a lost server
// connection is opened again. `errorOf` gives the error of the last run.
// `mayRunAgain`: running it again after a lost connection does no harm (it
// changed nothing, or never reached the server).
bool attempt(QSqlDatabase db, const std::function<bool()> &run, const std::function<QSqlError()> &errorOf,
             bool mayRunAgain)
{
    // A connection left closed by a reconnection that failed: the statement
    // never reaches the server, so it may always run once reconnected.
    if (connectionLost(db) && !db.isOpen())
        mayRunAgain = true;
    if (run())
        return true;
    QSqlError error = errorOf();

    if (mayRetry(db, error)) {
        bool done = false;
        const BusyWait &wait = hooks().wait ? hooks().wait : BusyWait(waitQuietly);
        const bool waited = wait(placeOf(db), [&] {
            done = run();
            if (!done)
                error = errorOf();
            return done || !mayRetry(db, error);
        });
        if (done)
            return true;
        if (!waited) {
            report(withOwnText(waitCancelled(placeOf(db)), error));
            return false;
        }
    }

    if (faultOf(db, error) == Fault::ConnectionLost) {
        const Reconnect reconnect = hooks().reconnect.value(db.connectionName());
        QString why;
        const bool back = reconnect && reconnect(&why);
        if (back && mayRunAgain) {
            if (run())
                return true;
            error = errorOf();
            if (faultOf(db, error) != Fault::ConnectionLost) {
                report(db, error);
                return false;
            }
        }
        QString text = withOwnText(connectionLostText(placeOf(db), back), error);
        if (!back && !why.isEmpty() && !text.contains(why))
            text += QLatin1Char('\n') + why;
        report(text);
        return false;
    }

    report(db, error);
    return false;
}

} // namespace

bool exec(QSqlQuery &query, const QString &sql, const QVariantMap &bindings)
{
    const QSqlDatabase db = databaseOf(query.driver());
    observe(sql, bindings);
    return attempt(
        db,
        [&] {
            if (!query.prepare(sql))
                return false;
            for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
                query.bindValue(it.key(), it.value());
            return query.exec();
        },
        [&] { return query.lastError(); }, false);
}

bool exec(const QSqlDatabase &db, const QString &sql, const QVariantMap &bindings)
{
    QSqlQuery query(db);
    return exec(query, sql, bindings);
}

bool readKeys(const QSqlDatabase &db, const QString &sql, const QVariantMap &bindings, QVector<qint64> *keys)
{
    QSqlError error;
    if (sqlite3 *file = SqliteKeys::handleOf(db); file && SqliteKeys::canBind(bindings)) {
        observe(sql, bindings);
        return attempt(
            db, [&] { return SqliteKeys::read(file, sql, bindings, keys, &error); }, [&] { return error; }, false);
    }
    if (ServerKeys::handleOf(db) && ServerKeys::canBind(bindings)) {
        observe(sql, bindings);
        // A reconnection gives the driver a new connection: ask for it each time.
        return attempt(
            db,
            [&] {
                pg_conn *conn = ServerKeys::handleOf(db);
                if (!conn) {
                    error = db.lastError();
                    return false;
                }
                return ServerKeys::read(conn, sql, bindings, keys, &error);
            },
            [&] { return error; }, true);
    }
    QSqlQuery query(db);
    setForwardOnly(query);
    if (!exec(query, sql, bindings))
        return false;
    const qsizetype before = keys->size();
    while (query.next())
        keys->append(query.value(0).toLongLong());
    if (query.lastError().isValid()) {
        keys->resize(before);
        report(query);
        return false;
    }
    return true;
}

Transaction inTransaction(QSqlDatabase db, const std::function<bool()> &work)
{
    bool begun = false;
    if (db.driver() && db.driver()->dbmsType() == QSqlDriver::SQLite) {
        // The write lock is taken at the start, where waiting for it is
        // safe: a transaction refused it half-way could only be given up.
        begun = exec(db, QStringLiteral("begin immediate"));
    } else {
        begun = attempt(db, [&] { return db.transaction(); }, [&] { return db.lastError(); }, true);
    }
    if (!begun)
        return Transaction::NotBegun;
    const bool done = work();
    if (done && attempt(db, [&] { return db.commit(); }, [&] { return db.lastError(); }, false))
        return Transaction::Committed;
    db.rollback();
    return done ? Transaction::CommitFailed : Transaction::WorkFailed;
}

void setForwardOnly(QSqlQuery &query)
{
    const QSqlDriver *driver = query.driver();
    query.setForwardOnly(!driver || driver->dbmsType() != QSqlDriver::PostgreSQL);
}

void report(const QSqlDatabase &db, const QSqlError &error)
{
    report(describe(db, error));
}

void report(const QSqlQuery &query)
{
    report(databaseOf(query.driver()), query.lastError());
}

void report(const QString &message)
{
    QString text = message.trimmed();
    if (text.isEmpty())
        text = QObject::tr("数据库操作没有完成,也没有得到原因:请再试一次;如果仍然出错,请重新启动程序。");
    if (hooks().sink)
        hooks().sink(text);
    else
        qWarning("%s", qPrintable(text));
}

void setStatementObserver(StatementObserver observer)
{
    hooks().observer = std::move(observer);
}

void observe(const QString &sql, const QVariantMap &bindings)
{
    if (hooks().observer)
        hooks().observer(sql, bindings);
}

void setErrorSink(ErrorSink sink)
{
    hooks().sink = std::move(sink);
}

void setBusyWait(BusyWait wait)
{
    hooks().wait = std::move(wait);
}

void setReconnect(const QString &connection, Reconnect reconnect)
{
    hooks().reconnect.insert(connection, std::move(reconnect));
}

void clearReconnect(const QString &connection)
{
    hooks().reconnect.remove(connection);
}

} // namespace Db
