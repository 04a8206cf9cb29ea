#pragma once

#include <QPlainTextEdit>

class CharacterValidator;

// A multi-line text field with a typing rule and a maximum length. Whatever
// way text comes in (typed keys, an input method, Ctrl+V, the context menu's
// paste, a middle-click paste, a drop), the characters its rule refuses are
// dropped, line breaks stay and no other control character (a tab, U+0001 ...)
// gets in; text beyond the limit is dropped. Tab moves to the next field. Text
// set by the program (a stored value) is shown whole.
class PlainTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextField(QWidget *parent = nullptr);

    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }

    // The field takes over `rule`; by default every character passes but
    // control characters.
    void setRule(CharacterValidator *rule);
    CharacterValidator *rule() const { return m_rule; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // How many characters may still be added in place of the selection.
    int room() const;
    // `text` as the field takes it: refused characters dropped (with a beep
    // where the rule beeps), cut to the room left.
    QString taken(const QString &text) const;

    CharacterValidator *m_rule;
    int m_maxLength = -1;
};
