/*
 * Runs a statement through libpq directly and collects its first column as 64-bit integers. read()
 * is the centre: numbered() turns named placeholders into "$1" style ones and lists their values
 * in that order, textOf() writes each value as text, and the text that comes back is parsed in
 * place. The caller gets the connection from handleOf() and asks canBind() first, since read()
 * does not check the bindings itself.
 */
#include "data/ServerKeys.h"

#include "data/Libpq.h"
#include "data/PlainValues.h"

#include <QHash>
#include <QSqlDriver>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace ServerKeys {

namespace {

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QByteArray textOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::Double:
        // 17 significant digits bring any double back unchanged; 0.1 is sent as
        // 0.10000000000000001.
        return QByteArray::number(value.toDouble(), 'g', 17);
    default:
        return value.toString().toUtf8();
    }
}

// Without a result the message comes from the connection and the state stays empty. Call it before
// the result is cleared, because both texts belong to the result until they are copied here.
QSqlError errorOf(const PGresult *result, pg_conn *conn)
{
    const char *state = result ? Libpq::resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char *text = result ? Libpq::resultErrorMessage(result) : Libpq::errorMessage(conn);
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), QString::fromUtf8(text).trimmed(),
                     QSqlError::StatementError, QString::fromLatin1(state ? state : ""));
}

} // namespace

pg_conn *handleOf(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL)
        return nullptr;
    const QVariant handle = driver->handle();
    // PGconn is libpq's name for struct pg_conn.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The variant holds the pointer itself, so data() is the address of a pointer and is read
    // through once. The driver still owns the connection.
    return *static_cast<pg_conn *const *>(handle.data());
}

bool canBind(const QVariantMap &bindings)
{
    return std::all_of(bindings.cbegin(), bindings.cend(), isPlainValue);
}

QString numbered(const QString &sql, const QVariantMap &bindings, QVariantList *values)
{
    QString out;
    out.reserve(sql.size() + 8);
    QHash<QString, int> numbers;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            // A doubled quote inside a literal closes it and opens it again at once, so the text
            // after it still counts as quoted.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(':') && (i == 0 || sql[i - 1] != QLatin1Char(':')) && i + 1 < sql.size()
                   && isNameCharacter(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameCharacter(sql[end]))
                ++end;
            const QString name = sql.mid(i, end - i);
            // Numbers start at 1, so the 0 for a missing name means "not seen yet". "x = :a or y =
            // :b or z = :a" becomes "x = $1 or y = $2 or z = $1" with two values.
            int number = numbers.value(name);
            if (number == 0) {
                *values << bindings.value(name);
                number = int(values->size());
                numbers.insert(name, number);
            }
            out += QLatin1Char('$') + QString::number(number);
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

bool read(pg_conn *conn, const QString &sql, const QVariantMap &bindings, QVector<qint64> *keys, QSqlError *error)
{
    QVariantList values;
    const QByteArray text = numbered(sql, bindings, &values).toUtf8();
    std::vector<QByteArray> texts;
    texts.reserve(size_t(values.size()));
    std::vector<const char *> params;
    for (const QVariant &value : std::as_const(values)) {
        texts.push_back(value.isNull() ? QByteArray() : textOf(value));
        // A null pointer is SQL NULL, while empty text stays a pointer to "". The pointers only
        // borrow, so `texts` must outlive the call.
        params.push_back(value.isNull() ? nullptr : texts.back().constData());
    }
    PGresult *result = Libpq::execParams(conn, text.constData(), int(params.size()), params.data());
    if (!result || Libpq::resultStatus(result) != PGRES_TUPLES_OK) {
        *error = errorOf(result, conn);
        Libpq::clear(result);
        return false;
    }
    const int rows = Libpq::ntuples(result);
    const qsizetype before = keys->size();
    keys->reserve(before + rows);
    for (int r = 0; r < rows; ++r) {
        const char *value = Libpq::getvalue(result, r, 0);
        qint64 key = 0;
        const auto [end, fault] = std::from_chars(value, value + std::strlen(value), key);
        // The whole text has to be a number: "12.5" stops at the point, and a NULL arrives as
        // empty text, so both fail, as does a value beyond 64 bits.
        if (fault != std::errc() || *end != '\0') {
            keys->resize(before);
            *error = QSqlError(QStringLiteral("QPSQL: Unable to fetch row"),
                               QStringLiteral("not a whole number: %1").arg(QString::fromUtf8(value)),
                               QSqlError::StatementError);
            Libpq::clear(result);
            return false;
        }
        keys->append(key);
    }
    Libpq::clear(result);
    return true;
}

} // namespace ServerKeys
