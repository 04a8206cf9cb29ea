#pragma once

#include "data/RecordSet.h"
#include "data/Server.h"

#include <QObject>
#include <functional>
#include <QSqlDatabase>

// The data module: the two connections and the shared record sets that every
// view and dialog reads and writes.
class TData_in : public QObject {
    Q_OBJECT
public:
    // `programFolder` holds Data/Main_data.db and Data/C_data.db.
    TData_in(const QString &programFolder, const QString &mainPassword,
             const QString &lookupPassword, QObject *parent = nullptr);
    // The data of a sales office on a PostgreSQL server, shared by every desktop.
    explicit TData_in(const Server::Address &server, QObject *parent = nullptr);
    ~TData_in() override;

    // Opens both databases and every shared record set but find_gongsi.
    // On failure `error` names the file (or the server) and the reason;
    // nothing stays open. `alongside` runs once the record sets are open,
    // while the password checks finish; when open() still fails after it,
    // the caller undoes what it made.
    //
    // With `Lists::FirstView` only the customer list and the settings row are
    // read; openRemainingLists() reads the others once the main window is on
    // screen.
    enum class Lists { All, FirstView };
    bool open(QString *error, const std::function<void()> &alongside = {}, Lists lists = Lists::All);
    // Opens every shared list still closed (lists opened meanwhile keep their
    // rows and current row). A list that cannot be read is reported.
    // On a server a first-view start also leaves the lookup connection for
    // this call: when it cannot be made, `error` names the server and the
    // reason and no list is read.
    bool openRemainingLists(QString *error = nullptr);
    bool onServer() const { return m_onServer; }
    // Where passwords proved at one start are remembered for the next
    // (CheckedPasswords); none by default, every start checks in full.
    void setCheckedPasswordsFile(const QString &path) { m_checkedPasswordsFile = path; }
    // The server's address (onServer() only).
    const Server::Address &server() const { return m_server; }

    QSqlDatabase Con_data() const;  // main database
    QSqlDatabase Con_c() const;     // lookup lists

    RecordSet *atc1_all = nullptr;  // customers
    RecordSet *atc2_all = nullptr;  // companies
    RecordSet *vtv1_all = nullptr;  // sales activities
    RecordSet *vtv2_all = nullptr;  // sales analyses
    RecordSet *vtv3_all = nullptr;  // memos
    RecordSet *vtv4_all = nullptr;  // products
    RecordSet *utm1_all = nullptr;  // employees
    RecordSet *ptp1_all = nullptr;  // settings row
    RecordSet *find_gongsi = nullptr;  // the company of the customer in the workspace

    // Lookup list n (1..19), record set "vxn".
    RecordSet *vx(int n) const;

    static QString mainFile(const QString &programFolder);
    static QString lookupFile(const QString &programFolder);

private:
    // A database file's password and the check value stored in it.
    struct StoredCheck {
        QString path;
        QString password;
        QByteArray salt{};
        QString check{};
    };
    void makeRecordSets();
    bool openFile(const QString &connection, StoredCheck *stored, QString *error);
    bool openServer(QString *error);
    // Connects for the lookup lists (server only), unless connected already.
    bool openLookupConnection(QString *error);
    // Sets the files' shared mode and opens the shared record sets asked for.
    bool readAll(QString *error);
    QList<RecordSet *> startLists() const;
    // The lists a first-view start leaves for openRemainingLists().
    QList<RecordSet *> laterLists() const;
    // Indexes a database made by an earlier version lacks; false with the
    // sentence in `error` when they cannot be made.
    bool addMissingIndexes(QSqlDatabase &db, QString *error);
    static QString failure(const QString &path, const QString &reason);
    // Why a database file could not be opened, as the start-up tells it.
    static QString openFailure(const QSqlDatabase &db, const QSqlError &error);
    // Opens the server connections again after one was found lost.
    bool reconnect(QString *error);
    QList<QPair<QString, QString>> serverConnections() const;
    QList<RecordSet *> allLists() const;
    void closeAll();

    bool m_onServer = false;
    Lists m_lists = Lists::All;
    Server::Address m_server;
    QString m_folder;
    QString m_mainPassword;
    QString m_lookupPassword;
    QString m_checkedPasswordsFile;
    QString m_conData;
    QString m_conC;
    // The record sets' list statements read on connections of their own (files only).
    QList<RecordSet *> m_vx;
};
