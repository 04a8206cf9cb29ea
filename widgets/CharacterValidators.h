#pragma once

#include <QPointer>
#include <QValidator>

class QLineEdit;

// The typing rules of the input fields, one validator per rule. A one-line
// field checks every change of its text through its validator, however the
// text came in: a typed key, an input method, Ctrl+V, the context menu's
// paste, a middle-click paste, a drop. The characters the rule refuses are
// dropped and the others kept in their order, as if the text had been typed
// key by key: "010-8888 6666" pasted into a digits-only field gives
// "01088886666". A change that keeps nothing leaves the field as it was (and
// beeps, where the field beeps). Control characters (tabs, line breaks, U+0001
// ...) never stand in a one-line field, whatever the rule.
//
// A value the program puts into the field (a stored value) is shown whole; the
// rule applies to it when the user changes the field.
class CharacterValidator : public QValidator {
    Q_OBJECT
public:
    explicit CharacterValidator(QObject *parent = nullptr);

    // Puts the validator on `field` (a one-line field or the line of an
    // editable drop-down). The field's maximum length moves into the
    // validator, so that the refused characters of a paste take no room.
    void attach(QLineEdit *field);

    // Beep at 880 Hz for 100 ms when a change brings refused characters.
    void setBeep(bool beep) { m_beep = beep; }
    bool beeps() const { return m_beep; }
    // The most characters the field takes (-1: no limit).
    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }

    // Whether `c` may stand in a one-line field under this rule.
    bool takes(QChar c) const;
    // The characters of `text` that the rule takes, in order; `refused` tells
    // whether any was dropped. With `multiLine`, line breaks stay (each as
    // one "\n").
    QString kept(const QString &text, bool multiLine = false, bool *refused = nullptr) const;
    // Beeps when the field beeps.
    void refuse() const;

    State validate(QString &text, int &pos) const override;

protected:
    // Whether the rule takes `c`, which is no control character and no line
    // break.
    virtual bool allows(QChar c) const = 0;

private:
    QPointer<QLineEdit> m_field;
    QString m_shown;  // the field's text as it stands
    int m_maxLength = -1;
    bool m_beep = false;
};

// No rule of its own: every character but control characters.
class AnyTextValidator : public CharacterValidator {
    Q_OBJECT
public:
    using CharacterValidator::CharacterValidator;

protected:
    bool allows(QChar c) const override;
};

// The digits 0-9 only.
class DigitsValidator : public CharacterValidator {
    Q_OBJECT
public:
    using CharacterValidator::CharacterValidator;

protected:
    bool allows(QChar c) const override;
};

// Everything but white space (the space bar's, the full-width one ...).
class NoSpaceValidator : public CharacterValidator {
    Q_OBJECT
public:
    using CharacterValidator::CharacterValidator;

protected:
    bool allows(QChar c) const override;
};

// Everything but white space and the digits 0-9.
class NoSpaceNoDigitsValidator : public CharacterValidator {
    Q_OBJECT
public:
    using CharacterValidator::CharacterValidator;

protected:
    bool allows(QChar c) const override;
};

// Lower-case a-z, the digits 0-9 and "-".
class LowerDigitsDashValidator : public CharacterValidator {
    Q_OBJECT
public:
    using CharacterValidator::CharacterValidator;

protected:
    bool allows(QChar c) const override;
};

// Lower-case a-z, the digits 0-9 and ".".
class LowerDigitsDotValidator : public CharacterValidator {
    Q_OBJECT
public:
    using CharacterValidator::CharacterValidator;

protected:
    bool allows(QChar c) const override;
};
