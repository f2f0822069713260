/*
 * Runs administrative work on a PostgreSQL server through Qt's driver. onConnection() opens a
 * connection of its own for each call, hands a query to the caller's work and removes the
 * connection afterwards; every other function here goes through it. createDatabase() and
 * dropDatabase() work on the admin URL, and dropDatabase() also drops the roles named after the
 * database. upgrade() and addAccount() each work inside one transaction on a league's database and
 * roll back at the first failed statement, and addAccount() turns the password into a verifier
 * with libpq before anything reaches the server.
 */
#include "store/ServerAdmin.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <functional>

#include <QSqlDriver>
#include <libpq-fe.h>

#include "store/Dialect.h"
#include "store/LeagueAccess.h"
#include "store/Schema.h"

namespace velmora::store::serverAdmin {

namespace {

// A database name is an identifier: it cannot be bound, so it is quoted.
QString identifier(const QString& name)
{
    // Each double quote inside the name is doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\""))
           + QLatin1Char('"');
}

}  // namespace

StoreResult onConnection(const QString& url, const std::function<StoreResult(QSqlQuery&)>& work)
{
    const Location at = Location::parse(url);
    if (!at.isServer())
        return StoreResult::engine(QStringLiteral("Not a server URL: %1").arg(url));
    if (!QSqlDatabase::isDriverAvailable(dialect::driver(Engine::PostgreSQL)))
        return StoreResult::engine(
            QStringLiteral("This computer has no PostgreSQL driver for Qt (package libqt6sql6-psql)."));
    // A fresh UUID keeps the name unique in Qt's connection registry, so concurrent calls never
    // share a connection.
    const QString name = "velmora-admin-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    StoreResult result;
    {
        // The QSqlDatabase lives in its own block so that no handle to it is left when
        // removeDatabase() runs below.
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect::driver(Engine::PostgreSQL), name);
        db.setHostName(at.host);
        if (at.port > 0)
            db.setPort(at.port);
        db.setDatabaseName(at.database);
        db.setUserName(at.user);
        db.setPassword(at.password);
        db.setConnectOptions(at.options);
        if (!db.open()) {
            result = dialect::classify(Engine::PostgreSQL, db.lastError());
        } else {
            {
                // The statement goes before its connection does.
                QSqlQuery q(db);
                // Keeps the server's notices, such as those that IF EXISTS statements send, below
                // what is reported; a failure of this line is ignored and the work still runs.
                q.exec(QStringLiteral("SET client_min_messages = warning"));
                result = work(q);
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

namespace {

// Runs one statement, with bound values where it has them.
StoreResult run(QSqlQuery& q, const QString& sql, const QVariantList& binds = {})
{
    bool ok;
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        // If prepare fails, the values are still bound but exec() is skipped, and the error
        // returned is the prepare's.
        ok = q.prepare(sql);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    return ok ? StoreResult::success() : dialect::classify(Engine::PostgreSQL, q.lastError());
}

StoreResult runAsAdmin(const QString& adminUrl, const QStringList& statements)
{
    // Stops at the first failing statement and returns its failure; no transaction is opened, so
    // the statements before it stay done.
    return onConnection(adminUrl, [&](QSqlQuery& q) {
        for (const QString& sql : statements)
            if (StoreResult r = run(q, sql); !r.ok())
                return r;
        return StoreResult::success();
    });
}

}  // namespace

StoreResult createDatabase(const QString& adminUrl, const QString& name, QString* url)
{
    // CREATE DATABASE runs outside any transaction; template0 lets the new database take an
    // encoding and collation of its own rather than template1's.
    const StoreResult r = runAsAdmin(
        adminUrl, {QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                 "LC_COLLATE 'C' LC_CTYPE 'C'")
                      .arg(identifier(name))});
    // The new database's URL is written only on success and only when the caller passed somewhere
    // to put it.
    if (r.ok() && url) {
        Location at = Location::parse(adminUrl);
        at.database = name;
        *url = at.text();  // without a password: libpq finds it as it found the admin's
    }
    return r;
}

StoreResult dropDatabase(const QString& adminUrl, const QString& name)
{
    // WITH (FORCE) ends the other sessions on the database instead of failing while they are
    // connected.
    StoreResult r = runAsAdmin(
        adminUrl, {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(identifier(name))});
    if (!r.ok())
        return r;
    // The database's accounts go with it: every role named after it.
    return onConnection(adminUrl, [&](QSqlQuery& q) {
        // The name goes in as a session setting because a DO block takes no bound values; for a
        // database named spring, the block then drops spring_secretary, spring_scorekeeper and any
        // other role that begins with spring_.
        StoreResult done = run(q, QStringLiteral("SELECT set_config('velmora.database', ?, false)"),
                               {name});
        if (done.ok())
            done = run(q, QStringLiteral(R"(DO $$
DECLARE r record;
BEGIN
  FOR r IN SELECT rolname FROM pg_roles
           WHERE starts_with(rolname, current_setting('velmora.database') || '_') LOOP
    EXECUTE format('DROP ROLE IF EXISTS %I', r.rolname);
  END LOOP;
END $$)"));
        return done;
    });
}

namespace {

// The SCRAM verifier of a password, made here with libpq, as psql's
// \password makes it: the server stores and checks the verifier, and the
// password itself never leaves this computer, not even to the server.
StoreResult passwordVerifier(QSqlQuery& q, const QString& user, const QString& password,
                             QString& verifier)
{
    // The driver exposes libpq's connection as a handle whose type name may take either spelling;
    // any other handle leaves conn null.
    const QVariant handle = q.driver() ? q.driver()->handle() : QVariant();
    PGconn* conn = nullptr;
    if (handle.isValid() && (qstrcmp(handle.typeName(), "PGconn*") == 0
                                || qstrcmp(handle.typeName(), "pg_conn*") == 0))
        conn = *static_cast<PGconn* const*>(handle.data());
    if (!conn)
        return StoreResult::engine(QStringLiteral("The password could not be prepared: no "
                                                  "connection to the server."));
    char* made = PQencryptPasswordConn(conn, password.toUtf8().constData(),
                                       user.toUtf8().constData(), "scram-sha-256");
    if (!made)
        return StoreResult::engine(QStringLiteral("The password could not be prepared: %1")
                                       .arg(QString::fromUtf8(PQerrorMessage(conn)).trimmed()));
    // The verifier was allocated by libpq, so it is copied out first and then given back through
    // PQfreemem().
    verifier = QString::fromLatin1(made);
    PQfreemem(made);
    return StoreResult::success();
}

}  // namespace

StoreResult leagueSchema(QSqlQuery& q, QString& schema)
{
    // The league's tables are looked for in the connection's current schema; both a failed query
    // and an empty result take this path.
    if (!q.exec(QStringLiteral("SELECT current_schema()")) || !q.next())
        return dialect::classify(Engine::PostgreSQL, q.lastError());
    schema = q.value(0).toString();
    q.finish();
    // The name is passed on as text into leagueAccess::ruleStatements(), so only a name that
    // passes safeSchemaName() goes on.
    if (!leagueAccess::safeSchemaName(schema))
        return StoreResult::engine(
            QStringLiteral("The league's tables are in the schema \"%1\"; Velmora needs a schema "
                           "named with small letters, digits and underscores only.")
                .arg(schema));
    return StoreResult::success();
}

QStringList leagueRuleStatements(const QString& schema)
{
    return leagueAccess::ruleStatements(schema) + leagueAccess::grantStatements();
}

StoreResult upgrade(const QString& url, int* from)
{
    return onConnection(url, [&](QSqlQuery& q) {
        QString schema;
        if (StoreResult r = leagueSchema(q, schema); !r.ok())
            return r;
        // Which version the database holds: its tables, and the version
        // table once there is one.
        QStringList tables;
        if (!q.exec(dialect::tablesQuery(Engine::PostgreSQL)))
            return dialect::classify(Engine::PostgreSQL, q.lastError());
        while (q.next())
            tables << q.value(0).toString().toLower();
        q.finish();
        // Every table of the schema except the work tables must be there, or the database is
        // refused before anything is changed.
        for (const TableDef& t : schemaTables())
            if (!isWorkTable(t) && !tables.contains(t.name.toLower()))
                return StoreResult::engine(
                    QStringLiteral("The database %1 holds no league of Velmora (no table %2); it "
                                   "was not changed.")
                        .arg(Location::parse(url).database, t.name));
        // Without a velmora_schema table the database counts as version 1; a table with no row
        // also leaves 1, and a stored value below 1 is raised to 1.
        int version = 1;
        if (tables.contains(QStringLiteral("velmora_schema"))) {
            if (!q.exec(dialect::versionQuery(Engine::PostgreSQL)))
                return dialect::classify(Engine::PostgreSQL, q.lastError());
            if (q.next())
                version = qMax(1, q.value(0).toInt());
            q.finish();
        }
        // from is filled in even when the database is then refused as too new.
        if (from)
            *from = version;
        if (version > kSchemaVersion)
            return StoreResult::engine(
                QStringLiteral("The database %1 was made by a newer version of Velmora (data base "
                               "version %2; this program knows version %3 and earlier); it was not "
                               "changed.")
                    .arg(Location::parse(url).database)
                    .arg(version)
                    .arg(kSchemaVersion));
        // One unit: the database is upgraded whole or left as it was.
        StoreResult r = run(q, QStringLiteral("BEGIN"));
        // There is no early return at the current version: a database already at kSchemaVersion
        // runs the same statements again, writing the version, making missing indexes and running
        // the rules and grants once more.
        const QStringList statements = dialect::versionStatements(Engine::PostgreSQL, kSchemaVersion)
                                       + scheduleTimeIndexes(Engine::PostgreSQL, true)
                                       + leagueRuleStatements(schema);
        // If BEGIN failed, r already holds its failure, so no statement runs and only the rollback
        // below is tried.
        for (const QString& sql : statements)
            if (r.ok())
                r = run(q, sql);
        if (r.ok())
            return run(q, QStringLiteral("COMMIT"));
        q.exec(QStringLiteral("ROLLBACK"));
        return r;
    });
}

StoreResult addAccount(const QString& url, const QString& user, const QString& league,
                       const QString& team, const QString& password)
{
    // A blank or whitespace-only name is refused before any connection is made.
    if (user.trimmed().isEmpty())
        return StoreResult::engine(QStringLiteral("No account name was given."));
    return onConnection(url, [&](QSqlQuery& q) {
        QString verifier;
        // An empty password leaves verifier empty, which the server block below reads as keeping
        // the role's current password.
        if (!password.isEmpty())
            if (StoreResult r = passwordVerifier(q, user, password, verifier); !r.ok())
                return r;
        StoreResult r = run(q, QStringLiteral("BEGIN"));
        // The league's roles and their rights, made or mended first: a
        // database copied from another one names the other's roles.
        for (const QString& sql : leagueAccess::grantStatements())
            if (r.ok())
                r = run(q, sql);
        // A team makes the account a scorekeeper, so that team must exist in the given league; an
        // empty team makes a secretary.
        if (r.ok() && !team.isEmpty()) {
            r = run(q, QStringLiteral("SELECT 1 FROM tbteam WHERE league = ? AND team = ?"),
                    {league, team});
            if (r.ok() && !q.next())
                r = StoreResult::engine(
                    QStringLiteral("The league %1 has no team %2; no account was changed.")
                        .arg(league, team));
            q.finish();
        }
        // The values reach the server's block through settings of this
        // transaction: a block takes no bound values, set_config() does.
        const QList<std::pair<const char*, QString>> settings{
            {"velmora.user", user},
            {"velmora.verifier", verifier},
            {"velmora.kind", team.isEmpty() ? QStringLiteral("secretary")
                                            : QStringLiteral("scorekeeper")}};
        // set_config(..., true) keeps each setting to this transaction, so the values are gone
        // after COMMIT or ROLLBACK.
        for (const auto& [key, value] : settings)
            if (r.ok())
                r = run(q, QStringLiteral("SELECT set_config(?, ?, true)"),
                        {QString::fromLatin1(key), value});
        // The block takes over an existing role only if it is neither superuser nor role creator
        // and already belongs to this database's _secretary or _scorekeeper role; otherwise it
        // raises duplicate_object and the whole transaction is rolled back. Example: in a database
        // named spring, a scorekeeper account is granted spring_scorekeeper and loses
        // spring_secretary.
        if (r.ok())
            r = run(q, QStringLiteral(R"(DO $$
DECLARE
  u text := current_setting('velmora.user');
  kind text := current_setting('velmora.kind');
  secretary text := current_database() || '_secretary';
  keeper text := current_database() || '_scorekeeper';
  account pg_roles%ROWTYPE;
BEGIN
  SELECT * INTO account FROM pg_roles WHERE rolname = u;
  IF FOUND THEN
    -- An account of another league, or of the server's own, is not taken
    -- over: its rights and its password stay as they are.
    IF account.rolsuper OR account.rolcreaterole OR NOT EXISTS (
         SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
         WHERE m.member = account.oid AND g.rolname IN (secretary, keeper)) THEN
      RAISE EXCEPTION 'The account % already exists on the server and is not an account of this league; it was not changed.', u
        USING ERRCODE = 'duplicate_object';
    END IF;
  ELSE
    EXECUTE format('CREATE ROLE %I LOGIN', u);
  END IF;
  IF current_setting('velmora.verifier') <> '' THEN
    EXECUTE format('ALTER ROLE %I PASSWORD %L', u, current_setting('velmora.verifier'));
  END IF;
  -- One kind at a time: what the other kind gave is taken back.
  IF kind = 'secretary' THEN
    IF pg_has_role(u, keeper, 'MEMBER') THEN
      EXECUTE format('REVOKE %I FROM %I', keeper, u);
    END IF;
    EXECUTE format('GRANT %I TO %I', secretary, u);
  ELSE
    IF pg_has_role(u, secretary, 'MEMBER') THEN
      EXECUTE format('REVOKE %I FROM %I', secretary, u);
    END IF;
    EXECUTE format('GRANT %I TO %I', keeper, u);
  END IF;
END $$)"));
        // Any earlier team row of the account is removed first, so after this call a secretary has
        // no row here and a scorekeeper has only the row inserted below.
        if (r.ok())
            r = run(q, QStringLiteral("DELETE FROM velmora_scorekeepers WHERE username = ?"), {user});
        if (r.ok() && !team.isEmpty())
            r = run(q,
                    QStringLiteral("INSERT INTO velmora_scorekeepers (username, league, team) "
                                   "VALUES (?, ?, ?)"),
                    {user, league, team});
        if (r.ok())
            return run(q, QStringLiteral("COMMIT"));
        // On any failure the transaction is rolled back, so the role, its password, its membership
        // and its team row stay as they were.
        q.exec(QStringLiteral("ROLLBACK"));
        return r;
    });
}

}  // namespace velmora::store::serverAdmin
