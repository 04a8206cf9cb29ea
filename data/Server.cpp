/*
 * Opens PostgreSQL connections through Qt's driver, each tied to one schema by its search path,
 * and words failures for the user in Chinese. open() checks the address, registers the connection
 * and passes it to connect(), which logs in and sets the search path; reopen() repeats that last
 * step for a connection already registered. When a login fails, connect() asks libpq whether the
 * server answers at all and picks the message by the reply.
 */
#include "data/Server.h"

#include "data/Libpq.h"
#include "data/Schema.h"

#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace Server {

namespace {

// Used for the driver's login and again for the ping after a failed one, so a silent server can
// cost both waits.
constexpr int ConnectSeconds = 10;

QString reasonOf(const QSqlError &error)
{
    // databaseText() is the message of the server or libpq, and text() the fallback when there is
    // none. libpq ends its messages with a line break, which trimmed() takes off.
    const QString text = error.databaseText();
    return (text.isEmpty() ? error.text() : text).trimmed();
}

// The connection parameters that the settings give; libpq fills in those left
// out (PGHOST, PGPORT, PGUSER, a service file, ...) as it does for the driver.
class Parameters {
public:
    explicit Parameters(const Address &a)
    {
        if (!a.host.isEmpty())
            add("host", a.host.toUtf8());
        if (a.port > 0)
            add("port", QByteArray::number(a.port));
        add("dbname", a.database.toUtf8());
        if (!a.user.isEmpty())
            add("user", a.user.toUtf8());
        add("connect_timeout", QByteArray::number(ConnectSeconds));
        add("application_name", "tandrelcrm");
        // The pointers are taken once m_pairs is complete and point into its byte arrays, so this
        // object has to outlive the libpq call that uses them.
        for (const auto &[key, value] : m_pairs) {
            m_keys.push_back(key);
            m_values.push_back(value.constData());
        }
        // libpq finds the end of the list by a null keyword, not by a count.
        m_keys.push_back(nullptr);
        m_values.push_back(nullptr);
    }
    const char *const *keys() const { return m_keys.data(); }
    const char *const *values() const { return m_values.data(); }

private:
    void add(const char *key, const QByteArray &value) { m_pairs.emplace_back(key, value); }

    std::vector<std::pair<const char *, QByteArray>> m_pairs;
    std::vector<const char *> m_keys;
    std::vector<const char *> m_values;
};

// What libpq would use where `a` leaves a part empty.
struct Defaults {
    QString host;
    QString port;
    QString user;
};

Defaults defaultsOf(const Address &a)
{
    Defaults d;
    if (!a.host.isEmpty() && a.port > 0 && !a.user.isEmpty())
        return d;
    if (PQconninfoOption *options = Libpq::conndefaults()) {
        for (const PQconninfoOption *o = options; o->keyword; ++o) {
            const QString value = o->val ? QString::fromLocal8Bit(o->val) : QString();
            if (qstrcmp(o->keyword, "host") == 0)
                d.host = value;
            else if (qstrcmp(o->keyword, "port") == 0)
                d.port = value;
            else if (qstrcmp(o->keyword, "user") == 0)
                d.user = value;
        }
        Libpq::conninfoFree(options);
    }
    return d;
}

} // namespace

QString Address::shown() const
{
    const Defaults d = defaultsOf(*this);
    const QString who = user.isEmpty() ? d.user : user;
    QString where = host.isEmpty() ? d.host : host;
    if (where.isEmpty())
        where = QStringLiteral("localhost");
    // Port 0 takes libpq's default, then 5432; a negative one shows as a question mark. User anna
    // and database crm, with no host or port from anywhere, give anna@localhost:5432/crm.
    QString at = port > 0 ? QString::number(port) : port < 0 ? QStringLiteral("?") : d.port;
    if (at.isEmpty())
        at = QStringLiteral("5432");
    return QStringLiteral("%1%2:%3/%4").arg(who.isEmpty() ? QString() : who + QLatin1Char('@'), where, at, database);
}

namespace {

// Opens `db`, set up for `address`, with `schema` as its only search path.
bool connect(QSqlDatabase &db, const Address &address, const QString &schema, QString *error)
{
    if (!db.open()) {
        const QString reason = reasonOf(db.lastError());
        // libpq tells an answering server from none at all, on the same
        // parameters; a password is never among them.
        const Parameters parameters(address);
        // The 0 keeps libpq from expanding the database name as a connection string. A ping needs
        // no valid login, so PQPING_OK after a failed open points to the login data or the
        // database name.
        switch (Libpq::pingParams(parameters.keys(), parameters.values(), 0)) {
        case PQPING_OK:
            *error = QObject::tr("PostgreSQL 服务器 %1 拒绝了登录。\n"
                                 "请检查用户名、数据库名,以及密码文件 (~/.pgpass 或 PGPASSFILE) "
                                 "或环境变量 PGPASSWORD 中的密码。\n%2")
                         .arg(address.shown(), reason);
            break;
        case PQPING_REJECT:
            *error = QObject::tr("PostgreSQL 服务器 %1 暂时不接受连接:服务器正在启动、关闭或恢复。\n"
                                 "请稍等片刻再试;如果一直如此,请联系服务器的管理员。\n%2")
                         .arg(address.shown(), reason);
            break;
        case PQPING_NO_ATTEMPT:
            *error = QObject::tr("无法连接 PostgreSQL 服务器 %1:连接参数无效。\n"
                                 "请检查设置文件中 postgresql 一节的各项,以及环境变量 PGHOST、PGPORT、"
                                 "PGSERVICE 和服务文件。\n%2")
                         .arg(address.shown(), reason);
            break;
        case PQPING_NO_RESPONSE:
        default:
            *error = QObject::tr("无法连接 PostgreSQL 服务器 %1:服务器没有响应。\n"
                                 "请检查服务器是否运行、地址和端口是否正确、网络是否畅通。\n%2")
                         .arg(address.shown(), reason);
            break;
        }
        db.close();
        return false;
    }
    QSqlQuery query(db);
    // The schema name is one of the program's own constants.
    if (!query.exec(QStringLiteral("set search_path to %1").arg(schema))) {
        *error = QObject::tr("PostgreSQL 服务器 %1 出错:%2").arg(address.shown(), reasonOf(query.lastError()));
        // The statement is dropped before the connection it belongs to is closed.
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
    // Runs before anything is registered, so a refusal leaves no connection to remove. Port 0
    // passes as the default; -1 and 70000 do not.
    if (address.port < 0 || address.port > 65535 || address.database.isEmpty()) {
        *error = QObject::tr("PostgreSQL 服务器设置不完整:需要数据库名,端口须为空或 1 到 65535 之间的数 (%1)。")
                     .arg(address.shown());
        return false;
    }
    bool ok = false;
    {
        // The handle lives in this block alone, because removeDatabase() below needs it gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(address.host);
        if (address.port > 0)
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

// db is a handle to the shared connection, which keeps the host, user and options that open() set;
// address serves only the messages and the ping. The search path ended with the old session, so
// connect() sets it anew.
bool reopen(QSqlDatabase db, const Address &address, const QString &schema, QString *error)
{
    db.close();
    return connect(db, address, schema, error);
}

QStringList missingTables(const QSqlDatabase &db, const QString &schema)
{
    QStringList missing = schema == QLatin1String(MainSchema) ? Schema::mainTableNames() : Schema::lookupTableNames();
    QSqlQuery query(db);
    // The catalog itself: information_schema's views cost a fresh
    // connection several milliseconds at every start.
    query.prepare(QStringLiteral("select c.relname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                 "where n.nspname = ? and c.relkind in ('r', 'p')"));
    query.bindValue(0, schema);
    // The list still holds every expected table here, so a failed query reports all of them as
    // missing rather than none.
    if (!query.exec())
        return missing;
    while (query.next())
        missing.removeAll(query.value(0).toString());
    return missing;
}

} // namespace Server
