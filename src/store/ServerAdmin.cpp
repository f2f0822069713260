#include "store/ServerAdmin.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <functional>

#include "store/Dialect.h"

namespace velmora::store::serverAdmin {

namespace {

// A database name is an identifier: it cannot be bound, so it is quoted.
QString identifier(const QString& name)
{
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
    const QString name = "velmora-admin-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    StoreResult result;
    {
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
        ok = q.prepare(sql);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    return ok ? StoreResult::success() : dialect::classify(Engine::PostgreSQL, q.lastError());
}

StoreResult runAsAdmin(const QString& adminUrl, const QStringList& statements)
{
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
    const StoreResult r = runAsAdmin(
        adminUrl, {QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                 "LC_COLLATE 'C' LC_CTYPE 'C'")
                      .arg(identifier(name))});
    if (r.ok() && url) {
        Location at = Location::parse(adminUrl);
        at.database = name;
        *url = at.text();  // without a password: libpq finds it as it found the admin's
    }
    return r;
}

StoreResult dropDatabase(const QString& adminUrl, const QString& name)
{
    StoreResult r = runAsAdmin(
        adminUrl, {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(identifier(name))});
    if (!r.ok())
        return r;
    // The database's accounts go with it: every role named after it.
    return onConnection(adminUrl, [&](QSqlQuery& q) {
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

QStringList accountStatements()
{
    // Role names are made on the server from the database's own name.
    return {QStringLiteral(R"(DO $$
DECLARE
  secretary text := current_database() || '_secretary';
  scorekeeper text := current_database() || '_scorekeeper';
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = secretary) THEN
    EXECUTE format('CREATE ROLE %I NOLOGIN', secretary);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = scorekeeper) THEN
    EXECUTE format('CREATE ROLE %I NOLOGIN', scorekeeper);
  END IF;
END $$)"),
            // Which team each scorekeeper keeps.
            QStringLiteral("CREATE TABLE velmora_scorekeepers ("
                           "username TEXT PRIMARY KEY, "
                           "league VARCHAR(40) COLLATE \"C\" NOT NULL, "
                           "team VARCHAR(30) COLLATE \"C\" NOT NULL, "
                           "FOREIGN KEY (league, team) REFERENCES tbteam (league, team) "
                           "ON DELETE CASCADE ON UPDATE CASCADE)"),
            // Whether the account may write a row of the team: a secretary
            // (anyone not listed as a scorekeeper) may write any.
            QStringLiteral(R"(CREATE FUNCTION velmora_may_write(l text, t text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT NOT EXISTS (SELECT 1 FROM velmora_scorekeepers WHERE username = current_user)
      OR EXISTS (SELECT 1 FROM velmora_scorekeepers
                 WHERE username = current_user AND league = l AND team = t)
$$)"),
            // A deletion of another team's row is refused aloud, not just
            // left undone.
            QStringLiteral(R"(CREATE FUNCTION velmora_refuse_other_team() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT velmora_may_write(OLD.league, OLD.team) THEN
    RAISE EXCEPTION 'permission denied: % of team % may not be changed by %',
      TG_TABLE_NAME, OLD.team, current_user USING ERRCODE = 'insufficient_privilege';
  END IF;
  RETURN OLD;
END $$)"),
            QStringLiteral(R"(DO $$
DECLARE
  secretary text := current_database() || '_secretary';
  scorekeeper text := current_database() || '_scorekeeper';
  t text;
BEGIN
  EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %I', secretary);
  EXECUTE format('GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %I', secretary);
  EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA public TO %I', scorekeeper);
  EXECUTE format('REVOKE INSERT, UPDATE, DELETE ON velmora_scorekeepers FROM %I', secretary);
  -- The lines of a game.
  FOREACH t IN ARRAY ARRAY['tbbatting', 'tbpitching', 'tbfielding'] LOOP
    EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %I TO %I', t, scorekeeper);
    EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('CREATE POLICY velmora_read ON %I FOR SELECT USING (true)', t);
    EXECUTE format('CREATE POLICY velmora_secretary ON %I TO %I USING (true) WITH CHECK (true)', t, secretary);
    EXECUTE format('CREATE POLICY velmora_add ON %I FOR INSERT TO %I '
                   'WITH CHECK (velmora_may_write(league, team))', t, scorekeeper);
    EXECUTE format('CREATE POLICY velmora_change ON %I FOR UPDATE TO %I USING (true) '
                   'WITH CHECK (velmora_may_write(league, team))', t, scorekeeper);
    EXECUTE format('CREATE POLICY velmora_remove ON %I FOR DELETE TO %I USING (true)', t, scorekeeper);
    EXECUTE format('CREATE TRIGGER velmora_other_team BEFORE DELETE ON %I FOR EACH ROW '
                   'EXECUTE FUNCTION velmora_refuse_other_team()', t);
  END LOOP;
  -- A game's result: both rows of the game, the team's and its opponent's.
  EXECUTE format('GRANT UPDATE (runsfor, runsagainst, notes, notesii) ON tbschedule TO %I', scorekeeper);
  ALTER TABLE tbschedule ENABLE ROW LEVEL SECURITY;
  CREATE POLICY velmora_read ON tbschedule FOR SELECT USING (true);
  EXECUTE format('CREATE POLICY velmora_secretary ON tbschedule TO %I USING (true) WITH CHECK (true)', secretary);
  EXECUTE format('CREATE POLICY velmora_result ON tbschedule FOR UPDATE TO %I USING (true) '
                 'WITH CHECK (velmora_may_write(league, team) OR velmora_may_write(league, opponent))',
                 scorekeeper);
END $$)")};
}

StoreResult addAccount(const QString& url, const QString& user, const QString& league,
                       const QString& team, const QString& password)
{
    if (user.trimmed().isEmpty())
        return StoreResult::engine(QStringLiteral("No account name was given."));
    return onConnection(url, [&](QSqlQuery& q) {
        StoreResult r = run(q, QStringLiteral("BEGIN"));
        // The values reach the server's block through settings of this
        // transaction: a block takes no bound values, set_config() does.
        const QList<std::pair<const char*, QString>> settings{
            {"velmora.user", user},
            {"velmora.password", password},
            {"velmora.kind", team.isEmpty() ? QStringLiteral("secretary")
                                            : QStringLiteral("scorekeeper")}};
        for (const auto& [key, value] : settings)
            if (r.ok())
                r = run(q, QStringLiteral("SELECT set_config(?, ?, true)"),
                        {QString::fromLatin1(key), value});
        if (r.ok())
            r = run(q, QStringLiteral(R"(DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_setting('velmora.user')) THEN
    EXECUTE format('CREATE ROLE %I LOGIN', current_setting('velmora.user'));
  END IF;
  IF current_setting('velmora.password') <> '' THEN
    EXECUTE format('ALTER ROLE %I PASSWORD %L', current_setting('velmora.user'),
                   current_setting('velmora.password'));
  END IF;
  EXECUTE format('GRANT %I TO %I', current_database() || '_' || current_setting('velmora.kind'),
                 current_setting('velmora.user'));
END $$)"));
        if (r.ok())
            r = run(q, QStringLiteral("DELETE FROM velmora_scorekeepers WHERE username = ?"), {user});
        if (r.ok() && !team.isEmpty())
            r = run(q,
                    QStringLiteral("INSERT INTO velmora_scorekeepers (username, league, team) "
                                   "VALUES (?, ?, ?)"),
                    {user, league, team});
        if (r.ok())
            return run(q, QStringLiteral("COMMIT"));
        q.exec(QStringLiteral("ROLLBACK"));
        return r;
    });
}

}  // namespace velmora::store::serverAdmin
