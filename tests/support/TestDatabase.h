#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

#include "store/Database.h"

namespace velmora::test {

// How long connections made in tests wait for a file another connection
// holds locked: long enough for a lock released at once, short enough that
// the many "file locked" tests do not wait out the program's 3 seconds.
inline constexpr int kTestBusyTimeoutMs = 100;

// A fresh database file in a temporary folder, made with the program's
// schema and opened on its own connection. Making one sets the busy timeout
// of every connection made afterwards in the test to kTestBusyTimeoutMs.
// Fails the running test with the reason (or ends the program when no test
// is running): for fixtures that could not build what a test assumes.
void failFixture(const QString& why);

// The engine the tests run on: the file engine, or, when the environment
// says VELMORA_TEST_ENGINE=postgresql, a PostgreSQL server whose
// administrator's URL is VELMORA_TEST_POSTGRES (see tests/CMakeLists.txt).
store::Engine testEngine();
inline bool onServer() { return testEngine() == store::Engine::PostgreSQL; }
// The administrator's URL of the test server.
QString serverAdminUrl();
// A new, empty database on the test server (dropped when the test program
// ends), with the program's tables; its URL. Empty, and the test failed,
// when it could not be made.
QString makeServerDatabase(bool withTables = true);
// Test databases on the server are copies of one made at the first; a copy
// keeps the row policies that name the first one's accounts. A suite that
// gives accounts of a test database to users calls this first, so that
// each of its databases is made whole, with accounts of its own.
void useWholeServerDatabases();

// What the engine's own catalogue says of a table, in the program's
// spelling of names, on either engine: its columns in order, its key in
// order, and its relationships as "parent ONDELETE/ONUPDATE column...",
// sorted.
QStringList catalogueColumns(const store::Database& db, const QString& table);
QStringList cataloguePrimaryKey(const store::Database& db, const QString& table);
QStringList catalogueRelations(const store::Database& db, const QString& table);
// Whether the connection enforces relationships (the file engine needs it
// switched on per connection; the server always does).
bool relationshipsEnforced(const store::Database& db);

// A fresh database made with the program's schema and opened on its own
// connection: a file in a temporary folder, or, for the server's run of a
// suite, a database of its own on the test server. A server database whose
// tables a test left as they were made (its rows aside) is emptied when the
// TestDatabase ends and serves the next one of the test program: emptying
// costs far less than making one.
class TestDatabase {
public:
    explicit TestDatabase(const QString& connectionName = QStringLiteral("test"));
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    // The file's path, or the server database's URL.
    QString path() const { return m_path; }
    store::Database& db() { return *m_db; }
    const store::Database& db() const { return *m_db; }
    // Runs a statement directly (fixtures); a failure fails the running
    // test (see failFixture) and returns false.
    bool exec(const QString& sql, const QVariantList& binds = {});
    // The first value of a query's first row (empty when it has no row); a
    // query that cannot run fails the running test.
    int count(const QString& sql, const QVariantList& binds = {});
    QString text(const QString& sql, const QVariantList& binds = {});
    // The first column of every row of a query, in order.
    QStringList texts(const QString& sql, const QVariantList& binds = {});

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<store::Database> m_db;
};

}  // namespace velmora::test
