#pragma once

#include <QObject>

class QWidget;

// Drops the space character typed into a text field; every other key passes.
class NoSpaceFilter : public QObject {
    Q_OBJECT
public:
    // The filter lives as long as the field.
    static void install(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
