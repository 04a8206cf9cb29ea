/*
 * Checks the rows a reader yields against the field rules of one list and, when storing, inserts
 * them or updates records with them. check() and run() share pass(), which lets loadStored()
 * collect the stored keys that matter, then takes each row through storedValues(), rowProblem(),
 * the company lookup and storedDuplicate() before it is counted or written. run() wraps this in a
 * transaction, so an error or a cancel undoes it all. m_stored and m_companyKeys start from the
 * database and can grow with rows taken from the file; loadStored() clears both, so neither call
 * depends on the other.
 */
#include "exchange/Importer.h"

#include "data/DbError.h"
#include "exchange/CellText.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Keeps name and number apart in a duplicate key: without it "Li1" with "23" and "Li" with "123"
// would both read "Li123".
const QChar Separator(0x1F);

QString quoted(const QString &caption)
{
    return QStringLiteral("“%1”").arg(caption);
}

} // namespace

// The list and the reader are held by reference and must outlive the importer. For tables other
// than these two the indexes stay -1, and storedDuplicate() returns 0 before using one.
Importer::Importer(const QSqlDatabase &db, const ListFields::List &list, SheetReader &reader)
    : m_db(db)
    , m_list(list)
    , m_reader(reader)
{
    m_customers = list.table == QLatin1String("atc1");
    m_companies = list.table == QLatin1String("atc2");
    // These columns must stay in the list: pass() indexes the values by m_company and m_companyKey
    // without testing for -1.
    if (m_customers) {
        m_name = list.indexOf(QStringLiteral("a1"));
        m_phone = list.indexOf(QStringLiteral("a3"));
        m_mobile = list.indexOf(QStringLiteral("a5"));
        m_company = list.indexOf(QStringLiteral("a18"));
        m_companyKey = list.indexOf(QStringLiteral("a14"));
    } else if (m_companies) {
        m_name = list.indexOf(QStringLiteral("c1"));
    }
}

// The company key is left out because pass() derives it from the company's name. In lists without
// one m_companyKey is -1, which equals no field index.
bool Importer::importable(int fieldIndex) const
{
    const QString &column = m_list.fields[fieldIndex].column;
    return column != m_list.key && fieldIndex != m_companyKey;
}

// Fields are served in list order, and each takes the first title that matches and is still free.
// With the titles "手机" and "电话:" the phone gets column 1 and the mobile column 0; of two columns
// titled "电话" the second stays unused.
QVector<int> Importer::matchTitles(const QStringList &titles) const
{
    QVector<int> mapping(m_list.fields.size(), -1);
    for (int f = 0; f < m_list.fields.size(); ++f) {
        if (!importable(f))
            continue;
        const QString wanted = ListFields::comparable(m_list.fields[f].caption);
        for (int c = 0; c < titles.size(); ++c) {
            if (ListFields::comparable(titles[c]) == wanted && !mapping.contains(c)) {
                mapping[f] = c;
                break;
            }
        }
    }
    return mapping;
}

bool Importer::peek(int sheet, int count, QStringList *titles, QList<QStringList> *rows, QString *error)
{
    titles->clear();
    rows->clear();
    bool first = true;
    // Returning false ends the reading once enough rows are held. That is not a failure, so peek()
    // still returns true.
    const SheetReader::Read read = m_reader.read(sheet, [&](qint64, const QStringList &cells) {
        if (first) {
            *titles = cells;
            first = false;
            return true;
        }
        rows->append(cells);
        return rows->size() < count;
    }, error);
    return read != SheetReader::Read::Failed;
}

// The result has one entry per field, at the field's own index; rowProblem(), duplicateKey() and
// the binding in pass() rely on that. A row shorter than the mapped column gives an empty value.
QStringList Importer::storedValues(const QStringList &cells, const Options &options) const
{
    QStringList values;
    values.reserve(m_list.fields.size());
    for (int f = 0; f < m_list.fields.size(); ++f) {
        const int column = options.mapping.value(f, -1);
        QString v = column >= 0 && importable(f) ? cells.value(column) : QString();
        // Only whole numbers are trimmed, so " 12 " passes the digit test; text keeps its spaces.
        if (m_list.fields[f].kind == ListFields::Kind::Integer)
            v = v.trimmed();
        // Qt binds a null string as SQL NULL, so null is turned into empty text here.
        values << (v.isNull() ? QStringLiteral("") : v);
    }
    return values;
}

// Reports the first problem in field order and no more. A required field without a column in the
// mapping is empty in every row, so every row is then refused.
QString Importer::rowProblem(const QStringList &values) const
{
    for (int f = 0; f < m_list.fields.size(); ++f) {
        const ListFields::Field &field = m_list.fields[f];
        if (!importable(f))
            continue;
        const QString &v = values[f];
        if (field.required && v.trimmed().isEmpty())
            return QStringLiteral("%1为空,此项必须填写").arg(quoted(field.caption));
        if (field.kind == ListFields::Kind::Integer) {
            if (v.isEmpty())
                continue;
            bool digits = true;
            for (int i = 0; i < v.size(); ++i) {
                const QChar c = v[i];
                // Accepts ASCII digits, with a sign only in front of something: "-5" and "+7"
                // pass, "-", "1.5" and full-width digits do not.
                if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && v.size() > 1 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
                    digits = false;
            }
            if (!digits)
                return QStringLiteral("%1的值“%2”不是整数").arg(quoted(field.caption), v.left(40));
            bool ok = false;
            // Digits alone may still overflow: 9223372036854775807 fits, one more does not.
            v.toLongLong(&ok);
            if (!ok)
                return QStringLiteral("%1的值“%2”太大,超出 64 位整数的范围").arg(quoted(field.caption), v.left(40));
            continue;
        }
        // A maxLength of 0 means the long-text limit. The size is counted in UTF-16 units, so a
        // character outside the basic plane counts as two.
        const int limit = field.maxLength > 0 ? field.maxLength : ListFields::LongTextLimit;
        if (v.size() > limit)
            return QStringLiteral("%1超过 %2 个字符 (有 %3 个)").arg(quoted(field.caption)).arg(limit).arg(v.size());
    }
    return {};
}

// Without a number there is no key, so two customers who share only a name are not taken for
// duplicates.
QString Importer::duplicateKey(const QStringList &values, int phone) const
{
    if (phone < 0 || values[phone].isEmpty())
        return {};
    return values[m_name] + Separator + values[phone];
}

// Returns the key of the matching record, 0 for no match, or -1 when a check finds an earlier row
// of the same file. The phone is tried before the mobile.
qint64 Importer::storedDuplicate(const QStringList &values) const
{
    if (m_companies)
        return m_stored.value(values[m_name], 0);
    if (!m_customers)
        return 0;
    for (int phone : {m_phone, m_mobile}) {
        const QString key = duplicateKey(values, phone);
        if (!key.isEmpty() && m_stored.contains(key))
            return m_stored.value(key);
    }
    return 0;
}

bool Importer::loadStored(const Options &options, QString *error)
{
    m_stored.clear();
    m_companyKeys.clear();
    if (!m_customers && !m_companies)
        return true;
    // What the file's rows are compared by, so that only the stored rows
    // that may match are kept: the memory follows the file, not the table.
    const bool compare = options.duplicates != Duplicates::Add;
    QSet<QString> keys;          // customers: name and phone, name and mobile; companies: name
    QSet<QString> companyNames;  // customers: the companies they name
    const bool companiesNamed = m_customers && options.mapping.value(m_company, -1) >= 0;
    // Added whatever is stored, rows need no comparing: the file is not read
    // twice, and customers look their company up among all of them.
    const bool allCompanies = !compare && companiesNamed;
    bool first = options.titlesRow;
    // The first pass over the file gathers only keys and names; pass() reads the sheet again from
    // the start.
    const SheetReader::Read read = !compare ? SheetReader::Read::Done
                                            : m_reader.read(options.sheet, [&](qint64, const QStringList &cells) {
        if (first) {
            first = false;
            return true;
        }
        // Keys are built from the same converted values that pass() compares later, so both
        // readings agree.
        const QStringList values = storedValues(cells, options);
        if (m_companies) {
            keys.insert(values[m_name]);
        } else {
            if (compare) {
                for (int phone : {m_phone, m_mobile}) {
                    const QString key = duplicateKey(values, phone);
                    if (!key.isEmpty())
                        keys.insert(key);
                }
            }
            if (m_company >= 0 && !values[m_company].isEmpty())
                companyNames.insert(values[m_company]);
        }
        return true;
    }, error);
    if (read == SheetReader::Read::Failed)
        return false;

    // Forward-only lets the driver drop rows already passed, which matters when a whole table is
    // scanned.
    auto scan = [&](const QString &sql, const std::function<void(QSqlQuery &)> &take) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            *error = Db::describe(m_db, q.lastError());
            return false;
        }
        while (q.next())
            take(q);
        return true;
    };
    if (m_customers && !keys.isEmpty()) {
        if (!scan(QStringLiteral("select aid, a1, a3, a5 from atc1 order by aid"), [&](QSqlQuery &q) {
                const QString name = q.value(1).toString();
                // A stored phone and a stored mobile give the same form of key, so a number in the
                // file's phone column also matches a stored mobile. Rows come by ascending aid and
                // the first one stays, so the lowest number wins among equal records.
                for (int column : {2, 3}) {
                    const QString phone = q.value(column).toString();
                    if (phone.isEmpty())
                        continue;
                    const QString key = name + Separator + phone;
                    if (keys.contains(key) && !m_stored.contains(key))
                        m_stored.insert(key, q.value(0).toLongLong());
                }
            }))
            return false;
    }
    // For companies the wanted names are the file's own rows; for customers they are the companies
    // those rows name.
    const QSet<QString> &wanted = m_companies ? keys : companyNames;
    if (!wanted.isEmpty() || allCompanies) {
        if (!scan(QStringLiteral("select cid, c1 from atc2 order by cid"), [&](QSqlQuery &q) {
                const QString name = q.value(1).toString();
                if ((allCompanies || wanted.contains(name)) && !m_companyKeys.contains(name))
                    m_companyKeys.insert(name, q.value(0).toLongLong());
            }))
            return false;
        // A company's duplicate key is its plain name, so the map just read serves as both.
        if (m_companies && compare)
            m_stored = m_companyKeys;
    }
    return true;
}

// Passes no outcome: with writing false, pass() reaches the outcome only where it tests for null.
Importer::Result Importer::check(const Options &options, const Progress &progress, Check *check, QString *error)
{
    *check = Check();
    return pass(options, progress, false, check, nullptr, error);
}

Importer::Result Importer::run(const Options &options, const Progress &progress, Outcome *outcome, QString *error)
{
    *outcome = Outcome();
    Check counts;
    if (!m_db.transaction()) {
        *error = Db::describe(m_db, m_db.lastError());
        return Result::Failed;
    }
    // The counts are needed by pass() but not handed on; the caller gets the outcome.
    const Result result = pass(options, progress, true, &counts, outcome, error);
    if (result == Result::Done && m_db.commit())
        return Result::Done;
    if (result == Result::Done)
        *error = Db::describe(m_db, m_db.lastError());
    // Reached after a failure, a cancel or a commit that did not succeed. The outcome is cleared
    // as well, so it doesn't report rows that were rolled back.
    m_db.rollback();
    *outcome = Outcome();
    return result == Result::Done ? Result::Failed : result;
}

// Goes through the sheet once, for a check or for storing. Both modes take the same decisions in
// the same order, so the check foretells what a run on unchanged data will do. With `writing` set,
// `outcome` must not be null.
Importer::Result Importer::pass(const Options &options, const Progress &progress, bool writing, Check *check,
                                Outcome *outcome, QString *error)
{
    if (!loadStored(options, error))
        return Result::Failed;
    if (progress && !progress(0))
        return Result::Cancelled;

    // The columns written: every field the file may fill, and for customers the company's key.
    QStringList columns;
    // fieldOf[i] is the field bound to the i-th placeholder of the insert, updateFieldOf[i] the
    // same for the update. Each must grow together with its column list.
    QList<int> fieldOf;
    QStringList updates;
    QList<int> updateFieldOf;
    for (int f = 0; f < m_list.fields.size(); ++f) {
        const ListFields::Field &field = m_list.fields[f];
        if (field.column == m_list.key)
            continue;
        columns << field.column;
        fieldOf << f;
        // An insert names every column but the key, an update only those the file fills, so the
        // other columns of a stored record keep their values.
        const bool mapped = importable(f) && options.mapping.value(f, -1) >= 0;
        // The company's name and its key are updated together, or the record could name one
        // company and point to another.
        const bool companyColumn = (f == m_companyKey || f == m_company) && options.mapping.value(m_company, -1) >= 0;
        if (mapped || companyColumn) {
            updates << field.column + QStringLiteral("=?");
            updateFieldOf << f;
        }
    }
    QSqlQuery insert(m_db);
    QSqlQuery update(m_db);
    QSqlQuery newCompany(m_db);
    if (writing) {
        const QStringList placeholders(fieldOf.size(), QStringLiteral("?"));
        bool ok = insert.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                                     .arg(m_list.table, columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(','))));
        if (ok && !updates.isEmpty())
            ok = update.prepare(QStringLiteral("update %1 set %2 where %3=?").arg(m_list.table, updates.join(QLatin1Char(',')), m_list.key));
        if (ok && m_customers)
            ok = newCompany.prepare(QStringLiteral("insert into atc2 (c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,c13,c14,c15,c16,c17) "
                                                   "values (?,'','','','','','','','','','','','','','','','')"));
        // Preparing stops at the first failure, so the first query with a valid error is the one
        // to describe.
        if (!ok) {
            *error = Db::describe(m_db, (insert.lastError().isValid() ? insert : (update.lastError().isValid() ? update : newCompany)).lastError());
            return Result::Failed;
        }
    }
    // An empty whole number is stored as 0. rowProblem() has already refused what toLongLong()
    // could not convert.
    auto bindRow = [&](QSqlQuery &q, const QStringList &values, const QList<int> &fields) {
        for (int i = 0; i < fields.size(); ++i) {
            const int f = fields[i];
            if (m_list.fields[f].kind == ListFields::Kind::Integer)
                q.bindValue(i, values[f].isEmpty() ? qint64(0) : values[f].toLongLong());
            else
                q.bindValue(i, values[f]);
        }
    };
    // Returns false so that callers can set `broken` and stop the reading in one expression.
    // `broken` then tells a database error apart from a reading that ended normally.
    auto failed = [&](const QSqlQuery &q, qint64 row) {
        *error = QStringLiteral("导入第 %1 行时出错,没有导入任何记录。\n%2").arg(row).arg(Db::describe(m_db, q.lastError()));
        return false;
    };

    bool first = options.titlesRow;
    bool cancelled = false;
    bool broken = false;
    qint64 seen = 0;
    // A skipped row goes into the problems in both modes, into the outcome only when there is one.
    auto skip = [&](qint64 row, const QString &reason) {
        check->problems.append({row, reason});
        if (outcome) {
            ++outcome->skipped;
            outcome->skippedRows.append({row, reason});
        }
    };
    const SheetReader::Read read = m_reader.read(options.sheet, [&](qint64 row, const QStringList &cells) {
        if (first) {
            first = false;
            return true;
        }
        ++check->rows;
        // Progress is asked at rows 256, 512 and so on, counting skipped rows too, so a cancel
        // takes effect at the next such row.
        if ((++seen & 255) == 0 && progress && !progress(m_reader.permille())) {
            cancelled = true;
            return false;
        }
        QStringList values = storedValues(cells, options);
        const QString problem = rowProblem(values);
        if (!problem.isEmpty()) {
            skip(row, problem);
            return true;
        }
        if (m_customers) {
            const QString company = values[m_company];
            qint64 companyKey = 0;
            if (!company.isEmpty()) {
                companyKey = m_companyKeys.value(company, 0);
                // 0 means not known yet. A company to be created is remembered below, so later
                // rows find it and it is counted once; under Leave nothing is remembered and each
                // row naming it counts.
                if (companyKey == 0) {
                    ++check->unknownCompanies;
                    if (options.missingCompany == MissingCompany::Create) {
                        if (writing) {
                            newCompany.bindValue(0, company);
                            if (!newCompany.exec())
                                return broken = !failed(newCompany, row), false;
                            companyKey = newCompany.lastInsertId().toLongLong();
                            if (outcome)
                                ++outcome->companiesCreated;
                        } else {
                            // Any value but 0 marks the name as known for the rest of the check.
                            companyKey = -1;  // made when stored
                        }
                        m_companyKeys.insert(company, companyKey);
                    } else {
                        // Without a stored company the name is dropped too, so the record has
                        // neither name nor key.
                        values[m_company] = QStringLiteral("");
                    }
                }
            }
            // The key column is a text field, so the number is stored as digits, and "0" stands
            // for no company.
            values[m_companyKey] = companyKey > 0 ? QString::number(companyKey) : QStringLiteral("0");
        }
        const qint64 existing = storedDuplicate(values);
        // Tests for 0, not for a positive key: in a check, -1 is a match with an earlier row of
        // the file.
        if (existing != 0) {
            ++check->duplicates;
            if (options.duplicates == Duplicates::Skip) {
                skip(row, m_customers ? QStringLiteral("已有同名、同电话或手机的客户 (编号 %1)").arg(existing)
                                      : QStringLiteral("已有同名的公司 (编号 %1)").arg(existing));
                return true;
            }
            if (options.duplicates == Duplicates::Update) {
                ++check->accepted;
                if (writing) {
                    bindRow(update, values, updateFieldOf);
                    // The record's key fills the last placeholder, the one in the where clause,
                    // after the updated columns.
                    update.bindValue(int(updateFieldOf.size()), existing);
                    if (!updates.isEmpty() && !update.exec())
                        return broken = !failed(update, row), false;
                    ++outcome->updated;
                }
                return true;
            }
        }
        ++check->accepted;
        // Stays -1 in a check, where no record exists yet. In a run it becomes the real key, so a
        // later row of the file can update the record just inserted.
        qint64 key = -1;
        if (writing) {
            bindRow(insert, values, fieldOf);
            if (!insert.exec())
                return broken = !failed(insert, row), false;
            ++outcome->inserted;
            if (options.duplicates != Duplicates::Add)
                key = insert.lastInsertId().toLongLong();
        }
        // Later rows of the file compare with this one too.
        if (options.duplicates == Duplicates::Add) {
            // Nothing is compared.
        } else if (m_companies) {
            m_stored.insert(values[m_name], key);
        } else if (m_customers) {
            // Both numbers are entered, as for stored records; when phone and mobile are equal the
            // second finds the key already there.
            for (int phone : {m_phone, m_mobile}) {
                const QString k = duplicateKey(values, phone);
                if (!k.isEmpty() && !m_stored.contains(k))
                    m_stored.insert(k, key);
            }
        }
        return true;
    }, error);
    // Errors come before a cancel and before the empty-sheet message, so the text already in
    // `error` is kept.
    if (read == SheetReader::Read::Failed || broken)
        return Result::Failed;
    if (cancelled)
        return Result::Cancelled;
    if (check->rows == 0) {
        *error = QStringLiteral("文件 %1 的工作表中没有可导入的行%2。")
                     .arg(QDir::toNativeSeparators(m_reader.path()), options.titlesRow ? QStringLiteral(" (第一行是标题)") : QString());
        return Result::Failed;
    }
    // The last chance to cancel: run() commits only after this returns.
    if (progress && !progress(1000))
        return Result::Cancelled;
    return Result::Done;
}

// QSaveFile writes to a temporary file and replaces `path` in commit(), so a failed report leaves
// an existing file as it was.
bool Importer::saveReport(const QString &path, const QList<Problem> &rows, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("无法写入文件 %1:\n%2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // The byte order mark lets spreadsheet programs recognise UTF-8, which the Chinese text needs.
    QByteArray out("\xEF\xBB\xBF");
    out += QStringLiteral("行号,原因\r\n").toUtf8();
    for (const Problem &p : rows) {
        QString reason = CellText::guarded(p.reason);
        // Inside a quoted CSV field a quote is doubled: a"b is written as "a""b". Commas and line
        // breaks in the reason then need no other care.
        reason.replace(QLatin1Char('"'), QLatin1String("\"\""));
        out += QByteArray::number(p.row) + ",\"" + reason.toUtf8() + "\"\r\n";
    }
    file.write(out);
    // Errors from the write above also surface here, so its result needs no test of its own.
    if (!file.commit()) {
        *error = QStringLiteral("无法写入文件 %1:\n%2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}
