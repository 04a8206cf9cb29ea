/*
 * Builds and runs the modal boxes for notices and questions. The three notices and the question
 * all go through show(), which replaces blank words, finds the owner with ownerFor() and returns
 * once the box is answered. Just question() uses the answer.
 */
#include "widgets/Msg.h"

#include <QApplication>
#include <QMessageBox>

namespace Msg {

const char *const AppTitle = "Tandrel CRM";

QWidget *ownerFor(QWidget *parent)
{
    if (parent)
        return parent->window();
    // Checked before the active window, so that a box without a parent lies over the open dialog
    // rather than a window the dialog blocks.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

namespace {

int show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
         QMessageBox::StandardButtons buttons)
{
    // A box never shows empty: a failure that came without words still says
    // what to do.
    const QString shown = text.trimmed().isEmpty()
                              ? QStringLiteral("出现了一个问题,但没有得到说明:请再试一次;如果仍然如此,请重新启动程序。")
                              : text;
    QMessageBox box(icon, title.trimmed().isEmpty() ? QString::fromUtf8(AppTitle) : title, shown, buttons,
                    ownerFor(parent));
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec();
}

} // namespace

void information(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Information, QString::fromUtf8(AppTitle), text, QMessageBox::Ok);
}

void warning(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Warning, QString::fromUtf8(AppTitle), text, QMessageBox::Ok);
}

void critical(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Critical, QString::fromUtf8(AppTitle), text, QMessageBox::Ok);
}

bool question(QWidget *parent, const QString &title, const QString &text)
{
    // Leaving the box with Escape counts as Cancel, hence false.
    return show(parent, QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel)
           == QMessageBox::Ok;
}

} // namespace Msg
