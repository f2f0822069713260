#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "store/Schema.h"

namespace velmora::test {

void failFixture(const QString& why)
{
    // A fixture that did not build what the test assumes makes every check
    // after it meaningless: the test fails here, where the cause is.
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    else
        qFatal("%s", qPrintable(why));
}

TestDatabase::TestDatabase(const QString& connectionName) : m_db(connectionName)
{
    store::Database::setDefaultBusyTimeout(kTestBusyTimeoutMs);
    m_db.setBusyTimeout(kTestBusyTimeoutMs);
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
        failFixture(QStringLiteral("fixture statement failed: %1\n%2").arg(r.message, sql));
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
    if (!q.exec()) {
        failFixture(QStringLiteral("fixture query failed: %1\n%2").arg(q.lastError().text(), sql));
        return {};
    }
    if (!q.next())
        return {};
    return q.value(0).toString();
}

}  // namespace velmora::test
