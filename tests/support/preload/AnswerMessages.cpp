// Loaded into a program that a test starts (LD_PRELOAD), this answers every
// message box as a user would: it writes the box's icon, title and text to
// standard error as one line "answered message: {json}" and clicks OK. So a
// test can see what the real program shows, and the program goes on to end.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdio>

namespace {

class Answerer : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (!box)
            return false;
        const QJsonObject message{{QStringLiteral("icon"), int(box->icon())},
                                  {QStringLiteral("title"), box->windowTitle()},
                                  {QStringLiteral("text"), box->text()}};
        std::fprintf(stderr, "answered message: %s\n",
                     QJsonDocument(message).toJson(QJsonDocument::Compact).constData());
        std::fflush(stderr);
        QPointer<QMessageBox> answered = box;
        QTimer::singleShot(0, box, [answered] {
            if (!answered)
                return;
            if (QAbstractButton *ok = answered->button(QMessageBox::Ok))
                ok->click();
            else
                answered->reject();
        });
        return false;
    }
};

void install()
{
    QCoreApplication::instance()->installEventFilter(new Answerer(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
