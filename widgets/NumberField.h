#pragma once

#include <QLineEdit>

class CharacterValidator;

// A field for a whole number (quantities, prices, stock). Its typing rule
// takes the digits only, however the text comes in (typed, pasted, dropped):
// other characters are dropped, optionally with a beep; Backspace, Enter,
// cursor keys and shortcuts work as usual. A read-only number field beeps (when
// asked) on a typed key that is no digit. Optionally an emptied field shows
// "0" again at once.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget *parent = nullptr);

    void setBeepOnRefusedKey(bool beep);
    void setZeroWhenEmpty(bool zero);
    // Off: any character but control characters (the field then only reads and
    // checks numbers).
    void setDigitsOnly(bool digitsOnly);
    // The most characters the field takes (-1: no limit). The typing rule holds
    // it, so that refused characters of a paste take no room.
    void setMaxLength(int length);
    int maxLength() const;

    // The text as a 64-bit whole number; false when it is not all digits or
    // does not fit. An empty text counts as 0.
    bool wholeNumber(qint64 *value) const;
    static bool toWholeNumber(const QString &text, qint64 *value);
    // The largest whole number that can be stored, as text for messages.
    static QString largestText();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    CharacterValidator *m_rule = nullptr;
    bool m_beep = false;
    bool m_zeroWhenEmpty = false;
};
