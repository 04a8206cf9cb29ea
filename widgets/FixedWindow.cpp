/*
 * Sets title-bar flags, then fixes the size and centres the window on the primary screen's
 * available area. Call before showing: changing window flags hides a visible window.
 */
#include "widgets/FixedWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

void centre(QWidget *window, const QSize &size)
{
    window->setFixedSize(size);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Half the size is taken off the centre: 400 by 300 moves back by (200, 150).
        window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

} // namespace

void makeFixedWindow(QWidget *window, const QSize &size)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    centre(window, size);
}

void makeFixedWindowWithoutButtons(QWidget *window, const QSize &size)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    centre(window, size);
}
