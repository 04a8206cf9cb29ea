/*
 * Lays out five radio buttons in an exclusive group whose ids are the ratings, and keeps the
 * chosen one as text in m_value. Clicks reach it through idToggled, calls through select().
 */
#include "widgets/RatingButtons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

RatingButtons::RatingButtons(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const char *const captions[] = {"一", "二", "三", "四", "五"};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(captions[i]), this);
        m_group->addButton(b, i + 1);
        layout->addWidget(b);
    }
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Going from 1 to 4 toggles both buttons; only the one switched on sets the value.
        if (checked)
            m_value = QString::number(id);
    });
    select(1);
}

void RatingButtons::select(int rating)
{
    if (QAbstractButton *b = m_group->button(rating))
        b->setChecked(true);
    m_value = QString::number(rating);
}

QRadioButton *RatingButtons::button(int rating) const
{
    // Null for a rating that has no button.
    return qobject_cast<QRadioButton *>(m_group->button(rating));
}
