/*
 * Wraps a modal progress dialog for work that blocks the interface thread. The dialog lives as
 * long as this object, and the work must keep calling step() for the window to repaint and the
 * cancel button to respond.
 */
#include "widgets/WorkProgress.h"

#include "widgets/Msg.h"

#include <QApplication>

namespace {
int &delay()
{
    static int ms = 600;
    return ms;
}
} // namespace

WorkProgress::WorkProgress(QWidget *parent, const QString &label)
    : m_dialog(Msg::ownerFor(parent))
{
    m_dialog.setObjectName(QStringLiteral("workProgress"));
    m_dialog.setWindowTitle(QString::fromUtf8(Msg::AppTitle));
    m_dialog.setLabelText(label);
    m_dialog.setCancelButtonText(QStringLiteral("取 消"));
    m_dialog.setWindowModality(Qt::ApplicationModal);
    // Without these two, reaching 1000 would reset and hide the dialog while work may still go on.
    m_dialog.setAutoReset(false);
    m_dialog.setAutoClose(false);
    m_dialog.setRange(0, 1000);
    m_dialog.setMinimumDuration(delay());
    m_dialog.setValue(0);
}

WorkProgress::~WorkProgress()
{
    m_dialog.hide();
}

void WorkProgress::setLabel(const QString &label)
{
    m_dialog.setLabelText(label);
}

bool WorkProgress::step(int permille)
{
    const int value = std::clamp(permille, 0, 1000);
    if (value != m_dialog.value())
        m_dialog.setValue(value);
    // Runs even when the value is unchanged, and before the cancel test, so a click waiting in the
    // queue counts in this very call.
    QApplication::processEvents();
    return !m_dialog.wasCanceled();
}

bool WorkProgress::cancelled() const
{
    return m_dialog.wasCanceled();
}

void WorkProgress::setDelay(int ms)
{
    delay() = ms;
}
