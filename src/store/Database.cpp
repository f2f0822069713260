#include "store/Database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <atomic>

#include "store/Schema.h"
#include "store/Transaction.h"

namespace velmora::store {

namespace {

Database::FailureHandler& failureHandler()
{
    static Database::FailureHandler handler;
    return handler;
}

// Each connection a Database opens gets a name of its own in Qt's registry,
// so a new one can be opened and checked while the old one still serves.
QString nextConnectionName(const QString& base)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("%1#%2").arg(base).arg(++counter);
}

void dropConnection(const QString& name)
{
    if (name.isEmpty() || !QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

namespace {
int& defaultBusyTimeout()
{
    static int ms = Database::kBusyTimeoutMs;
    return ms;
}
}  // namespace

Database::Database(const QString& connectionName)
    : m_name(connectionName), m_busyTimeoutMs(defaultBusyTimeout())
{
    // Qt's registry of connections is made on its first use. Made here,
    // before this object is complete, it is destroyed after it: a program-
    // wide Database (a static made on first use) can still give its
    // connection back when the program ends.
    QSqlDatabase::contains(QString());
}

void Database::setDefaultBusyTimeout(int milliseconds)
{
    defaultBusyTimeout() = qMax(0, milliseconds);
}

void Database::setBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = qMax(0, milliseconds);
    if (isOpen()) {
        QSqlQuery q(connection());
        for (const QString& s : dialect::sessionStatements(engine(), m_busyTimeoutMs))
            q.exec(s);
    }
}

Database::~Database()
{
    // A program-wide connection may outlive the application object and Qt's
    // own registry of connections at exit; there is nothing left to close.
    if (!QCoreApplication::instance())
        return;
    release();
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_live, false);
}

bool Database::isOpen() const
{
    return !m_live.isEmpty() && QSqlDatabase::contains(m_live) && connection().isOpen();
}

StoreResult Database::open(const QString& where)
{
    return open(Location::parse(where));
}

StoreResult Database::open(const Location& where)
{
    const QString name = nextConnectionName(m_name);
    StoreResult result;
    {
        QSqlDatabase db;
        result = where.isServer() ? openServer(where, name, db) : openFile(where.path, name, db);
        if (result.ok())
            result = checkSchema(db, where.engine);
        if (!result.ok() && db.isValid())
            db.close();
    }
    if (!result.ok()) {
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
        return result;
    }
    // The new connection is sound: it takes the old one's place.
    dropConnection(m_live);
    m_live = name;
    m_location = where;
    m_path = where.text();
    m_sizes.clear();
    return result;
}

StoreResult Database::openFile(const QString& path, const QString& name, QSqlDatabase& db)
{
    if (!QFileInfo(path).isFile())
        return StoreResult::engine(QStringLiteral("unable to open database file: the file does not exist"));
    db = QSqlDatabase::addDatabase(dialect::driver(Engine::SQLite), name);
    // mode=rw: never create a file that is not there.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    db.setDatabaseName(url.toString(QUrl::FullyEncoded) + "?mode=rw");
    db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    if (!db.open())
        return dialect::classify(Engine::SQLite, db.lastError());
    return StoreResult::success();
}

StoreResult Database::openServer(const Location& where, const QString& name, QSqlDatabase& db)
{
    if (!QSqlDatabase::isDriverAvailable(dialect::driver(Engine::PostgreSQL)))
        return StoreResult::engine(
            QStringLiteral("This computer has no PostgreSQL driver for Qt (package libqt6sql6-psql)."));
    db = QSqlDatabase::addDatabase(dialect::driver(Engine::PostgreSQL), name);
    db.setHostName(where.host);
    if (where.port > 0)
        db.setPort(where.port);
    db.setDatabaseName(where.database);
    db.setUserName(where.user);
    db.setPassword(where.password);
    QString options = where.options;
    if (!options.contains(QLatin1String("connect_timeout")))
        options += (options.isEmpty() ? "" : ";") + QStringLiteral("connect_timeout=%1")
                       .arg(qMax(2, (m_busyTimeoutMs + 999) / 1000 * 3));
    db.setConnectOptions(options);
    if (!db.open()) {
        StoreResult r = dialect::classify(Engine::PostgreSQL, db.lastError());
        r.engineCode = r.engineCode ? r.engineCode : StoreResult::kLostCode;
        return r;
    }
    return StoreResult::success();
}

StoreResult Database::checkSchema(QSqlDatabase& db, Engine engine) const
{
    QSqlQuery q(db);
    auto failure = [&] { return dialect::classify(engine, q.lastError()); };
    for (const QString& s : dialect::sessionStatements(engine, m_busyTimeoutMs))
        if (!q.exec(s))
            return failure();
    // A file that is not a database, or one locked by another program,
    // fails here, at the first read.
    if (!q.exec(dialect::tablesQuery(engine)))
        return failure();
    QHash<QString, QString> present;  // lower-case name -> name in the file
    while (q.next())
        present.insert(q.value(0).toString().toLower(), q.value(0).toString());
    q.finish();
    QStringList missing;
    for (const TableDef& t : schemaTables())
        if (!present.contains(t.name.toLower()))
            missing << t.name;
    if (!missing.isEmpty())
        return StoreResult::engine(QStringLiteral("no such table: %1").arg(missing.join(", ")));
    // Every column the program reads or writes must be there: a table
    // that lacks one is refused as a missing table is.
    for (const TableDef& t : schemaTables()) {
        q.prepare(dialect::columnsQuery(engine));
        q.addBindValue(present.value(t.name.toLower()));
        if (!q.exec())
            return failure();
        QSet<QString> columns;
        while (q.next())
            columns.insert(q.value(0).toString().toLower());
        q.finish();
        QStringList lacking;
        for (const ColumnDef& c : t.columns)
            if (!columns.contains(c.name.toLower()))
                lacking << c.name;
        if (!lacking.isEmpty())
            return StoreResult::engine(QStringLiteral("table %1 has no column named %2")
                                           .arg(t.name, lacking.join(", ")));
    }
    // The report work tables belong to this connection: two users showing
    // standings at once each fill and read their own.
    for (const QString& s : workTableStatements(engine))
        if (!q.exec(s))
            return failure();
    return StoreResult::success();
}

StoreResult Database::reopen()
{
    return open(m_location);
}

void Database::close()
{
    if (!m_live.isEmpty() && QSqlDatabase::contains(m_live)) {
        QSqlDatabase db = QSqlDatabase::database(m_live, false);
        if (db.isOpen())
            db.close();
    }
}

void Database::release()
{
    dropConnection(m_live);
    m_live.clear();
    m_sizes.clear();
}

bool Database::execute(QSqlQuery& q, const QString& sql, const QVariantList& binds) const
{
    const Engine e = engine();
    const QString text = dialect::statement(e, sql);
    // The server prepares only queries and row writes: a statement without
    // values (a table made or emptied) runs as it is.
    if (binds.isEmpty() && e == Engine::PostgreSQL)
        return q.exec(text);
    if (!q.prepare(text))
        return false;
    for (const QVariant& v : binds)
        q.addBindValue(dialect::bindable(e, v));
    return q.exec();
}

StoreResult Database::outcome(const QSqlError& error) const
{
    StoreResult r = dialect::classify(engine(), error);
    if (r.message.isEmpty())
        r.message = isOpen() ? QStringLiteral("The query could not be run.")
                             : QStringLiteral("The data base is not open.");
    return r;
}

StoreResult Database::runQuery(QSqlQuery& q, const QString& sql, const QVariantList& binds) const
{
    if (execute(q, sql, binds))
        return StoreResult::success();
    StoreResult r = outcome(q.lastError());
    if (r.message.isEmpty())
        r.message = isOpen() ? QStringLiteral("The query could not be run.")
                             : QStringLiteral("The data base is not open.");
    failed(r);
    return r;
}

bool Database::run(QSqlQuery& q, const QString& sql, const QVariantList& binds) const
{
    return runQuery(q, sql, binds).ok();
}

void Database::failed(const StoreResult& failure) const
{
    if (failure.ok())
        return;
    if (m_transaction) {
        m_transaction->remember(failure);
        return;
    }
    reportQueryFailure(failure.message);
}

bool Database::hasRows(const QString& sql, const QVariantList& binds) const
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    return run(q, sql, binds) && q.next();
}

StoreResult Database::exec(const QString& sql, const QVariantList& binds) const
{
    QSqlQuery q(connection());
    if (execute(q, sql, binds))
        return StoreResult::success();
    const StoreResult r = outcome(q.lastError());
    if (m_transaction)
        m_transaction->remember(r);
    return r;
}

StoreResult Database::execEach(const QString& sql, const QList<QVariantList>& rows) const
{
    QSqlQuery q(connection());
    bool ok = q.prepare(dialect::statement(engine(), sql));
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        for (const QVariant& v : rows.at(i))
            q.addBindValue(dialect::bindable(engine(), v));
        ok = q.exec();
    }
    if (ok)
        return StoreResult::success();
    const StoreResult r = outcome(q.lastError());
    if (m_transaction)
        m_transaction->remember(r);
    return r;
}

int Database::columnSize(const QString& table, const QString& column) const
{
    const QString t = table.toLower();
    auto it = m_sizes.find(t);
    if (it == m_sizes.end()) {
        QHash<QString, int> sizes;
        QSqlQuery q(connection());
        QString real;
        if (q.exec(dialect::tablesQuery(engine())))
            while (real.isEmpty() && q.next())
                if (q.value(0).toString().toLower() == t)
                    real = q.value(0).toString();
        q.finish();
        if (!real.isEmpty() && q.prepare(dialect::columnsQuery(engine()))) {
            q.addBindValue(real);
            if (q.exec())
                while (q.next())
                    sizes.insert(q.value(0).toString().toLower(),
                                 dialect::declaredSize(engine(), q.value(1).toString(), q.value(2)));
        }
        it = m_sizes.insert(t, sizes);
    }
    return it->value(column.toLower(), 0);
}

StoreResult Database::classify(const QSqlError& error)
{
    return dialect::classify(Engine::SQLite, error);
}

void Database::setQueryFailureHandler(FailureHandler handler)
{
    failureHandler() = std::move(handler);
}

void Database::reportQueryFailure(const QString& message)
{
    if (failureHandler())
        failureHandler()(message);
}

}  // namespace velmora::store
