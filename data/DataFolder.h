#pragma once

#include <QString>

class Settings;

// A data folder's first start: what the program makes there when it is new.
namespace DataFolder {

// Makes whichever of the two database files in `folder`'s Data/ is missing
// (Data/ too), with the schema, the initial lookup entries and the passwords
// given. A file that is there is never touched. On failure `error` names the
// file, with the database's own text on a second line.
bool makeMissingDatabases(const QString &folder, const QString &mainPassword, const QString &lookupPassword,
                          QString *error);

// Readies a data folder other than the program's own: makes the folder (for
// its owner only) when missing; at the first start, when it has no Data/,
// makes both databases (SQLite only); and where it has no Rop/, copies the
// shipped templates from `shipped`/Rop/ so that the user may edit them.
// Nothing that is there is overwritten. On failure `error` says what could
// not be made and what to do.
bool prepare(const QString &folder, const QString &shipped, const Settings &settings, QString *error);

} // namespace DataFolder
