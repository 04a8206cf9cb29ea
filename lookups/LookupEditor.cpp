/*
 * Stacks one LookupPage per list number in a dialog and shows one at a time. Callers choose the
 * page with showPage before running the dialog. Closing passes through done, which settles the
 * visible page's entry first.
 */
#include "lookups/LookupEditor.h"

#include "data/RecordSet.h"
#include "data/TData_in.h"
#include "lookups/LookupPage.h"
#include "widgets/FixedWindow.h"
#include "widgets/RecordGrid.h"

#include <QStackedWidget>
#include <QVBoxLayout>

LookupEditor::LookupEditor(TData_in *data, const QList<int> &lists, QWidget *parent)
    : QDialog(parent)
    , m_stack(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_stack);
    for (int n : lists) {
        auto *page = new LookupPage(data->vx(n), m_stack);
        m_stack->addWidget(page);
        // Keyed by list number, so lists() comes out ascending: {14, 13, 15, 16} gives 13, 14, 15,
        // 16.
        m_pages.insert(n, page);
    }
    makeFixedWindow(this, QSize(360, 320));
}

void LookupEditor::showPage(int list)
{
    if (LookupPage *p = m_pages.value(list))
        m_stack->setCurrentWidget(p);
}

LookupPage *LookupEditor::page(int list) const
{
    return m_pages.value(list);
}

LookupPage *LookupEditor::visiblePage() const
{
    return qobject_cast<LookupPage *>(m_stack->currentWidget());
}

void LookupEditor::done(int result)
{
    // Closing stores the entry being typed, so the drop-downs offer it at once
    // and nothing typed is lost. A refused write keeps the editor open.
    if (LookupPage *p = visiblePage()) {
        // Commit first, so that the state and isModified tests below see the typed text. An
        // untouched new row is then cancelled, not posted.
        p->grid()->commitEditing();
        RecordSet *list = p->list();
        if (list->state() == RecordSet::State::Insert && !list->isModified())
            list->cancel();
        else if (!list->post())
            return;
    }
    QDialog::done(result);
}
