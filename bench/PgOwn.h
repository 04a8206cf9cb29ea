#pragma once

#include "bench/OwnDatabase.h"
#include "data/Server.h"

struct pg_conn;

// The PostgreSQL server through libpq, on the program's two schemas.
class PgOwn : public OwnDatabase {
public:
    explicit PgOwn(const Server::Address &address);
    ~PgOwn() override;
    bool isOpen() const override { return m_conn != nullptr; }
    qint64 run(const QString &sql, const QVariantList &values = {}, qint64 rows = -1) override;

private:
    pg_conn *m_conn = nullptr;
};
