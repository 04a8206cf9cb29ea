/*
 * Configures a caller-owned file dialog, then runs it. Call forSaving() or forOpening() first and
 * choose() after; both setups share prepare() and differ in accept mode, file mode and suffix.
 */
#include "widgets/FileWindow.h"

namespace FileWindow {

namespace {

void prepare(QFileDialog &dialog, const QString &objectName, const QStringList &filters)
{
    dialog.setObjectName(objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(filters);
}

} // namespace

void forSaving(QFileDialog &dialog, const QString &objectName, const QStringList &filters, const QString &suffix)
{
    prepare(dialog, objectName, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Accepts a name that does not exist yet, which a new file needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
}

void forOpening(QFileDialog &dialog, const QString &objectName, const QStringList &filters)
{
    prepare(dialog, objectName, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
}

QString choose(QFileDialog &dialog)
{
    // A dialog accepted with nothing selected counts as cancelled, so first() is not called on an
    // empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace FileWindow
