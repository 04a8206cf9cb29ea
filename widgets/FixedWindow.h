#pragma once

#include <QSize>

class QWidget;

// A fixed-size window with only a close box, centred on the desktop.
void makeFixedWindow(QWidget *window, const QSize &size);
// The same without any title-bar button (no close box).
void makeFixedWindowWithoutButtons(QWidget *window, const QSize &size);
