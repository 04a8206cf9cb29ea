/*
 * Shows a value as plain text and passes its caption to assistive technology as a description.
 * setCaption() reduces the caption to visible text, spokenCaption() tidies it and setMeaning()
 * stores it.
 */
#include "widgets/ValueLabel.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>

ValueLabel::ValueLabel(QWidget *parent)
    : ValueLabel(QString(), parent)
{
}

ValueLabel::ValueLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void ValueLabel::setCaption(QLabel *caption)
{
    if (!caption)
        return;
    caption->setBuddy(this);
    // A caption not marked as plain text may hold markup, which must not be read aloud.
    const QString shown = caption->textFormat() == Qt::PlainText
                              ? caption->text()
                              : QTextDocumentFragment::fromHtml(caption->text()).toPlainText();
    setMeaning(spokenCaption(shown));
}

void ValueLabel::setMeaning(const QString &meaning)
{
    setAccessibleDescription(meaning);
}

QString ValueLabel::spokenCaption(const QString &caption)
{
    QString spoken = caption;
    // Both colons go before the Latin test: the full-width one lies above 0x80 and would make an
    // English caption count as Chinese, losing the spaces between its words. "简    称：" becomes
    // "简称".
    spoken.remove(QLatin1Char(':')).remove(QChar(0xff1a));
    // Chinese captions are padded with spaces to line up ("简    称"); a
    // caption in Latin letters keeps single spaces between its words.
    const bool latin = std::all_of(spoken.cbegin(), spoken.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (latin)
        return spoken.simplified();
    spoken.remove(QRegularExpression(QStringLiteral("\\s+")));
    return spoken;
}
