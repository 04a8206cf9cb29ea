#pragma once

#include <QString>

class QAction;
class QLabel;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

// The parts every record view shows above its grid.
namespace ViewChrome {

// The picture strip at the top of a view: the view's picture on a band.
QLabel *pictureStrip(const QString &icon, QWidget *parent);
// The view's toolbar; buttons show their captions, and their pictures (24
// pixels) where they have one.
QToolBar *toolBar(QWidget *parent);
// A toolbar button with its caption (also its object and accessible name) and
// hint, and the picture `icon` (a resource path) above the caption if given.
// The button is in the tab order.
QToolButton *addButton(QToolBar *bar, const QString &caption, const QString &hint = {},
                       const QString &icon = {});
// The same as a command of the toolbar, whose button the keyboard passes by
// (the customer views' toolbars are used with the mouse only).
QAction *addCommand(QToolBar *bar, const QString &caption, const QString &hint, const QString &icon = {});
// The bar with the view's title.
QLabel *titleBar(const QString &title, QWidget *parent);
// The bar with the view's title and, at its right end, a tip after its
// picture; addToTitleBar() puts more on it.
QWidget *titleBar(const QString &title, const QString &tipIcon, const QString &tip, QWidget *parent);
// Adds `part` (a navigator ...) to such a bar, after the title and the parts
// added before.
void addToTitleBar(QWidget *bar, QWidget *part);
// A flat button with a picture on the strip above a tab's list; its caption is
// also its object and accessible name.
QPushButton *stripButton(const QString &caption, const QString &icon, QWidget *parent = nullptr);
// Bold text `scale` times its size: a view's titles and headings.
void setHeadingFont(QWidget *widget, qreal scale);
// The soft background of a view's details block (drawn, so it stays crisp at
// any size and screen resolution).
void setPanelBackground(QWidget *panel);

} // namespace ViewChrome
