/*
 * Backs up both database files on a low-priority thread when a backup is due, and shows a failure
 * in the window's status bar. startIfDue() copies the settings for the thread, takeBackup() does
 * the work there, and the finished signal brings its sentence back to this object's thread, where
 * widgets may be touched. m_thread stays set until that signal is handled, which keeps runs from
 * overlapping.
 */
#include "databackup/AutoBackup.h"

#include "backup/Backup.h"
#include "core/Clock.h"
#include "core/ModuleLoader.h"
#include "data/TData_in.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStatusBar>
#include <QThread>
#include <QUuid>

namespace {

// Takes one backup on the calling thread; the sentence of what went wrong,
// empty when it went well.
QString takeBackup(const QString &dataFolder, const QString &folder, int keep, bool compress, const QDateTime &now)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("无法建立文件夹 %1:请检查它的上级文件夹能否写入,或在设置中另选 backup/folder。")
            .arg(QDir::toNativeSeparators(folder));
    // A Qt connection belongs to the thread that made it, so each run opens its own under names
    // that cannot clash.
    const QString mainName = QStringLiteral("autobackup-main-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString lookupName = QStringLiteral("autobackup-lookup-") + QUuid::createUuid().toString(QUuid::Id128);
    QString error;
    {
        auto open = [](const QString &name, const QString &file) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            db.open();
            return db;
        };
        QSqlDatabase main = open(mainName, TData_in::mainFile(dataFolder));
        QSqlDatabase lookup = open(lookupName, TData_in::lookupFile(dataFolder));
        if (!main.isOpen() || !lookup.isOpen()) {
            error = (main.isOpen() ? lookup : main).lastError().text();
        } else {
            const QString path = QDir(folder).filePath(Backup::defaultName(now));
            // keepNewest() is reached only after a finished write; its own failure comes back
            // through the same `error`.
            if (Backup::write({main, lookup, compress}, path, QString::fromLatin1(ModuleLoader::BuildVersion), now, {}, &error)
                == Backup::Result::Done)
                Backup::keepNewest(folder, keep, &error);
        }
        main.close();
        lookup.close();
    }
    // removeDatabase() needs every QSqlDatabase copy gone, hence the block that ends `main` and
    // `lookup` first.
    QSqlDatabase::removeDatabase(mainName);
    QSqlDatabase::removeDatabase(lookupName);
    return error;
}

} // namespace

AutoBackup::AutoBackup(QMainWindow *window, const QString &dataFolder, const QString &folder, int keep)
    : QObject(window)
    , m_window(window)
    , m_dataFolder(dataFolder)
    , m_folder(folder)
    , m_keep(keep)
{
}

AutoBackup::~AutoBackup()
{
    wait();
}

bool AutoBackup::startIfDue()
{
    // One clock reading serves both the due check and the file name, even when midnight passes
    // during the run.
    const QDateTime now = Clock::now();
    if (m_thread || m_keep <= 0 || !Backup::dueOn(m_folder, now.date()))
        return false;
    m_problem.clear();
    const QString dataFolder = m_dataFolder;
    const QString folder = m_folder;
    const int keep = m_keep;
    const bool compress = m_compress;
    // On the heap because it outlives this call: the thread fills it, and the handler below reads
    // and frees it.
    auto *result = new QString;
    m_thread = QThread::create([result, dataFolder, folder, keep, compress, now] {
        *result = takeBackup(dataFolder, folder, keep, compress, now);
    });
    connect(m_thread, &QThread::finished, this, [this, result] {
        m_problem = *result;
        delete result;
        m_thread->deleteLater();
        m_thread = nullptr;
        showProblem();
        emit finished();
    });
    m_thread->start(QThread::LowPriority);
    return true;
}

// Call it on this object's thread. The handler runs inside this call, so m_thread is null again on
// return.
void AutoBackup::wait()
{
    if (m_thread) {
        m_thread->wait();
        // The result arrives with the finished signal, taken now.
        QCoreApplication::sendPostedEvents(this);
    }
}

void AutoBackup::showProblem()
{
    // A good run hides the line left by an earlier failure; the label is kept for the next one.
    if (m_problem.isEmpty()) {
        if (m_line)
            m_line->hide();
        return;
    }
    if (!m_line) {
        m_line = new QLabel(m_window);
        m_line->setObjectName(QStringLiteral("autoBackupProblem"));
        m_window->statusBar()->addPermanentWidget(m_line);
    }
    // One line; the whole text shows as the line's tip.
    m_line->setText(QStringLiteral("今天的自动备份没有完成:%1").arg(m_problem.section(QLatin1Char('\n'), 0, 0)));
    m_line->setToolTip(m_problem);
    m_line->show();
}
