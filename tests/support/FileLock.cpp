/*
 * Plays another program holding the database. It opens its own store::Database under a unique name
 * and takes an exclusive lock: BEGIN EXCLUSIVE on SQLite, or LOCK TABLE on every non-work table on
 * PostgreSQL. It can then also write inside the transaction. release() rolls back and releases the
 * connection, and the destructor calls it.
 */
#include "support/FileLock.h"

#include "store/Schema.h"
#include "support/TestDatabase.h"

namespace velmora::test {

FileLock::FileLock(const QString& path, bool write)
{
    static int counter = 0;
    m_db = std::make_unique<store::Database>(QStringLiteral("other program %1").arg(++counter));
    // The holder waits like the test's connections do, so opening a file someone else briefly
    // holds does not fail at once.
    m_db->setBusyTimeout(kTestBusyTimeoutMs);
    if (!m_db->open(path).ok()) {
        failFixture(QStringLiteral("the other program cannot open %1").arg(path));
        return;
    }
    if (m_db->engine() == store::Engine::PostgreSQL) {
        // A server has no file to lock: another user holds every table of
        // the league, as the file's lock holds all of it.
        QStringList tables;
        for (const store::TableDef& t : store::schemaTables())
            if (!store::isWorkTable(t))
                tables << QStringLiteral("public.") + t.name;
        // On PostgreSQL LOCK TABLE works only inside a transaction, so BEGIN must succeed first;
        // held is true only if both succeed.
        m_held = m_db->exec(QStringLiteral("BEGIN")).ok()
                 && m_db->exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE")
                                   .arg(tables.join(QStringLiteral(", "))))
                        .ok();
    } else {
        m_held = m_db->exec(QStringLiteral("BEGIN EXCLUSIVE")).ok();
    }
    if (!m_held) {
        failFixture(QStringLiteral("the other program cannot lock %1").arg(path));
        return;
    }
    // Setting Innings to itself changes no data but makes the transaction a writer, and release
    // rolls it back anyway.
    if (write && !m_db->exec(QStringLiteral("UPDATE tbLeague SET Innings = Innings")).ok())
        failFixture(QStringLiteral("the other program cannot write %1").arg(path));
}

FileLock::~FileLock()
{
    release();
}

void FileLock::release()
{
    // ROLLBACK is sent only while held, so a failed lock never sends it, and the test write is
    // never kept.
    if (m_held)
        m_db->exec(QStringLiteral("ROLLBACK"));
    m_held = false;
    if (m_db)
        m_db->release();
}

}  // namespace velmora::test
