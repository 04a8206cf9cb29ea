#pragma once

// Small steps a user takes in the record views and dialogs, shared by the
// product, employee and analysis tests.

#include "Buttons.h"
#include "TypeText.h"
#include "data/RecordSet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QtTest>

namespace Driving {

template <typename T = QWidget>
T *field(QWidget *root, const QString &objectName)
{
    return root->findChild<T *>(objectName);
}

// Chooses an entry as the user does, with the arrow keys.
inline bool pick(QComboBox *box, const QString &text)
{
    const int target = box->findText(text);
    if (target < 0)
        return false;
    for (int guard = 0; box->currentIndex() != target && guard < 1000; ++guard)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    return box->currentIndex() == target;
}

// Replaces a one-line field's text by typing.
inline void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    edit->selectAll();
    typeText(edit, text);
}

inline QVariant scalar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

} // namespace Driving
