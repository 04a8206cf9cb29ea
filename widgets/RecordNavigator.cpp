/*
 * Turns button presses into calls on a shared record set and keeps the buttons enabled to match
 * its state. The constructor makes the buttons asked for, and each click goes through press(),
 * which moves, inserts, posts or deletes. updateButtons() then reads the record set afresh, both
 * after a press and on the signals that setRecordSet() connects, so changes made through other
 * controls show here too. The record set is held by plain pointer and not owned, so it must stay
 * alive until it is replaced.
 */
#include "widgets/RecordNavigator.h"

#include "data/RecordSet.h"
#include "widgets/Msg.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

struct ButtonLook {
    RecordNavigator::Button button;
    const char *caption;
    const char *hint;
};

// Captions double as accessible names; hints are the usual navigator hints.
constexpr ButtonLook Looks[] = {
    {RecordNavigator::First, "|◀", "First record"},
    {RecordNavigator::Prior, "◀", "Prior record"},
    {RecordNavigator::Next, "▶", "Next record"},
    {RecordNavigator::Last, "▶|", "Last record"},
    {RecordNavigator::Insert, "+", "Insert record"},
    {RecordNavigator::Delete, "−", "Delete record"},
    {RecordNavigator::Post, "✓", "Post edit"},
};

} // namespace

RecordNavigator::RecordNavigator(Buttons buttons, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // The buttons stand in the order of Looks, whatever the flags. One not asked for is never
    // made, so button() gives null for it and setHint() does nothing.
    for (const ButtonLook &look : Looks) {
        if (!buttons.testFlag(look.button))
            continue;
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(look.caption));
        b->setToolTip(QString::fromUtf8(look.hint));
        b->setAccessibleName(QString::fromUtf8(look.hint));
        b->setMinimumSize(26, 24);
        const Button which = look.button;
        connect(b, &QToolButton::clicked, this, [this, which] { press(which); });
        layout->addWidget(b);
        m_buttons.append({which, b});
    }
    layout->addStretch();
    updateButtons();
}

void RecordNavigator::setRecordSet(RecordSet *records)
{
    // Without this the former record set would go on triggering updates here. Null is accepted and
    // leaves each button disabled.
    if (m_records)
        disconnect(m_records, nullptr, this, nullptr);
    m_records = records;
    if (records) {
        connect(records, &RecordSet::currentRowChanged, this, &RecordNavigator::updateButtons);
        connect(records, &RecordSet::stateChanged, this, &RecordNavigator::updateButtons);
        connect(records, &RecordSet::reopened, this, &RecordNavigator::updateButtons);
    }
    updateButtons();
}

QToolButton *RecordNavigator::button(Button which) const
{
    for (const auto &pair : m_buttons) {
        if (pair.first == which)
            return pair.second;
    }
    return nullptr;
}

void RecordNavigator::setHint(Button which, const QString &hint)
{
    if (QToolButton *b = button(which)) {
        b->setToolTip(hint);
        b->setAccessibleName(hint);
    }
}

// A refused check, a declined question or a failed post or delete returns early, so clicked() is
// not emitted. The moves and the insert have no such test: clicked() follows them whatever they
// did.
void RecordNavigator::press(Button which)
{
    if (!m_records)
        return;
    switch (which) {
    case First: m_records->first(); break;
    case Prior: m_records->prior(); break;
    case Next: m_records->next(); break;
    case Last: m_records->last(); break;
    case Insert: m_records->insertRecord(); break;
    case Post:
        if (m_beforePost && !m_beforePost())
            return;
        if (!m_records->post())
            return;
        break;
    case Delete:
        if (m_records->currentRow() < 0)
            return;
        if (m_confirmDelete && !Msg::question(this, QStringLiteral("Confirm"), QStringLiteral("Delete record?")))
            return;
        if (!(m_deleteAction ? m_deleteAction() : m_records->deleteCurrent()))
            return;
        break;
    }
    updateButtons();
    emit clicked(which);
}

void RecordNavigator::updateButtons()
{
    const bool open = m_records && m_records->isOpen();
    const int row = open ? m_records->currentRow() : -1;
    for (const auto &[which, b] : m_buttons) {
        switch (which) {
        case First:
        case Prior: b->setEnabled(row > 0); break;
        case Next:
        // The last loaded row is not the end while rows remain unread: on row 49 of 50 loaded,
        // Next stays enabled until allRowsLoaded() is true.
        case Last: b->setEnabled(open && row >= 0 && (row + 1 < m_records->loadedRows() || !m_records->allRowsLoaded())); break;
        case Insert: b->setEnabled(open); break;
        case Delete: b->setEnabled(row >= 0); break;
        // A newly inserted row can be posted before anything in it is modified.
        case Post: b->setEnabled(open && (m_records->state() == RecordSet::State::Insert || m_records->isModified())); break;
        }
    }
}
