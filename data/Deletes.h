#pragma once

#include <QString>

class TData_in;

// Deletes that take a record together with the records that belong to it, each
// in one transaction: when any step fails, nothing is removed. A statement
// that fails is told as every failed statement is (see Db.h); the caller
// learns how the delete ended and says what it means for the user.
namespace Deletes {

enum class Outcome {
    Deleted,     // all of it is gone, and the record has left its list
    NotDone,     // nothing was tried: the record is no longer the current
                 // one of its list, or the transaction could not begin
    RolledBack,  // a step failed: nothing was removed and the list shows it
};

// The current customer of the customer list, which must still be `aid`, with
// its memos, sales activities and sales analyses.
Outcome customer(TData_in *data, const QString &aid);

// The current company of the company list, which must still be `cid`, with
// its memos (the customers keep their company's key and name).
Outcome company(TData_in *data, const QString &cid);

} // namespace Deletes
