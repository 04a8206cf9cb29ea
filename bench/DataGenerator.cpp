/*
 * Fills the program's two SQLite files with made-up companies, products, customers, activities,
 * analyses, memos and employees. fill() opens the files, reads the texts of the lookup lists, then
 * passes each table's SQL and a row-building lambda to insertRows(), which writes in batches.
 * Companies come before customers, and customers and products before the records that refer to
 * them, because later rows reuse the key ranges and product names noted earlier. Customer and
 * company names are recomputed from an index instead of being kept or read back. Other values are
 * drawn from the one random generator, so adding or moving a draw changes the data that follows.
 */
#include "bench/DataGenerator.h"

#include "data/Schema.h"
#include "data/TData_in.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// A list of strings, not a string of characters, because the last two surnames have two characters
// each.
const QStringList Surnames = QString::fromUtf8(
    "王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 高 林 罗 郑 梁 谢 宋 唐 许 韩 冯 邓 曹 彭 曾 肖 田 董 袁 潘 于 蒋 蔡 余 杜 叶 程 苏 魏 吕 丁 任 沈 欧阳 司马")
                                 .split(QLatin1Char(' '));
// Indexed character by character. A few characters occur twice and so are picked more often.
const QString GivenChars = QString::fromUtf8("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华建国志红玉梅晓东海波宁欣怡子涵浩然思雨佳琪文博天宇雪梅");
const QStringList LatinFirst = {"David", "Lily", "Kevin", "Grace", "Jason", "Amy", "Eric", "Helen", "Tony", "Cindy",
                                "Peter", "Linda", "Frank", "Sophia", "Leo", "Vivian", "Andy", "Nancy", "Jack", "Coco"};
const QStringList Pinyin = {"Wang", "Li", "Zhang", "Liu", "Chen", "Yang", "Huang", "Zhao", "Wu", "Zhou",
                            "Xu", "Sun", "Ma", "Zhu", "Hu", "Guo", "He", "Gao", "Lin", "Luo"};
const QStringList Cities = QString::fromUtf8("北京 上海 广州 深圳 杭州 南京 苏州 成都 武汉 西安 天津 重庆 青岛 厦门 长沙 郑州 沈阳 大连 宁波 合肥").split(QLatin1Char(' '));
// Runs parallel to Cities: the code at an index belongs to the city at the same index (0755 and 深圳
// are both at 3). Change both lists together.
const QStringList AreaCodes = {"010", "021", "020", "0755", "0571", "025", "0512", "028", "027", "029",
                               "022", "023", "0532", "0592", "0731", "0371", "024", "0411", "0574", "0551"};
const QStringList Words = QString::fromUtf8("天达 宏图 恒通 华信 鼎盛 新锐 博远 汇丰 金桥 瑞祥 东方 万邦 远航 创新 中科 联合 星辰 腾飞 润泽 安泰").split(QLatin1Char(' '));
const QStringList Trades = QString::fromUtf8("科技 贸易 电子 机械 软件 物流 建材 医药 食品 教育").split(QLatin1Char(' '));
const QStringList ProductWords = QString::fromUtf8("服务器 打印机 交换机 路由器 扫描仪 投影仪 工作站 存储柜 考勤机 监控套件 财务软件 进销存软件 客户管理软件 防火墙 不间断电源").split(QLatin1Char(' '));
const QStringList Streets = QString::fromUtf8("中山路 人民路 解放路 建设路 和平路 长江路 黄河路 科技园路 滨海大道 世纪大道").split(QLatin1Char(' '));
const QStringList Notes = QString::fromUtf8(
    "客户对新产品很感兴趣,下周再联系。|已发送报价单,等待回复。|约定下月初上门演示。|客户要求提供三家同类客户案例。|"
    "采购预算已批,准备合同。|客户反馈售后响应慢,需要跟进。|年底前有一批设备更新计划。|竞争对手报价更低,需要调整方案。")
                              .split(QLatin1Char('|'));
const QStringList Durations = QString::fromUtf8("0分 5分 10分 15分 30分 45分 1小时 2小时 3小时 8小时 1天 5天 30天").split(QLatin1Char(' '));

// No value at all: only where the program's own dialogs store none either (the
// other owner's name in a memo). Every other empty field is written as empty
// text, as the dialogs write it.
const QVariant NoValue;

// An empty field as the dialogs store it: empty text, never "no value".
QVariant stored(const QVariant &value)
{
    // Qt binds a null QString as SQL NULL, so it is swapped for an empty string that is not null.
    // NoValue holds no QString at all, fails this test and still arrives as NULL.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    return value;
}

// Per-record values that other records copy (names of a customer or a
// company) are derived from the record's index, so they need no memory.
quint64 mix(quint64 x)
{
    // Adding the constant first keeps an input of 0 from giving 0. The arithmetic wraps at 64
    // bits, and each step can be reversed, so different inputs never give the same result.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

struct CustomerNames {
    QString chinese;
    QString latin;
    QString address;  // 先生 / 女士
};

// Depends on nothing but its arguments, so an activity, analysis or memo gets exactly the names
// stored with the customer, provided it passes the same seed and the customer's zero-based index.
// Drawing from the random generator here would break that match.
CustomerNames customerNames(quint32 seed, qint64 index)
{
    quint64 h = mix(quint64(seed) * 1000003ULL + quint64(index));
    CustomerNames n;
    n.chinese = Surnames[h % Surnames.size()];
    h = mix(h);
    n.chinese += GivenChars[int(h % GivenChars.size())];
    h = mix(h);
    // Two out of three names get a second given character. The choice uses the remainder and the
    // character uses higher bits, so that one does not follow from the other.
    if (h % 3)
        n.chinese += GivenChars[int((h >> 8) % GivenChars.size())];
    h = mix(h);
    // One hash serves three choices by taking different bits of it. The Latin name is chosen
    // independently and does not transcribe the Chinese one.
    n.latin = LatinFirst[h % LatinFirst.size()] + QLatin1Char(' ') + Pinyin[(h >> 16) % Pinyin.size()];
    n.address = (h >> 32) % 2 ? QStringLiteral("先生") : QStringLiteral("女士");
    return n;
}

} // namespace

DataGenerator::Sizes DataGenerator::demoSizes()
{
    // The numbers are matched to the fields of Sizes by position, here and in benchSizes(), so
    // reordering those fields would silently change which table gets how many rows.
    return {300, 60, 600, 300, 400, 40, 25};
}

DataGenerator::Sizes DataGenerator::benchSizes()
{
    return {1000000, 100000, 5000000, 1000000, 2000000, 10000, 10000};
}

DataGenerator::DataGenerator(const QString &programFolder, const QString &mainPassword,
                             const QString &lookupPassword, quint32 seed)
    : m_folder(programFolder)
    , m_mainPassword(mainPassword)
    , m_lookupPassword(lookupPassword)
    , m_random(seed)
{
    // Qt keeps connections in one table for the whole process, by name. The unique suffix lets
    // several generators exist at once without replacing each other's connections.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_main = QStringLiteral("gen-main-") + id;
    m_lookup = QStringLiteral("gen-lookup-") + id;
}

DataGenerator::~DataGenerator()
{
    for (const QString &name : {m_main, m_lookup}) {
        // The names are registered in open(), so they may be absent if it was not called or
        // stopped early.
        if (QSqlDatabase::contains(name)) {
            // The `false` keeps Qt from opening a closed connection just to close it. The
            // temporary handle is gone by the end of the statement, as removeDatabase() needs: it
            // warns when a handle is still in use.
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

bool DataGenerator::open(QString *error)
{
    QDir().mkpath(QDir(m_folder).filePath(QStringLiteral("Data")));
    const QString mainFile = TData_in::mainFile(m_folder);
    const QString lookupFile = TData_in::lookupFile(m_folder);
    // A file that already exists is kept, and the new rows are added to those it holds. The
    // passwords are used only when a file is created.
    if (!QFile::exists(mainFile) && !Schema::createMainDatabase(mainFile, m_mainPassword, error))
        return false;
    if (!QFile::exists(lookupFile) && !Schema::createLookupDatabase(lookupFile, m_lookupPassword, error))
        return false;
    for (const auto &[name, file] : {std::pair{m_main, mainFile}, std::pair{m_lookup, lookupFile}}) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) {
            *error = db.lastError().text();
            return false;
        }
    }
    QSqlQuery pragma(QSqlDatabase::database(m_main));
    // SQLite then does not wait for the disk, which speeds up the bulk load, but a power cut
    // during it can damage the file. The setting holds for this connection only.
    pragma.exec(QStringLiteral("pragma synchronous=off"));
    // A negative size is in KiB, so this allows about 195 MiB of cache instead of a number of
    // pages.
    pragma.exec(QStringLiteral("pragma cache_size=-200000"));
    return true;
}

bool DataGenerator::readLookupLists(QString *error)
{
    QSqlQuery q(QSqlDatabase::database(m_lookup));
    for (int n = 1; n <= Schema::LookupListCount; ++n) {
        if (!q.exec(QStringLiteral("select mc1 from vx%1 where mc1 is not null and mc1 <> ''").arg(n))) {
            *error = q.lastError().text();
            return false;
        }
        QStringList texts;
        while (q.next())
            texts << q.value(0).toString();
        // Added even when empty, so that list n stays at index n - 1, where pick(int) looks for
        // it.
        m_lists << texts;
    }
    return true;
}

// Takes the number of the lookup table, counted from 1: pick(3) draws from vx3. A number out of
// range acts like an empty list.
QString DataGenerator::pick(int list)
{
    return pick(m_lists.value(list - 1));
}

QString DataGenerator::pick(const QStringList &from)
{
    // The test for an empty list must come first, since number(0, -1) would be an invalid range.
    // The null string returned then is stored as empty text.
    return from.isEmpty() ? QString() : from[number(0, int(from.size()) - 1)];
}

// Both ends are included, and `low` must not exceed `high`.
int DataGenerator::number(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

// The first digit is 1 to 9, so the text never starts with a zero: digits(6) gives 100000 to
// 999999.
QString DataGenerator::digits(int count)
{
    QString out(count, QLatin1Char('0'));
    for (int i = 0; i < count; ++i)
        out[i] = QLatin1Char(char('0' + number(i == 0 ? 1 : 0, 9)));
    return out;
}

// Draws from the random generator, unlike customerNames(), so the name cannot be produced again.
// It suits employees, whose names no other record here copies.
QString DataGenerator::chineseName()
{
    return Surnames[number(0, int(Surnames.size()) - 1)] + GivenChars[number(0, int(GivenChars.size()) - 1)]
           + (number(0, 2) ? QString(GivenChars[number(0, int(GivenChars.size()) - 1)]) : QString());
}

QString DataGenerator::latinName()
{
    return pick(LatinFirst) + QLatin1Char(' ') + pick(Pinyin);
}

// Uses the index alone, without the seed, so a customer or memo row can rebuild the name of its
// company. The lists allow 20 x 20 x 10 = 4000 combinations, so names repeat; from index 8000 a
// number is added (8000 gives 1, 17000 gives 2).
QString DataGenerator::companyName(qint64 index) const
{
    const quint64 h = mix(quint64(index) * 7919ULL);
    return Cities[h % Cities.size()] + Words[(h >> 8) % Words.size()] + Trades[(h >> 16) % Trades.size()]
           + QStringLiteral("有限公司") + (index >= 8000 ? QString::number(index / 8000) : QString());
}

QString DataGenerator::date(int firstYear, int lastYear)
{
    const QDate first(firstYear, 1, 1);
    // The distance from the first to the last day, both of which can be drawn: for 2016 to 2026 it
    // is 4017, and adding that gives 2026-12-31.
    const qint64 span = first.daysTo(QDate(lastYear, 12, 31));
    return first.addDays(std::uniform_int_distribution<qint64>(0, span)(m_random)).toString(QStringLiteral("yyyy-MM-dd"));
}

QString DataGenerator::time()
{
    // From 08:00 to 18:59, padded to two digits.
    return QStringLiteral("%1:%2").arg(number(8, 18), 2, 10, QLatin1Char('0')).arg(number(0, 59), 2, 10, QLatin1Char('0'));
}

// An empty table gives 0 through coalesce, and so does a query that fails. Table and column names
// cannot be bound as values, so they are put into the text.
qint64 DataGenerator::maxKey(const char *table, const char *key)
{
    QSqlQuery q(QSqlDatabase::database(m_main));
    q.exec(QStringLiteral("select coalesce(max(%1), 0) from %2").arg(QLatin1String(key), QLatin1String(table)));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Calls `row` once for each index from 0, in order, and binds its values by position, so their
// order must match the column list in `sql`. An error undoes only the current batch; batches
// committed earlier stay in the file.
bool DataGenerator::insertRows(const char *what, qint64 count, const QString &sql,
                               const std::function<QVariantList(qint64)> &row, QString *error,
                               const std::function<void(const QString &)> &progress)
{
    if (count <= 0)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_main);
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        *error = q.lastError().text();
        return false;
    }
    // One transaction per batch avoids the cost of a commit for each row, while keeping a single
    // transaction from growing to millions of rows.
    constexpr qint64 Batch = 50000;
    for (qint64 done = 0; done < count;) {
        db.transaction();
        const qint64 end = qMin(count, done + Batch);
        for (; done < end; ++done) {
            const QVariantList values = row(done);
            for (int i = 0; i < values.size(); ++i)
                q.bindValue(i, stored(values[i]));
            if (!q.exec()) {
                *error = q.lastError().text();
                db.rollback();
                return false;
            }
        }
        if (!db.commit()) {
            *error = db.lastError().text();
            return false;
        }
        // `done` stops only at multiples of 50000 or at the end, so with 1200000 rows this reports
        // at 500000, 1000000 and 1200000.
        if (progress && (done == count || done % 500000 == 0))
            progress(QStringLiteral("%1: %2 of %3").arg(QLatin1String(what)).arg(done).arg(count));
    }
    return true;
}

bool DataGenerator::fill(const Sizes &sizes, QString *error, const std::function<void(const QString &)> &progress)
{
    if (!open(error) || !readLookupLists(error))
        return false;
    // Drawn once and kept for the whole fill: each later call of customerNames() must use this
    // same value to find a customer's names again.
    const quint32 seed = m_random();

    // The inserts give no key, so the code counts on the database numbering the new rows on from
    // the highest one. With 25 as the highest, index 0 becomes key 26. It must be read before the
    // insert.
    m_firstCompany = maxKey("atc2", "cid") + 1;
    m_companyCount = sizes.companies;
    if (!insertRows("companies", sizes.companies,
                    QStringLiteral("insert into atc2 (c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,c13,c14,c15,c16,c17) "
                                   "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                    [&](qint64 i) -> QVariantList {
                        const QString name = companyName(i);
                        // An index rather than a text, so that the address and both area codes
                        // belong to the same city. The city within the company's name is chosen
                        // separately.
                        const int city = number(0, int(Cities.size()) - 1);
                        return {name, pick(Pinyin) + QStringLiteral(" Co., Ltd."),
                                name.left(4), Cities[city] + QStringLiteral("市") + pick(Streets) + QString::number(number(1, 999)) + QStringLiteral("号"),
                                digits(6), QStringLiteral("www.%1%2.com.cn").arg(pick(Pinyin).toLower()).arg(number(1, 999)),
                                pick(8), pick(ProductWords), pick(6), pick(7), digits(8), digits(8),
                                pick(Notes), AreaCodes[city], AreaCodes[city], QString::number(number(0, 9)), QString::number(number(1, 5))};
                    },
                    error, progress))
        return false;
    // Returns a database key, not an index, or 0 when this fill makes no companies. Subtract
    // m_firstCompany to get the index that companyName() takes.
    auto someCompany = [&]() -> qint64 {
        return m_companyCount > 0 ? m_firstCompany + std::uniform_int_distribution<qint64>(0, m_companyCount - 1)(m_random)
                                  : 0;
    };

    // Made before the insert and kept in memory, because the analyses pick from the same names
    // later.
    for (qint64 i = 0; i < sizes.products; ++i)
        m_productNames << pick(Words) + pick(ProductWords) + QStringLiteral(" %1型").arg(i + 100);
    if (!insertRows("products", sizes.products,
                    QStringLiteral("insert into vtv4 (o1,o2,o3,o4,o5,o6,o7,o8,o9,o10,o11) values (?,?,?,?,?,?,?,?,?,?,?)"),
                    [&](qint64 i) -> QVariantList {
                        // The two prices are 1.2 and 1.5 times the cost, in whole numbers with the
                        // fraction dropped: a cost of 105 gives 126 and 157.
                        const qint64 cost = number(100, 50000);
                        return {m_productNames[i], pick(13), pick(14), pick(15), cost, cost * 12 / 10, cost * 15 / 10,
                                date(2016, 2026), pick(Notes), qint64(number(0, 5000)), pick(16)};
                    },
                    error, progress))
        return false;

    m_firstCustomer = maxKey("atc1", "aid") + 1;
    m_customerCount = sizes.customers;
    if (!insertRows("customers", sizes.customers,
                    QStringLiteral("insert into atc1 (a1,a2,a3,a4,a5,a6,a7,a8,a9,a10,a11,a12,a13,a14,a15,a16,a17,a18,"
                                   "a19,a20,a21,a22,a23,a24,a26,a27,a28) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                    [&](qint64 i) -> QVariantList {
                        const CustomerNames n = customerNames(seed, i);
                        const qint64 company = someCompany();
                        // "David Wang" at index 1234 becomes "davidwang234". Logins are not
                        // unique.
                        const QString login = n.latin.toLower().remove(QLatin1Char(' ')) + QString::number(i % 1000);
                        const QString area = pick(AreaCodes);
                        // The column list skips a25, so the 25th value goes to a26. One customer
                        // in four gets a second 8-digit number, and one in five a number starting
                        // with 15. A customer with no company stores "0" and an empty company
                        // name.
                        return {n.chinese, n.latin, digits(8), number(0, 3) ? QString() : digits(8),
                                QStringLiteral("13") + digits(9), number(0, 4) ? QString() : QStringLiteral("15") + digits(9),
                                digits(8), login + QStringLiteral("@example.com"), login + QStringLiteral("@hotmail.com"),
                                digits(number(6, 10)), QString::number(number(1, 5)), n.address, pick(1),
                                QString::number(company), pick(Cities) + QStringLiteral("市") + pick(Streets) + QString::number(number(1, 300)) + QStringLiteral("号"),
                                digits(6), pick(Notes), company ? companyName(company - m_firstCompany) : QString(),
                                area, area, area, QString::number(number(100, 899)), QString(), QString(),
                                pick(2), QStringLiteral("0"), QString()};
                    },
                    error, progress))
        return false;
    // Returns a zero-based index, unlike someCompany(): customerNames() takes it as it is, and the
    // key is m_firstCustomer plus it. qMax keeps the range valid with no customers, but callers
    // check for that first.
    auto someCustomer = [&]() -> qint64 {
        return std::uniform_int_distribution<qint64>(0, qMax<qint64>(0, m_customerCount - 1))(m_random);
    };

    const QStringList kinds = QString::fromUtf8("沟通 拜访 计划").split(QLatin1Char(' '));
    const QStringList priorities = QString::fromUtf8("高 中 低").split(QLatin1Char(' '));
    // A fixed day rather than the clock, so the split between finished and open activities does
    // not depend on when the data is made.
    const QString today = QDate(2026, 12, 1).toString(QStringLiteral("yyyy-MM-dd"));
    // Without customers the step is skipped and does not count as a failure, since each activity
    // must belong to one.
    if (m_customerCount > 0
        && !insertRows("activities", sizes.activities,
                       QStringLiteral("insert into vtv1 (e2,e3,e4,e5,e6,e7,e8,e9,e10,e11,e12,e13,e14,e15) "
                                      "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       [&](qint64) -> QVariantList {
                           const qint64 c = someCustomer();
                           const CustomerNames n = customerNames(seed, c);
                           // Ties three values together: 1 means the word 拜访, a text from lookup
                           // list 4 and the code "2".
                           const int kind = number(0, 2);
                           const QString day = date(2016, 2027);
                           const QString at = time();
                           // `day` and `at` are drawn beforehand because each is used twice and
                           // must agree. Dates written as yyyy-MM-dd sort as text, so 2026-11-30
                           // is finished while 2026-12-01 is not.
                           return {QString::number(m_firstCustomer + c), day + QLatin1Char(' ') + at, at, kinds[kind],
                                   pick(priorities), pick(3 + kind), pick(Durations), pick(Notes),
                                   QString::number(kind + 1), n.chinese, n.latin, n.address, QStringLiteral("0"),
                                   day < today ? QStringLiteral("已结束") : QStringLiteral("正常")};
                       },
                       error, progress))
        return false;

    if (m_customerCount > 0 && !m_productNames.isEmpty()
        && !insertRows("analyses", sizes.analyses,
                       QStringLiteral("insert into vtv2 (h1,h2,h3,h4,h5,h6,h7,h8,h9,h10,h11,h12,h13,h14) "
                                      "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       [&](qint64) -> QVariantList {
                           const qint64 c = someCustomer();
                           const CustomerNames n = customerNames(seed, c);
                           const qint64 quantity = number(1, 500);
                           const qint64 price = number(100, 80000);
                           // The total is computed from the same quantity and price, and so agrees
                           // with them. The percentage runs from 5% to 95% in steps of 5; the
                           // price is not taken from the product's own row.
                           return {QString::number(m_firstCustomer + c), pick(m_productNames), pick(10), quantity, price,
                                   quantity * price, date(2016, 2027), QStringLiteral("%1%").arg(number(1, 19) * 5),
                                   pick(11), pick(12), pick(Notes), n.chinese, n.latin, n.address};
                       },
                       error, progress))
        return false;

    if (!insertRows("memos", sizes.memos,
                    QStringLiteral("insert into vtv3 (j1,j2,j3,j4,j5,j6,j7,j8,j9) values (?,?,?,?,?,?,?,?,?)"),
                    [&](qint64) -> QVariantList {
                        // With both kinds of owner present, three memos in four go to a customer.
                        // If only one kind exists, all go to it.
                        const bool customerMemo = m_customerCount > 0 && (m_companyCount == 0 || number(0, 3) > 0);
                        if (customerMemo) {
                            const qint64 c = someCustomer();
                            // The owner's kind is "1" for a customer and "2" for a company. The
                            // key and the name of the other kind are filled with "0" and NoValue,
                            // in both branches.
                            return {QString::number(m_firstCustomer + c), date(2016, 2026), time(), pick(Notes),
                                    QStringLiteral("1"), QStringLiteral("备忘"), QStringLiteral("0"),
                                    customerNames(seed, c).chinese, NoValue};
                        }
                        const qint64 company = someCompany();
                        return {QStringLiteral("0"), date(2016, 2026), time(), pick(Notes), QStringLiteral("2"),
                                QStringLiteral("备忘"), QString::number(company), NoValue,
                                companyName(company - m_firstCompany)};
                    },
                    error, progress))
        return false;

    // Repeated entries act as weights: 汉族 is drawn half the time, as is 本科 in the next list.
    const QStringList peoples = QString::fromUtf8("汉族 汉族 汉族 回族 满族 壮族").split(QLatin1Char(' '));
    const QStringList education = QString::fromUtf8("大专 本科 本科 硕士").split(QLatin1Char(' '));
    const QStringList majors = QString::fromUtf8("市场营销 计算机 会计 国际贸易 工商管理").split(QLatin1Char(' '));
    // The column list leaves out u3 and puts u4 and u5 last, so the final two values, from lookup
    // lists 19 and 18, belong to those columns.
    return insertRows("employees", sizes.employees,
                      QStringLiteral("insert into utm1 (u1,u2,u6,u7,u8,u9,u10,u11,u12,u13,u14,u15,u16,u17,u18,u19,u20,u21,u22,u4,u5) "
                                     "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                      [&](qint64 i) -> QVariantList {
                          // Drawn once because a second date is set three months after it.
                          // addMonths() falls back to the last day of a shorter month: 2020-11-30
                          // gives 2021-02-28.
                          const QString joined = date(2010, 2026);
                          return {chineseName(), latinName(), pick(peoples), pick(Cities),
                                  QStringLiteral("1101") + digits(13) + QString::number(i % 10), pick(education),
                                  pick(Cities) + QStringLiteral("大学"), pick(majors), QString::number(number(1, 20)),
                                  pick(Cities), digits(6), digits(8), QStringLiteral("13") + digits(9), joined,
                                  QDate::fromString(joined, QStringLiteral("yyyy-MM-dd")).addMonths(3).toString(QStringLiteral("yyyy-MM-dd")),
                                  pick(17), number(0, 1) ? QStringLiteral("男") : QStringLiteral("女"), pick(Notes),
                                  QStringLiteral("staff%1@tandrel-crm.example").arg(i), pick(19), pick(18)};
                      },
                      error, progress);
}
