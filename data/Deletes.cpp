#include "data/Deletes.h"

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/TData_in.h"

namespace Deletes {

namespace {

// Runs `dependents` (each with ":a" bound to `key`) and then deletes the
// current row of `list`, whose key must be `key`, in one transaction on the
// list's connection.
Outcome deleteWithDependents(RecordSet *list, const QString &key, const QStringList &dependents)
{
    if (key.isEmpty() || list->text(list->keyColumn()) != key)
        return Outcome::NotDone;
    const QSqlDatabase db = list->database();
    const QVariantMap binding{{QStringLiteral(":a"), key}};
    const Db::Transaction ended = Db::inTransaction(db, [&] {
        for (const QString &sql : dependents) {
            if (!Db::exec(db, sql, binding))
                return false;
        }
        return list->deleteCurrent();
    });
    switch (ended) {
    case Db::Transaction::Committed:
        return Outcome::Deleted;
    case Db::Transaction::NotBegun:
        return Outcome::NotDone;
    case Db::Transaction::CommitFailed:
        list->reopen();  // the row left the list, but the database keeps it
        break;
    case Db::Transaction::WorkFailed:
        break;
    }
    return Outcome::RolledBack;
}

} // namespace

Outcome customer(TData_in *data, const QString &aid)
{
    return deleteWithDependents(data->atc1_all, aid,
                                {QStringLiteral("delete from vtv3 where j1=:a"),
                                 QStringLiteral("delete from vtv1 where e2=:a"),
                                 QStringLiteral("delete from vtv2 where h1=:a")});
}

Outcome company(TData_in *data, const QString &cid)
{
    return deleteWithDependents(data->atc2_all, cid,
                                {QStringLiteral("delete from vtv3 where j7=:a")});
}

} // namespace Deletes
