#pragma once

#include <QLabel>

// A label that shows a value: a stored field, a version number, the address
// being loaded. Assistive technology reads the value itself as the label's
// name (so the label must never be given a fixed accessible name), and the
// caption beside it as the label that belongs to it. The value is plain
// text, whatever characters it holds.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(QWidget *parent = nullptr);
    explicit ValueLabel(const QString &text, QWidget *parent = nullptr);

    // Makes `caption` this value's label: the caption's buddy is the value,
    // and the caption (without colon) describes the value.
    void setCaption(QLabel *caption);
    // For a value with no caption beside it (a status bar panel): what the
    // value is, read after it.
    void setMeaning(const QString &meaning);

    // A caption as read aloud: without its colon and the spaces that pad it.
    static QString spokenCaption(const QString &caption);
};
