#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "store/Backups.h"
#include "store/Dialect.h"
#include "store/StoreResult.h"

class QSocketNotifier;
class QSqlError;
class QSqlQuery;

namespace velmora::store {

class ReadScope;
class Transaction;

// A row another program stored or deleted, as the server tells it.
struct Change {
    QString table;    // lower case, as the server names it ("tbschedule")
    QChar op;         // 'I', 'U' or 'D'
    qint64 rowid = 0; // the row's id, as RecordSet reads it
    QString league;
    bool byOthers = true;  // false: this program's own connection wrote it
};

// What a connection tells the windows without being asked. Signals are sent
// on the thread that uses the connection.
class DatabaseEvents : public QObject {
    Q_OBJECT
signals:
    // A statement found the server gone. Sent once per outage.
    void connectionLost(const QString& message);
    // A new connection replaced the lost one: work can go on.
    void connectionBack();
    // Another program (or this one) stored or deleted a row of the league.
    void changed(const velmora::store::Change& change);
    // The day's copy of the file was made (path), or could not be made
    // (sent once, until a copy is made again); the save went on either way.
    void copyMade(const QString& path);
    void copyFailed(const QString& message);
};

// One connection to a league's data: a database file, or a database on a
// PostgreSQL server. Opening never creates a file or a table: the file (or
// the server's database) must exist and hold every table of the schema with
// every column. Foreign keys are switched on for the connection, so the
// relationships and their cascades hold for every write. Every statement
// goes through prepare() / execute(), which give it in the engine's own
// spelling (see Dialect.h).
class Database {
public:
    explicit Database(const QString& connectionName = QStringLiteral("dbLeague"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the existing file at path on a new connection and checks it
    // (a database, every table and column of the schema present); only then
    // does the new connection replace the one open before. On error
    // (missing, locked, not a database, a table or column missing) the
    // connection open before stays open and in use, path() is unchanged, and
    // the result carries the engine's message. Nothing is written to the
    // file.
    //
    // A file is checked before it is used: the engine's quick check of its
    // pages and the check of every relationship; a file that fails them is
    // refused (StoreResult::damaged(), the message naming the file and what
    // is wrong). A file of an earlier version is copied (see
    // setBackupPlan()) and then upgraded in one unit of work
    // (schemaUpgrade); upgraded() then tells of it. A file or server
    // database of a newer version is refused (StoreResult::otherVersion())
    // and left as it is.
    //
    // where is a file's path or a server's connection URL.
    StoreResult open(const QString& where);
    StoreResult open(const Location& where);
    // Opens the same file anew, as open() does; record sets read before keep
    // their rows.
    StoreResult reopen();
    // Makes sure the connection can serve before a window reads through it:
    // a connection found lost is made anew (see below); on the file engine
    // the file is asked for its header, so that a file removed, damaged or
    // locked since it was opened is met here, with the reason, rather than
    // halfway through a report. Success when the connection serves.
    StoreResult ensureSound();
    // Closes the connection; record sets read before keep their rows.
    void close();
    // Closes the connection and gives its name back to Qt's registry of
    // connections. The program calls it at its end, while the application
    // object still lives; the object can open a file again later.
    void release();

    bool isOpen() const;
    // Whether a statement found the server gone and no new connection has
    // replaced it yet. Outside a unit of work, the next statement tries to
    // connect anew, no sooner than the pause since the last try allows; the
    // pauses grow from the first to the longest (see setReconnectPauses()).
    bool lost() const { return m_lost; }
    // Tries at once to connect anew when the connection is lost; success
    // when it serves (lost or not).
    StoreResult reconnect();
    // Whether the server of a location accepts connections, asked without a
    // connection of Qt's and without logging in (no password needed):
    // callable from any thread, so that a window need not wait for a server
    // that does not answer. A file location answers when the file exists.
    static bool serverAnswers(const Location& where, int timeoutSeconds = 5);
    static constexpr int kFirstReconnectPauseMs = 500;
    static constexpr int kLongestReconnectPauseMs = 30000;
    void setReconnectPauses(int firstMs, int longestMs);
    static void setDefaultReconnectPauses(int firstMs, int longestMs);
    // The pause before the next try to connect anew.
    int reconnectPause() const { return m_pauseMs; }

    // Signals of the connection: lost, back, a row changed by another
    // program (on a server only, once listen() was asked).
    DatabaseEvents& events() const { return *m_events; }
    // Asks the server to tell this connection, and every one made anew
    // after it, of rows other programs store or delete. Nothing on a file.
    void listen();

    // How many statements this object has sent to the engine (each a trip
    // to a server and back at least): for tests and benchmarks.
    qint64 statementsRun() const { return m_statements; }
    // The file's path, or the server's URL without its password.
    QString path() const { return m_path; }
    const Location& location() const { return m_location; }
    Engine engine() const { return m_location.engine; }

    // How long a statement waits for a file another program holds locked
    // before it fails as busy: 3 seconds unless changed. A new value holds
    // for the open connection and every later open. The default for new
    // objects can be changed once for a whole process (tests wait briefly).
    static constexpr int kBusyTimeoutMs = 3000;
    int busyTimeout() const { return m_busyTimeoutMs; }
    void setBusyTimeout(int milliseconds);
    static void setDefaultBusyTimeout(int milliseconds);
    static int defaultBusyTimeout();

    // Where the copies of a file go and how many are kept (Backups.h): the
    // copy taken before an upgrade, and, once daily copies are on, the
    // copy taken before the first save of each day.
    void setBackupPlan(const BackupPlan& plan);
    const BackupPlan& backupPlan() const { return m_backupPlan; }
    void setDailyCopies(bool on) { m_dailyCopies = on; }
    // What the last open did beyond opening: the version a file was
    // upgraded from (0 when it was not) and to, and the copy taken first.
    struct Upgraded {
        int from = 0;
        int to = 0;
        QString copy;
    };
    const Upgraded& upgraded() const { return m_upgraded; }
    // Takes the day's first copy of the file when daily copies are on and
    // the backups folder holds none of today (runSave() calls it before a
    // save's unit of work). A copy that fails never stops the save: the
    // events tell of it (copyFailed, once until a copy is made again), and
    // a new try waits kCopyRetryMinutes.
    static constexpr int kCopyRetryMinutes = 10;
    void takeDailyCopy();
    QString connectionName() const { return m_name; }
    QSqlDatabase connection() const;

    // Runs a SELECT with bound values and tells whether it yields a row.
    bool hasRows(const QString& sql, const QVariantList& binds = {}) const;
    // Runs one statement with bound values. Inside a transaction a failure
    // is also remembered by the transaction (see failed()).
    StoreResult exec(const QString& sql, const QVariantList& binds = {}) const;
    // Runs one statement, prepared once, for each list of bound values in
    // turn (the rows of a work table); stops at the first failure, which is
    // returned and handled as exec() handles it.
    StoreResult execEach(const QString& sql, const QList<QVariantList>& rows) const;

    // Defined size of a text column, read from the file (0 when the column
    // has no declared size or does not exist). Names are matched without
    // regard to case.
    int columnSize(const QString& table, const QString& column) const;

    // Prepares sql, in the engine's spelling, and runs it with the bound
    // values; false on failure, which q.lastError() then tells. Nothing is
    // reported: the callers below decide.
    bool execute(QSqlQuery& q, const QString& sql, const QVariantList& binds = {}) const;
    // An engine error on this connection, sorted into the kinds the program
    // tells apart.
    StoreResult outcome(const QSqlError& error) const;

    // Prepares and runs a query; on failure hands the failure to failed()
    // and returns false.
    bool run(QSqlQuery& q, const QString& sql, const QVariantList& binds) const;
    // The same, returning the outcome.
    StoreResult runQuery(QSqlQuery& q, const QString& sql, const QVariantList& binds) const;

    // An engine failure of a read or write on this connection. While a
    // Transaction is alive on the connection it is remembered there (the
    // transaction's commit then fails with the first one) and nobody else
    // hears of it; while a ReadScope is alive, there; otherwise it goes to
    // the query failure handler.
    void failed(const StoreResult& failure) const;
    // Whether a Transaction is alive on this connection.
    bool inTransaction() const { return m_transaction != nullptr; }

    // Sorts a file engine's error into a clash with stored data or anything
    // else, keeping the engine's result code.
    static StoreResult classify(const QSqlError& error);

    // Reads and deletions outside a transaction are not expected to fail on
    // a sound file; when one does, this handler hears of it (the program
    // shows the message and ends). By default the failure is only returned
    // to the caller.
    using FailureHandler = std::function<void(const QString& message)>;
    static void setQueryFailureHandler(FailureHandler handler);
    static void reportQueryFailure(const QString& message);

private:
    friend class Transaction;
    friend class ReadScope;

    StoreResult openFile(const QString& path, const QString& name, QSqlDatabase& db);
    StoreResult openServer(const Location& where, const QString& name, QSqlDatabase& db);
    // Reads every table's columns (their sizes into sizes) and refuses a
    // database that lacks a table or a column of the program.
    StoreResult checkSchema(QSqlDatabase& db, const Location& where, Upgraded& upgraded,
                            QHash<QString, QHash<QString, int>>& sizes) const;
    StoreResult checkVersion(QSqlQuery& q, const Location& where, bool hasVersionTable,
                             int& version) const;
    StoreResult upgradeFile(QSqlDatabase& db, const Location& where, int from,
                            Upgraded& upgraded) const;
    void subscribe();
    // Tells of the changes the server's notices that arrived name (later:
    // from the event loop, not from inside the statement that took them).
    void takeNotices(bool later) const;
    // Notes a failure that found the server gone.
    void noteLost(const StoreResult& failure) const;

    QString m_name;
    QString m_live;  // the name of the open connection in Qt's registry
    QString m_path;
    Location m_location;
    int m_busyTimeoutMs;
    QHash<QString, QHash<QString, int>> m_sizes;  // table -> column -> size
    mutable Transaction* m_transaction = nullptr;         // the outermost one alive
    mutable ReadScope* m_readScope = nullptr;             // the innermost one alive
    mutable bool m_lost = false;
    mutable qint64 m_statements = 0;
    int m_firstPauseMs;
    int m_longestPauseMs;
    int m_pauseMs;
    mutable QDeadlineTimer m_nextTry;
    bool m_listening = false;
    BackupPlan m_backupPlan;
    bool m_dailyCopies = false;
    Upgraded m_upgraded;
    QDate m_copiedOn;         // the day of the last daily copy seen or made
    QDateTime m_nextCopyTry;  // after a failed copy
    bool m_copyFailureTold = false;
    std::unique_ptr<DatabaseEvents> m_events;
    std::unique_ptr<QSocketNotifier> m_notifier;  // the server's socket, while listening
};

// While alive, reads and deletions on the connection that fail outside a
// unit of work are remembered here instead of reaching the query failure
// handler: a report or a tool reads its rows in one and asks afterwards
// whether every read went through, so that no failed read passes for an
// empty report.
class ReadScope {
public:
    explicit ReadScope(const Database& db);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
    // The first failure met since the scope began (success when none).
    const StoreResult& firstFailure() const { return m_first; }

private:
    friend class Database;
    const Database& m_db;
    ReadScope* m_outer;
    StoreResult m_first;
};

}  // namespace velmora::store

Q_DECLARE_METATYPE(velmora::store::Change)
