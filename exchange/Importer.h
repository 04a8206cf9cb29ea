#pragma once

#include "exchange/ListFields.h"
#include "exchange/SheetReader.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>
#include <functional>

// Stores the rows of a sheet in one of the lists that import (customers,
// companies, products, employees). Every row is checked first; a row that
// fails a check is skipped and reported with its number and the reason. All
// rows accepted are stored in one transaction: either all of them or none.
// Values are stored as the program's own dialogs store them: empty fields as
// empty text, whole numbers as numbers (empty: 0), lookup texts as written.
class Importer {
public:
    enum class Duplicates { Skip, Update, Add };
    enum class MissingCompany { Create, Leave };
    enum class Result { Done, Cancelled, Failed };

    struct Options {
        int sheet = 0;
        bool titlesRow = true;
        // For each field of the list (by index), the file's column that
        // holds it (0-based), or -1.
        QVector<int> mapping;
        Duplicates duplicates = Duplicates::Skip;
        MissingCompany missingCompany = MissingCompany::Leave;
    };
    struct Problem {
        qint64 row = 0;
        QString reason;
    };
    struct Outcome {
        qint64 inserted = 0;
        qint64 updated = 0;
        qint64 skipped = 0;
        qint64 companiesCreated = 0;
        QList<Problem> skippedRows;
    };
    // How far the work has come (0 to 1000); false cancels it.
    using Progress = std::function<bool(int permille)>;

    Importer(const QSqlDatabase &db, const ListFields::List &list, SheetReader &reader);

    // The fields a file fills (the key and the company key are the program's).
    bool importable(int fieldIndex) const;
    // The file's columns matched to the fields by caption: for each field,
    // the column whose title is its caption, or -1.
    QVector<int> matchTitles(const QStringList &titles) const;
    // The first row (the titles, when `titlesRow`) and up to `count` rows after it.
    bool peek(int sheet, int count, QStringList *titles, QList<QStringList> *rows, QString *error);
    // The values of `cells` as they will be stored, by field index (empty
    // for fields not filled from the file).
    QStringList storedValues(const QStringList &cells, const Options &options) const;

    // Checks every row without writing: the rows that would be skipped, and
    // counts of the others.
    struct Check {
        qint64 rows = 0;             // data rows in the sheet
        qint64 accepted = 0;
        qint64 duplicates = 0;       // of those, already stored
        qint64 unknownCompanies = 0; // rows naming a company that is not stored
        QList<Problem> problems;
    };
    Result check(const Options &options, const Progress &progress, Check *check, QString *error);
    // Checks and stores the rows, in one transaction.
    Result run(const Options &options, const Progress &progress, Outcome *outcome, QString *error);

    // The report of skipped rows as a CSV file (row number, reason).
    static bool saveReport(const QString &path, const QList<Problem> &rows, QString *error);

private:
    // The reason `values` cannot be stored, or empty.
    QString rowProblem(const QStringList &values) const;
    // The names stored rows are compared by, and those of companies.
    bool loadStored(const Options &options, QString *error);
    QString duplicateKey(const QStringList &values, int phone) const;
    qint64 storedDuplicate(const QStringList &values) const;
    Result pass(const Options &options, const Progress &progress, bool writing, Check *check, Outcome *outcome,
                QString *error);

    QSqlDatabase m_db;
    const ListFields::List &m_list;
    SheetReader &m_reader;
    bool m_customers = false;
    bool m_companies = false;
    int m_name = -1;     // field compared for duplicates: a1, c1
    int m_phone = -1;    // a3
    int m_mobile = -1;   // a5
    int m_company = -1;  // a18
    int m_companyKey = -1;  // a14
    QHash<QString, qint64> m_stored;     // duplicate key -> record key
    QHash<QString, qint64> m_companyKeys;  // company name -> key
};
