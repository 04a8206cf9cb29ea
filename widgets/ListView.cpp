/*
 * Assembles a list screen from a tool bar, one grid without cell editing and a delete panel, all
 * working on the same record set. The constructor only makes the parts; showColumns() fills the
 * grid and layOut() puts it on the screen. Commands wrapped by guarded() run only while there are
 * rows.
 */
#include "widgets/ListView.h"

#include "core/Shell.h"
#include "data/RecordSet.h"
#include "widgets/DeletePanel.h"
#include "widgets/GridColumnLook.h"
#include "widgets/Guard.h"
#include "widgets/Msg.h"
#include "widgets/RecordGrid.h"
#include "widgets/RecordNavigator.h"
#include "widgets/ViewChrome.h"

#include <QHeaderView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

ListView::ListView(const QString &name, RecordSet *records, const QString &emptyMessage, QWidget *parent)
    : QWidget(parent)
    , m_records(records)
    , m_emptyMessage(emptyMessage)
    , m_toolBar(ViewChrome::toolBar(this))
    , m_grid(new RecordGrid)  // joins the view where the view lays it out
    , m_deletePanel(new DeletePanel(this))
{
    setAccessibleName(name);
    m_grid->setAccessibleName(name);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_deletePanel->setRecordSet(records);
}

QList<RecordGrid *> ListView::recordGrids() const
{
    return {m_grid};
}

void ListView::addButton(const QString &caption, const QString &hint, const std::function<void()> &action,
                         const QString &icon)
{
    // With the view as context, the connection ends when the view is destroyed.
    connect(ViewChrome::addButton(m_toolBar, caption, hint, icon), &QToolButton::clicked, this, action);
}

void ListView::addHelpButton(const QString &caption, const QString &icon)
{
    addButton(caption, QStringLiteral("帮助手册及版本信息"), [] { Shell::startHelp(); }, icon);
}

// Each call on an empty list shows the message, so this is no silent test.
bool ListView::hasRecords()
{
    return guardRecords(this, m_records, m_emptyMessage);
}

std::function<void()> ListView::guarded(std::function<void()> command)
{
    // Rows are checked each time the command runs, not when it is wrapped. The result holds a
    // pointer to this view and must not outlive it.
    return [this, command = std::move(command)] {
        if (hasRecords())
            command();
    };
}

RecordNavigator *ListView::makeNavigator(QWidget *parent)
{
    auto *navigator = new RecordNavigator(RecordNavigator::First | RecordNavigator::Prior | RecordNavigator::Next
                                              | RecordNavigator::Last,
                                          parent);
    navigator->setObjectName(QStringLiteral("navigator"));
    // The buttons move the current row of the same record set the grid shows.
    navigator->setRecordSet(m_records);
    navigator->setHint(RecordNavigator::First, QStringLiteral("第一条"));
    navigator->setHint(RecordNavigator::Prior, QStringLiteral("上一条"));
    navigator->setHint(RecordNavigator::Next, QStringLiteral("下一条"));
    navigator->setHint(RecordNavigator::Last, QStringLiteral("最后"));
    return navigator;
}

// Every call makes another delegate and title model that last as long as the grid, so one call per
// view is enough.
void ListView::showColumns(const QList<GridColumn> &columns)
{
    m_grid->verticalHeader()->hide();
    GridColumnLook::apply(m_grid, m_records, columns);
}

void ListView::setUpDelete(const QString &title, const QString &text, const QList<QWidget *> &disabled,
                           const QString &deletedMessage)
{
    m_deletePanel->setTexts(title, text);
    m_deletePanel->setWidgetsToDisable(disabled);
    // A second call would connect again and show a message twice after one deletion.
    connect(m_deletePanel, &DeletePanel::deleted, this,
            [this, deletedMessage] { Msg::information(this, deletedMessage); });
}

// To be called once, as a widget holds a single layout. The parts are stacked from top to bottom
// in the order given.
void ListView::layOut(const QList<QWidget *> &parts)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *part : parts)
        layout->addWidget(part);
    // The grid comes last and, as the only item added with a stretch, takes up the spare height.
    // Adding it also makes it a child of this view.
    layout->addWidget(m_grid, 1);
}
