#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "store/Schema.h"
#include "store/ServerAdmin.h"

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

store::Engine testEngine()
{
    static const store::Engine engine =
        qEnvironmentVariable("VELMORA_TEST_ENGINE").compare(QLatin1String("postgresql"),
                                                            Qt::CaseInsensitive)
                == 0
            ? store::Engine::PostgreSQL
            : store::Engine::SQLite;
    return engine;
}

QString serverAdminUrl()
{
    return qEnvironmentVariable("VELMORA_TEST_POSTGRES");
}

namespace {

QStringList& serverDatabases()
{
    static QStringList names;
    return names;
}

void dropServerDatabases()
{
    for (const QString& name : std::as_const(serverDatabases()))
        store::serverAdmin::dropDatabase(serverAdminUrl(), name);
    serverDatabases().clear();
}

}  // namespace

QString makeServerDatabase(bool withTables)
{
    static int counter = 0;
    if (serverAdminUrl().isEmpty()) {
        failFixture(QStringLiteral("VELMORA_TEST_POSTGRES names no test server"));
        return {};
    }
    const QString name = QStringLiteral("velmora_test_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++counter);
    QString url;
    auto r = store::serverAdmin::createDatabase(serverAdminUrl(), name, &url);
    if (!r.ok()) {
        failFixture(QStringLiteral("cannot create a test database on the server: %1").arg(r.message));
        return {};
    }
    if (serverDatabases().isEmpty())
        qAddPostRoutine(dropServerDatabases);
    serverDatabases() << name;
    if (withTables && !(r = store::createDatabase(url)).ok()) {
        failFixture(QStringLiteral("cannot make the tables on the server: %1").arg(r.message));
        return {};
    }
    return url;
}

TestDatabase::TestDatabase(const QString& connectionName) : m_db(connectionName)
{
    store::Database::setDefaultBusyTimeout(kTestBusyTimeoutMs);
    m_db.setBusyTimeout(kTestBusyTimeoutMs);
    m_path = onServer() ? makeServerDatabase() : m_dir.filePath(store::kDatabaseFileName);
    const auto made = onServer() ? store::StoreResult::success() : store::createDatabaseFile(m_path);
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
    if (!m_db.execute(q, sql, binds)) {
        failFixture(QStringLiteral("fixture query failed: %1\n%2").arg(q.lastError().text(), sql));
        return {};
    }
    if (!q.next())
        return {};
    return q.value(0).toString();
}

}  // namespace velmora::test
