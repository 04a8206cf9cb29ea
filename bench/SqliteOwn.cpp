/*
 * Runs statements on an SQLite connection that has the main file open and the lookup file
 * attached. The constructor attaches through run(), so the handle must be open by then; if either
 * step fails, the error text is kept and the handle is null again. run() prepares, binds, steps
 * and finalizes one statement per call.
 */
#include "bench/SqliteOwn.h"

#include <sqlite3.h>

SqliteOwn::SqliteOwn(const QString &mainFile, const QString &lookupFile)
{
    // Without the create flag a missing file is an error.
    if (sqlite3_open_v2(mainFile.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_db, 3000);
    // The lookup lists' tables are found by their plain names, as on their own file.
    if (run(QStringLiteral("attach database ? as lookup"), {lookupFile}) < 0) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

SqliteOwn::~SqliteOwn()
{
    sqlite3_close(m_db);
}

qint64 SqliteOwn::run(const QString &sql, const QVariantList &values, qint64 rows)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return -1;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        if (v.isNull()) {
            sqlite3_bind_null(stmt, i + 1);
        } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            // Bound as integers because SQLite does not treat the text '5' as equal to 5 where no
            // column affinity converts it.
            sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        } else {
            const QByteArray utf8 = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, as `utf8` is gone before the first
            // step.
            sqlite3_bind_text(stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    qint64 stepped = 0;
    const int columns = sqlite3_column_count(stmt);
    // Rows are computed step by step, so a limit of 2 leaves the rest unfetched.
    while (rows < 0 || stepped < rows) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(stmt);
            return -1;
        }
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER)
                (void)sqlite3_column_int64(stmt, c);
            else
                (void)sqlite3_column_text(stmt, c);
        }
        ++stepped;
    }
    sqlite3_finalize(stmt);
    return stepped;
}

