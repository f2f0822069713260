/*
 * Gives tests their own direct access to database files: a SHA-256 of the raw bytes, a text dump
 * of every non-work schema table, and FileConnection, a separately named QSQLITE connection. Every
 * failure goes through failFixture, and the caller receives an empty value or false.
 */
#include "support/FileAccess.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "store/Schema.h"
#include "support/TestDatabase.h"

namespace velmora::test {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened hashes to an empty array rather than failing the test.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList fileRows(const QString& path)
{
    QStringList out;
    FileConnection file(path);
    out << QStringLiteral("version %1").arg(file.value(QStringLiteral("PRAGMA user_version")).toInt());
    QSqlQuery q(file.db());
    for (const store::TableDef& t : store::schemaTables()) {
        if (store::isWorkTable(t))
            continue;
        // Rows are ordered by all key columns, each quoted: a key {A, B} gives ORDER BY "A", "B",
        // so equal contents give equal line order.
        if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY \"%2\"").arg(t.name, t.key.join(QStringLiteral("\", \""))))) {
            failFixture(path + QStringLiteral(": ") + q.lastError().text());
            return {};
        }
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            // A row with cells 1 and x in table T becomes the line "T|1|x".
            out << t.name + QLatin1Char('|') + cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

FileConnection::FileConnection(const QString& path)
{
    // Qt registers connections by name, so a counter gives each open FileConnection its own name
    // and two can coexist.
    static int count = 0;
    m_name = QStringLiteral("test-file-%1").arg(++count);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    // kTestBusyTimeoutMs sets how long a statement waits for another connection's lock before
    // failing as busy.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kTestBusyTimeoutMs));
    if (!m_db.open())
        failFixture(path + QStringLiteral(": ") + m_db.lastError().text());
}

FileConnection::~FileConnection()
{
    m_db.close();
    // The handle is dropped before removeDatabase, which otherwise finds the connection still
    // referenced.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool FileConnection::exec(const QString& sql)
{
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    failFixture(sql + QStringLiteral(": ") + q.lastError().text());
    return false;
}

QVariant FileConnection::value(const QString& sql)
{
    QSqlQuery q(m_db);
    // A query that succeeds but returns no row is treated as a failure too.
    if (!q.exec(sql) || !q.next()) {
        failFixture(sql + QStringLiteral(": ") + q.lastError().text());
        return {};
    }
    return q.value(0);
}

QStringList FileConnection::columns(const QString& table)
{
    QStringList out;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        failFixture(q.lastError().text());
    while (q.next())
        out << q.value(1).toString();
    return out;
}

}  // namespace velmora::test
