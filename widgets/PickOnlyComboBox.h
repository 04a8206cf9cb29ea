#pragma once

#include <QComboBox>

// A drop-down whose values are only picked from its list. A typed character
// is dropped with a beep (880 Hz, 100 ms) instead of jumping to a matching
// entry; Backspace is dropped silently. Arrow keys, Tab, Enter and Escape keep
// their usual work, so the list stays usable from the keyboard.
class PickOnlyComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit PickOnlyComboBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};
