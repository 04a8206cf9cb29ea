#pragma once

#include <QFlags>
#include <QWidget>
#include <functional>

class QToolButton;
class RecordSet;

// The record navigator: first / prior / next / last / insert / delete / post
// buttons over a shared record set, each shown or hidden per use. Post is a
// check mark, enabled only while the record set's row is being edited.
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First = 1, Prior = 2, Next = 4, Last = 8, Insert = 16, Delete = 32, Post = 64 };
    Q_DECLARE_FLAGS(Buttons, Button)

    explicit RecordNavigator(Buttons buttons, QWidget *parent = nullptr);

    void setRecordSet(RecordSet *records);
    RecordSet *recordSet() const { return m_records; }
    QToolButton *button(Button which) const;
    void setHint(Button which, const QString &hint);
    // Delete asks "Delete record?" first (as lookup editors do) or not at all.
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }
    // Delete runs `action` instead of deleting the current row itself (for a
    // delete that removes more than the row); it returns true when it deleted.
    void setDeleteAction(std::function<bool()> action) { m_deleteAction = std::move(action); }
    // Called when Post is pressed, before the row is written; returning
    // false writes nothing (the check has told the user why).
    void setBeforePost(std::function<bool()> check) { m_beforePost = std::move(check); }

signals:
    // After a button did its work on the record set.
    void clicked(RecordNavigator::Button which);

private:
    void press(Button which);
    void updateButtons();

    RecordSet *m_records = nullptr;
    QList<QPair<Button, QToolButton *>> m_buttons;
    bool m_confirmDelete = false;
    std::function<bool()> m_deleteAction;
    std::function<bool()> m_beforePost;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RecordNavigator::Buttons)
