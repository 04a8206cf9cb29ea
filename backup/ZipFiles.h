#pragma once

#include <QString>

#include <ioapi.h>

// The file functions minizip reads and writes zips with, on QFile: a file
// name in any language, and a write that fails tells why in the system's
// words (errorText()).
namespace ZipFiles {

// The functions to hand to zipOpen2_64() or unzOpen2_64(). The file name
// passed beside them is the path as UTF-8.
zlib_filefunc64_def functions();

// The system's text of the last failed read or write, empty when none failed
// since the last clear.
QString errorText();
void clearError();

// Lets a test make the disk fill up: after `bytes` more bytes written through
// these functions every write fails as on a full disk. Negative: no limit.
void setWriteBudget(qint64 bytes);
// How many of `bytes` may be written now (all but where a test's budget is
// spent); the unpacking of a zip asks before it writes.
qint64 allowedWrite(qint64 bytes);

} // namespace ZipFiles
