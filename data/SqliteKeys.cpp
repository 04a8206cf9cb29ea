/*
 * Runs a query straight through SQLite's C interface and collects the first column of its rows as
 * 64-bit integers. handleOf() takes the pointer out of a Qt connection, which goes on owning it,
 * and canBind() tells whether the values suit bind(). read() then prepares, binds, steps and
 * finalizes one statement, with a single result code deciding at each stage whether to go on.
 */
#include "data/SqliteKeys.h"

#include "data/PlainValues.h"

#include <QSqlDriver>

#include <algorithm>
#include <sqlite3.h>

namespace SqliteKeys {

namespace {

// Call this before the statement is finalized: sqlite3_errmsg() describes the latest call on the
// connection.
QSqlError errorOf(sqlite3 *db, int code)
{
    return QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(db)),
                     QSqlError::StatementError, QString::number(code));
}

int bind(sqlite3_stmt *statement, int at, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, at);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, at, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, at, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, as `bytes` is gone once this returns.
        return sqlite3_bind_blob(statement, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    if (!driver || driver->dbmsType() != QSqlDriver::SQLite)
        return nullptr;
    const QVariant handle = driver->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // data() points at the pointer held in the variant, hence the dereference.
    return *static_cast<sqlite3 *const *>(handle.data());
}

bool canBind(const QVariantMap &bindings)
{
    return std::all_of(bindings.cbegin(), bindings.cend(), [](const QVariant &value) {
        return isPlainValue(value) || value.typeId() == QMetaType::QByteArray;
    });
}

bool read(sqlite3 *db, const QString &sql, const QVariantMap &bindings, QVector<qint64> *keys, QSqlError *error)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    int code = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr);
    if (code != SQLITE_OK) {
        *error = errorOf(db, code);
        sqlite3_finalize(statement);
        return false;
    }
    for (auto it = bindings.cbegin(); it != bindings.cend() && code == SQLITE_OK; ++it) {
        const int at = sqlite3_bind_parameter_index(statement, it.key().toUtf8().constData());
        // Index 0 means the SQL has no such parameter; that binding is skipped without an error.
        if (at > 0)
            code = bind(statement, at, it.value());
    }
    const qsizetype before = keys->size();
    // A failed bind leaves its error in `code`, so no step runs. With keys {5} and rows 7 and 8,
    // an error on the third step cuts {5, 7, 8} back to {5}.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW)
            keys->append(sqlite3_column_int64(statement, 0));
    }
    if (code != SQLITE_DONE) {
        *error = errorOf(db, code);
        keys->resize(before);
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE;
}

} // namespace SqliteKeys
