#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

#include "store/StoreResult.h"

class QSqlError;
class QSqlQuery;

namespace velmora::store {

// One connection to a database file. Opening never creates a file or a
// table: the file must exist and hold every table of the schema. Foreign
// keys are switched on for the connection, so the relationships and their
// cascades hold for every write.
class Database {
public:
    explicit Database(const QString& connectionName = QStringLiteral("dbLeague"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the existing file at path. On error (missing, locked, not a
    // database, a table missing) the connection stays closed and the result
    // carries the engine's message.
    StoreResult open(const QString& path);
    // Opens the same file anew; record sets read before keep their rows.
    StoreResult reopen();
    void close();

    bool isOpen() const;
    QString path() const { return m_path; }
    QString connectionName() const { return m_name; }
    QSqlDatabase connection() const;

    // Runs a SELECT with bound values and tells whether it yields a row.
    bool hasRows(const QString& sql, const QVariantList& binds = {}) const;
    // Runs one statement with bound values.
    StoreResult exec(const QString& sql, const QVariantList& binds = {}) const;

    // Defined size of a text column, read from the file (0 when the column
    // has no declared size or does not exist). Names are matched without
    // regard to case.
    int columnSize(const QString& table, const QString& column) const;

    // Prepares and runs a query; on failure reports it through the query
    // failure handler and returns false.
    bool run(QSqlQuery& q, const QString& sql, const QVariantList& binds) const;

    // Sorts an engine error into a clash with stored data or anything else.
    static StoreResult classify(const QSqlError& error);

    // Reads and deletions are not expected to fail on a sound file; when one
    // does, this handler hears of it (the program shows the message and
    // ends). By default the failure is only returned to the caller.
    using FailureHandler = std::function<void(const QString& message)>;
    static void setQueryFailureHandler(FailureHandler handler);
    static void reportQueryFailure(const QString& message);

private:
    QString m_name;
    QString m_path;
    mutable QHash<QString, QHash<QString, int>> m_sizes;  // table -> column -> size
};

}  // namespace velmora::store
