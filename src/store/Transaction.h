#pragma once

#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// A unit of work on one connection: begun when made, rolled back when it
// goes out of scope without commit().
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // The result of beginning; when it failed, commit() fails too.
    const StoreResult& begun() const { return m_begun; }
    StoreResult commit();

private:
    const Database& m_db;
    StoreResult m_begun;
    bool m_active = false;
};

}  // namespace velmora::store
