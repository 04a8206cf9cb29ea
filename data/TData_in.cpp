#include "data/TData_in.h"

#include "data/CheckedPasswords.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <fcntl.h>
#include <future>
#include <unistd.h>

namespace {

// Opening a file waits this long for another program's write; once the
// program runs, a file held longer is waited for with the interface alive
// (see Db::setBusyWait), so SQLite's own wait stays short.
constexpr int OpeningBusyMs = 3000;
constexpr int WorkingBusyMs = 50;

QString busyOption(int ms)
{
    return QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(ms);
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Whether this program may create and change files in `folder` (asked as the
// program's own user: access() would ask for the login's).
bool writableFolder(const QString &folder)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

TData_in::TData_in(const QString &programFolder, const QString &mainPassword,
                   const QString &lookupPassword, QObject *parent)
    : QObject(parent)
    , m_folder(programFolder)
    , m_mainPassword(mainPassword)
    , m_lookupPassword(lookupPassword)
{
    makeRecordSets();
}

TData_in::TData_in(const Server::Address &server, QObject *parent)
    : QObject(parent)
    , m_onServer(true)
    , m_server(server)
{
    makeRecordSets();
}

void TData_in::makeRecordSets()
{
    setObjectName(QStringLiteral("Data_in"));
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_conData = QStringLiteral("Con_data-") + id;
    m_conC = QStringLiteral("Con_c-") + id;
    auto make = [this](const char *name, const QString &connection, const char *table,
                       const char *key, const char *statement) {
        return new RecordSet(QString::fromLatin1(name), connection, QString::fromLatin1(table),
                             QString::fromLatin1(key), QString::fromLatin1(statement), this);
    };
    atc1_all = make("atc1_all", m_conData, "atc1", "aid", "select * from atc1 order by aid DESC");
    atc2_all = make("atc2_all", m_conData, "atc2", "cid", "select * from atc2 order by cid DESC");
    vtv1_all = make("vtv1_all", m_conData, "vtv1", "eid", "select * from vtv1 order by e3 DESC nulls last");
    vtv2_all = make("vtv2_all", m_conData, "vtv2", "hid", "select * from vtv2 order by hid DESC");
    vtv3_all = make("vtv3_all", m_conData, "vtv3", "jid", "select * from vtv3 order by jid DESC");
    vtv4_all = make("vtv4_all", m_conData, "vtv4", "oid", "select * from vtv4 order by oid desc");
    utm1_all = make("utm1_all", m_conData, "utm1", "uid", "select * from utm1 order by uid desc");
    // One row and no key: read whole, never written through the set.
    ptp1_all = make("ptp1_all", m_conData, "ptp1", "", "select * from ptp1");
    find_gongsi = make("find_gongsi", m_conData, "atc2", "cid", "");
    for (int n = 1; n <= Schema::LookupListCount; ++n) {
        const QString table = QStringLiteral("vx%1").arg(n);
        auto *rs = new RecordSet(table, m_conC, table, QStringLiteral("mcid"),
                                 QStringLiteral("select * from %1 order by mcid DESC").arg(table), this);
        rs->setEditable(true);
        m_vx << rs;
    }
}

TData_in::~TData_in()
{
    closeAll();
}

QString TData_in::mainFile(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Data/Main_data.db"));
}

QString TData_in::lookupFile(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Data/C_data.db"));
}

QSqlDatabase TData_in::Con_data() const
{
    return QSqlDatabase::database(m_conData, false);
}

QSqlDatabase TData_in::Con_c() const
{
    return QSqlDatabase::database(m_conC, false);
}

RecordSet *TData_in::vx(int n) const
{
    return n >= 1 && n <= m_vx.size() ? m_vx[n - 1] : nullptr;
}

bool TData_in::open(QString *error, const std::function<void()> &alongside, Lists lists)
{
    m_lists = lists;
    if (m_onServer) {
        if (!openServer(error))
            return false;
        if (alongside)
            alongside();
        return true;
    }
    StoredCheck main{mainFile(m_folder), m_mainPassword};
    StoredCheck lookup{lookupFile(m_folder), m_lookupPassword};
    if (!openFile(m_conData, &main, error) || !openFile(m_conC, &lookup, error)) {
        closeAll();
        return false;
    }
    // Each check value takes a moment to compute: both are computed beside the
    // first reads and `alongside`, and nothing is shown before they are known
    // to match. Each says why its password is refused; empty when it matches.
    auto refusal = [](const StoredCheck &c) {
        QString why;
        const QString computed = Schema::passwordCheck(c.password, c.salt, &why);
        if (computed.isEmpty())
            return tr("程序无法计算数据库密码的校验值:请检查系统的 OpenSSL 设置,或重新安装本程序。\n%1").arg(why);
        return !c.check.isEmpty() && computed == c.check ? QString() : tr("数据库密码不正确。");
    };
    // A password proved at an earlier start on the same stored value is not
    // computed again.
    CheckedPasswords checked(m_checkedPasswordsFile);
    const bool mainKnown = checked.contains(main.password, main.salt, main.check);
    const bool lookupKnown = checked.contains(lookup.password, lookup.salt, lookup.check);
    auto refusalOf = [&refusal](const StoredCheck &c, bool known) {
        return known ? std::async(std::launch::deferred, [] { return QString(); })
                     : std::async(std::launch::async, refusal, std::cref(c));
    };
    std::future<QString> mainRefusal = refusalOf(main, mainKnown);
    std::future<QString> lookupRefusal = refusalOf(lookup, lookupKnown);
    const bool read = readAll(error);
    if (read && alongside)
        alongside();
    const QString mainRefused = mainRefusal.get();
    const QString lookupRefused = lookupRefusal.get();
    if (!mainRefused.isEmpty() || !lookupRefused.isEmpty()) {
        *error = mainRefused.isEmpty() ? failure(lookup.path, lookupRefused) : failure(main.path, mainRefused);
        closeAll();
        return false;
    }
    checked.add(main.password, main.salt, main.check);
    checked.add(lookup.password, lookup.salt, lookup.check);
    if (!read) {
        closeAll();
        return false;
    }
    return true;
}

bool TData_in::readAll(QString *error)
{
    // Other programs may read and write the same files at the same time (a
    // server sees to that itself).
    const QList<QSqlDatabase> files = m_onServer ? QList<QSqlDatabase>{} : QList<QSqlDatabase>{Con_data(), Con_c()};
    for (QSqlDatabase db : files) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("pragma journal_mode=wal"))) {
            *error = openFailure(db, query.lastError());
            return false;
        }
        // The mode comes back as a row: done with, the file is free for the indexes.
        query.finish();
        if (db.connectionName() == m_conData && !addMissingIndexes(db, error))
            return false;
        // From here on the interface waits for a busy file itself.
        query.exec(QStringLiteral("pragma busy_timeout=%1").arg(WorkingBusyMs));
        db.setConnectOptions(busyOption(WorkingBusyMs));
    }
    if (m_onServer) {
        QSqlDatabase db = Con_data();
        if (!addMissingIndexes(db, error))
            return false;
    }
    for (RecordSet *rs : startLists()) {
        if (!rs->rerun()) {
            *error = tr("无法读取数据表 %1。").arg(rs->table());
            return false;
        }
    }
    return true;
}

QList<RecordSet *> TData_in::startLists() const
{
    QList<RecordSet *> lists{ptp1_all, atc1_all};
    if (m_lists == Lists::All)
        lists += laterLists();
    return lists;
}

QList<RecordSet *> TData_in::laterLists() const
{
    // The lookup lists serve the dialogs only.
    return QList<RecordSet *>{atc2_all, vtv1_all, vtv2_all, vtv3_all, vtv4_all, utm1_all} + m_vx;
}

bool TData_in::openRemainingLists(QString *error)
{
    QString why;
    if (m_onServer && !openLookupConnection(&why)) {
        if (error)
            *error = why;
        return false;
    }
    // A list that cannot be read has shown its error; the others still open.
    bool all = true;
    for (RecordSet *rs : laterLists()) {
        if (!rs->isOpen() && !rs->rerun())
            all = false;
    }
    return all;
}

bool TData_in::addMissingIndexes(QSqlDatabase &db, QString *error)
{
    QSqlError why;
    if (Schema::addMissingIndexes(db, &why))
        return true;
    *error = m_onServer ? Db::withOwnText(tr("无法在 PostgreSQL 服务器 %1 上为各列表建立索引:"
                                             "请让本程序的登录名拥有 %2 中的数据表,或请服务器管理员建立这些索引。")
                                              .arg(Db::placeOf(db), QLatin1String(Server::MainSchema)),
                                          why)
                        : openFailure(db, why);
    return false;
}

QString TData_in::failure(const QString &path, const QString &reason)
{
    return tr("无法打开数据库文件 %1:\n%2").arg(shownPath(path), reason);
}

bool TData_in::openFile(const QString &connection, StoredCheck *stored, QString *error)
{
    auto fail = [&](const QString &reason) {
        *error = failure(stored->path, reason);
        return false;
    };
    // The driver would create a missing file; a missing database is an error.
    if (!QFileInfo(stored->path).isFile())
        return fail(tr("文件不存在。"));
    // Every write also writes the files beside the database (its write-ahead
    // log): a folder that cannot be written leaves the program unable to save.
    const QString folder = QFileInfo(stored->path).absolutePath();
    if (!writableFolder(folder)) {
        *error = tr("数据库文件 %1 所在的文件夹 %2 是只读的,程序无法保存任何数据。\n"
                    "请让该文件夹可以写入(检查它的权限,以及它是否在只读的磁盘或网络共享上),然后重新启动程序。")
                     .arg(shownPath(stored->path), QDir::toNativeSeparators(folder));
        return false;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(stored->path);
    db.setConnectOptions(busyOption(OpeningBusyMs));
    if (!db.open()) {
        *error = openFailure(db, db.lastError());
        return false;
    }
    // SQLite opens a file it may not write for reading only, silently.
    if (Db::fileReadOnly(db)) {
        *error = tr("数据库文件 %1 是只读的,程序无法在其中保存任何数据。\n"
                    "请让该文件可以写入(检查它的权限,以及它是否在只读的磁盘或网络共享上),然后重新启动程序。")
                     .arg(shownPath(stored->path));
        return false;
    }

    QSqlQuery query(db);
    // The first read tells a file that is not a database or that another
    // program holds exclusively.
    if (!query.exec(QStringLiteral("select name, value from tandrel_info"))) {
        *error = openFailure(db, query.lastError());
        return false;
    }
    while (query.next()) {
        if (query.value(0).toString() == QLatin1String("password_salt"))
            stored->salt = QByteArray::fromHex(query.value(1).toString().toLatin1());
        else if (query.value(0).toString() == QLatin1String("password_check"))
            stored->check = query.value(1).toString();
    }
    return true;
}

QString TData_in::openFailure(const QSqlDatabase &db, const QSqlError &error)
{
    const QString path = shownPath(db.databaseName());
    QString sentence;
    switch (Db::faultOf(db, error)) {
    case Db::Fault::Busy:
        sentence = tr("数据库文件 %1 正被其他程序独占,无法打开:请关闭正在使用它的程序,然后重新启动本程序。").arg(path);
        break;
    case Db::Fault::ReadOnly:
        sentence = tr("数据库文件 %1 是只读的,程序无法在其中保存任何数据:"
                      "请让该文件和它所在的文件夹可以写入,然后重新启动程序。").arg(path);
        break;
    case Db::Fault::NotOurs:
        sentence = tr("文件 %1 不是 Tandrel CRM 的数据库,其中没有程序的数据表:"
                      "请检查 Data 文件夹中的文件是否正确,或从备份恢复该文件。").arg(path);
        break;
    case Db::Fault::NotADatabase:
        sentence = tr("文件 %1 不是数据库文件,或者已经损坏:请从备份恢复该文件。").arg(path);
        break;
    case Db::Fault::Unreachable:
        sentence = tr("无法读取数据库文件 %1:请检查文件的权限,以及它所在的磁盘或网络共享是否可用。").arg(path);
        break;
    case Db::Fault::Full:
        sentence = tr("数据库文件 %1 所在的磁盘已满:请腾出磁盘空间,然后重新启动程序。").arg(path);
        break;
    case Db::Fault::ConnectionLost:
    case Db::Fault::Other:
        sentence = tr("无法打开数据库文件 %1:请检查该文件,或从备份恢复。").arg(path);
        break;
    }
    return Db::withOwnText(sentence, error);
}

bool TData_in::openServer(QString *error)
{
    if (!Server::open(m_conData, m_server, QLatin1String(Server::MainSchema), error)) {
        closeAll();
        return false;
    }
    // Both schemas are in the one database: the main connection finds a
    // table missing from either, so that a start stops on it before the
    // window shows even when the lookup connection is opened later.
    for (const char *schema : {Server::MainSchema, Server::LookupSchema}) {
        const QStringList missing = Server::missingTables(Con_data(), QLatin1String(schema));
        if (!missing.isEmpty()) {
            *error = tr("PostgreSQL 服务器 %1 上没有 Tandrel CRM 的数据表 (%2.%3 等)。\n"
                        "请先用 tandrel-server create-schema 建立数据库结构。")
                         .arg(m_server.shown(), QLatin1String(schema), missing.first());
            closeAll();
            return false;
        }
    }
    // The lookup lists serve the dialogs only: a first-view start connects
    // for them once the window is on screen.
    if (m_lists == Lists::All && !openLookupConnection(error)) {
        closeAll();
        return false;
    }
    if (!readAll(error)) {
        closeAll();
        return false;
    }
    // A server that restarts or drops the connection is reconnected to when
    // the next statement finds it gone.
    Db::setReconnect(m_conData, [this](QString *why) { return reconnect(why); });
    return true;
}

bool TData_in::openLookupConnection(QString *error)
{
    if (QSqlDatabase::contains(m_conC))
        return true;
    if (!Server::open(m_conC, m_server, QLatin1String(Server::LookupSchema), error))
        return false;
    Db::setReconnect(m_conC, [this](QString *why) { return reconnect(why); });
    return true;
}

QList<QPair<QString, QString>> TData_in::serverConnections() const
{
    return {{m_conData, QLatin1String(Server::MainSchema)}, {m_conC, QLatin1String(Server::LookupSchema)}};
}

bool TData_in::reconnect(QString *error)
{
    // A server that went away took both connections with it; one found still
    // alive is left as it is (with any transaction it has open).
    for (const auto &[connection, schema] : serverConnections()) {
        // The lookup connection of a first-view start may not be made yet.
        if (!QSqlDatabase::contains(connection))
            continue;
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.isOpen() && !Db::connectionLost(db)) {
            QSqlQuery probe(db);
            if (probe.exec(QStringLiteral("select 1")) || !Db::connectionLost(db))
                continue;
        }
        if (!Server::reopen(db, m_server, schema, error))
            return false;
    }
    return true;
}

QList<RecordSet *> TData_in::allLists() const
{
    return QList<RecordSet *>{atc1_all, atc2_all, vtv1_all, vtv2_all, vtv3_all, vtv4_all, utm1_all, ptp1_all, find_gongsi}
           + m_vx;
}

void TData_in::closeAll()
{
    for (const QString &connection : {m_conData, m_conC})
        Db::clearReconnect(connection);
    for (RecordSet *rs : allLists()) {
        if (rs)
            rs->close();
    }
    for (const QString &name : {m_conData, m_conC}) {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}
