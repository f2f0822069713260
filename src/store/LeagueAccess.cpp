#include "store/LeagueAccess.h"

#include <QRegularExpression>

#include "store/Schema.h"

namespace velmora::store::leagueAccess {

namespace {

// A constant of the program written into a function's body, which takes no
// bound values: quoted as SQL text.
QString textConstant(const char* value)
{
    return QLatin1Char('\'') + QString::fromLatin1(value).replace(QLatin1Char('\''), QLatin1String("''"))
           + QLatin1Char('\'');
}

// The tables of a game's lines, which a scorekeeper writes for his team.
const QStringList kLineTables{QStringLiteral("tbbatting"), QStringLiteral("tbpitching"),
                              QStringLiteral("tbfielding")};
// Every table of the league that a change is told of.
const QStringList kLeagueTables{QStringLiteral("tbleague"),   QStringLiteral("tbteam"),
                                QStringLiteral("tbfields"),   QStringLiteral("tbroster"),
                                QStringLiteral("tbschedule"), QStringLiteral("tbbatting"),
                                QStringLiteral("tbpitching"), QStringLiteral("tbfielding")};
// Policy and trigger names the earlier rule used, dropped before the rule is
// made again.
const QStringList kOldPolicies{QStringLiteral("velmora_read"),   QStringLiteral("velmora_secretary"),
                               QStringLiteral("velmora_add"),    QStringLiteral("velmora_change"),
                               QStringLiteral("velmora_remove"), QStringLiteral("velmora_result")};

// The columns of a line table, as the server names them: a scorekeeper may
// set each of them (the row id is the server's own).
QString lineColumns(const QString& table)
{
    QStringList out;
    if (const TableDef* t = findTable(table))
        for (const ColumnDef& c : t->columns)
            out << QLatin1Char('"') + c.name.toLower() + QLatin1Char('"');
    return out.join(QStringLiteral(", "));
}

}  // namespace

bool safeSchemaName(const QString& schema)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return plain.match(schema).hasMatch();
}

QStringList ruleStatements(const QString& schema)
{
    const QString s = QLatin1Char('"') + schema + QLatin1Char('"');
    // Every function of the rule runs with this path: the catalogue first,
    // so that no object of a user's shadows a built-in one, and the user's
    // own temporary objects last.
    const QString path = QStringLiteral("SET search_path = pg_catalog, %1, pg_temp").arg(s);
    QStringList out;

    // Nobody but the administrator makes objects beside the league's tables.
    out << QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM PUBLIC").arg(s);

    // What an earlier rule made: its policies, its deletion trigger and its
    // check that asked current_user and let anyone not listed write.
    for (const QString& t : kLineTables + QStringList{QStringLiteral("tbschedule")}) {
        for (const QString& p : kOldPolicies)
            out << QStringLiteral("DROP POLICY IF EXISTS %1 ON %2.%3").arg(p, s, t);
        out << QStringLiteral("DROP TRIGGER IF EXISTS velmora_other_team ON %1.%2").arg(s, t);
    }
    out << QStringLiteral("DROP FUNCTION IF EXISTS %1.velmora_refuse_other_team()").arg(s);
    out << QStringLiteral("DROP FUNCTION IF EXISTS %1.velmora_may_write(text, text)").arg(s);

    out << QStringLiteral("CREATE TABLE IF NOT EXISTS %1.velmora_scorekeepers ("
                          "username TEXT PRIMARY KEY, "
                          "league VARCHAR(40) COLLATE \"C\" NOT NULL, "
                          "team VARCHAR(30) COLLATE \"C\" NOT NULL, "
                          "FOREIGN KEY (league, team) REFERENCES %1.tbteam (league, team) "
                          "ON DELETE CASCADE ON UPDATE CASCADE)")
               .arg(s);

    // A secretary: a member of the league's secretary role, or of the role
    // that owns the rule (the administrator who made the database; inside
    // the function current_user is that owner). Superusers are members of
    // every role.
    out << QStringLiteral(R"(CREATE OR REPLACE FUNCTION %1.velmora_is_secretary() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER %2 AS $$
  SELECT pg_catalog.pg_has_role(session_user, current_user, 'MEMBER')
      OR EXISTS (SELECT 1 FROM pg_catalog.pg_roles r
                 WHERE r.rolname = pg_catalog.current_database() || '_secretary'
                   AND pg_catalog.pg_has_role(session_user, r.oid, 'MEMBER'))
$$)")
               .arg(s, path);
    // Whether the account connected may write a row of team t of league l.
    // Fails closed: an account neither a secretary nor listed for the team
    // writes nothing.
    out << QStringLiteral(R"(CREATE FUNCTION %1.velmora_may_write(l text, t text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER %2 AS $$
  SELECT %1.velmora_is_secretary()
      OR EXISTS (SELECT 1 FROM %1.velmora_scorekeepers k
                 WHERE k.username = session_user::text AND k.league = l AND k.team = t)
$$)")
               .arg(s, path);

    // A scorekeeper's deletion of one of his lines: the row is locked, its
    // team checked, then deleted. Only the three line tables are taken.
    out << QStringLiteral(R"(CREATE OR REPLACE FUNCTION %1.velmora_delete_line(tab text, id bigint)
RETURNS integer LANGUAGE plpgsql VOLATILE SECURITY DEFINER %2 AS $$
DECLARE
  l text;
  t text;
BEGIN
  IF tab IS NULL OR tab NOT IN ('tbbatting', 'tbpitching', 'tbfielding') THEN
    RAISE EXCEPTION 'permission denied: % holds no game lines', tab
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  EXECUTE pg_catalog.format('SELECT league, team FROM %1.%I WHERE rowid = $1 FOR UPDATE', tab)
    INTO l, t USING id;
  IF l IS NULL THEN
    RETURN 0;
  END IF;
  IF NOT %1.velmora_may_write(l, t) THEN
    RAISE EXCEPTION 'permission denied: the lines of % may not be changed by %', t, session_user
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  EXECUTE pg_catalog.format('DELETE FROM %1.%I WHERE rowid = $1', tab) USING id;
  RETURN 1;
END $$)")
               .arg(s, path);
    out << QStringLiteral("REVOKE ALL ON FUNCTION %1.velmora_delete_line(text, bigint) FROM PUBLIC")
               .arg(s);

    // The two rows of a game hold one result: a change of one row's runs
    // is carried, exchanged, to the other's, as one unit with it. The
    // other row's notes stay its own. The mirror's own change finds the
    // first row already matching, and goes no further.
    out << QStringLiteral(R"(CREATE OR REPLACE FUNCTION %1.velmora_mirror_result() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER %2 AS $$
BEGIN
  IF (NEW.runsfor, NEW.runsagainst) IS DISTINCT FROM (OLD.runsfor, OLD.runsagainst) THEN
    UPDATE %1.tbschedule m SET runsfor = NEW.runsagainst, runsagainst = NEW.runsfor
     WHERE m.league = NEW.league AND m.team = NEW.opponent
       AND m.game = pg_catalog.left(NEW.game, 21) || NEW.team
       AND (m.runsfor, m.runsagainst) IS DISTINCT FROM (NEW.runsagainst, NEW.runsfor);
  END IF;
  RETURN NULL;
END $$)")
               .arg(s, path);
    out << QStringLiteral("REVOKE ALL ON FUNCTION %1.velmora_mirror_result() FROM PUBLIC").arg(s);
    out << QStringLiteral("DROP TRIGGER IF EXISTS velmora_mirror ON %1.tbschedule").arg(s);
    out << QStringLiteral("CREATE TRIGGER velmora_mirror AFTER UPDATE OF runsfor, runsagainst ON "
                          "%1.tbschedule FOR EACH ROW EXECUTE FUNCTION %1.velmora_mirror_result()")
               .arg(s);

    // Every stored or deleted row is told to every program connected.
    out << QStringLiteral(R"(CREATE OR REPLACE FUNCTION %1.velmora_tell_change() RETURNS trigger
LANGUAGE plpgsql %2 AS $$
DECLARE
  r record;
BEGIN
  IF TG_OP = 'DELETE' THEN
    r := OLD;
  ELSE
    r := NEW;
  END IF;
  PERFORM pg_catalog.pg_notify(%3, pg_catalog.json_build_object(
    'table', TG_TABLE_NAME, 'op', pg_catalog.left(TG_OP, 1), 'rowid', r.rowid,
    'league', r.league)::text);
  RETURN NULL;
END $$)")
               .arg(s, path, textConstant(kChangeChannel));
    out << QStringLiteral("REVOKE ALL ON FUNCTION %1.velmora_tell_change() FROM PUBLIC").arg(s);
    for (const QString& t : kLeagueTables) {
        out << QStringLiteral("DROP TRIGGER IF EXISTS velmora_tell ON %1.%2").arg(s, t);
        out << QStringLiteral("CREATE TRIGGER velmora_tell AFTER INSERT OR UPDATE OR DELETE ON "
                              "%1.%2 FOR EACH ROW EXECUTE FUNCTION %1.velmora_tell_change()")
                   .arg(s, t);
    }

    // The rows each kind of account may write. Reading is everyone's.
    for (const QString& t : kLineTables) {
        out << QStringLiteral("ALTER TABLE %1.%2 ENABLE ROW LEVEL SECURITY").arg(s, t);
        out << QStringLiteral("CREATE POLICY velmora_read ON %1.%2 FOR SELECT USING (true)").arg(s, t);
        out << QStringLiteral("CREATE POLICY velmora_add ON %1.%2 FOR INSERT "
                              "WITH CHECK (%1.velmora_may_write(league, team))")
                   .arg(s, t);
        out << QStringLiteral("CREATE POLICY velmora_change ON %1.%2 FOR UPDATE "
                              "USING (%1.velmora_may_write(league, team)) "
                              "WITH CHECK (%1.velmora_may_write(league, team))")
                   .arg(s, t);
        out << QStringLiteral("CREATE POLICY velmora_remove ON %1.%2 FOR DELETE "
                              "USING (%1.velmora_may_write(league, team))")
                   .arg(s, t);
    }
    out << QStringLiteral("ALTER TABLE %1.tbschedule ENABLE ROW LEVEL SECURITY").arg(s);
    out << QStringLiteral("CREATE POLICY velmora_read ON %1.tbschedule FOR SELECT USING (true)").arg(s);
    out << QStringLiteral("CREATE POLICY velmora_add ON %1.tbschedule FOR INSERT "
                          "WITH CHECK (%1.velmora_is_secretary())")
               .arg(s);
    out << QStringLiteral("CREATE POLICY velmora_change ON %1.tbschedule FOR UPDATE "
                          "USING (%1.velmora_may_write(league, team)) "
                          "WITH CHECK (%1.velmora_may_write(league, team))")
               .arg(s);
    out << QStringLiteral("CREATE POLICY velmora_remove ON %1.tbschedule FOR DELETE "
                          "USING (%1.velmora_is_secretary())")
               .arg(s);
    return out;
}

QStringList grantStatements()
{
    QString lines;
    for (const QString& t : kLineTables)
        lines += QStringLiteral(
                     "  EXECUTE format('GRANT INSERT, UPDATE (%1) ON %I.%2 TO %I', "
                     "current_schema(), keeper);\n")
                     .arg(lineColumns(t), t);
    // The role names are made on the server from the database's own name;
    // format() quotes them.
    return {QStringLiteral(R"(DO $$
DECLARE
  secretary text := current_database() || '_secretary';
  keeper text := current_database() || '_scorekeeper';
  s text := current_schema();
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = secretary) THEN
    EXECUTE format('CREATE ROLE %I NOLOGIN', secretary);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = keeper) THEN
    EXECUTE format('CREATE ROLE %I NOLOGIN', keeper);
  END IF;
  EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM %I, %I', s, secretary, keeper);
  EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM %I, %I', s, secretary, keeper);
  EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I, %I', s, secretary, keeper);
  EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %I.tbleague, %I.tbteam, %I.tbfields, '
                 '%I.tbroster, %I.tbschedule, %I.tbbatting, %I.tbpitching, %I.tbfielding TO %I',
                 s, s, s, s, s, s, s, s, secretary);
)") + lines
                + QStringLiteral(R"(  EXECUTE format('GRANT UPDATE (runsfor, runsagainst, notes, notesii) ON %I.tbschedule TO %I',
                 s, keeper);
  EXECUTE format('GRANT EXECUTE ON FUNCTION %I.velmora_delete_line(text, bigint) TO %I, %I',
                 s, secretary, keeper);
END $$)")};
}

QString deleteLineStatement()
{
    return QStringLiteral("SELECT velmora_delete_line(?, ?)");
}

QString mayWriteQuery()
{
    return QStringLiteral("SELECT velmora_may_write(?, ?)");
}

}  // namespace velmora::store::leagueAccess
