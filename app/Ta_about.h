#pragma once

#include <QDateTime>
#include <QDialog>

struct Forms;
class QTimer;

// The "Tandrel CRM" window. Its object also carries the reminder timer: from
// start-up to exit it checks at the start of every minute for activities due
// in that minute, whether or not the window is shown.
class Ta_about : public QDialog {
    Q_OBJECT
public:
    explicit Ta_about(Forms &forms, QWidget *parent = nullptr);

    QTimer *reminderTimer() const { return m_reminderTimer; }
    void setVisible(bool visible) override;

public slots:
    // Announces the activity due in the current minute, and in any minute a
    // late tick would otherwise have skipped since the last check.
    void checkReminders();

private:
    void tick();
    void scheduleNextTick();
    // True when `minute` had a due activity (announced now or suppressed
    // because a reminder is already open).
    bool announce(const QString &minute);

    Forms &m_forms;
    QTimer *m_reminderTimer;
    QDateTime m_lastChecked;  // the last minute checked, seconds dropped
};
