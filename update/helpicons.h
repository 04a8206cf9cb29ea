#pragma once

#include <QIcon>
#include <QPixmap>

// Pictures of the help window, drawn here so that nothing has to be shipped.
namespace HelpIcons {

QIcon stopIdle();
QIcon stopLoading();
QIcon refresh();
QIcon back();
QIcon forward();
QPixmap aboutPicture();

} // namespace HelpIcons
