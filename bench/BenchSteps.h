#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class SqliteOwn;
class Settings;
struct Forms;

// The measured steps, each beside SQLite's own time for its statements.
class BenchSteps {
public:
    // `only`: measure just the steps whose name contains it (all when empty).
    BenchSteps(const QString &folder, const QString &only = {});
    ~BenchSteps();

    bool run();
    QString markdown() const;
    void writeJson(const QString &file) const;
    bool allTargetsMet() const;

private:
    struct Result {
        QString step;
        double programMs = 0;
        double baselineMs = 0;  // SQLite's own time, or a yardstick window's start-up
        QString baseline;       // what the baseline is
        double limitMs = 0;
        // A row shown for information only: its limit is no target.
        bool target = true;
        bool met() const { return programMs <= limitMs; }
    };

    // A record set reads its rows a page at a time: opening it reads the first.
    static constexpr qint64 PageRows = 256;

    struct InsertStep;

    // Lets the windows repaint, as the user would see the step's result.
    static void settle();
    bool wanted(const QString &step) const;
    // Times `program` (the real windows) and `sqlite` (the statements alone,
    // best of two runs around it). The limit is 1.5 x SQLite, at least 50 ms.
    void measure(const QString &step, const std::function<void()> &program,
                 const std::function<void(SqliteOwn &)> &sqlite);
    void measureStartup();
    void measureNavigation();
    void measureOpenCustomer();
    void measureSearches();
    void measureInserts();
    void measureInsert(const InsertStep &step);
    void measureDeleteCustomer();
    void measureReminderCheck();
    void measureLastRows();
    // Export of every customer to .xlsx and .csv, import of 100,000 customers from each.
    void measureExchange();

    QString m_folder;
    QString m_only;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Forms> m_forms;
    std::unique_ptr<SqliteOwn> m_sqlite;
    QList<Result> m_results;
    double m_peakMiB = 0;
};
