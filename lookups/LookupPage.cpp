/*
 * Puts a navigator above a grid, both bound to the same record set, to edit the entries of one
 * list. Inserting through the navigator opens the new cell for typing, and Ctrl+Delete in the grid
 * is routed back to the navigator's Delete button. The page only points to the record set, which
 * must outlive it.
 */
#include "lookups/LookupPage.h"

#include "data/RecordSet.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

LookupPage::LookupPage(RecordSet *list, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
    , m_navigator(new RecordNavigator(RecordNavigator::Insert | RecordNavigator::Delete | RecordNavigator::Post, this))
    , m_grid(new RecordGrid(this))
{
    setObjectName(list->name());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    layout->addWidget(m_grid);

    m_navigator->setRecordSet(list);
    m_navigator->setConfirmDelete(true);

    m_grid->setRecordSet(list, {QStringLiteral("mc1")});
    m_grid->setAccessibleName(list->name());
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->show();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->setTabKeyNavigation(true);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    const int mc1 = list->column(QStringLiteral("mc1"));
    // A negative column means the list has no mc1 field now, so there is no width to set.
    if (mc1 >= 0)
        m_grid->setColumnWidth(mc1, 300);
    // Looks the column up afresh on each reopening, as its position may differ, and applies the
    // width again.
    connect(list, &RecordSet::reopened, this, [this] {
        const int c = m_list->column(QStringLiteral("mc1"));
        if (c >= 0)
            m_grid->setColumnWidth(c, 300);
    });
    // A new entry is typed straight into its cell.
    connect(m_navigator, &RecordNavigator::clicked, this, [this](RecordNavigator::Button b) {
        if (b == RecordNavigator::Insert) {
            m_grid->setFocus();
            // Relies on the grid's current cell already being in the new row when the click signal
            // arrives.
            m_grid->edit(m_grid->currentIndex());
        }
    });
    m_grid->installEventFilter(this);
}

bool LookupPage::eventFilter(QObject *watched, QEvent *event)
{
    // The grid's own delete key (Ctrl+Delete) deletes as the navigator does.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            // Clicking the button keeps the delete confirmation set above, and does nothing while
            // the button is disabled. Returning true keeps the grid from handling the key as well.
            m_navigator->button(RecordNavigator::Delete)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
