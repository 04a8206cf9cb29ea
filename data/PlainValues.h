#pragma once

#include <QVariant>

// A value both key readers send to their database as Qt's drivers do: no
// value, a whole or real number, or text. Other kinds (dates ...) are left to
// Qt's drivers, whose conversions the readers do not repeat.
inline bool isPlainValue(const QVariant &value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
        return true;
    default:
        return false;
    }
}
