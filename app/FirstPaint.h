#pragma once

#include <functional>

class QWidget;

// Runs `then` from the event loop once `window` has been painted for the first
// time, after the whole window is drawn.
void afterFirstPaint(QWidget *window, std::function<void()> then);
