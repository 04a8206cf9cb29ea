#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

// The program's own file window rather than the desktop's: the same on every
// desktop, and named, so that the tests can answer it.
namespace FileWindow {

// Sets `dialog` up for saving one file; `suffix` is added to a name typed
// without one.
void forSaving(QFileDialog &dialog, const QString &objectName, const QStringList &filters, const QString &suffix);
// Sets `dialog` up for opening one file that exists.
void forOpening(QFileDialog &dialog, const QString &objectName, const QStringList &filters);
// Shows `dialog`: the file chosen, or empty when none was.
QString choose(QFileDialog &dialog);

} // namespace FileWindow
