#pragma once

#include <QString>

class QLabel;
class QToolBar;
class QToolButton;
class QWidget;

// The parts every record view shows above its grid.
namespace ViewChrome {

// The picture strip at the top of a view: the view's picture on a band.
QLabel *pictureStrip(const QString &icon, QWidget *parent);
// The view's toolbar; buttons show their captions.
QToolBar *toolBar(QWidget *parent);
// A toolbar button with its caption (also its accessible name) and hint.
QToolButton *addButton(QToolBar *bar, const QString &caption, const QString &hint = {});
// The bar with the view's title.
QLabel *titleBar(const QString &title, QWidget *parent);
// The soft background of a view's details block (drawn, so it stays crisp at
// any size and screen resolution).
void setPanelBackground(QWidget *panel);

} // namespace ViewChrome
