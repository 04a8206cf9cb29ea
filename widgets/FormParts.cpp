#include "widgets/FormParts.h"

#include "data/RecordSet.h"
#include "widgets/ValueLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace FormParts {

QLabel *caption(const QString &text, QWidget *field, bool required, QWidget *parent)
{
    auto *label = new QLabel(parent);
    if (required)
        label->setText(QStringLiteral("<span style=\"color:#d00000\">*</span>") + text.toHtmlEscaped());
    else
        label->setText(text);
    label->setTextFormat(required ? Qt::RichText : Qt::PlainText);
    if (auto *value = qobject_cast<ValueLabel *>(field)) {
        value->setCaption(label);  // a shown value is read as itself
    } else if (field) {
        label->setBuddy(field);
        QString name = text;
        name.remove(QLatin1Char(':')).remove(QChar(0xff1a));
        field->setAccessibleName(name.simplified());
    }
    return label;
}

QLineEdit *lineField(const QString &name, int maxLength, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    if (maxLength >= 0)
        field->setMaxLength(maxLength);
    return field;
}

void showList(QComboBox *box, RecordSet *records, const QString &column)
{
    box->setModel(records);
    box->setModelColumn(qMax(0, records->column(column)));
    // With a placeholder the box does not choose the first entry by itself
    // when its list fills.
    box->setPlaceholderText(QStringLiteral(" "));
    box->setCurrentIndex(-1);
    QObject::connect(records, &RecordSet::reopened, box, [box, records, column] {
        box->setModelColumn(qMax(0, records->column(column)));
    });
}

void makePickOnlyShowingAnyText(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->lineEdit()->setReadOnly(true);
    box->setPlaceholderText(QStringLiteral(" "));
}

QVariantMap storedTexts(QVariantMap values)
{
    for (QVariant &value : values) {
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            value = QStringLiteral("");
    }
    return values;
}

QLabel *phoneHint(QWidget *parent)
{
    auto *hint = new QLabel(QStringLiteral("区号   电话号码   分机号"), parent);
    hint->setStyleSheet(QStringLiteral("color: grey;"));
    return hint;
}

} // namespace FormParts
