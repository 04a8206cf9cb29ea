#pragma once

#include <QString>

class QWidget;

// Types `text` into `widget` key by key, as a keyboard (or an input method
// for characters outside Latin-1) would: each character is one key press
// carrying that text. QTest::keyClicks only knows Latin-1 keys.
void typeText(QWidget *widget, const QString &text);
