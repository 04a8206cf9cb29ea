#pragma once

#include <QLineEdit>

// A field for a whole number (quantities, prices, stock). Typed keys other
// than the digits are dropped (Backspace, Enter, cursor keys and shortcuts
// pass), optionally with a beep; pasted text that is not all digits is
// refused. Optionally an emptied field shows "0" again at once.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget *parent = nullptr);

    void setBeepOnRefusedKey(bool beep) { m_beep = beep; }
    void setZeroWhenEmpty(bool zero);
    // Off: any key passes (the field then only reads and checks numbers).
    void setDigitsOnly(bool digitsOnly);

    // The text as a 64-bit whole number; false when it is not all digits or
    // does not fit. An empty text counts as 0.
    bool wholeNumber(qint64 *value) const;
    static bool toWholeNumber(const QString &text, qint64 *value);
    // The largest whole number that can be stored, as text for messages.
    static QString largestText();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_beep = false;
    bool m_zeroWhenEmpty = false;
    bool m_digitsOnly = true;
};
