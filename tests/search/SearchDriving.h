#pragma once

// Driving the search dialogs as a user: type into the fields named by their
// captions, pick drop-down entries with the arrow keys, click "搜 索", and
// read the keys of the shared record set in the order it lists them.

#include "AppFixture.h"
#include "Modal.h"
#include "TypeText.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/TData_in.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace SearchDriving {

// Criteria as (field caption, text), entered in this order.
using Criteria = QList<QPair<QString, QString>>;

inline QWidget *fieldNamed(QWidget *window, const QString &name)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->accessibleName() == name)
            return w;
        if (auto *radio = qobject_cast<QRadioButton *>(w); radio && radio->text() == name)
            return w;
    }
    return nullptr;
}

// Picks the entry `text` of a pick-only drop-down with the Down key.
inline bool pick(QComboBox *box, const QString &text)
{
    box->setFocus();
    for (int i = 0; i <= box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    return box->currentText() == text;
}

// Enters `text` into the field captioned `name`: types it, picks it, sets the
// picker to that date (yyyy-MM-dd) or, for a kind, clicks its radio button.
inline bool enter(QWidget *window, const QString &name, const QString &text)
{
    QWidget *w = fieldNamed(window, name);
    if (!w) {
        qWarning("no field %s", qPrintable(name));
        return false;
    }
    if (auto *radio = qobject_cast<QRadioButton *>(w)) {
        QTest::mouseClick(radio, Qt::LeftButton);
        return radio->isChecked();
    }
    if (auto *date = qobject_cast<QDateEdit *>(w)) {
        date->setFocus();
        date->setDate(QDate::fromString(text, Qt::ISODate));
        return date->text() == text;
    }
    if (auto *box = qobject_cast<QComboBox *>(w)) {
        if (!box->isEditable())
            return pick(box, text);
        box->lineEdit()->setFocus();
        typeText(box->lineEdit(), text);
        return box->currentText() == text;
    }
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setFocus();
        typeText(line, text);
        return true;
    }
    return false;
}

// Opens `dialog` as its callers do, enters `criteria` and clicks "搜 索".
// A "没有找到记录" box, if `answerMessage`, is answered with OK.
inline void search(QDialog *dialog, const Criteria &criteria, bool answerMessage = false)
{
    Modal::next([criteria](QWidget *w) {
        for (const auto &[name, text] : criteria) {
            if (!enter(w, name, text))
                qWarning("could not enter %s into %s", qPrintable(text), qPrintable(name));
        }
        Modal::clickButton(w, QStringLiteral("搜 索"));
    });
    if (answerMessage)
        Modal::expectMessage(QMessageBox::Ok);
    dialog->exec();
}

// The keys of `records`, in its order.
inline QList<int> keys(RecordSet *records)
{
    records->loadAll();
    QList<int> out;
    for (int row = 0; row < records->rowCount(); ++row)
        out << records->value(row, records->keyColumn()).toInt();
    return out;
}

// Inserts one row; a null QVariant stores no value (null).
inline bool insert(TData_in *data, const QString &table, const QVariantMap &values)
{
    QStringList columns;
    QStringList placeholders;
    QVariantMap bindings;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        placeholders << QLatin1Char(':') + it.key();
        bindings.insert(QLatin1Char(':') + it.key(), it.value());
    }
    return Db::exec(data->Con_data(),
                    QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(table, columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(','))),
                    bindings);
}

// Empty text, as the program's dialogs store it (a null QString would be
// stored as no value).
inline QString emptyText()
{
    return QStringLiteral("");
}

// A row of `columns` holding empty text, with the `given` values over it.
inline QVariantMap row(const QStringList &columns, const QVariantMap &given)
{
    QVariantMap values;
    for (const QString &c : columns)
        values.insert(c, emptyText());
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// No value at all.
inline const QVariant Null = QVariant();

} // namespace SearchDriving

Q_DECLARE_METATYPE(SearchDriving::Criteria)
