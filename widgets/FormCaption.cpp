#include "widgets/FormCaption.h"

#include "widgets/ValueLabel.h"

#include <QLabel>

QLabel *formCaption(const QString &caption, QWidget *field, bool required)
{
    auto *label = new QLabel;
    if (required) {
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<span style=\"color:#d00000\">*</span>") + caption.toHtmlEscaped());
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
    }
    if (auto *value = qobject_cast<ValueLabel *>(field)) {
        value->setCaption(label);  // a shown value is read as itself
    } else if (field) {
        label->setBuddy(field);
        field->setAccessibleName(caption);
    }
    return label;
}
