#include "bench/BenchSteps.h"

#include "bench/PgOwn.h"
#include "bench/SqliteOwn.h"

#include "Buttons.h"
#include "Modal.h"
#include "activities/Tfind_jihua.h"
#include "analyses/Tfind_fenxi.h"
#include "app/Forms.h"
#include "app/Ta_about.h"
#include "app/Ta_main.h"
#include "companies/Tfind_gongsi.h"
#include "core/Clock.h"
#include "core/Sound.h"
#include "customers/TFrame_liebiao.h"
#include "customers/Tfind_lianxiren.h"
#include "data/CheckedPasswords.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Settings.h"
#include "data/TData_in.h"
#include "employees/Tfind_worker.h"
#include "products/Tfind_chanpin.h"
#include "widgets/DeletePanel.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SlideNotification.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>
#include <QDateTime>
#include <QSysInfo>
#include <QThread>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <sqlite3.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr double StepFactor = 1.5;
constexpr double StepFloorMs = 50;
// The program's start beside a stock Qt window showing what its first screen
// shows; beside an empty Qt window, for information.
constexpr double StartupFactor = 1.25;
constexpr double EmptyWindowFactor = 2.0;
// The program on a server beside the program on files.
constexpr double ServerStartupFactor = 1.5;
constexpr double PeakLimitMiB = 150;
// A step that can be made again is measured this many times, in turns with
// its baseline, and the medians are compared.
constexpr int RepeatedRuns = 5;

double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// The memory in use now, to see which step needs it.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// SQLite's own heap (page caches of every connection in the process).
double sqliteMiB()
{
    return double(sqlite3_memory_used()) / (1024.0 * 1024.0);
}

// Processor time of the whole process so far (user and system).
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The heap the program holds in use, apart from what the allocator keeps
// free: how much of the resident memory is live.
double heapInUseMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // KiB on Linux
}

// The median start of each program, run in turns so that a passing load on
// the machine weighs on all of them alike; -1 for a program that failed.
// `beforeStart` is called with a program's place in the list before each of
// its starts.
QList<double> medianStartMs(const QStringList &programs, const QString &folder, int runs,
                            const std::function<void(int)> &beforeStart = {})
{
    // A desktop session's runtime folder is in memory (/run/user/<uid>), where
    // the lock that keeps the program single costs no disk write.
    const QString memory = QStringLiteral("/dev/shm");
    QTemporaryDir runtime(QFileInfo(memory).isWritable() ? memory + QStringLiteral("/tandrel-bench-XXXXXX")
                                                         : QDir::tempPath() + QStringLiteral("/tandrel-bench-XXXXXX"));
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TANDREL_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Data written before and not yet on the disk (a previous run's restore
    // leaves gigabytes) is written out first: starts measured while the
    // system writes it out would measure that.
    ::sync();
    QList<QList<double>> times(programs.size());
    QList<bool> failed(programs.size(), false);
    for (int i = 0; i < runs; ++i) {
        for (int n = 0; n < programs.size(); ++n) {
            if (beforeStart)
                beforeStart(n);
            QProcess p;
            p.setProcessEnvironment(env);
            p.setWorkingDirectory(folder);
            QElapsedTimer timer;
            timer.start();
            p.start(programs[n], {});
            if (!p.waitForFinished(120000) || p.exitCode() != 0)
                failed[n] = true;
            times[n] << timer.nsecsElapsed() / 1e6;
        }
    }
    QList<double> medians;
    for (int n = 0; n < programs.size(); ++n)
        medians << (failed[n] ? -1 : median(times[n]));
    return medians;
}

} // namespace

BenchSteps::BenchSteps(const QString &folder, const QString &only, const QString &filesFolder)
    : m_folder(folder)
    , m_only(only)
    , m_filesFolder(filesFolder)
    , m_baselineName(filesFolder.isEmpty() ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"))
{
}

namespace {

// Statements a step's program ran that its baseline runs again; beginning a
// transaction is left out, as its end is not among them.
bool replayed(const QString &sql)
{
    const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
    return verb == QLatin1String("select") || verb == QLatin1String("insert") || verb == QLatin1String("update")
           || verb == QLatin1String("delete");
}

} // namespace

BenchSteps::~BenchSteps() = default;

bool BenchSteps::run()
{
    if (wanted(QStringLiteral("start-up")))
        m_filesFolder.isEmpty() ? measureStartup() : measureServerStartup();

    m_settings = std::make_unique<Settings>(m_folder);
    m_forms = std::make_unique<Forms>();
    QString error;
    if (!m_forms->create(m_folder, *m_settings, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    // Reminders are measured as a step of their own, not when a minute of the
    // generated activities happens to come during the run.
    m_forms->a_about->reminderTimer()->stop();
    m_forms->a_main->resize(1280, 800);
    m_forms->a_main->show();
    settle();
    std::fprintf(stderr, "%-40s resident %6.1f MiB, peak %6.1f MiB\n", "main window shown", residentMiB(), peakMiB());
    if (m_filesFolder.isEmpty())
        m_own = std::make_unique<SqliteOwn>(TData_in::mainFile(m_folder), TData_in::lookupFile(m_folder));
    else
        m_own = std::make_unique<PgOwn>(m_settings->server());
    if (!m_own->isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(m_own->lastError()));
        return false;
    }

    measureNavigation();
    measureOpenCustomer();
    measureSearches();
    measureInserts();
    measureDeleteCustomer();
    measureReminderCheck();
    measureLastRows();
    // Data exchange and backups are measured beside SQLite alone.
    if (m_filesFolder.isEmpty()) {
        measureExchange();
        measureBackup();
    }

    m_peakMiB = peakMiB();
    m_forms->a_main->hide();
    return true;
}

void BenchSteps::settle()
{
    QApplication::processEvents();
}

bool BenchSteps::wanted(const QString &step) const
{
    return m_only.pattern().isEmpty() || m_only.match(step).hasMatch();
}

namespace {

using Statements = QList<QPair<QString, QVariantMap>>;

// Times `program` (with the windows repainted after it, as the user would see
// its result), recording the statements it runs into `statements`.
double recordedMs(const std::function<void()> &program, Statements *statements, double *processorMs)
{
    Db::setStatementObserver(
        [statements](const QString &sql, const QVariantMap &bindings) { statements->append({sql, bindings}); });
    const double cpuBefore = cpuMs();
    const double ms = elapsedMs([&] {
        program();
        QApplication::processEvents();
    });
    *processorMs = cpuMs() - cpuBefore;
    Db::setStatementObserver({});
    return ms;
}

// Runs `statements` again through the database's own interface.
double replayedMs(OwnDatabase &db, const QString &step, const Statements &statements)
{
    return elapsedMs([&] {
        for (const auto &[sql, bindings] : statements) {
            if (!replayed(sql))
                continue;
            QVariantList values;
            if (db.run(OwnDatabase::positional(sql, bindings, &values), values) < 0)
                std::fprintf(stderr, "%s: %s: %s\n", qPrintable(step), qPrintable(sql), qPrintable(db.lastError()));
        }
    });
}

} // namespace

void BenchSteps::measure(const QString &step, const std::function<void()> &program,
                         const std::function<void(OwnDatabase &)> &own)
{
    if (!wanted(step))
        return;
    Result r;
    r.step = step;
    r.baseline = m_baselineName;
    Statements statements;
    auto baseline = [&] { return own ? elapsedMs([&] { own(*m_own); }) : replayedMs(*m_own, step, statements); };
    const double before = own ? baseline() : -1;
    double programCpuMs = 0;
    r.programMs = recordedMs(program, &statements, &programCpuMs);
    const double first = before >= 0 ? before : baseline();
    // A long baseline is not run twice: its cache effects are small.
    const double cpuBaseline = cpuMs();
    const double second = first > 2000 ? first : baseline();
    const double baselineCpuMs = first > 2000 ? 0 : cpuMs() - cpuBaseline;
    r.baselineMs = std::min(first, second);
    r.limitMs = std::max(StepFactor * r.baselineMs, StepFloorMs);
    m_results << r;
    std::fprintf(stderr,
                 "%-40s %10.1f ms  (%s %8.1f ms, %3lld statements; processor %.1f and %.1f ms)  resident %6.1f MiB, "
                 "peak %6.1f MiB, heap in use %6.1f MiB, SQLite %5.1f MiB\n",
                 qPrintable(step), r.programMs, qPrintable(m_baselineName), r.baselineMs,
                 own ? -1LL : qlonglong(statements.size()), programCpuMs, baselineCpuMs, residentMiB(), peakMiB(),
                 heapInUseMiB(), sqliteMiB());
}

void BenchSteps::measureRepeated(const QString &step, const std::function<void()> &prepare,
                                 const std::function<void()> &program)
{
    if (!wanted(step))
        return;
    QList<double> programMs, baselineMs, programCpu, baselineCpu;
    qsizetype statementCount = 0;
    for (int run = 0; run < RepeatedRuns; ++run) {
        prepare();
        settle();
        Statements statements;
        double cpu = 0;
        programMs << recordedMs(program, &statements, &cpu);
        programCpu << cpu;
        const double cpuBefore = cpuMs();
        baselineMs << replayedMs(*m_own, step, statements);
        baselineCpu << cpuMs() - cpuBefore;
        statementCount = statements.size();
    }
    Result r;
    r.step = step;
    r.baseline = m_baselineName;
    r.programMs = median(programMs);
    r.baselineMs = median(baselineMs);
    r.limitMs = std::max(StepFactor * r.baselineMs, StepFloorMs);
    m_results << r;
    std::fprintf(stderr,
                 "%-40s %10.1f ms  (%s %8.1f ms, %3lld statements; medians of %d in turns, program %.1f to %.1f ms, "
                 "%s %.1f to %.1f ms; processor %.1f and %.1f ms)  resident %6.1f MiB, peak %6.1f MiB\n",
                 qPrintable(step), r.programMs, qPrintable(m_baselineName), r.baselineMs, qlonglong(statementCount),
                 RepeatedRuns, *std::min_element(programMs.cbegin(), programMs.cend()),
                 *std::max_element(programMs.cbegin(), programMs.cend()), qPrintable(m_baselineName),
                 *std::min_element(baselineMs.cbegin(), baselineMs.cend()),
                 *std::max_element(baselineMs.cbegin(), baselineMs.cend()), median(programCpu), median(baselineCpu),
                 residentMiB(), peakMiB());
}

void BenchSteps::measureStartup()
{
    const QString program = QDir(m_folder).filePath(QStringLiteral("tandrelcrm"));
    QFile::remove(program);
    QFile::copy(QStringLiteral(TANDREL_DIST_DIR "/tandrelcrm"), program);
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // They start in turns; the list window reads the same database file from
    // the folder it is started in. The program starts twice in each turn: a
    // start that proves the passwords anew, as the first start with new
    // passwords does, and a start that finds them proved, as every other does.
    const QString checked = CheckedPasswords::besideSettings(Settings::fileName(m_folder));
    const QList<double> medians =
        medianStartMs({QStringLiteral(TANDREL_BUILD_DIR "/bench/tandrel-listwindow"),
                       QStringLiteral(TANDREL_BUILD_DIR "/bench/tandrel-emptywindow"), program, program},
                      m_folder, 15, [&checked](int n) {
                          if (n == 2)
                              QFile::remove(checked);
                      });
    const double programMs = medians[3];
    addResult(QStringLiteral("start-up to the main window shown"), programMs, QStringLiteral("stock Qt list window"),
              medians[0], StartupFactor * medians[0]);
    addResult(QStringLiteral("start-up proving the passwords anew (information)"), medians[2],
              QStringLiteral("stock Qt list window"), medians[0], StartupFactor * medians[0], false);
    addResult(QStringLiteral("start-up beside an empty window (information)"), programMs,
              QStringLiteral("empty Qt window"), medians[1], EmptyWindowFactor * medians[1], false);
}

void BenchSteps::addResult(const QString &step, double programMs, const QString &baseline, double baselineMs,
                           double limitMs, bool target)
{
    Result r;
    r.step = step;
    r.programMs = programMs;
    r.baseline = baseline;
    r.baselineMs = baselineMs;
    r.limitMs = limitMs;
    r.target = target;
    if (r.programMs < 0 || r.baselineMs < 0)
        r.programMs = r.limitMs + 1;
    m_results << r;
    std::fprintf(stderr, "%-40s %10.1f ms  (%s %8.1f ms)\n", qPrintable(step), programMs, qPrintable(baseline),
                 baselineMs);
}

void BenchSteps::measureServerStartup()
{
    auto copyProgram = [](const QString &folder) {
        const QString program = QDir(folder).filePath(QStringLiteral("tandrelcrm"));
        QFile::remove(program);
        QFile::copy(QStringLiteral(TANDREL_DIST_DIR "/tandrelcrm"), program);
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return program;
    };
    // The same program on the same data, in files and on the server, in turns.
    const QList<double> medians = medianStartMs({copyProgram(m_filesFolder), copyProgram(m_folder)}, m_folder, 15);
    addResult(QStringLiteral("start-up to the main window shown"), medians[1], QStringLiteral("the program on SQLite files"),
              medians[0], ServerStartupFactor * medians[0]);
}

void BenchSteps::measureNavigation()
{
    Ta_main *m = m_forms->a_main;
    const struct {
        QToolButton *button;
        const char *name;
        RecordSet *records;
    } buttons[] = {
        {m->BitBtn3, "公 司", m_forms->Data_in->atc2_all},
        {m->BitBtn4, "活 动", m_forms->Data_in->vtv1_all},
        {m->BitBtn8, "分 析", m_forms->Data_in->vtv2_all},
        {m->BitBtn5, "产 品", m_forms->Data_in->vtv4_all},
        {m->BitBtn6, "员 工", m_forms->Data_in->utm1_all},
        {m->BitBtn1, "客 户", m_forms->Data_in->atc1_all},
    };
    for (const auto &b : buttons)
        measure(QStringLiteral("navigation button %1").arg(QString::fromUtf8(b.name)), [&] { b.button->click(); });
}

namespace {

QString firstValue(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
}

QLineEdit *fieldNamed(QWidget *window, const QString &name)
{
    for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
        if (field->accessibleName() == name)
            return field;
    }
    return nullptr;
}

} // namespace

void BenchSteps::measureOpenCustomer()
{
    m_forms->a_main->BitBtn1->click();
    settle();
    RecordGrid *grid = m_forms->a_main->Frame_liebiao1()->recordGrids().constFirst();
    measure(QStringLiteral("opening a customer in the workspace"),
            [&] { emit grid->doubleClicked(grid->currentIndex()); });
}

void BenchSteps::measureSearches()
{
    TData_in *d = m_forms->Data_in;
    QSqlDatabase db = d->Con_data();
    const struct {
        const char *list;
        QDialog *dialog;
        RecordSet *records;
        const char *field;  // the selective criterion: a field and a value found in the data
        QString value;
    } searches[] = {
        {"customers", m_forms->find_lianxiren(), d->atc1_all, "中文名",
         firstValue(db, QStringLiteral("select a1 from atc1 where aid = (select max(aid) / 2 from atc1)"))},
        {"companies", m_forms->find_gongsi(), d->atc2_all, "公司名称",
         firstValue(db, QStringLiteral("select c1 from atc2 where cid = (select max(cid) / 2 from atc2)"))},
        {"activities", m_forms->find_jihua(), d->vtv1_all, "", QString()},
        {"analyses", m_forms->find_fenxi(), d->vtv2_all, "客户名(中文)",
         firstValue(db, QStringLiteral("select h12 from vtv2 where hid = (select max(hid) / 2 from vtv2)"))},
        {"products", m_forms->find_chanpin(), d->vtv4_all, "名称",
         firstValue(db, QStringLiteral("select o1 from vtv4 where oid = (select max(oid) / 2 from vtv4)"))},
        {"employees", m_forms->find_worker(), d->utm1_all, "中文名",
         firstValue(db, QStringLiteral("select u1 from utm1 where uid = (select max(uid) / 2 from utm1)"))},
    };
    for (const auto &s : searches) {
        for (const bool selective : {false, true}) {
            if (selective && QString::fromUtf8(s.field).isEmpty())
                continue;
            const QString step = QStringLiteral("search %1, %2").arg(QLatin1String(s.list),
                                                                     selective ? QStringLiteral("one criterion")
                                                                               : QStringLiteral("empty criteria"));
            // The warming run below takes seconds at scale: only for a step measured.
            if (!wanted(step))
                continue;
            // The dialog is answered as a user would: the criterion typed, "搜 索".
            auto search = [&] {
                Modal::next([&](QWidget *w) {
                    if (selective) {
                        if (QLineEdit *field = fieldNamed(w, QString::fromUtf8(s.field)))
                            field->setText(s.value);
                    }
                    // The activity search needs a kind.
                    for (QRadioButton *kind : w->findChildren<QRadioButton *>()) {
                        if (kind->text() == QStringLiteral("拜访"))
                            kind->setChecked(true);
                    }
                    Modal::clickButton(w, QStringLiteral("搜 索"));
                });
                s.dialog->exec();
                Modal::takeUnexpected();
            };
            s.records->rerun();
            search();  // warms the caches
            measureRepeated(step, [&] { s.records->rerun(); }, search);
        }
        s.records->rerun();
    }
}

void BenchSteps::measureDeleteCustomer()
{
    TData_in *d = m_forms->Data_in;
    m_forms->a_main->BitBtn1->click();
    settle();
    // The program deletes the newest customer; SQLite deletes the next one in
    // its first run and the one after in its second, each a customer with records.
    const qint64 others[] = {d->atc1_all->value(1, QStringLiteral("aid")).toLongLong(),
                             d->atc1_all->value(2, QStringLiteral("aid")).toLongLong()};
    int run = 0;
    TFrame_liebiao *list = m_forms->a_main->Frame_liebiao1();
    measure(QStringLiteral("deleting a customer with its records"),
            [&] {
                Modal::expectMessage();  // "客户及其相关信息已被成功删除！"
                toolButton(list, QStringLiteral("删 除"))->click();
                list->deletePanel()->navigator()->button(RecordNavigator::Delete)->click();
                const QStringList shown = Modal::takeMessages();
                if (shown != QStringList{QStringLiteral("客户及其相关信息已被成功删除！")})
                    std::fprintf(stderr, "deleting a customer: %s\n", qPrintable(shown.join(QLatin1Char(' '))));
            },
            [&](OwnDatabase &s) {
                const qint64 other = others[run++ % 2];
                s.run(QStringLiteral("begin"));
                s.run(QStringLiteral("delete from vtv3 where j1 = ?"), {QString::number(other)});
                s.run(QStringLiteral("delete from vtv1 where e2 = ?"), {QString::number(other)});
                s.run(QStringLiteral("delete from vtv2 where h1 = ?"), {QString::number(other)});
                s.run(QStringLiteral("delete from atc1 where aid = ?"), {other});
                s.run(QStringLiteral("commit"));
            });
}

void BenchSteps::measureReminderCheck()
{
    // A minute that has an activity due: the check finds it, rings and shows
    // the reminder window, which the step acknowledges.
    if (!wanted(QStringLiteral("reminder check")))
        return;
    // Reminders come at the start of a minute, when the program has been up a
    // while (it loads the reminder's typefaces two seconds after start).
    QEventLoop up;
    QTimer::singleShot(2500, &up, &QEventLoop::quit);
    up.exec();
    QString minute;
    {
        QSqlQuery q(m_forms->Data_in->Con_data());
        if (q.exec(QStringLiteral("select max(e3) from vtv1")) && q.next())
            minute = q.value(0).toString();
    }
    if (minute.isEmpty())
        return;
    Clock::setNow(QDateTime::fromString(minute, QStringLiteral("yyyy-MM-dd HH:mm")));
    Sound::setRecorder([](const QString &) {});
    measure(QStringLiteral("reminder check"), [&] {
        Modal::next([](QWidget *ring) { Modal::clickButton(ring, QStringLiteral("确定")); });
        m_forms->a_about->checkReminders();
    });
    SlideNotification::closeAll();
    Sound::setRecorder({});
    Clock::setNow({});
}

void BenchSteps::measureLastRows()
{
    TData_in *d = m_forms->Data_in;
    const struct {
        const char *list;
        RecordSet *records;
        Ta_main::View view;
    } lists[] = {
        {"customers", d->atc1_all, Ta_main::View::CustomerList},
        {"companies", d->atc2_all, Ta_main::View::Company},
        {"activities", d->vtv1_all, Ta_main::View::Activity},
        {"analyses", d->vtv2_all, Ta_main::View::Analysis},
        {"products", d->vtv4_all, Ta_main::View::Product},
        {"employees", d->utm1_all, Ta_main::View::Employee},
    };
    for (const auto &l : lists) {
        const QString step = QStringLiteral("last row of %1").arg(QLatin1String(l.list));
        // The warming run below takes seconds at scale: only for a step measured.
        if (!wanted(step))
            continue;
        l.records->rerun();
        m_forms->a_main->showView(l.view);
        settle();
        // As for the searches, the program and the baseline are both measured
        // with the list's index read once: the baseline replays the program's
        // statements after it, on a warm cache.
        l.records->last();
        settle();
        measureRepeated(step, [&] { l.records->rerun(); }, [&] { l.records->last(); });
    }
}

bool BenchSteps::allTargetsMet() const
{
    return std::all_of(m_results.cbegin(), m_results.cend(), [](const Result &r) { return !r.target || r.met(); })
           && m_peakMiB <= PeakLimitMiB;
}

QString BenchSteps::markdown() const
{
    QString out;
    out += QStringLiteral("| Step | Tandrel CRM (ms) | Baseline (ms) | Ratio | Limit (ms) | Met |\n");
    out += QStringLiteral("|---|---:|---:|---:|---:|:-:|\n");
    for (const Result &r : m_results) {
        out += QStringLiteral("| %1 | %2 | %3 (%4) | %5 | %6 | %7 |\n")
                   .arg(r.step)
                   .arg(r.programMs, 0, 'f', 1)
                   .arg(r.baselineMs, 0, 'f', 1)
                   .arg(r.baseline)
                   .arg(r.baselineMs > 0 ? r.programMs / r.baselineMs : 0, 0, 'f', 2)
                   .arg(r.target ? QString::number(r.limitMs, 'f', 1)
                                 : QStringLiteral("(%1)").arg(r.limitMs, 0, 'f', 1))
                   .arg(!r.target ? (r.met() ? QStringLiteral("(yes)") : QStringLiteral("(no)"))
                        : r.met() ? QStringLiteral("yes")
                                  : QStringLiteral("**no**"));
    }
    out += QStringLiteral("| peak memory (MiB) | %1 | | | %2 | %3 |\n")
               .arg(m_peakMiB, 0, 'f', 1)
               .arg(PeakLimitMiB, 0, 'f', 0)
               .arg(m_peakMiB <= PeakLimitMiB ? QStringLiteral("yes") : QStringLiteral("**no**"));
    return out;
}

void BenchSteps::writeJson(const QString &file) const
{
    QJsonArray steps;
    for (const Result &r : m_results) {
        steps.append(QJsonObject{{QStringLiteral("step"), r.step},
                                 {QStringLiteral("ms"), r.programMs},
                                 {QStringLiteral("baseline"), r.baseline},
                                 {QStringLiteral("baseline_ms"), r.baselineMs},
                                 {QStringLiteral("limit_ms"), r.limitMs},
                                 {QStringLiteral("target"), r.target},
                                 {QStringLiteral("met"), r.met()}});
    }
    const QJsonObject root{{QStringLiteral("machine"), QSysInfo::prettyProductName() + QStringLiteral(", ")
                                                           + QString::number(QThread::idealThreadCount())
                                                           + QStringLiteral(" cores")},
                           {QStringLiteral("date"), QDateTime::currentDateTime().toString(Qt::ISODate)},
                           {QStringLiteral("folder"), m_folder},
                           {QStringLiteral("peak_mib"), m_peakMiB},
                           {QStringLiteral("steps"), steps}};
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(QJsonDocument(root).toJson());
}
