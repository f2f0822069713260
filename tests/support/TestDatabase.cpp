#include "support/TestDatabase.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "store/Dialect.h"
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

QString testDatabasePrefix()
{
    return QStringLiteral("velmora_test_%1_").arg(QCoreApplication::applicationPid());
}

// Every database this test program made, and their accounts, dropped over
// one connection: a suite that made hundreds ends without a connection for
// each.
void dropServerDatabases()
{
    const QStringList names = serverDatabases();
    serverDatabases().clear();
    const auto dropped = store::serverAdmin::onConnection(serverAdminUrl(), [&](QSqlQuery& q) {
        for (const QString& name : names) {
            // The names are made above from digits and underscores only.
            if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name)))
                return store::StoreResult::engine(q.lastError().text());
        }
        if (!q.prepare(QStringLiteral("SELECT set_config('velmora.tests', ?, false)")))
            return store::StoreResult::engine(q.lastError().text());
        q.addBindValue(testDatabasePrefix());
        if (!q.exec()
            || !q.exec(QStringLiteral(R"(DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT rolname FROM pg_roles
           WHERE starts_with(rolname, current_setting('velmora.tests')) LOOP
    EXECUTE format('DROP ROLE IF EXISTS %I', r.rolname);
  END LOOP;
END $$)")))
            return store::StoreResult::engine(q.lastError().text());
        return store::StoreResult::success();
    });
    if (!dropped.ok())
        qWarning("the test databases could not all be dropped: %s", qPrintable(dropped.message));
}

void remember(const QString& name)
{
    if (serverDatabases().isEmpty())
        qAddPostRoutine(dropServerDatabases);
    serverDatabases() << name;
}

bool& wholeDatabases()
{
    static bool whole = false;
    return whole;
}

// A database with the program's tables, made once per test program; the
// test databases after it are copies of it, which the server makes in
// about half the time the tables take. Empty when it could not be made.
QString templateDatabase()
{
    static const QString made = [] {
        const QString name = testDatabasePrefix() + QStringLiteral("template");
        QString url;
        if (!store::serverAdmin::createDatabase(serverAdminUrl(), name, &url).ok())
            return QString();
        remember(name);
        return store::createDatabase(url).ok() ? name : QString();
    }();
    return made;
}

// Server databases emptied and ready for the next test, each with its
// connection still open (a new connection costs the server more than a
// test's own statements), and what their tables, rules and fixed rows
// looked like when they were made.
struct Pool {
    std::vector<std::unique_ptr<store::Database>> free;
    QString made;  // the print of a database as made
};

Pool& pool()
{
    static Pool p;
    return p;
}

// Everything of a database a test could change besides the rows of the
// league's tables: its tables, columns, rights, triggers, policies,
// functions, settings, the states and the version.
QString schemaPrint(const store::Database& db)
{
    QSqlQuery q(db.connection());
    const bool ok = q.exec(QStringLiteral(R"(SELECT md5(concat_ws('|',
  (SELECT string_agg(c.relname || ':' || c.relkind::text || ':' || coalesce(c.relacl::text, '') || ':'
                     || c.relrowsecurity::text, ',' ORDER BY c.relname)
     FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace),
  (SELECT string_agg(c.relname || '.' || a.attname || ':' || a.atttypid::text || ':' || a.attnum::text || ':'
                     || coalesce(a.attacl::text, ''), ',' ORDER BY c.relname, a.attnum)
     FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
     WHERE c.relnamespace = 'public'::regnamespace AND a.attnum > 0 AND NOT a.attisdropped),
  (SELECT string_agg(tgname || tgenabled::text, ',' ORDER BY tgname) FROM pg_trigger WHERE NOT tgisinternal),
  (SELECT string_agg(polname || ':' || polrelid::regclass::text, ',' ORDER BY polname, polrelid::regclass::text)
     FROM pg_policy),
  (SELECT string_agg(proname || ':' || md5(prosrc), ',' ORDER BY proname) FROM pg_proc
     WHERE pronamespace = 'public'::regnamespace),
  (SELECT string_agg(setconfig::text, ',') FROM pg_db_role_setting
     WHERE setdatabase = (SELECT oid FROM pg_database WHERE datname = current_database())),
  (SELECT md5(string_agg(state, ',' ORDER BY state)) FROM tbstates),
  (SELECT string_agg(version::text, ',') FROM velmora_schema)))
)"));
    return ok && q.next() ? q.value(0).toString() : QString();
}

// Empties the league's tables of a database as made, so that it serves as
// a new one; false when the test changed more than its rows, or the
// database cannot be emptied (another connection holds a table). A few
// rows are deleted (without the triggers: every row goes), many are cut
// off at once; the numbering of rows starts again either way.
bool emptyForTheNext(store::Database& db)
{
    if (pool().made.isEmpty() || schemaPrint(db) != pool().made)
        return false;
    QStringList tables;
    for (const store::TableDef& t : store::schemaTables())
        if (t.name.compare(QLatin1String("tbStates"), Qt::CaseInsensitive) != 0)
            tables.prepend(QStringLiteral("public.") + t.name.toLower());
    tables.prepend(QStringLiteral("public.velmora_scorekeepers"));
    QStringList deletes, many;
    for (const QString& t : tables) {
        deletes << QStringLiteral("DELETE FROM %1;").arg(t);
        many << QStringLiteral("EXISTS (SELECT 1 FROM %1 OFFSET 500)").arg(t);
    }
    // The names are the program's own tables.
    const QString sql = QStringLiteral(R"(DO $$
DECLARE seq text;
BEGIN
  IF %1 THEN
    TRUNCATE %2 RESTART IDENTITY;
  ELSE
    SET LOCAL session_replication_role = replica;
    %3
    FOREACH seq IN ARRAY ARRAY['%4'] LOOP
      IF EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = seq::regclass AND attname = 'rowid') THEN
        IF pg_get_serial_sequence(seq, 'rowid') IS NOT NULL THEN
          PERFORM setval(pg_get_serial_sequence(seq, 'rowid'), 1, false);
        END IF;
      END IF;
    END LOOP;
  END IF;
END $$)")
                            .arg(many.join(QStringLiteral(" OR ")), tables.join(QStringLiteral(", ")),
                                 deletes.join(QLatin1Char(' ')), tables.join(QStringLiteral("', '")));
    // One statement a call: the driver reports the failure of the first
    // statement of several only.
    QSqlQuery q(db.connection());
    return q.exec(QStringLiteral("RESET SESSION AUTHORIZATION")) && q.exec(QStringLiteral("RESET ROLE"))
           && q.exec(sql);
}

// A new league file at path: a copy of one made with the program's tables
// when the test program first needs one (copying a file costs a fraction
// of making the tables, with the engine's waits for the disk).
store::StoreResult copyOfNewFile(const QString& path)
{
    static QTemporaryDir folder;
    static const store::StoreResult made = [] {
        return folder.isValid() ? store::createDatabaseFile(folder.filePath(store::kDatabaseFileName))
                                : store::StoreResult::engine(QStringLiteral("no temporary folder"));
    }();
    if (!made.ok())
        return made;
    if (!QFile::copy(folder.filePath(store::kDatabaseFileName), path))
        return store::StoreResult::engine(QStringLiteral("cannot copy a new league file to %1").arg(path));
    return store::StoreResult::success();
}

}  // namespace

void useWholeServerDatabases()
{
    wholeDatabases() = true;
}

QString makeServerDatabase(bool withTables)
{
    static int counter = 0;
    if (serverAdminUrl().isEmpty()) {
        failFixture(QStringLiteral("VELMORA_TEST_POSTGRES names no test server"));
        return {};
    }
    const QString name = testDatabasePrefix() + QString::number(++counter);
    const QString copied = withTables && !wholeDatabases() ? templateDatabase() : QString();
    if (!copied.isEmpty()) {
        // The names are made here from digits and underscores only.
        const auto r = store::serverAdmin::onConnection(serverAdminUrl(), [&](QSqlQuery& q) {
            if (!q.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(name, copied)))
                return store::StoreResult::engine(q.lastError().text());
            return store::StoreResult::success();
        });
        if (!r.ok()) {
            failFixture(QStringLiteral("cannot copy a test database on the server: %1").arg(r.message));
            return {};
        }
        remember(name);
        store::Location at = store::Location::parse(serverAdminUrl());
        at.database = name;
        return at.text();
    }
    QString url;
    auto r = store::serverAdmin::createDatabase(serverAdminUrl(), name, &url);
    if (!r.ok()) {
        failFixture(QStringLiteral("cannot create a test database on the server: %1").arg(r.message));
        return {};
    }
    remember(name);
    if (withTables && !(r = store::createDatabase(url)).ok()) {
        failFixture(QStringLiteral("cannot make the tables on the server: %1").arg(r.message));
        return {};
    }
    return url;
}

TestDatabase::TestDatabase(const QString& connectionName)
{
    store::Database::setDefaultBusyTimeout(kTestBusyTimeoutMs);
    if (onServer() && !wholeDatabases() && !pool().free.empty()) {
        m_db = std::move(pool().free.back());
        pool().free.pop_back();
        m_path = m_db->path();
        // The last test may have set its own wait for a held row.
        m_db->setBusyTimeout(kTestBusyTimeoutMs);
        if (m_db->isOpen())
            return;
    } else {
        m_db = std::make_unique<store::Database>(connectionName);
        m_db->setBusyTimeout(kTestBusyTimeoutMs);
        m_path = onServer() ? makeServerDatabase() : m_dir.filePath(store::kDatabaseFileName);
    }
    const auto made = onServer() ? store::StoreResult::success() : copyOfNewFile(m_path);
    if (!made.ok())
        qFatal("cannot create test database: %s", qPrintable(made.message));
    const auto opened = m_db->open(m_path);
    if (!opened.ok())
        qFatal("cannot open test database: %s", qPrintable(opened.message));
    if (onServer() && !wholeDatabases() && pool().made.isEmpty()) {
        pool().made = schemaPrint(*m_db);
        if (pool().made.isEmpty())
            failFixture(QStringLiteral("cannot read what a test database holds besides its rows"));
    }
}

TestDatabase::~TestDatabase()
{
    if (!onServer() || wholeDatabases() || !QCoreApplication::instance())
        return;
    // The program's own connections to the database are closed by now; one
    // of this object's is made anew where a test closed it.
    if (!m_db->isOpen() && !m_db->open(m_path).ok())
        return;
    if (m_db->inTransaction() || !emptyForTheNext(*m_db)) {
        m_db->release();
        return;
    }
    // The connections kept go before the databases are dropped and before
    // the program's registry of connections ends.
    static const bool cleared = [] {
        qAddPostRoutine([] { pool().free.clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    pool().free.push_back(std::move(m_db));
}

bool TestDatabase::exec(const QString& sql, const QVariantList& binds)
{
    const auto r = m_db->exec(sql, binds);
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
    QSqlQuery q(m_db->connection());
    if (!m_db->execute(q, sql, binds)) {
        failFixture(QStringLiteral("fixture query failed: %1\n%2").arg(q.lastError().text(), sql));
        return {};
    }
    if (!q.next())
        return {};
    return q.value(0).toString();
}

QStringList TestDatabase::texts(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(m_db->connection());
    if (!m_db->execute(q, sql, binds)) {
        failFixture(QStringLiteral("fixture query failed: %1\n%2").arg(q.lastError().text(), sql));
        return {};
    }
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

namespace {

// A name as the program spells it: a table, or a column of the table.
QString programName(const QString& name, const QString& table = {})
{
    if (table.isEmpty()) {
        const store::TableDef* t = store::findTable(name);
        return t ? t->name : name;
    }
    if (const store::TableDef* t = store::findTable(table))
        for (const store::ColumnDef& c : t->columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c.name;
    return name;
}

QList<QStringList> rows(const store::Database& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db.connection());
    q.prepare(sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    QList<QStringList> out;
    if (!q.exec()) {
        failFixture(QStringLiteral("catalogue query failed: %1\n%2").arg(q.lastError().text(), sql));
        return out;
    }
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
        out << row;
    }
    return out;
}

bool server(const store::Database& db)
{
    return db.engine() == store::Engine::PostgreSQL;
}

QString action(const QString& code)
{
    // The server's one-letter codes of a relationship's actions.
    static const QHash<QString, QString> names{{"c", "CASCADE"}, {"a", "NO ACTION"},
                                               {"r", "RESTRICT"}, {"n", "SET NULL"},
                                               {"d", "SET DEFAULT"}};
    return names.value(code, code);
}

}  // namespace

QStringList catalogueColumns(const store::Database& db, const QString& table)
{
    QStringList out;
    const QString sql =
        server(db) ? QStringLiteral("SELECT column_name FROM information_schema.columns "
                                    "WHERE table_schema = 'public' AND table_name = ? "
                                    "AND column_name <> 'rowid' ORDER BY ordinal_position")
                   : QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')");
    for (const QStringList& r : rows(db, sql, {server(db) ? table.toLower() : table}))
        out << programName(r.at(0), table);
    return out;
}

QStringList cataloguePrimaryKey(const store::Database& db, const QString& table)
{
    const QString sql =
        server(db)
            ? QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a "
                             "ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey) "
                             "WHERE i.indrelid = to_regclass('public.' || ?) AND i.indisprimary "
                             "ORDER BY array_position(i.indkey::int2[], a.attnum)")
            : QStringLiteral("SELECT name FROM pragma_table_info(?, 'main') WHERE pk > 0 ORDER BY pk");
    QStringList out;
    for (const QStringList& r : rows(db, sql, {server(db) ? table.toLower() : table}))
        out << programName(r.at(0), table);
    return out;
}

QStringList catalogueRelations(const store::Database& db, const QString& table)
{
    const QString sql =
        server(db)
            ? QStringLiteral("SELECT c.conname, p.relname, c.confdeltype, c.confupdtype, a.attname "
                             "FROM pg_constraint c JOIN pg_class p ON p.oid = c.confrelid "
                             "CROSS JOIN LATERAL unnest(c.conkey) WITH ORDINALITY k(attnum, n) "
                             "JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.attnum "
                             "WHERE c.conrelid = to_regclass('public.' || ?) AND c.contype = 'f' "
                             "ORDER BY c.conname, k.n")
            : QStringLiteral("SELECT id, \"table\", on_delete, on_update, \"from\" "
                             "FROM pragma_foreign_key_list(?, 'main') ORDER BY id, seq");
    QMap<QString, QStringList> relations;
    for (const QStringList& r : rows(db, sql, {server(db) ? table.toLower() : table})) {
        QStringList& f = relations[r.at(0)];
        if (f.isEmpty())
            f << programName(r.at(1))
              << (server(db) ? action(r.at(2)) + '/' + action(r.at(3)) : r.at(2) + '/' + r.at(3));
        f << programName(r.at(4), table);
    }
    QStringList out;
    for (const QStringList& f : std::as_const(relations))
        out << f.join(' ');
    out.sort();
    return out;
}

bool relationshipsEnforced(const store::Database& db)
{
    if (server(db))
        return true;
    const QList<QStringList> r = rows(db, QStringLiteral("PRAGMA foreign_keys"), {});
    return !r.isEmpty() && r.first().value(0) == QLatin1String("1");
}

}  // namespace velmora::test
