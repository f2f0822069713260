#pragma once

#include <QString>
#include <memory>

#include "store/Database.h"

namespace velmora::test {

// Another program holding a database file locked: BEGIN EXCLUSIVE on a
// connection of its own, until released or destroyed. While it is held
// every other connection's read or write of the file fails as locked (once
// its busy timeout has passed). On a server, another user holds every table
// of the league locked in the same way, and the program meets it as a
// locked file.
class FileLock {
public:
    // Takes the lock; `held()` tells whether it could. When `write` is set
    // the lock holder also changes a row inside its transaction (rolled back
    // at release), as a program in the middle of its own save would.
    explicit FileLock(const QString& path, bool write = false);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_held; }
    // Rolls the holder's transaction back and closes its connection.
    void release();

private:
    std::unique_ptr<store::Database> m_db;
    bool m_held = false;
};

}  // namespace velmora::test
