#pragma once

#include "bench/OwnDatabase.h"

struct sqlite3;

// SQLite itself on the program's two files (the lookup file attached).
class SqliteOwn : public OwnDatabase {
public:
    SqliteOwn(const QString &mainFile, const QString &lookupFile);
    ~SqliteOwn() override;
    bool isOpen() const override { return m_db != nullptr; }
    qint64 run(const QString &sql, const QVariantList &values = {}, qint64 rows = -1) override;

private:
    sqlite3 *m_db = nullptr;
};
