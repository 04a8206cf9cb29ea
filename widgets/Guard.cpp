/*
 * Lets a command go on only when there are rows; null counts as none.
 */
#include "widgets/Guard.h"

#include "data/RecordSet.h"
#include "widgets/Msg.h"

bool guardRecords(QWidget *parent, const RecordSet *records, const QString &message)
{
    if (records && !records->isEmpty())
        return true;
    Msg::information(parent, message);
    return false;
}
