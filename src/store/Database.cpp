#include "store/Database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include "store/Schema.h"
#include "store/Transaction.h"

namespace velmora::store {

namespace {

Database::FailureHandler& failureHandler()
{
    static Database::FailureHandler handler;
    return handler;
}

// SQLite's primary result code for a violated constraint (unique key, check
// of a column size, foreign key, not null); extended codes keep it in the
// low byte.
constexpr int kSqliteConstraint = 19;

// Each connection a Database opens gets a name of its own in Qt's registry,
// so a new one can be opened and checked while the old one still serves.
QString nextConnectionName(const QString& base)
{
    static int counter = 0;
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
        q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_busyTimeoutMs));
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

StoreResult Database::open(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return StoreResult::engine(QStringLiteral("unable to open database file: the file does not exist"));

    const QString name = nextConnectionName(m_name);
    StoreResult result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        // mode=rw: never create a file that is not there.
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        db.setDatabaseName(url.toString(QUrl::FullyEncoded) + "?mode=rw");
        db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
        if (!db.open())
            result = classify(db.lastError());
        else
            result = checkSchema(db);
        if (!result.ok())
            db.close();
    }
    if (!result.ok()) {
        QSqlDatabase::removeDatabase(name);
        return result;
    }
    // The new connection is sound: it takes the old one's place.
    dropConnection(m_live);
    m_live = name;
    m_path = path;
    m_sizes.clear();
    return result;
}

StoreResult Database::checkSchema(QSqlDatabase& db) const
{
    QSqlQuery q(db);
    StoreResult result;
    if (!q.exec("PRAGMA foreign_keys = ON")) {
        result = classify(q.lastError());
    } else if (!q.exec("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        // A file that is not a database, or one locked by another program,
        // fails here, at the first read.
        result = classify(q.lastError());
    } else {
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
            const QString real = present.value(t.name.toLower());
            // The name comes from the file's own list of tables.
            if (!q.exec("PRAGMA table_info(\"" + QString(real).replace('"', "\"\"") + "\")"))
                return classify(q.lastError());
            QSet<QString> columns;
            while (q.next())
                columns.insert(q.value("name").toString().toLower());
            q.finish();
            QStringList lacking;
            for (const ColumnDef& c : t.columns)
                if (!columns.contains(c.name.toLower()))
                    lacking << c.name;
            if (!lacking.isEmpty())
                return StoreResult::engine(QStringLiteral("table %1 has no column named %2")
                                               .arg(t.name, lacking.join(", ")));
        }
    }
    q.finish();
    return result;
}

StoreResult Database::reopen()
{
    return open(m_path);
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

StoreResult Database::runQuery(QSqlQuery& q, const QString& sql, const QVariantList& binds) const
{
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& v : binds)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (ok)
        return StoreResult::success();
    StoreResult r = classify(q.lastError());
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
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& v : binds)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (ok)
        return StoreResult::success();
    const StoreResult r = classify(q.lastError());
    if (m_transaction)
        m_transaction->remember(r);
    return r;
}

StoreResult Database::execEach(const QString& sql, const QList<QVariantList>& rows) const
{
    QSqlQuery q(connection());
    bool ok = q.prepare(sql);
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        for (const QVariant& v : rows.at(i))
            q.addBindValue(v);
        ok = q.exec();
    }
    if (ok)
        return StoreResult::success();
    const StoreResult r = classify(q.lastError());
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
        // The table name cannot be bound in a PRAGMA: it is checked against
        // the names the file itself holds before it is used.
        q.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = ?");
        q.addBindValue(t);
        if (q.exec() && q.next()) {
            const QString real = q.value(0).toString();
            q.finish();
            static const QRegularExpression re(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
            if (q.exec("PRAGMA table_info(\"" + real + "\")")) {
                while (q.next()) {
                    const auto m = re.match(q.value("type").toString());
                    sizes.insert(q.value("name").toString().toLower(),
                                 m.hasMatch() ? m.captured(1).toInt() : 0);
                }
            }
        }
        it = m_sizes.insert(t, sizes);
    }
    return it->value(column.toLower(), 0);
}

StoreResult Database::classify(const QSqlError& error)
{
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    StoreResult r = isNumber && (code & 0xff) == kSqliteConstraint ? StoreResult::constraint(text)
                                                                   : StoreResult::engine(text);
    if (isNumber)
        r.engineCode = code & 0xff;
    return r;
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
