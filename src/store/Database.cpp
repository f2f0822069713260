#include "store/Database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include "store/Schema.h"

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

}  // namespace

Database::Database(const QString& connectionName) : m_name(connectionName) {}

Database::~Database()
{
    // A program-wide connection may outlive the application object and Qt's
    // own registry of connections at exit; there is nothing left to close.
    if (!QCoreApplication::instance())
        return;
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_name) && connection().isOpen();
}

StoreResult Database::open(const QString& path)
{
    close();
    m_sizes.clear();
    m_path = path;

    if (!QFileInfo(path).isFile())
        return StoreResult::engine(QStringLiteral("unable to open database file: the file does not exist"));

    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase("QSQLITE", m_name);
    // mode=rw: never create a file that is not there.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    db.setDatabaseName(url.toString(QUrl::FullyEncoded) + "?mode=rw");
    db.setConnectOptions("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=3000");
    if (!db.open())
        return StoreResult::engine(db.lastError().text());

    QSqlQuery q(db);
    StoreResult result;
    if (!q.exec("PRAGMA foreign_keys = ON")) {
        result = StoreResult::engine(q.lastError().text());
    } else if (!q.exec("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        // A file that is not a database, or one locked by another program,
        // fails here, at the first read.
        result = StoreResult::engine(q.lastError().text());
    } else {
        QSet<QString> present;
        while (q.next())
            present.insert(q.value(0).toString().toLower());
        QStringList missing;
        for (const TableDef& t : schemaTables())
            if (!present.contains(t.name.toLower()))
                missing << t.name;
        if (!missing.isEmpty())
            result = StoreResult::engine(QStringLiteral("no such table: %1").arg(missing.join(", ")));
    }
    q.finish();
    if (!result.ok())
        db.close();
    return result;
}

StoreResult Database::reopen()
{
    return open(m_path);
}

void Database::close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
}

bool Database::run(QSqlQuery& q, const QString& sql, const QVariantList& binds) const
{
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& v : binds)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        reportQueryFailure(q.lastError().text());
    return ok;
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
    return ok ? StoreResult::success() : classify(q.lastError());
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
    if (isNumber && (code & 0xff) == kSqliteConstraint)
        return StoreResult::constraint(text);
    return StoreResult::engine(text);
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
