#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <random>

// Generates realistic records into a program folder's two databases through
// the program's own schema: the demo size gives a new user something to try,
// the bench size is what a sales office has after ten years.
class DataGenerator {
public:
    struct Sizes {
        qint64 customers = 0;
        qint64 companies = 0;
        qint64 activities = 0;
        qint64 analyses = 0;
        qint64 memos = 0;
        qint64 products = 0;
        qint64 employees = 0;
    };
    static Sizes demoSizes();
    static Sizes benchSizes();

    DataGenerator(const QString &programFolder, const QString &mainPassword,
                  const QString &lookupPassword, quint32 seed);
    ~DataGenerator();

    // Makes the databases when missing, then adds the records. `progress`
    // hears one line per step.
    bool fill(const Sizes &sizes, QString *error,
              const std::function<void(const QString &)> &progress = {});

private:
    bool open(QString *error);
    bool readLookupLists(QString *error);
    bool insertRows(const char *what, qint64 count, const QString &sql,
                    const std::function<QVariantList(qint64)> &row, QString *error,
                    const std::function<void(const QString &)> &progress);
    qint64 maxKey(const char *table, const char *key);

    QString pick(int list);
    QString pick(const QStringList &from);
    int number(int low, int high);
    QString digits(int count);
    QString chineseName();
    QString latinName();
    QString companyName(qint64 index) const;
    QString date(int firstYear, int lastYear);
    QString time();

    QString m_folder;
    QString m_mainPassword;
    QString m_lookupPassword;
    QString m_main;
    QString m_lookup;
    std::mt19937 m_random;
    QList<QStringList> m_lists;  // texts of vx1 ... vx19

    // Names of the records made in this run, by index, for the copies.
    qint64 m_firstCompany = 0;
    qint64 m_companyCount = 0;
    qint64 m_firstCustomer = 0;
    qint64 m_customerCount = 0;
    QStringList m_productNames;
};
