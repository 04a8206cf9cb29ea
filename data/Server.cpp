#include "data/Server.h"

#include "data/Schema.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Server {

namespace {

constexpr int ConnectSeconds = 10;

QString reasonOf(const QSqlError &error)
{
    const QString text = error.databaseText();
    return (text.isEmpty() ? error.text() : text).trimmed();
}

// Waits for a non-blocking connect to finish; true when it was accepted.
bool connected(int fd, const sockaddr *address, socklen_t length)
{
    if (::connect(fd, address, length) == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, ConnectSeconds * 1000) != 1)
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool reachableAt(int family, const sockaddr *address, socklen_t length)
{
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = connected(fd, address, length);
    ::close(fd);
    return ok;
}

// True when something accepts connections where the server should be. Asked
// only after a failed login, to tell an unreachable server from a refusal.
bool reachable(const Address &a)
{
    const QString host = a.host.isEmpty() ? QStringLiteral("/var/run/postgresql") : a.host;
    if (host.startsWith(QLatin1Char('/'))) {
        const QByteArray path = QStringLiteral("%1/.s.PGSQL.%2").arg(host).arg(a.port).toLocal8Bit();
        sockaddr_un local{};
        local.sun_family = AF_UNIX;
        if (size_t(path.size()) >= sizeof local.sun_path)
            return false;
        std::memcpy(local.sun_path, path.constData(), size_t(path.size()));
        return reachableAt(AF_UNIX, reinterpret_cast<const sockaddr *>(&local), sizeof local);
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(a.port).constData(), &hints, &found) != 0)
        return false;
    bool ok = false;
    for (const addrinfo *i = found; i && !ok; i = i->ai_next)
        ok = reachableAt(i->ai_family, i->ai_addr, i->ai_addrlen);
    ::freeaddrinfo(found);
    return ok;
}

} // namespace

QString Address::shown() const
{
    const QString who = user.isEmpty() ? QString() : user + QLatin1Char('@');
    const QString where = host.isEmpty() ? QStringLiteral("localhost") : host;
    return QStringLiteral("%1%2:%3/%4").arg(who, where).arg(port).arg(database);
}

namespace {

// Opens `db`, set up for `address`, with `schema` as its only search path.
bool connect(QSqlDatabase &db, const Address &address, const QString &schema, QString *error)
{
    if (!db.open()) {
        const QString reason = reasonOf(db.lastError());
        if (!reachable(address)) {
            *error = QObject::tr("无法连接 PostgreSQL 服务器 %1:服务器没有响应。\n"
                                 "请检查服务器是否运行、地址和端口是否正确、网络是否畅通。\n%2")
                         .arg(address.shown(), reason);
        } else {
            *error = QObject::tr("PostgreSQL 服务器 %1 拒绝了登录。\n"
                                 "请检查用户名、数据库名,以及密码文件 (~/.pgpass 或 PGPASSFILE) "
                                 "或环境变量 PGPASSWORD 中的密码。\n%2")
                         .arg(address.shown(), reason);
        }
        db.close();
        return false;
    }
    QSqlQuery query(db);
    // The schema name is one of the program's own constants.
    if (!query.exec(QStringLiteral("set search_path to %1").arg(schema))) {
        *error = QObject::tr("PostgreSQL 服务器 %1 出错:%2").arg(address.shown(), reasonOf(query.lastError()));
        query = QSqlQuery();
        db.close();
        return false;
    }
    return true;
}

} // namespace

bool open(const QString &connection, const Address &address, const QString &schema,
          QString *error)
{
    if (address.port < 1 || address.port > 65535 || address.database.isEmpty()) {
        *error = QObject::tr("PostgreSQL 服务器设置不完整:需要数据库名和 1 到 65535 之间的端口 (%1)。")
                     .arg(address.shown());
        return false;
    }
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(address.host);
        db.setPort(address.port);
        db.setDatabaseName(address.database);
        db.setUserName(address.user);
        db.setConnectOptions(QStringLiteral("connect_timeout=%1;application_name=tandrelcrm").arg(ConnectSeconds));
        ok = connect(db, address, schema, error);
    }
    if (!ok)
        QSqlDatabase::removeDatabase(connection);
    return ok;
}

bool reopen(QSqlDatabase db, const Address &address, const QString &schema, QString *error)
{
    db.close();
    return connect(db, address, schema, error);
}

QStringList missingTables(const QSqlDatabase &db, const QString &schema)
{
    QStringList missing = schema == QLatin1String(MainSchema) ? Schema::mainTableNames() : Schema::lookupTableNames();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select table_name from information_schema.tables where table_schema = ?"));
    query.bindValue(0, schema);
    if (!query.exec())
        return missing;
    while (query.next())
        missing.removeAll(query.value(0).toString());
    return missing;
}

} // namespace Server
