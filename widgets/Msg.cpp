#include "widgets/Msg.h"

#include <QApplication>
#include <QMessageBox>

namespace Msg {

const char *const AppTitle = "Tandrel CRM";

namespace {

QWidget *ownerFor(QWidget *parent)
{
    if (parent)
        return parent->window();
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

int show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
         QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, ownerFor(parent));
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
    return show(parent, QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel)
           == QMessageBox::Ok;
}

} // namespace Msg
