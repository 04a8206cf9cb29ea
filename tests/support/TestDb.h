#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// Database checks the tests share, written once for both kinds of database.
namespace TestDb {

// Runs `statements` in turn; the first that fails is named in a warning.
bool execAll(const QSqlDatabase &db, const QStringList &statements);

// Makes every delete from `table` fail with `reason` as the database's message.
bool refuseDeletes(const QSqlDatabase &db, const QString &table, const QString &reason);

// The first column of every row of `sql`, joined by commas ("<error: ...>" on failure).
QString joined(const QSqlDatabase &db, const QString &sql);

// A value read from a whole-number column (PostgreSQL's driver gives a
// bigint that is not negative as an unsigned number).
bool isWholeNumber(const QVariant &value);

// Another program on a database file that holds a write on it (an open
// immediate transaction) until released.
class WriteHold {
public:
    explicit WriteHold(const QString &file);
    ~WriteHold();
    bool isHeld() const { return m_held; }
    // Ends the other program's transaction (nothing written).
    void release();

private:
    QString m_name;
    bool m_held = false;
};

} // namespace TestDb
