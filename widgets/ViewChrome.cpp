/*
 * Builds the widgets above and around a record view: picture strip, toolbar with its buttons,
 * title bars, headings and panel background. Each builder hands its widget to the given parent and
 * leaves placing it to the caller. Colours come from palettes or a style sheet, and captions
 * double as object names. addToTitleBar() depends on the exact layout that the titleBar() with a
 * tip sets up.
 */
#include "widgets/ViewChrome.h"

#include "widgets/Pictures.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace ViewChrome {

namespace {

// A title bar's name and band.
void paintBand(QWidget *bar)
{
    bar->setObjectName(QStringLiteral("titleBar"));
    // A child widget does not paint its palette's Window colour unless it fills its own
    // background.
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, QColor(0xdd, 0xe8, 0xf4));
    bar->setPalette(p);
}

} // namespace

QLabel *pictureStrip(const QString &icon, QWidget *parent)
{
    auto *strip = new QLabel(parent);
    strip->setObjectName(QStringLiteral("pictureStrip"));
    strip->setFixedHeight(44);
    strip->setPixmap(Pictures::pixmap(icon, QSize(36, 36)));
    strip->setContentsMargins(12, 0, 0, 0);
    // The selector matches the object name set above, so renaming one without the other loses the
    // gradient.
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
    bar->setIconSize(QSize(24, 24));
    return bar;
}

QToolButton *addButton(QToolBar *bar, const QString &caption, const QString &hint, const QString &icon)
{
    auto *button = new QToolButton(bar);
    button->setText(caption);
    button->setObjectName(caption);
    button->setAccessibleName(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setMinimumWidth(56);
    if (!icon.isEmpty()) {
        button->setIcon(Pictures::icon(icon));
        // Overrides the bar's text-only style for this button, which would otherwise hide the
        // picture.
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    bar->addWidget(button);
    return button;
}

QAction *addCommand(QToolBar *bar, const QString &caption, const QString &hint, const QString &icon)
{
    QAction *action = bar->addAction(caption);
    if (!icon.isEmpty())
        action->setIcon(Pictures::icon(icon));
    action->setToolTip(hint);
    // The toolbar makes the button itself when the action is added, so it can be fetched and named
    // only after that.
    QWidget *button = bar->widgetForAction(action);
    button->setObjectName(caption);
    button->setAccessibleName(caption);
    return action;
}

QLabel *titleBar(const QString &title, QWidget *parent)
{
    auto *label = new QLabel(title, parent);
    paintBand(label);
    setHeadingFont(label, 1.15);
    label->setContentsMargins(8, 4, 8, 4);
    return label;
}

// The layout must end with the stretch, the tip's picture and the tip, in that order, because
// addToTitleBar() counts back from the end.
QWidget *titleBar(const QString &title, const QString &tipIcon, const QString &tip, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    paintBand(bar);
    auto *label = new QLabel(title, bar);
    setHeadingFont(label, 1.15);
    auto *tipPicture = new QLabel(bar);
    tipPicture->setPixmap(Pictures::pixmap(tipIcon, QSize(16, 16)));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(label);
    layout->addSpacing(16);
    layout->addStretch();
    layout->addWidget(tipPicture);
    layout->addWidget(new QLabel(tip, bar));
    return bar;
}

void addToTitleBar(QWidget *bar, QWidget *part)
{
    // Before the stretch, the tip's picture and the tip.
    auto *layout = static_cast<QBoxLayout *>(bar->layout());
    // `bar` must come from the titleBar() with a tip; the plain one is a label without a layout. A
    // new bar has five items (title, spacing, stretch, picture, tip), so the first part goes in at
    // 2, just before the stretch, and the next at 6 - 3 = 3, after the first.
    layout->insertWidget(layout->count() - 3, part);
}

QPushButton *stripButton(const QString &caption, const QString &icon, QWidget *parent)
{
    auto *button = new QPushButton(Pictures::icon(icon), caption, parent);
    button->setObjectName(caption);
    button->setAccessibleName(caption);
    button->setFlat(true);
    return button;
}

void setHeadingFont(QWidget *widget, qreal scale)
{
    QFont font = widget->font();
    font.setBold(true);
    // Scales the widget's present font, so a second call enlarges it again: 10 points at 1.15 give
    // 11.5, then 13.2. The font must be sized in points, as pointSizeF() is -1 for one sized in
    // pixels.
    font.setPointSizeF(font.pointSizeF() * scale);
    widget->setFont(font);
}

void setPanelBackground(QWidget *panel)
{
    QLinearGradient gradient(0, 0, 1, 1);
    // In this mode the coordinates 0 to 1 span the painted area, so the gradient runs from corner
    // to corner and follows the panel when it is resized.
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
