#include "Buttons.h"

#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

template <typename Button>
Button *withCaption(const QWidget *root, const QString &caption)
{
    if (!root)
        return nullptr;
    for (Button *b : root->findChildren<Button *>()) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

} // namespace

QToolButton *toolButton(const QWidget *root, const QString &caption)
{
    return withCaption<QToolButton>(root, caption);
}

QPushButton *tabButton(const QWidget *view, int tab, const QString &caption)
{
    const auto *tabs = view->findChild<QTabWidget *>();
    return tabs ? withCaption<QPushButton>(tabs->widget(tab), caption) : nullptr;
}
