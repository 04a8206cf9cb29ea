/*
 * Gives search dialogs their common layout and their common course from button to result. A
 * subclass hands its group boxes to finish(), and its search() can pass criteria to run(), which
 * closes the dialog once the search has succeeded. Fields are emptied at each showing.
 */
#include "widgets/SearchDialog.h"

#include "data/RecordSet.h"
#include "widgets/FixedWindow.h"
#include "widgets/Msg.h"

#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

SearchDialog::SearchDialog(const QString &objectName, const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
}

void SearchDialog::finish(const QList<QWidget *> &parts, int minimumWidth)
{
    auto *button = new QPushButton(QStringLiteral("搜 索"), this);
    button->setDefault(true);
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, &SearchDialog::search);
    auto *layout = new QVBoxLayout(this);
    for (QWidget *part : parts)
        layout->addWidget(part);
    layout->addWidget(button, 0, Qt::AlignRight);
    makeFixedWindow(this, sizeHint().expandedTo(QSize(minimumWidth, 0)));
}

void SearchDialog::run(RecordSet *records, const QList<ContainsSearch::Criterion> &criteria, const QString &key,
                       NothingFound nothingFound)
{
    if (!ContainsSearch::run(records, criteria, key))
        return;
    // The dialog closes before the message appears, which is why the message belongs to the parent
    // widget.
    accept();
    if (nothingFound == NothingFound::Silent || !records->isEmpty())
        return;
    Msg::information(parentWidget(), QStringLiteral("没有找到记录"));
    if (nothingFound == NothingFound::SayAndClear)
        clearFields();
}

void SearchDialog::clearFields()
{
    m_fields.clear();
}

void SearchDialog::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // what was typed survives those.
    if (!event->spontaneous())
        clearFields();
    QDialog::showEvent(event);
}
