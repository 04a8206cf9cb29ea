#pragma once

#include <QString>

class QWidget;
class RecordSet;

// A command that needs records: when the record set holds no rows now, shows
// `message` (information) and returns false; the command then does nothing.
bool guardRecords(QWidget *parent, const RecordSet *records, const QString &message);
