/*
 * Runs statements on a PostgreSQL connection through libpq's blocking calls. The constructor
 * connects and then sets the search path through run(); if either fails, the error text is kept
 * and the connection is null, which isOpen() reports. run() renumbers the placeholders, sends the
 * values as text and walks the result.
 */
#include "bench/PgOwn.h"

#include <libpq-fe.h>
#include <vector>

namespace {

// "?" placeholders as the server numbers them ("$1", "$2", ...), outside
// quoted text.
QByteArray numbered(const QString &sql)
{
    QString out;
    int n = 0;
    bool quoted = false;
    for (const QChar c : sql) {
        // A doubled quote inside a literal flips the flag twice and leaves it as it was. "a=? and
        // b='?' and c=?" becomes "a=$1 and b='?' and c=$2".
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c == QLatin1Char('?') && !quoted)
            out += QLatin1Char('$') + QString::number(++n);
        else
            out += c;
    }
    return out.toUtf8();
}

} // namespace

PgOwn::PgOwn(const Server::Address &address)
{
    const QByteArray host = address.host.toUtf8();
    const QByteArray port = address.port > 0 ? QByteArray::number(address.port) : QByteArray();
    const QByteArray database = address.database.toUtf8();
    const QByteArray user = address.user.toUtf8();
    const char *keywords[] = {"host", "port", "dbname", "user", nullptr};
    // A null value makes libpq use its own default for that keyword.
    const char *values[] = {host.isEmpty() ? nullptr : host.constData(), port.isEmpty() ? nullptr : port.constData(),
                            database.constData(), user.isEmpty() ? nullptr : user.constData(), nullptr};
    m_conn = PQconnectdbParams(keywords, values, 0);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        m_error = QString::fromUtf8(PQerrorMessage(m_conn));
        PQfinish(m_conn);
        m_conn = nullptr;
        return;
    }
    if (run(QStringLiteral("set search_path to %1, %2")
                .arg(QLatin1String(Server::MainSchema), QLatin1String(Server::LookupSchema)))
        < 0) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
}

PgOwn::~PgOwn()
{
    PQfinish(m_conn);
}

qint64 PgOwn::run(const QString &sql, const QVariantList &values, qint64 rows)
{
    std::vector<QByteArray> texts;
    std::vector<const char *> params;
    texts.reserve(size_t(values.size()));
    for (const QVariant &v : values) {
        // `texts` owns the bytes that `params` points into, so it must outlive the call. A null
        // pointer is sent as SQL NULL, an empty string as ''.
        texts.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
        params.push_back(v.isNull() ? nullptr : texts.back().constData());
    }
    PGresult *result = PQexecParams(m_conn, numbered(sql).constData(), int(params.size()), nullptr,
                                    params.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        m_error = QString::fromUtf8(PQresultErrorMessage(result));
        PQclear(result);
        return -1;
    }
    const int count = PQntuples(result);
    const int columns = PQnfields(result);
    qint64 read = 0;
    // The whole result has already arrived by now; `rows` limits only how many are read here. A
    // command without result rows returns 0.
    for (int r = 0; r < count && (rows < 0 || read < rows); ++r, ++read) {
        for (int c = 0; c < columns; ++c)
            (void)PQgetvalue(result, r, c);
    }
    PQclear(result);
    return read;
}
