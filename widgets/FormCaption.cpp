/*
 * Creates caption labels and links them to their fields, using captionName() for the spoken name.
 * A null field gives a plain label with no link.
 */
#include "widgets/FormCaption.h"

#include "widgets/ValueLabel.h"

#include <QLabel>

QLabel *formCaption(const QString &caption, QWidget *field, bool required, QWidget *parent)
{
    auto *label = new QLabel(parent);
    if (required) {
        label->setTextFormat(Qt::RichText);
        // The star needs rich text, so the caption is escaped to keep characters such as "<"
        // literal.
        label->setText(QStringLiteral("<span style=\"color:#d00000\">*</span>") + caption.toHtmlEscaped());
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
    }
    if (auto *value = qobject_cast<ValueLabel *>(field)) {
        value->setCaption(label);  // a shown value is read as itself
    } else if (field) {
        label->setBuddy(field);
        field->setAccessibleName(captionName(caption));
    }
    return label;
}

QString captionName(const QString &caption)
{
    QString name = caption;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == QLatin1Char(':') || name[i] == QChar(0xff1a)) {
            name.truncate(i);
            break;
        }
    }
    // Removes inner spaces too, so a caption of several words is joined into one.
    name.removeIf([](QChar c) { return c.isSpace(); });
    return name;
}
