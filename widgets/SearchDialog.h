#pragma once

#include "data/ContainsSearch.h"
#include "widgets/SearchFields.h"

#include <QDialog>

class RecordSet;

// What the search dialogs share: their fields (SearchFields), cleared each
// time the dialog is shown, a "搜 索" button below them that is the default
// button (Enter searches), a fixed size, and the one way a search runs.
class SearchDialog : public QDialog {
    Q_OBJECT
protected:
    SearchDialog(const QString &objectName, const QString &title, QWidget *parent);

    SearchFields::Form &fields() { return m_fields; }

    // Lays out `parts` (the group boxes) one below the other with the button
    // under them at the right, and fixes the window at its size, at least
    // `minimumWidth` wide.
    void finish(const QList<QWidget *> &parts, int minimumWidth);

    // What a search that found nothing does after the dialog closed.
    enum class NothingFound {
        Say,          // "没有找到记录"
        SayAndClear,  // "没有找到记录", then the fields are cleared
        Silent,
    };
    // Narrows `records` to the rows matching `criteria` (newest, by `key`,
    // first) and closes the dialog. When the statement fails the error has
    // been shown and the dialog stays open.
    void run(RecordSet *records, const QList<ContainsSearch::Criterion> &criteria, const QString &key,
             NothingFound nothingFound);

    // Clears the fields as each showing does.
    virtual void clearFields();
    // What "搜 索" does.
    virtual void search() = 0;

    void showEvent(QShowEvent *event) override;

private:
    SearchFields::Form m_fields;
};
