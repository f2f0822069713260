/*
 * Dumps a SQLite file as text through a temporary read-only connection. The dump holds the
 * user_version line, then each non-work schema table's rows sorted by its key columns, cells
 * joined by '|'. The connection lives in an inner block so its handle is gone before
 * removeDatabase. Any error is kept until then and reported through failFixture.
 */
#include "support/FileRows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "store/Schema.h"
#include "support/TestDatabase.h"

namespace velmora::test {

QStringList fileRows(const QString& path)
{
    // Each call registers a fresh connection name, so repeated or overlapping dumps never reuse
    // one.
    static int count = 0;
    const QString name = QStringLiteral("file-rows-%1").arg(++count);
    QStringList out;
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Opened read-only, so dumping cannot change the file being compared.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // A failed user_version query just omits the version line; only a table query counts
            // as failure.
            if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
                out << QStringLiteral("version %1").arg(q.value(0).toInt());
            for (const store::TableDef& t : store::schemaTables()) {
                if (store::isWorkTable(t))
                    continue;
                if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY \"%2\"")
                                .arg(t.name, t.key.join(QStringLiteral("\", \""))))) {
                    failure = q.lastError().text();
                    // The first failing table stops the dump, and the rows gathered so far are
                    // discarded by the empty return.
                    break;
                }
                while (q.next()) {
                    QStringList cells;
                    for (int i = 0; i < q.record().count(); ++i)
                        cells << q.value(i).toString();
                    // A row with cells 1 and x in table T becomes "T|1|x".
                    out << t.name + QLatin1Char('|') + cells.join(QLatin1Char('|'));
                }
            }
        }
        db.close();
    }
    // Runs after the block ends, when no QSqlDatabase copy for this name remains.
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty()) {
        failFixture(path + QStringLiteral(": ") + failure);
        return {};
    }
    return out;
}

}  // namespace velmora::test
