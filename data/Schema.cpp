#include "data/Schema.h"

#include "data/Server.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace Schema {

namespace {

QStringList numbered(const char *prefix, std::initializer_list<int> numbers)
{
    QStringList out;
    for (int n : numbers)
        out << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
    return out;
}

QStringList range(const char *prefix, int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
    return out;
}

// Beside the primary keys: each list read page by page in the order of a
// value (or of its key among the rows of one customer or company) seeks
// through one of these, the key last as in the lists' order.
struct Index {
    const char *name;
    const char *definition;
};
const Index MainIndexes[] = {
    {"atc1_by_company", "atc1 (a14, aid)"},
    {"vtv1_by_customer", "vtv1 (e2, eid)"},
    {"vtv1_by_time", "vtv1 (e3, eid)"},
    {"vtv2_by_customer", "vtv2 (h1, hid)"},
    {"vtv3_by_customer", "vtv3 (j1, jid)"},
    {"vtv3_by_company", "vtv3 (j7, jid)"},
};
// On the files a key is the row's own number, kept in the table itself, so
// reading the keys alone in their order (moving to the last row of a list)
// would read every whole row. These hold the keys alone: reading a million
// of them takes a twentieth of the time. On a server the primary key is such
// an index already.
const Index FileKeyIndexes[] = {
    {"atc1_keys", "atc1 (aid)"}, {"atc2_keys", "atc2 (cid)"}, {"vtv1_keys", "vtv1 (eid)"},
    {"vtv2_keys", "vtv2 (hid)"}, {"vtv3_keys", "vtv3 (jid)"}, {"vtv4_keys", "vtv4 (oid)"},
    {"utm1_keys", "utm1 (uid)"},
};

QList<Index> indexesFor(Dialect dialect)
{
    QList<Index> out(std::begin(MainIndexes), std::end(MainIndexes));
    if (dialect == Dialect::Sqlite)
        out.append(QList<Index>(std::begin(FileKeyIndexes), std::end(FileKeyIndexes)));
    return out;
}

// Indexes of earlier versions, replaced by those above.
const char *const FormerIndexes[] = {"atc1_company", "vtv1_customer", "vtv1_due",
                                     "vtv2_customer", "vtv3_customer", "vtv3_company"};

QString createIndex(const Index &index)
{
    return QStringLiteral("create index %1 on %2").arg(QLatin1String(index.name), QLatin1String(index.definition));
}

const QList<QStringList> &lookupEntries()
{
    static const QList<QStringList> lists = {
        /* vx1  部门 */ {"总经理办公室", "销售部", "市场部", "采购部", "技术部", "财务部", "行政部", "人力资源部", "客服部"},
        /* vx2  职务 */ {"总经理", "副总经理", "部门经理", "主管", "采购经理", "工程师", "业务员", "助理", "秘书"},
        /* vx3  沟通 */ {"电话沟通", "邮件沟通", "发送资料", "报价", "确认需求", "回访"},
        /* vx4  拜访 */ {"初次拜访", "产品演示", "商务洽谈", "签订合同", "售后回访"},
        /* vx5  计划 */ {"制定方案", "准备报价", "安排演示", "跟进合同", "催收货款"},
        /* vx6  行业 */ {"制造业", "批发零售", "信息技术", "建筑房产", "金融保险", "教育培训", "医疗卫生", "交通物流", "餐饮服务", "政府机关", "其他"},
        /* vx7  规模 */ {"10万元以下", "10万-50万元", "50万-100万元", "100万-500万元", "500万元以上"},
        /* vx8  关系 */ {"潜在客户", "普通客户", "重要客户", "合作伙伴", "供应商", "竞争对手"},
        /* vx9       */ {},
        /* vx10 类型 */ {"新客户销售", "老客户追加", "续约", "项目招标"},
        /* vx11 进程 */ {"初步接洽", "需求确认", "方案报价", "商务谈判", "签订合同", "已成交", "已失败"},
        /* vx12 对手 */ {"暂无", "本地同行", "外地同行", "国外品牌"},
        /* vx13 大类 */ {"硬件", "软件", "服务", "耗材"},
        /* vx14 细类1*/ {"标准型", "专业型", "定制型"},
        /* vx15 细类2*/ {"单机版", "网络版", "企业版"},
        /* vx16 状态 */ {"正常销售", "新品", "促销", "缺货", "停产"},
        /* vx17 员工状态 */ {"试用", "正式", "离职"},
        /* vx18 员工部门 */ {"销售部", "市场部", "技术部", "客服部", "财务部", "行政部"},
        /* vx19 员工职务 */ {"销售经理", "销售代表", "市场专员", "技术支持", "客服专员", "会计", "行政助理"},
    };
    return lists;
}

bool run(QSqlDatabase &db, const QString &sql, QString *error, const QVariantList &values = {})
{
    QSqlQuery query(db);
    // PostgreSQL prepares no schema statements; those take no values anyway.
    const bool ok = values.isEmpty() ? query.exec(sql) : query.prepare(sql);
    if (!ok) {
        *error = query.lastError().text();
        return false;
    }
    if (values.isEmpty())
        return true;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

// Makes a new file, runs `fill` in one transaction and removes the file again
// when anything fails, so no half-made database is left behind.
template <typename Fill>
bool createFile(const QString &path, const QString &password, QString *error, Fill fill)
{
    if (QFile::exists(path)) {
        *error = QStringLiteral("%1 already exists").arg(path);
        return false;
    }
    const QString connection = QStringLiteral("schema-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            QByteArray salt(16, Qt::Uninitialized);
            QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
            const QString check = passwordCheck(password, salt, error);
            ok = !check.isEmpty()
                 && run(db, QStringLiteral("pragma journal_mode=wal"), error)
                 && db.transaction()
                 && run(db, QStringLiteral("create table tandrel_info (name text primary key, value text)"), error)
                 && run(db, QStringLiteral("insert into tandrel_info values ('password_salt', ?)"), error,
                        {QString::fromLatin1(salt.toHex())})
                 && run(db, QStringLiteral("insert into tandrel_info values ('password_check', ?)"), error,
                        {check})
                 && fill(db)
                 && db.commit();
            if (!ok && error->isEmpty())
                *error = db.lastError().text();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
    }
    return ok;
}

} // namespace

const QList<Table> &mainTables()
{
    static const QList<Table> tables = {
        {"atc1", "aid", range("a", 1, 24) + numbered("a", {26, 27, 28}), {}},
        {"atc2", "cid", range("c", 1, 17), {}},
        {"vtv1", "eid", range("e", 2, 15), {}},
        {"vtv2", "hid", range("h", 1, 14), numbered("h", {4, 5, 6})},
        {"vtv3", "jid", range("j", 1, 9), {}},
        {"vtv4", "oid", range("o", 1, 11), numbered("o", {5, 6, 7, 10})},
        {"utm1", "uid", numbered("u", {1, 2}) + range("u", 6, 22) + numbered("u", {4, 5}), {}},
    };
    return tables;
}

QStringList initialEntries(int list)
{
    return list >= 1 && list <= LookupListCount ? lookupEntries().at(list - 1) : QStringList();
}

QString passwordCheck(const QString &password, const QByteArray &salt, QString *error)
{
    // PBKDF2 with HMAC-SHA-256, 20000 rounds, 32 bytes: values stored in
    // existing files must keep matching bit for bit.
    const QByteArray utf8 = password.toUtf8();
    QByteArray derived(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), 20000, EVP_sha256(), int(derived.size()),
                          reinterpret_cast<unsigned char *>(derived.data()))
        != 1) {
        if (error) {
            char text[256] = {};
            ERR_error_string_n(ERR_get_error(), text, sizeof text);
            *error = QString::fromLatin1(text);
        }
        return {};
    }
    return QString::fromLatin1(derived.toHex());
}

namespace {

QString keyColumn(Dialect dialect, const QString &name)
{
    return dialect == Dialect::Postgres
               ? QStringLiteral("%1 bigint generated by default as identity primary key").arg(name)
               : QStringLiteral("%1 integer primary key autoincrement").arg(name);
}

// Texts compare byte by byte on both databases, so that ordering and the
// "yyyy-MM-dd HH:mm" date-time texts sort alike.
QString textType(Dialect dialect)
{
    return dialect == Dialect::Postgres ? QStringLiteral("text collate \"C\"") : QStringLiteral("text");
}

QString integerType(Dialect dialect)
{
    return dialect == Dialect::Postgres ? QStringLiteral("bigint") : QStringLiteral("integer");
}

bool runAll(QSqlDatabase &db, const QStringList &statements, const QList<Insert> &rows, QString *error)
{
    for (const QString &sql : statements) {
        if (!run(db, sql, error))
            return false;
    }
    for (const Insert &row : rows) {
        if (!run(db, row.sql, error, row.values))
            return false;
    }
    return true;
}

} // namespace

QStringList mainStatements(Dialect dialect)
{
    QStringList out;
    for (const Table &t : mainTables()) {
        QStringList columns{keyColumn(dialect, QLatin1String(t.key))};
        for (const QString &c : t.columns)
            columns << c + QLatin1Char(' ') + (t.integerColumns.contains(c) ? integerType(dialect) : textType(dialect));
        out << QStringLiteral("create table %1 (%2)").arg(QLatin1String(t.name), columns.join(QStringLiteral(", ")));
    }
    for (const Index &index : indexesFor(dialect))
        out << createIndex(index);
    out << QStringLiteral("create table ptp1 (watts %1)").arg(textType(dialect));
    return out;
}

QStringList lookupStatements(Dialect dialect)
{
    QStringList out;
    for (const QString &table : lookupTableNames())
        out << QStringLiteral("create table %1 (%2, mc1 %3)").arg(table, keyColumn(dialect, QStringLiteral("mcid")), textType(dialect));
    return out;
}

QList<Insert> mainInitialRows()
{
    return {{QStringLiteral("insert into ptp1 (watts) values ('0')"), {}}};
}

QList<Insert> lookupInitialRows()
{
    QList<Insert> out;
    for (int n = 1; n <= LookupListCount; ++n) {
        // Lists show newest first, so the first entry is inserted last.
        const QStringList entries = initialEntries(n);
        for (auto it = entries.crbegin(); it != entries.crend(); ++it)
            out.append({QStringLiteral("insert into vx%1 (mc1) values (?)").arg(n), {*it}});
    }
    return out;
}

QStringList mainTableNames()
{
    QStringList out;
    for (const Table &t : mainTables())
        out << QLatin1String(t.name);
    return out << QStringLiteral("ptp1");
}

QStringList lookupTableNames()
{
    QStringList out;
    for (int n = 1; n <= LookupListCount; ++n)
        out << QStringLiteral("vx%1").arg(n);
    return out;
}

bool createMainDatabase(const QString &path, const QString &password, QString *error)
{
    return createFile(path, password, error, [error](QSqlDatabase &db) {
        return runAll(db, mainStatements(Dialect::Sqlite), mainInitialRows(), error);
    });
}

bool createLookupDatabase(const QString &path, const QString &password, QString *error)
{
    return createFile(path, password, error, [error](QSqlDatabase &db) {
        return runAll(db, lookupStatements(Dialect::Sqlite), lookupInitialRows(), error);
    });
}

QStringList mainIndexNames(Dialect dialect)
{
    QStringList out;
    for (const Index &index : indexesFor(dialect))
        out << QLatin1String(index.name);
    return out;
}

bool addMissingIndexes(QSqlDatabase &db, QSqlError *error)
{
    const bool server = db.driver() && db.driver()->dbmsType() == QSqlDriver::PostgreSQL;
    const QString existing = server
                                 ? QStringLiteral("select c.relname from pg_class c join pg_namespace n on n.oid = "
                                                  "c.relnamespace where n.nspname = current_schema() and c.relkind = 'i'")
                                 : QStringLiteral("select name from sqlite_master where type = 'index'");
    QSqlQuery query(db);
    if (!query.exec(existing)) {
        *error = query.lastError();
        return false;
    }
    QStringList present;
    while (query.next())
        present << query.value(0).toString();
    query.finish();
    QStringList statements;
    for (const Index &index : indexesFor(server ? Dialect::Postgres : Dialect::Sqlite)) {
        if (!present.contains(QLatin1String(index.name)))
            statements << createIndex(index);
    }
    if (statements.isEmpty())
        return true;
    for (const char *former : FormerIndexes) {
        if (present.contains(QLatin1String(former)))
            statements << QStringLiteral("drop index %1").arg(QLatin1String(former));
    }
    // A file or server made by an earlier version: made once, in one
    // transaction, so that a failure leaves it as it was.
    if (!db.transaction()) {
        *error = db.lastError();
        return false;
    }
    for (const QString &sql : std::as_const(statements)) {
        if (!query.exec(sql)) {
            *error = query.lastError();
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        *error = db.lastError();
        db.rollback();
        return false;
    }
    return true;
}

bool createOnServer(QSqlDatabase &db, QString *error)
{
    QSqlQuery encoding(db);
    if (encoding.exec(QStringLiteral("show server_encoding")) && encoding.next()
        && encoding.value(0).toString() != QLatin1String("UTF8")) {
        *error = QStringLiteral("the database's encoding is %1; it must be UTF8").arg(encoding.value(0).toString());
        return false;
    }
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    // The schema names are the program's own constants.
    const bool ok = run(db, QStringLiteral("create schema %1").arg(QLatin1String(Server::MainSchema)), error)
                    && run(db, QStringLiteral("set local search_path to %1").arg(QLatin1String(Server::MainSchema)), error)
                    && runAll(db, mainStatements(Dialect::Postgres), mainInitialRows(), error)
                    && run(db, QStringLiteral("create schema %1").arg(QLatin1String(Server::LookupSchema)), error)
                    && run(db, QStringLiteral("set local search_path to %1").arg(QLatin1String(Server::LookupSchema)), error)
                    && runAll(db, lookupStatements(Dialect::Postgres), lookupInitialRows(), error)
                    && db.commit();
    if (!ok) {
        if (error->isEmpty())
            *error = db.lastError().text();
        db.rollback();
    }
    return ok;
}

} // namespace Schema
