#pragma once

#include <QList>
#include <functional>

#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// A unit of work on one connection: begun when made, with BEGIN IMMEDIATE,
// so that a file another program holds locked is met (after the engine's
// wait) before any work is done (on a server: at the serializable level,
// see dialect::beginWrite()); rolled back when it goes out of scope
// without commit().
//
// While a transaction is alive on a connection, an engine failure of any
// read or write on that connection (a record set's read, Database::run,
// exec, a record set's update or deletion) does not reach the query failure
// handler: the transaction remembers it, and commit() then fails with the
// first one, rolling everything back.
//
// A transaction made while another is alive on the same connection joins
// it: it begins and commits nothing itself, its failures are the outer
// one's, and ending it without commit() fails the outer one.
class Transaction {
public:
    // A save writes the league's own tables and its checks read what other
    // users write at the same time; a report writes only the work tables of
    // its own connection, and needs no more than a consistent read.
    enum class Purpose { Save, Report };
    explicit Transaction(const Database& db, Purpose purpose = Purpose::Save);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // The result of beginning; when it failed, commit() fails too.
    const StoreResult& begun() const { return m_begun; }
    // The first engine failure met on the connection since the transaction
    // began (success when none).
    StoreResult firstFailure() const;
    // Commits the work; when a failure was met, or the commit itself fails,
    // rolls back and returns that failure.
    StoreResult commit();

private:
    friend class Database;
    void remember(const StoreResult& failure);
    void rollback();

    const Database& m_db;
    Purpose m_purpose;
    Transaction* m_outer = nullptr;  // the transaction this one joined
    StoreResult m_begun;
    StoreResult m_first;
    bool m_active = false;
};

class RecordSet;

// Runs one save of the user's as a unit: begins a transaction, runs work,
// and commits. Every engine failure met inside (a locked file, a failed
// read, a refused row) fails the whole save: nothing is written and the
// first failure is returned, for the save's own message; none reaches the
// query failure handler. The record sets named in records (those the work
// writes through) are put back as they were before each failed try, so
// that a try run again, or the user's next save, starts from the rows as
// they were read and not from what the failed try wrote into them.
//
// Before the work, the day's first copy of the file is taken when the
// connection takes daily copies (Database::takeDailyCopy()); a copy that
// fails never stops the save.
//
// A save that failed because the connection was read-only (the file was
// read-only when it was opened) opens the file anew once and runs the whole
// work again, so work must set up everything it writes itself.
//
// On a server, a save refused because another user's save clashed with it
// at the same moment runs again, up to kConflictRetries times. A save whose
// connection was lost before its commit (the server undid it) runs again
// once a new connection serves, after up to kReconnectTries short tries to
// connect; a save whose connection was lost during its commit is never run
// again: its outcome is not known (StoreResult::outcomeUnknown()).
inline constexpr int kConflictRetries = 5;
inline constexpr int kReconnectTries = 3;
StoreResult runSave(Database& db, const std::function<StoreResult()>& work,
                    const QList<RecordSet*>& records = {});
// How many saves of this process ran again after such a clash.
int conflictsRunAgain();
// How many times, and with what growing pause (the first), a save whose
// connection was lost tries to connect anew before it gives up; tests make
// them short.
void setSaveReconnectTries(int tries, int pauseMs);

}  // namespace velmora::store
