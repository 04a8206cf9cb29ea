/*
 * Sorts a raw QSqlError into a Fault and words it for the user. faultOf() goes by SQLSTATE on a
 * server and by result code or message text for an SQLite file; describe() picks the sentence for
 * that fault, names the place with placeOf() and adds the database's own text through
 * withOwnText(). connectionLost() and mayRetry() also look at the live connection, so their
 * answers hold for the moment of the call and can change after a reconnection or a rollback.
 */
#include "data/DbError.h"

#include "data/Libpq.h"
#include "data/Server.h"
#include "data/ServerKeys.h"
#include "data/SqliteKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QSqlDriver>

#include <postgresql/libpq-fe.h>
#include <sqlite3.h>

namespace Db {

namespace {

int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    // The low byte is SQLite's primary result code, the rest refines it: SQLITE_BUSY_SNAPSHOT,
    // 517, becomes 5, SQLITE_BUSY. An error without a numeric code gives -1, which matches no case
    // in faultOf().
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

} // namespace

bool onServer(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

QString placeOf(const QSqlDatabase &db)
{
    if (onServer(db)) {
        Server::Address a;
        a.host = db.hostName();
        // Qt reports an unset port as -1; it is passed on as 0.
        a.port = db.port() > 0 ? db.port() : 0;
        a.database = db.databaseName();
        a.user = db.userName();
        return a.shown();
    }
    if (db.databaseName().isEmpty())
        return QObject::tr("(未知的数据库)");
    return QDir::toNativeSeparators(QFileInfo(db.databaseName()).absoluteFilePath());
}

QSqlDatabase databaseOf(const QSqlDriver *driver)
{
    if (!driver)
        return {};
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // `false` keeps Qt from opening closed connections during the search.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.driver() == driver)
            return db;
    }
    return {};
}

bool fileReadOnly(const QSqlDatabase &db)
{
    sqlite3 *handle = SqliteKeys::handleOf(db);
    // SQLite answers 1 for read-only, 0 for writable and -1 for an unknown database name, so the
    // value is compared with 1 and not just tested for nonzero.
    return handle && sqlite3_db_readonly(handle, "main") == 1;
}

bool connectionLost(const QSqlDatabase &db)
{
    if (!onServer(db))
        return false;
    const PGconn *conn = ServerKeys::handleOf(db);
    // The null test must come before the status call. libpq notices a dropped connection only when
    // it next uses it, so a false here does not prove that the server is still reachable.
    return !db.isOpen() || !conn || Libpq::status(conn) == CONNECTION_BAD;
}

Fault faultOf(const QSqlDatabase &db, const QSqlError &error)
{

    const QString own = ownText(error);
    if (onServer(db)) {
        // On PostgreSQL this is the five-character SQLSTATE. Connection loss is tested first, so
        // it wins over whatever code the failed statement left behind.
        const QString state = error.nativeErrorCode();
        // Class 08: connection exceptions; 57P01..03: the server is shutting
        // down or restarting.
        if (connectionLost(db) || state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
            return Fault::ConnectionLost;
        if (state == QLatin1String("42P01"))
            return Fault::NotOurs;
        if (state == QLatin1String("25006"))
            return Fault::ReadOnly;
        if (state == QLatin1String("53100"))
            return Fault::Full;
        return Fault::Other;
    }
    switch (sqliteCode(error)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Fault::Busy;
    case SQLITE_READONLY:
        return Fault::ReadOnly;
    case SQLITE_NOTADB:
        return Fault::NotADatabase;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        return Fault::Unreachable;
    case SQLITE_FULL:
        return Fault::Full;
    // Damage gets the same fault as a foreign file because the advice is the same: restore from a
    // backup.
    case SQLITE_CORRUPT:
        return Fault::NotADatabase;
    default:
        break;
    }
    // SQLite reports a missing table with its general error code, so only the message text tells
    // it apart.
    if (own.startsWith(QLatin1String("no such table")))
        return Fault::NotOurs;
    return Fault::Other;
}

bool mayRetry(const QSqlDatabase &db, const QSqlError &error)
{
    // Without an SQLite handle the answer is false. SQLITE_LOCKED is not retried although
    // faultOf() calls it Busy: that conflict lies within this program, and waiting for another one
    // would not end it. A refused "begin immediate" leaves autocommit on, so it can be retried.
    sqlite3 *handle = SqliteKeys::handleOf(db);
    // Within a transaction SQLite asks for the transaction to be rolled back
    // instead; a commit may always be tried again.
    return handle && sqliteCode(error) == SQLITE_BUSY && sqlite3_get_autocommit(handle) != 0;
}

QString ownText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    // The driver's text stands in when the database itself gave none.
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text;
}

QString withOwnText(const QString &sentence, const QSqlError &error)
{
    const QString own = ownText(error);
    // Text already in the sentence is not added twice.
    return own.isEmpty() || sentence.contains(own) ? sentence : sentence + QLatin1Char('\n') + own;
}

QString waitCancelled(const QString &place)
{
    return QObject::tr("数据库文件 %1 正被其他程序占用,您取消了等待,刚才的操作没有完成:请稍后再试一次。").arg(place);
}

QString connectionLostText(const QString &place, bool reconnected)
{
    if (reconnected)
        return QObject::tr("与 PostgreSQL 服务器 %1 的连接中断过,程序已重新连接,但刚才的操作没有完成:请再做一次。")
            .arg(place);
    return QObject::tr("与 PostgreSQL 服务器 %1 的连接已中断,重新连接也没有成功:"
                       "请检查服务器是否在运行、网络是否畅通,然后再试一次。")
        .arg(place);
}

QString describe(const QSqlDatabase &db, const QSqlError &error)
{
    const QString place = placeOf(db);
    const bool server = onServer(db);
    QString sentence;
    // There is no default, so a new Fault needs a case here; without one the sentence stays empty
    // and the user sees only the database's own text.
    switch (faultOf(db, error)) {
    // Busy, NotADatabase and Unreachable come only from the SQLite half of faultOf(), hence no
    // server wording for them.
    case Fault::Busy:
        sentence = QObject::tr("数据库文件 %1 正被其他程序占用,刚才的操作没有完成:"
                               "请稍后再试一次,或关闭正在使用该文件的其他程序。").arg(place);
        break;
    case Fault::ReadOnly:
        sentence = server ? QObject::tr("PostgreSQL 服务器 %1 只允许读取,修改没有保存:请联系服务器的管理员。").arg(place)
                          : QObject::tr("数据库文件 %1 是只读的,修改没有保存:"
                                        "请让该文件和它所在的文件夹可以写入,然后重新启动程序。").arg(place);
        break;
    case Fault::NotOurs:
        sentence = server ? QObject::tr("PostgreSQL 服务器 %1 上缺少 Tandrel CRM 的数据表:"
                                        "请先用 tandrel-server create-schema 建立数据库结构。").arg(place)
                          : QObject::tr("数据库文件 %1 中缺少 Tandrel CRM 的数据表:"
                                        "请检查是否用错了文件,或从备份恢复该文件。").arg(place);
        break;
    case Fault::NotADatabase:
        sentence = QObject::tr("文件 %1 不是数据库文件,或者已经损坏:请从备份恢复该文件。").arg(place);
        break;
    case Fault::Unreachable:
        sentence = QObject::tr("无法读写数据库文件 %1:"
                               "请检查该文件是否还在、它所在的磁盘或网络共享是否可用。").arg(place);
        break;
    case Fault::Full:
        sentence = server ? QObject::tr("PostgreSQL 服务器 %1 的磁盘已满,操作没有完成:请联系服务器的管理员。").arg(place)
                          : QObject::tr("数据库文件 %1 所在的磁盘已满,操作没有完成:"
                                        "请腾出磁盘空间后再试一次。").arg(place);
        break;
    case Fault::ConnectionLost:
        // Nothing here tries to reconnect, so the text is the one for a connection still down.
        // attempt() in Db.cpp calls connectionLostText() itself once it knows how its reconnection
        // ended.
        sentence = connectionLostText(place, false);
        break;
    case Fault::Other:
        sentence = server ? QObject::tr("PostgreSQL 服务器 %1 报告了一个错误,操作没有完成:"
                                        "请再试一次;如果仍然出错,请把下面的信息告诉系统管理员。").arg(place)
                          : QObject::tr("数据库文件 %1 报告了一个错误,操作没有完成:"
                                        "请再试一次;如果仍然出错,请把下面的信息告诉系统管理员。").arg(place);
        break;
    }
    return withOwnText(sentence, error);
}

} // namespace Db
