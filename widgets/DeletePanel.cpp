/*
 * Builds an initially hidden confirmation frame and runs its open and close cycle. open() disables
 * the listed widgets, announces itself and places the frame; the cancel button and the navigator's
 * delete click both go through closePanel() before their own signal is emitted. The deleting
 * itself is left to the navigator, which gets the record set and the optional action.
 */
#include "widgets/DeletePanel.h"

#include "widgets/RecordNavigator.h"
#include "widgets/ViewChrome.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

DeletePanel::DeletePanel(QWidget *parent)
    : QFrame(parent)
    , m_title(new QLabel(this))
    , m_text(new QLabel(this))
    , m_navigator(new RecordNavigator(RecordNavigator::Delete, this))
    , m_cancel(new QPushButton(QStringLiteral("取 消"), this))
{
    setObjectName(QStringLiteral("deletePanel"));
    setFrameStyle(QFrame::Box | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xfb, 0xf3, 0xe4));
    setPalette(p);

    ViewChrome::setHeadingFont(m_title, 1.2);
    m_text->setWordWrap(true);
    auto *question = new QLabel(QStringLiteral("您确定要继续?"), this);
    auto *instruction = new QLabel(QStringLiteral("点击减号删除"), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    layout->addWidget(question);
    layout->addWidget(instruction);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_navigator);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    m_navigator->setHint(RecordNavigator::Delete, QStringLiteral("删除"));
    question->setObjectName(QStringLiteral("question"));

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Closing first means that receivers of the signal find the panel hidden and the other
        // widgets enabled again.
        closePanel();
        emit cancelled();
    });
    connect(m_navigator, &RecordNavigator::clicked, this, [this](RecordNavigator::Button b) {
        if (b != RecordNavigator::Delete)
            return;
        closePanel();
        emit deleted();
    });
    // Hidden explicitly, as a child widget would otherwise appear together with its parent.
    hide();
}

void DeletePanel::setTexts(const QString &title, const QString &text)
{
    m_title->setText(title);
    m_text->setText(text);
    setAccessibleName(title);
}

void DeletePanel::setCancelCaption(const QString &caption)
{
    m_cancel->setText(caption);
}

void DeletePanel::setRecordSet(RecordSet *records)
{
    m_navigator->setRecordSet(records);
}

void DeletePanel::setDeleteAction(std::function<bool()> action)
{
    m_navigator->setDeleteAction(std::move(action));
}

void DeletePanel::setWidgetsToDisable(const QList<QWidget *> &widgets)
{
    // Replaces the former list. Call it while the panel is closed: closing enables only the
    // widgets listed at that moment.
    m_disable.clear();
    for (QWidget *w : widgets)
        m_disable << w;
}

void DeletePanel::open()
{
    setRestEnabled(false);
    emit openChanged(true);
    adjustSize();
    if (QWidget *area = parentWidget()) {
        // The panel is at least 380 wide, and a third of the spare height goes above it. In a 1000
        // by 600 parent, a 400 by 150 panel lands at (300, 150).
        resize(qMax(width(), 380), height());
        move((area->width() - width()) / 2, (area->height() - height()) / 3);
    }
    show();
    raise();
}

void DeletePanel::closePanel()
{
    hide();
    setRestEnabled(true);
    emit openChanged(false);
}

void DeletePanel::setRestEnabled(bool enabled)
{
    // The list holds guarded pointers, so a widget destroyed in the meantime reads as null and is
    // skipped. Closing enables each remaining one, whatever its state was before.
    for (QWidget *w : m_disable) {
        if (w)
            w->setEnabled(enabled);
    }
}
