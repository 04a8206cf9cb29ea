#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QMainWindow;
class QThread;

// The automatic backup: at most one a day, taken at the first start of the
// day once the main window is on screen, on a thread of its own with
// connections of its own, so that work goes on meanwhile. The newest ones
// are kept, the older removed. A failure shows as one line in the status bar.
class AutoBackup : public QObject {
    Q_OBJECT
public:
    // `dataFolder` holds Data/; the backups go to `folder` (made when
    // missing), `keep` of them are kept (0: none are taken). Settings'
    // backupFolder() and backupsKept() give them.
    AutoBackup(QMainWindow *window, const QString &dataFolder, const QString &folder, int keep);
    ~AutoBackup() override;

    // Whether the database files are deflated in the zip (setting backup/compress).
    void setCompressed(bool on) { m_compress = on; }
    // Takes the day's backup when it is still due. False when none is started.
    bool startIfDue();
    // Waits until a backup started is done (tests; the end of the program).
    void wait();
    // What the last backup came to: empty when it went well.
    QString problem() const { return m_problem; }

signals:
    void finished();

private:
    void showProblem();

    QMainWindow *m_window;
    QString m_dataFolder;
    QString m_folder;
    int m_keep;
    bool m_compress = false;
    QThread *m_thread = nullptr;
    QString m_problem;
    QLabel *m_line = nullptr;
};
