/*
 * Installs an event filter, owned by the field, that swallows a key press whose text is exactly
 * one space and hands other events to the default filter.
 */
#include "widgets/SpaceKeyFilter.h"

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

class SpaceKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->text() == QLatin1String(" "))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void refuseSpaceKey(QWidget *field)
{
    field->installEventFilter(new SpaceKeyFilter(field));
}
