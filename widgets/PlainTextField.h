#pragma once

#include <QPlainTextEdit>

// A multi-line text field with a maximum length: typed, pasted and
// input-method text beyond the limit is dropped. Text set by the program
// (a stored value) is shown whole.
class PlainTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextField(QWidget *parent = nullptr);

    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // How many characters may still be added in place of the selection.
    int room() const;

    int m_maxLength = -1;
};
