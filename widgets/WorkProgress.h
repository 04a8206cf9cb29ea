#pragma once

#include <QProgressDialog>
#include <QString>

class QWidget;

// The progress window of long work done on the interface thread (export,
// import, backup): modal, titled "Tandrel CRM", with a "取 消" button, shown
// only once the work takes longer than a moment. The work calls step() as it
// goes; step() lets the window take its events and says whether to go on.
class WorkProgress {
public:
    WorkProgress(QWidget *parent, const QString &label);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    void setLabel(const QString &label);
    // How far the work has come, 0 to 1000. False once the user cancelled.
    bool step(int permille);
    bool cancelled() const;
    QProgressDialog *dialog() { return &m_dialog; }

    // How long work runs before the window shows (tests: 0 shows it at once).
    static void setDelay(int ms);

private:
    QProgressDialog m_dialog;
};
