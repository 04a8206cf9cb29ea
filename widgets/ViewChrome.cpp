#include "widgets/ViewChrome.h"

#include "widgets/Pictures.h"

#include <QLabel>
#include <QLinearGradient>
#include <QToolBar>
#include <QToolButton>

namespace ViewChrome {

QLabel *pictureStrip(const QString &icon, QWidget *parent)
{
    auto *strip = new QLabel(parent);
    strip->setObjectName(QStringLiteral("pictureStrip"));
    strip->setFixedHeight(44);
    strip->setPixmap(Pictures::pixmap(icon, QSize(36, 36)));
    strip->setContentsMargins(12, 0, 0, 0);
    strip->setStyleSheet(QStringLiteral(
        "QLabel#pictureStrip { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #3d6fa8, stop:0.6 #8fb3da, stop:1 #e4edf7); }"));
    return strip;
}

QToolBar *toolBar(QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

QToolButton *addButton(QToolBar *bar, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(bar);
    button->setText(caption);
    button->setObjectName(caption);
    button->setAccessibleName(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setMinimumWidth(56);
    bar->addWidget(button);
    return button;
}

QLabel *titleBar(const QString &title, QWidget *parent)
{
    auto *label = new QLabel(title, parent);
    label->setObjectName(QStringLiteral("titleBar"));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    label->setContentsMargins(8, 4, 8, 4);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(0xdd, 0xe8, 0xf4));
    label->setPalette(p);
    return label;
}

void setPanelBackground(QWidget *panel)
{
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor(0xf7, 0xfa, 0xfd));
    gradient.setColorAt(0.7, QColor(0xec, 0xf2, 0xf9));
    gradient.setColorAt(1, QColor(0xdd, 0xe8, 0xf4));
    QPalette p = panel->palette();
    p.setBrush(QPalette::Window, gradient);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
}

} // namespace ViewChrome
