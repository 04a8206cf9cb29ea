#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

// Reads the rows of a statement front to back without keeping them. On a
// server the statement runs on a connection of its own, so that its rows come
// as they are read instead of all at once; errors are sentences for the user.
class RowStream {
public:
    explicit RowStream(const QSqlDatabase &db);
    ~RowStream();
    RowStream(const RowStream &) = delete;
    RowStream &operator=(const RowStream &) = delete;

    bool start(const QString &statement, const QVariantMap &bindings, QString *error);
    QSqlQuery &query() { return m_query; }
    // The rows `statement` gives, or -1 when they cannot be counted.
    static qint64 count(const QSqlDatabase &db, const QString &statement, const QVariantMap &bindings);

private:
    QSqlDatabase m_db;
    QString m_own;      // the connection made for the stream, if any
    QSqlQuery m_query;
};
