#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <memory>

class OwnDatabase;
class Settings;
struct Forms;

// The measured steps, each beside the database's own time for its statements.
class BenchSteps {
public:
    // `only`: measure just the steps whose name contains it (all when empty).
    // `filesFolder`: for a program folder whose settings choose a server, the
    // folder of the same data in files, whose start-up the server's is
    // measured against.
    BenchSteps(const QString &folder, const QString &only = {}, const QString &filesFolder = {});
    ~BenchSteps();

    bool run();
    QString markdown() const;
    void writeJson(const QString &file) const;
    bool allTargetsMet() const;

private:
    struct Result {
        QString step;
        double programMs = 0;
        double baselineMs = 0;  // the database's own time, or a yardstick's start-up
        QString baseline;       // what the baseline is
        double limitMs = 0;
        // A row shown for information only: its limit is no target.
        bool target = true;
        bool met() const { return programMs <= limitMs; }
    };

    struct InsertStep;

    // Records a step timed apart from measure(), and prints its line. A time
    // below zero (a start that failed) misses the target.
    void addResult(const QString &step, double programMs, const QString &baseline, double baselineMs, double limitMs,
                   bool target = true);

    // Lets the windows repaint, as the user would see the step's result.
    static void settle();
    bool wanted(const QString &step) const;
    // Times `program` (the real windows) and the database's own time for the
    // statements it ran, run again through the database's own interface
    // (best of two runs after it); or, where given, for `own` (best of two
    // runs around it). The limit is 1.5 x the database, at least 50 ms.
    void measure(const QString &step, const std::function<void()> &program,
                 const std::function<void(OwnDatabase &)> &own = {});
    // Times a step that can be made again: `prepare` (not timed), then
    // `program` and the database's own time for the statements that run of it
    // ran, several times in turns; the medians are compared, so that a passing
    // load on the machine weighs on both alike.
    void measureRepeated(const QString &step, const std::function<void()> &prepare,
                         const std::function<void()> &program);
    void measureStartup();
    void measureServerStartup();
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
    // 备份数据 and 恢复数据 of the database files.
    void measureBackup();

    QString m_folder;
    QRegularExpression m_only;  // the steps measured; empty: all
    QString m_filesFolder;  // set when `m_folder` is on a server
    QString m_baselineName;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Forms> m_forms;
    std::unique_ptr<OwnDatabase> m_own;
    QList<Result> m_results;
    double m_peakMiB = 0;
};
