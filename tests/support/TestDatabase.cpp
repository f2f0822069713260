#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "store/Schema.h"

namespace velmora::test {

TestDatabase::TestDatabase(const QString& connectionName) : m_db(connectionName)
{
    m_path = m_dir.filePath(store::kDatabaseFileName);
    const auto made = store::createDatabaseFile(m_path);
    if (!made.ok())
        qFatal("cannot create test database: %s", qPrintable(made.message));
    const auto opened = m_db.open(m_path);
    if (!opened.ok())
        qFatal("cannot open test database: %s", qPrintable(opened.message));
}

bool TestDatabase::exec(const QString& sql, const QVariantList& binds)
{
    const auto r = m_db.exec(sql, binds);
    if (!r.ok())
        qWarning("fixture statement failed: %s\n%s", qPrintable(r.message), qPrintable(sql));
    return r.ok();
}

int TestDatabase::count(const QString& sql, const QVariantList& binds)
{
    return text(sql, binds).toInt();
}

QString TestDatabase::text(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(m_db.connection());
    q.prepare(sql);
    for (const auto& b : binds)
        q.addBindValue(b);
    if (!q.exec() || !q.next()) {
        qWarning("fixture query failed: %s", qPrintable(q.lastError().text()));
        return {};
    }
    return q.value(0).toString();
}

}  // namespace velmora::test
