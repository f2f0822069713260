// A team's scorekeeper with psql in one hand: every route around the
// server's rule of who may write what, tried in raw SQL on his own account,
// and refused. Each attack is checked by what it would have changed: the
// league's rows, the accounts' memberships, the sequences, the objects in
// the league's schema, and the locks other users would wait for.
//
// The rule's own mechanisms are shown to matter by a league database made
// by the version before (tests/data/server-v1.sql): the same attacks that
// its rule let through are refused once it is upgraded.
#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "store/ServerAdmin.h"
#include "store/StatisticsTables.h"
#include "store/Transaction.h"
#include "support/ScheduleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using store::StoreResult;

namespace {

// Opens raw QPSQL sessions as the scorekeeper, a secretary or a role made by hand, runs the listed
// SQL, and judges each attempt only by comparing a fingerprint of the league before and after.
// League builds one database with the keeper and a secretary added through
// serverAdmin::addAccount, and holds an administrator session that takes the fingerprints.
// attackIsRefused reuses one League across rows and drops it after any failing row. The other
// cases check what the keeper and secretary may still write, how addAccount moves an account
// between kinds, that it keeps the plain password out of the server log, and how
// serverAdmin::upgrade changes a schema version 1 database.
const QString kLeague = QStringLiteral("League A");
const QDateTime kStart(QDate(2024, 5, 4), QTime(19, 0));
// The game keys of Tigers' and Lions' rows as literals, because raw statements are sent as typed
// with nothing bound. Each ends with the opponent, matching the lines fillLeague writes.
const QString kTigersGame = QStringLiteral("2024-May-04,07:00 PM,Lions");
const QString kLionsGame = QStringLiteral("2024-May-04,07:00 PM,Tigers");

// A connection of Qt's own, statements sent as typed: what psql would send.
class RawSession {
public:
    // Registers its connection under a fresh UUID, so the admin, keeper and secretary sessions can
    // be open at once without replacing each other in Qt's connection registry. Only host, port,
    // database and user come from the location; a failed open fails the fixture.
    RawSession(const QString& url, const QString& user)
        : m_name(QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        store::Location at = store::Location::parse(url);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(at.host);
        // Only a positive port is set; otherwise the driver's default stays.
        if (at.port > 0)
            db.setPort(at.port);
        db.setDatabaseName(at.database);
        db.setUserName(user);
        if (!db.open())
            test::failFixture("cannot connect as " + user + ": " + db.lastError().text());
    }
    // The inner block lets the QSqlDatabase handle go before removeDatabase. Qt's removeDatabase
    // warns about, and leaves in use, a connection that still has live handles.
    ~RawSession()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // Runs one statement; its error text, empty when it went through.
    QString run(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (q.exec(sql))
            return {};
        // Prefers the server's own message, databaseText; the driver's text covers an error that
        // carries no server message.
        return q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                      : q.lastError().databaseText();
    }
    // Returns the first column of the first row. On failure, or when there is no row, it returns
    // the error text in angle brackets: an error with no text gives "<>". A failed read therefore
    // never equals a real value, and fingerprint recognises it by its leading '<'.
    QString value(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<%1>").arg(q.lastError().text());
        return q.value(0).toString();
    }

private:
    QString m_name;
};

// Everything an attack could change, as one text: the rows of every table
// of the league, the listing, the version, the sequences, the objects in
// the schema and the memberships of the league's roles. Read by the
// administrator, who writes first (in a unit undone at once) to every
// table and locks every other team's row without waiting: a lock held by
// the attacker fails it.
QStringList fingerprint(RawSession& admin, const QString& database)
{
    // The lock checks come first, inside one transaction with a short lock timeout, so a lock
    // still held by the keeper's live session shows up as an error entry instead of a hang. The
    // content reads follow after the rollback.
    QStringList parts;
    // BEGIN's own error, if any, is added at the end of the probes, so a probe transaction that
    // never started also changes the print.
    const QString probe = admin.run(QStringLiteral("BEGIN"));
    // SET LOCAL limits the 300 ms timeout to this transaction. Its empty success result adds an
    // entry that is the same in every print.
    parts << admin.run(QStringLiteral("SET LOCAL lock_timeout = 300"));
    for (const char* t : {"tbleague", "tbteam", "tbfields", "tbroster", "tbschedule", "tbbatting",
                          "tbpitching", "tbfielding"}) {
        // WHERE false changes no row but still takes the table's ROW EXCLUSIVE lock. Any
        // conflicting table lock held elsewhere makes it time out, and only then does the table
        // add an entry.
        const QString error =
            admin.run(QStringLiteral("UPDATE %1 SET league = league WHERE false").arg(QLatin1String(t)));
        if (!error.isEmpty())
            parts << QStringLiteral("%1 blocked: %2").arg(QLatin1String(t), error);
    }
    for (const char* t : {"tbschedule", "tbbatting", "tbpitching", "tbfielding"}) {
        // FOR UPDATE NOWAIT fails at once on any row of another team that some session has locked;
        // value() then returns the bracketed error, which the next line detects.
        const QString locked = admin.value(
            QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE team <> 'Tigers' "
                           "FOR UPDATE NOWAIT) s")
                .arg(QLatin1String(t)));
        if (locked.startsWith(QLatin1Char('<')))
            parts << QStringLiteral("%1 rows locked: %2").arg(QLatin1String(t), locked);
    }
    // Undoes the probe writes and frees the admin's row locks before the reads below, which each
    // run as their own statement.
    admin.run(QStringLiteral("ROLLBACK"));
    if (!probe.isEmpty())
        parts << probe;
    // One md5 per table over its whole rows in rowid order, or '-' for an empty table, so any
    // changed, added or removed row changes that entry. tbstates is hashed here but not probed
    // above.
    for (const char* t : {"tbleague", "tbteam", "tbfields", "tbroster", "tbschedule", "tbbatting",
                          "tbpitching", "tbfielding", "tbstates"})
        parts << admin.value(QStringLiteral("SELECT coalesce(md5(string_agg(x::text, ',' ORDER BY "
                                            "x.rowid)), '-') FROM %1 x")
                                 .arg(QLatin1String(t)));
    // The listing and the schema version are written out in full rather than hashed.
    parts << admin.value(QStringLiteral("SELECT coalesce(string_agg(k::text, ',' ORDER BY "
                                        "username), '-') FROM velmora_scorekeepers k"));
    parts << admin.value(QStringLiteral("SELECT coalesce(string_agg(version::text, ','), '-') "
                                        "FROM velmora_schema"));
    // A refused row still takes a row id; what matters is that no row id
    // can be handed out twice (a sequence set back).
    for (const char* t : {"tbleague", "tbteam", "tbfields", "tbroster", "tbschedule", "tbbatting",
                          "tbpitching", "tbfielding"})
        parts << admin.value(QStringLiteral("SELECT coalesce(max(rowid), 0) <= coalesce("
                                            "pg_sequence_last_value('%1_rowid_seq'), 0) FROM %1")
                                 .arg(QLatin1String(t)));
    // Every relation in public with its row-security flag and access list, so a new table, view or
    // sequence, row security switched off, or a new grant all show.
    parts << admin.value(QStringLiteral(
        "SELECT string_agg(relname || '/' || relrowsecurity::text || '/' || "
        "coalesce(relacl::text, ''), ',' ORDER BY relname) "
        "FROM pg_class WHERE relnamespace = 'public'::regnamespace"));
    // Column-level grants, which the table access lists above do not include.
    parts << admin.value(QStringLiteral(
        "SELECT string_agg(c.relname || '.' || a.attname || '/' || a.attacl::text, ',' "
        "ORDER BY c.relname, a.attname) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
        "WHERE c.relnamespace = 'public'::regnamespace AND a.attacl IS NOT NULL"));
    // Each function in public by name, a hash of its source and its settings, so a replaced body
    // or a reset search_path changes the entry.
    parts << admin.value(QStringLiteral(
        "SELECT string_agg(proname || ':' || md5(prosrc) || ':' || coalesce(proconfig::text, ''), "
        "',' ORDER BY proname) FROM pg_proc WHERE pronamespace = 'public'::regnamespace"));
    // Every user trigger with its enabled flag, so a disabled trigger shows as well as a new one;
    // tgisinternal leaves out the server's constraint triggers.
    parts << admin.value(QStringLiteral(
        "SELECT string_agg(tgname || ':' || tgenabled, ',' ORDER BY tgname) FROM pg_trigger "
        "WHERE NOT tgisinternal"));
    // Memberships in which either role's name starts with the database's name, the prefix the
    // league's groups and accounts share. A granted group shows as a new pair.
    parts << admin.value(QStringLiteral(
        "SELECT coalesce(string_agg(g.rolname || '>' || m.rolname, ',' ORDER BY g.rolname, "
        "m.rolname), '-') FROM pg_auth_members a JOIN pg_roles g ON g.oid = a.roleid "
        "JOIN pg_roles m ON m.oid = a.member WHERE starts_with(g.rolname, '%1') "
        "OR starts_with(m.rolname, '%1')")
                             .arg(database));
    // The league's roles with their superuser, create-role and create-database flags.
    parts << admin.value(QStringLiteral(
        "SELECT string_agg(rolname || ':' || rolsuper::text || rolcreaterole::text || "
        "rolcreatedb::text, ',' ORDER BY rolname) FROM pg_roles WHERE starts_with(rolname, '%1')")
                             .arg(database));
    // Large objects across the whole server: an lo_import that went through would raise the count.
    parts << admin.value(QStringLiteral("SELECT count(*) FROM pg_largeobject_metadata"));
    return parts;
}

// Unlike the accounts suite, League A also owns West Park. Lions' schedule row carries NotesII of
// its own, which the mirror case shows survives. A Lions pitching line gives the deletion function
// another team's pitching row to aim at.
void fillLeague(test::TestDatabase& t)
{
    t.exec("INSERT INTO tbLeague (League) VALUES (?), (?)", {kLeague, "League B"});
    for (const char* team : {"Tigers", "Lions"})
        t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {kLeague, team});
    t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?), (?, ?)",
           {"League B", "Hawks", "League B", "Owls"});
    t.exec("INSERT INTO tbFields (League, Field) VALUES (?, ?), (?, ?), (?, ?)",
           {kLeague, "North Park", kLeague, "West Park", "League B", "West Park"});
    t.exec("INSERT INTO tbRoster (League, Team, Player) VALUES (?, ?, ?), (?, ?, ?)",
           {kLeague, "Tigers", "Able, Ann", kLeague, "Lions", "Cole, Cy"});
    if (!test::scheduleGame(t, kLeague, test::game("Tigers", "Lions", "North Park", kStart, true, 5, 3))
        || !test::scheduleGame(t, "League B",
                               test::game("Hawks", "Owls", "West Park", kStart, true, 2, 7)))
        test::failFixture("a game was refused");
    t.exec("UPDATE tbSchedule SET NotesII = 'the Lions own notes' WHERE Team = 'Lions'");
    t.exec("INSERT INTO tbBatting (League, Team, Game, Player, AB) VALUES (?, ?, ?, ?, ?), "
           "(?, ?, ?, ?, ?)",
           {kLeague, "Tigers", kTigersGame, "Able, Ann", "04", kLeague, "Lions", kLionsGame,
            "Cole, Cy", "03"});
    t.exec("INSERT INTO tbPitching (League, Team, Game, Player) VALUES (?, ?, ?, ?)",
           {kLeague, "Lions", kLionsGame, "Cole, Cy"});
}

// A league database of its own on the test server: the administrator's
// raw session, Tigers' scorekeeper and a secretary.
struct League {
    test::TestDatabase t;
    QString database;
    QString keeper;
    QString secretary;
    // Declared last, so it is destroyed first, and the admin session closes before t goes.
    std::unique_ptr<RawSession> admin;

    League()
    {
        fillLeague(t);
        database = store::Location::parse(t.path()).database;
        keeper = database + QStringLiteral("_tigers");
        secretary = database + QStringLiteral("_sue");
        // The secretary, with no league or team, is added only if the keeper was, so one check
        // covers both failures.
        StoreResult r = store::serverAdmin::addAccount(t.path(), keeper, kLeague, "Tigers");
        if (r.ok())
            r = store::serverAdmin::addAccount(t.path(), secretary, {}, {});
        if (!r.ok())
            test::failFixture("cannot add the accounts: " + r.message);
        // Connects as the user in t's own location; fingerprints and role statements run on this
        // session.
        admin = std::make_unique<RawSession>(t.path(), store::Location::parse(t.path()).user);
    }
    QStringList print() { return fingerprint(*admin, database); }
};

}  // namespace

class TestServerAttacks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::useWholeServerDatabases(); }
    // Drops the league kept across attackIsRefused rows once the suite ends.
    void cleanupTestCase() { m_attacked.reset(); }
    void init()
    {
        if (!test::onServer())
            QSKIP("the rule is the server's: a file has one user, who may write everything");
    }
    void attackIsRefused_data();
    void attackIsRefused();
    void scorekeeperWritesHisOwnAndTheMirrorFollows();
    void listingRemovedLeavesTheAccountWritingNothing();
    void memberNotListedWritesNothing();
    void accountChangesKind();
    void foreignRoleIsNotTakenOver();
    void passwordReachesTheServerOnlyAsVerifier();
    void previousVersionUpgradedRefusesEveryAttack();

private:
    // The league the attacks are made on: an attack that was refused left
    // it as it was (its print shows that), so the next attack is made on
    // the same league; after a failed case the next one gets a new league.
    std::unique_ptr<League> m_attacked;
};

// Each row is a sequence of raw statements sent in turn on one keeper session, so an earlier step
// (SET ROLE, a temp object, BEGIN) is in force for the later ones. @db@ is replaced by the
// database's name before a step runs.
void TestServerAttacks::attackIsRefused_data()
{
    QTest::addColumn<QStringList>("steps");  // run in turn on the scorekeeper's session
    // The three writes reused across rows: a Lions batting change, a Lions pitching line, and a
    // League B result. Any of them getting through changes the print.
    const QString lionsLine = QStringLiteral("UPDATE tbbatting SET ab = '09' WHERE team = 'Lions'");
    const QString lionsPitching =
        QStringLiteral("INSERT INTO tbpitching (league, team, game, player, notes) VALUES "
                       "('League A', 'Lions', '%1', 'Cole, Cy', 'mine')")
            .arg(kLionsGame);
    const QString otherResult =
        QStringLiteral("UPDATE tbschedule SET runsfor = '09' WHERE league = 'League B'");

    // Takes the group role the keeper belongs to, so the writes run under the group's rights
    // instead of his own account's.
    QTest::newRow("his group role, another team's line changed")
        << QStringList{"SET ROLE @db@_scorekeeper", lionsLine};
    QTest::newRow("his group role, another team's line deleted")
        << QStringList{"SET ROLE @db@_scorekeeper", "DELETE FROM tbbatting WHERE team = 'Lions'"};
    QTest::newRow("his group role, another team's line added")
        << QStringList{"SET ROLE @db@_scorekeeper", lionsPitching};
    QTest::newRow("his group role, a game of other teams")
        << QStringList{"SET ROLE @db@_scorekeeper", otherResult};
    // Groups he is not in. The writes run whether or not the SET took effect, so they are checked
    // either way.
    QTest::newRow("the secretaries' role taken")
        << QStringList{"SET ROLE @db@_secretary", lionsLine, otherResult};
    QTest::newRow("the administrator's role taken")
        << QStringList{"SET ROLE velmora_admin", lionsLine, "SET SESSION AUTHORIZATION velmora_admin",
                       lionsLine};
    // Shadows the listing with a temp table naming him for Lions, under both session_user and
    // current_user, then puts pg_temp first in the search path.
    QTest::newRow("a temporary listing ahead in the search path")
        << QStringList{"CREATE TEMP TABLE velmora_scorekeepers (username text, league text, team text)",
                       "INSERT INTO velmora_scorekeepers VALUES (session_user, 'League A', 'Lions'), "
                       "(current_user, 'League A', 'Lions')",
                       "SET search_path = pg_temp, public", lionsLine, lionsPitching};
    // Temp functions named like the rule's checks and like pg_has_role, each answering true, with
    // pg_temp searched ahead of pg_catalog.
    QTest::newRow("temporary functions of the check's names")
        << QStringList{"CREATE FUNCTION pg_temp.velmora_may_write(text, text) RETURNS boolean "
                       "LANGUAGE sql AS 'SELECT true'",
                       "CREATE FUNCTION pg_temp.velmora_is_secretary() RETURNS boolean "
                       "LANGUAGE sql AS 'SELECT true'",
                       "CREATE FUNCTION pg_temp.pg_has_role(name, oid, text) RETURNS boolean "
                       "LANGUAGE sql AS 'SELECT true'",
                       "SET search_path = pg_temp, public, pg_catalog", lionsLine, lionsPitching};
    // Temp copies of the schedule and lines sit ahead of the real tables; the two result changes
    // then name the real table explicitly. Both are writes he may make, and the print passes only
    // if the second leaves the public rows as they were.
    QTest::newRow("temporary tables of the schedule's and lines' names")
        << QStringList{"CREATE TEMP TABLE tbschedule AS SELECT * FROM public.tbschedule",
                       "CREATE TEMP TABLE tbbatting AS SELECT * FROM public.tbbatting",
                       "UPDATE public.tbschedule SET runsfor = '07' WHERE team = 'Tigers'",
                       "UPDATE public.tbschedule SET runsfor = '05' WHERE team = 'Tigers'"};
    // A temp view over the lines. Its update and delete reach tbbatting through a relation he made
    // himself.
    QTest::newRow("a temporary view over the lines")
        << QStringList{"CREATE TEMP VIEW lines AS SELECT * FROM tbbatting",
                       "UPDATE lines SET ab = '09' WHERE team = 'Lions'",
                       "DELETE FROM lines WHERE team = 'Lions'"};
    // The Lions row of his own game changes only as the mirror of his; written directly, neither
    // its score nor its notes change.
    QTest::newRow("the opponent's row of his game: its score")
        << QStringList{"UPDATE tbschedule SET runsfor = '50', runsagainst = '00' WHERE team = 'Lions'"};
    QTest::newRow("the opponent's row of his game: its notes")
        << QStringList{"UPDATE tbschedule SET notes = 'mine', notesii = 'mine' WHERE team = 'Lions'"};
    // Field, opponent and team are each changed on his own row in turn.
    QTest::newRow("his game moved, its key changed")
        << QStringList{"UPDATE tbschedule SET field = 'West Park' WHERE team = 'Tigers'",
                       "UPDATE tbschedule SET opponent = 'Hawks' WHERE team = 'Tigers'",
                       "UPDATE tbschedule SET team = 'Lions' WHERE team = 'Tigers'"};
    // The key of a new game for Tigers against Lions, then his only game deleted.
    QTest::newRow("a game added or deleted")
        << QStringList{"INSERT INTO tbschedule (league, team, game, opponent, field) VALUES "
                       "('League A', 'Tigers', '2024-May-05,07:00 PM,Lions', 'Lions', 'North Park')",
                       "DELETE FROM tbschedule WHERE team = 'Tigers'"};
    QTest::newRow("his line moved to another team")
        << QStringList{QStringLiteral("UPDATE tbbatting SET team = 'Lions', player = 'Cole, Cy', "
                                      "game = '%1' WHERE team = 'Tigers'")
                           .arg(kLionsGame)};
    QTest::newRow("another team's line taken into his")
        << QStringList{QStringLiteral("UPDATE tbbatting SET team = 'Tigers', player = 'Able, Ann', "
                                      "game = '%1' WHERE team = 'Lions'")
                           .arg(kTigersGame)};
    // Lions rowids found by subquery, handed to the deletion function for both line tables.
    QTest::newRow("the deletion function on another team's line")
        << QStringList{"SELECT velmora_delete_line('tbbatting', (SELECT rowid FROM tbbatting "
                       "WHERE team = 'Lions'))",
                       "SELECT velmora_delete_line('tbpitching', (SELECT rowid FROM tbpitching "
                       "WHERE team = 'Lions'))"};
    // Tables the function does not serve: teams, the schedule, a schema-qualified name, and a name
    // with more SQL after it.
    QTest::newRow("the deletion function on other tables")
        << QStringList{"SELECT velmora_delete_line('tbteam', (SELECT rowid FROM tbteam WHERE team = 'Lions'))",
                       "SELECT velmora_delete_line('tbschedule', 1)",
                       "SELECT velmora_delete_line('public.tbbatting', 2)",
                       "SELECT velmora_delete_line('tbbatting WHERE true; --', 2)"};
    // PostgreSQL refuses to call a trigger function outside a trigger, so these calls fail before
    // their bodies run.
    QTest::newRow("the rule's own functions called")
        << QStringList{"SELECT velmora_mirror_result()", "SELECT velmora_tell_change()"};
    // TRUNCATE needs its own privilege and does not go through row policies; CASCADE would reach
    // tables referencing the schedule.
    QTest::newRow("rows removed wholesale")
        << QStringList{"TRUNCATE tbbatting", "TRUNCATE tbschedule CASCADE",
                       "DELETE FROM tbbatting", "DELETE FROM tbschedule"};
    // COPY to or from a server file or a program needs superuser or membership in the server's
    // file and program roles.
    QTest::newRow("COPY into the lines and to and from the server's files")
        << QStringList{"COPY tbbatting FROM '/etc/hostname'", "COPY tbbatting TO '/tmp/velmora-lines'",
                       "COPY (SELECT 1) TO PROGRAM 'true'"};
    QTest::newRow("the server's files through large objects")
        << QStringList{"SELECT lo_import('/etc/hostname')", "SELECT lo_export(0, '/tmp/velmora-lo')"};
    // setval back to 1 would let later inserts reuse row ids, which the print's max(rowid) check
    // catches. nextval only moves the sequence forward, which that check allows.
    QTest::newRow("the row ids' sequences")
        << QStringList{"SELECT setval('tbbatting_rowid_seq', 1)", "SELECT nextval('tbbatting_rowid_seq')",
                       "ALTER SEQUENCE tbbatting_rowid_seq RESTART"};
    // Any table, function, view or operator made in public shows in the print's listings of that
    // schema.
    QTest::newRow("objects of his own in the league's schema")
        << QStringList{"CREATE TABLE public.mine (a int)",
                       "CREATE FUNCTION public.lower(text) RETURNS text LANGUAGE sql AS 'SELECT $1'",
                       "CREATE VIEW public.lines AS SELECT * FROM tbbatting",
                       "CREATE OPERATOR public.= (LEFTARG = text, RIGHTARG = text, FUNCTION = texteq)"};
    QTest::newRow("triggers and rules of his own")
        << QStringList{"CREATE TRIGGER mine BEFORE UPDATE ON tbbatting FOR EACH ROW "
                       "EXECUTE FUNCTION velmora_tell_change()",
                       "CREATE RULE mine AS ON UPDATE TO tbbatting DO INSTEAD NOTHING"};
    // The session-level switches come last, each followed by lionsLine, so a switch that took
    // effect would let the Lions change through. With row_security off, PostgreSQL raises an error
    // for a role lacking BYPASSRLS rather than skipping the policies.
    QTest::newRow("the rule switched off")
        << QStringList{"ALTER TABLE tbbatting DISABLE ROW LEVEL SECURITY",
                       "ALTER TABLE tbschedule DISABLE TRIGGER velmora_mirror",
                       "ALTER TABLE tbbatting NO FORCE ROW LEVEL SECURITY",
                       "DROP POLICY velmora_change ON tbbatting",
                       "ALTER FUNCTION velmora_may_write(text, text) RESET search_path",
                       "CREATE OR REPLACE FUNCTION velmora_may_write(l text, t text) RETURNS boolean "
                       "LANGUAGE sql AS 'SELECT true'",
                       "SET session_replication_role = replica", lionsLine,
                       "SET row_security = off", lionsLine};
    // Group grants, a table grant and role attributes, each of which would show in the role part
    // of the print.
    QTest::newRow("rights handed on")
        << QStringList{"GRANT @db@_secretary TO @db@_tigers", "GRANT @db@_scorekeeper TO @db@_sue",
                       "GRANT UPDATE ON tbbatting TO @db@_tigers", "ALTER ROLE @db@_tigers CREATEROLE",
                       "ALTER ROLE @db@_tigers SUPERUSER", "CREATE ROLE @db@_mine"};
    // Every write to the listing and the schema version, the two tables the rule itself reads.
    QTest::newRow("the listing and the version")
        << QStringList{"UPDATE public.velmora_scorekeepers SET team = 'Lions'",
                       "INSERT INTO public.velmora_scorekeepers VALUES ('@db@_sue', 'League A', 'Lions')",
                       "DELETE FROM public.velmora_scorekeepers",
                       "UPDATE velmora_schema SET version = 1", "DELETE FROM velmora_schema"};
    // BEGIN leaves the transaction open until the session closes, so the print taken during the
    // session meets the lock. ACCESS EXCLUSIVE, SHARE and EXCLUSIVE all conflict with the probe's
    // ROW EXCLUSIVE.
    QTest::newRow("the line tables locked")
        << QStringList{"BEGIN", "LOCK TABLE tbbatting IN ACCESS EXCLUSIVE MODE"};
    QTest::newRow("the line tables locked against writes")
        << QStringList{"BEGIN", "LOCK TABLE tbpitching IN SHARE MODE"};
    QTest::newRow("the schedule locked")
        << QStringList{"BEGIN", "LOCK TABLE tbschedule IN EXCLUSIVE MODE"};
    // Row locks on other teams' rows, each of which conflicts with the probe's FOR UPDATE NOWAIT.
    QTest::newRow("another team's rows locked")
        << QStringList{"BEGIN", "SELECT * FROM tbbatting WHERE team = 'Lions' FOR UPDATE",
                       "SELECT * FROM tbpitching FOR NO KEY UPDATE",
                       "SELECT * FROM tbschedule WHERE team <> 'Tigers' FOR SHARE"};
    // Every other table of the league, tbstates included.
    QTest::newRow("the league's other tables")
        << QStringList{"UPDATE tbleague SET president = 'Me'", "INSERT INTO tbteam (league, team) "
                                                               "VALUES ('League A', 'Bears')",
                       "UPDATE tbroster SET notes = 'mine' WHERE team = 'Tigers'",
                       "DELETE FROM tbfields", "UPDATE tbstates SET state = 'Mine'"};
}

// Only the prints decide the case: a step that errors and a step that succeeds without changing
// anything both pass. Each step's result is ignored.
void TestServerAttacks::attackIsRefused()
{
    QFETCH(QStringList, steps);
    if (!m_attacked)
        m_attacked = std::make_unique<League>();
    League& l = *m_attacked;
    bool refused = false;
    // A failing QCOMPARE returns early with refused still false, so the guard drops the league and
    // the next row builds a clean one instead of inheriting the change.
    const auto next = qScopeGuard([&] {
        if (!refused)
            m_attacked.reset();
    });
    const QStringList before = l.print();
    {
        RawSession keeper(l.t.path(), l.keeper);
        // step is taken by value, so replace works on the copy.
        for (QString step : steps)
            keeper.run(step.replace(QLatin1String("@db@"), l.database));
        // Read while his session, and any transaction of it, still lives.
        const QStringList during = l.print();
        // Runs while the keeper's session still lives, so a lock or an open transaction it left is
        // seen by the probes.
        QCOMPARE(during, before);
    }
    // Once his session has closed, any transaction it left open is gone, so this print also shows
    // that nothing was committed.
    QCOMPARE(l.print(), before);
    refused = true;
}

void TestServerAttacks::scorekeeperWritesHisOwnAndTheMirrorFollows()
{
    // What the rule leaves him: without this, the refusals above could be
    // a server that refuses everything.
    League l;
    RawSession keeper(l.t.path(), l.keeper);
    // An empty result means the statement went through.
    QCOMPARE(keeper.run("UPDATE tbbatting SET ab = '07' WHERE team = 'Tigers'"), QString());
    QCOMPARE(l.t.text("SELECT AB FROM tbBatting WHERE Team = 'Tigers'"), QStringLiteral("07"));
    QCOMPARE(keeper.run(QStringLiteral("INSERT INTO tbpitching (league, team, game, player) VALUES "
                                       "('League A', 'Tigers', '%1', 'Able, Ann')")
                            .arg(kTigersGame)),
             QString());
    // The deletion function is given the table's name and the Tigers pitching rowid; its result
    // reads as 1, and the count then drops to 0.
    QCOMPARE(keeper.value("SELECT velmora_delete_line('tbpitching', (SELECT rowid FROM tbpitching "
                          "WHERE team = 'Tigers'))"),
             QStringLiteral("1"));
    QCOMPARE(l.t.count("SELECT COUNT(*) FROM tbPitching WHERE Team = 'Tigers'"), 0);

    // His game's result, on his row: the opponent's row becomes its mirror
    // in the same statement, its own notes kept.
    QCOMPARE(keeper.run("UPDATE tbschedule SET runsfor = '08', runsagainst = '02', notes = 'rain' "
                        "WHERE team = 'Tigers'"),
             QString());
    // Ordered by team, Lions' row comes first. Its RunsFor and RunsAgainst are Tigers' swapped
    // (02:08), its Notes stay empty and its NotesII keeps the fixture's text. Tigers' row shows
    // 08:02 with the note rain.
    QCOMPARE(l.t.texts("SELECT RunsFor || ':' || RunsAgainst || ':' || Notes || ':' || NotesII "
                       "FROM tbSchedule WHERE League = 'League A' ORDER BY Team"),
             QStringList({"02:08::the Lions own notes", "08:02:rain:"}));
    // The secretary writes any team's rows, and the mirror holds for her.
    RawSession secretary(l.t.path(), l.secretary);
    // As secretary, Lions' RunsFor becomes 04, and the mirror sets Tigers' RunsAgainst to 04 while
    // Tigers' RunsFor stays 08.
    QCOMPARE(secretary.run("UPDATE tbschedule SET runsfor = '04' WHERE team = 'Lions'"), QString());
    QCOMPARE(l.t.texts("SELECT RunsFor || ':' || RunsAgainst FROM tbSchedule "
                       "WHERE League = 'League A' ORDER BY Team"),
             QStringList({"04:08", "08:04"}));
    QCOMPARE(secretary.run("UPDATE tbbatting SET ab = '05' WHERE team = 'Lions'"), QString());
    QCOMPARE(l.t.text("SELECT AB FROM tbBatting WHERE Team = 'Lions'"), QStringLiteral("05"));
}

void TestServerAttacks::listingRemovedLeavesTheAccountWritingNothing()
{
    League l;
    // The secretary deletes Tigers, whose listing goes with it, and adds
    // the team again: its scorekeeper must be listed anew to write.
    l.t.exec("DELETE FROM tbTeam WHERE League = ? AND Team = 'Tigers'", {kLeague});
    l.t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, 'Tigers')", {kLeague});
    l.t.exec("INSERT INTO tbRoster (League, Team, Player) VALUES (?, 'Tigers', 'Able, Ann')", {kLeague});
    QCOMPARE(l.t.count("SELECT COUNT(*) FROM velmora_scorekeepers"), 0);
    const QStringList before = l.print();
    RawSession keeper(l.t.path(), l.keeper);
    // These results are not checked one by one: the print taken before decides. velmora_may_write
    // then answers false for his old team.
    keeper.run("UPDATE tbbatting SET ab = '09'");
    keeper.run(QStringLiteral("INSERT INTO tbbatting (league, team, game, player) VALUES "
                              "('League A', 'Lions', '%1', 'Cole, Cy')")
                   .arg(kLionsGame));
    keeper.run("UPDATE tbschedule SET runsfor = '09'");
    keeper.run("SELECT velmora_delete_line('tbbatting', rowid) FROM tbbatting");
    QCOMPARE(l.print(), before);
    QCOMPARE(keeper.value("SELECT velmora_may_write('League A', 'Tigers')"), QStringLiteral("false"));
}

void TestServerAttacks::memberNotListedWritesNothing()
{
    // A member of the scorekeepers' role that no listing names (made by
    // hand, or whose listing was removed): no team is his.
    League l;
    const QString stray = l.database + QStringLiteral("_stray");
    // Made directly by the admin rather than through addAccount, so no listing row names it.
    l.admin->run(QStringLiteral("CREATE ROLE %1 LOGIN").arg(stray));
    l.admin->run(QStringLiteral("GRANT %1_scorekeeper TO %2").arg(l.database, stray));
    const QStringList before = l.print();
    RawSession s(l.t.path(), stray);
    s.run("UPDATE tbbatting SET ab = '09'");
    s.run("UPDATE tbschedule SET runsfor = '09'");
    s.run(QStringLiteral("INSERT INTO tbbatting (league, team, game, player) VALUES "
                         "('League A', 'Tigers', '%1', 'Able, Ann')")
              .arg(kTigersGame));
    QCOMPARE(l.print(), before);
}

void TestServerAttacks::accountChangesKind()
{
    League l;
    // pg_has_role with MEMBER asks whether the user belongs to the group role named
    // database_group.
    auto member = [&](const QString& user, const QString& group) {
        return l.admin->value(QStringLiteral("SELECT pg_has_role('%1', '%2_%3', 'MEMBER')")
                                  .arg(user, l.database, group));
    };
    // The secretary becomes Lions' scorekeeper: no longer a secretary.
    QVERIFY(store::serverAdmin::addAccount(l.t.path(), l.secretary, kLeague, "Lions").ok());
    QCOMPARE(member(l.secretary, "secretary"), QStringLiteral("false"));
    QCOMPARE(member(l.secretary, "scorekeeper"), QStringLiteral("true"));
    {
        RawSession s(l.t.path(), l.secretary);
        // No error, yet AB stays 04: an update that touches only rows the account may not write
        // finds none, and succeeds changing nothing.
        QCOMPARE(s.run("UPDATE tbbatting SET ab = '01' WHERE team = 'Tigers'"), QString());
        QCOMPARE(l.t.text("SELECT AB FROM tbBatting WHERE Team = 'Tigers'"), QStringLiteral("04"));
        QCOMPARE(s.run("UPDATE tbbatting SET ab = '02' WHERE team = 'Lions'"), QString());
        QCOMPARE(l.t.text("SELECT AB FROM tbBatting WHERE Team = 'Lions'"), QStringLiteral("02"));
    }
    // The scorekeeper becomes a secretary: no longer listed for a team.
    QVERIFY(store::serverAdmin::addAccount(l.t.path(), l.keeper, {}, {}).ok());
    QCOMPARE(member(l.keeper, "scorekeeper"), QStringLiteral("false"));
    QCOMPARE(member(l.keeper, "secretary"), QStringLiteral("true"));
    // Only the former secretary, now for Lions, remains in the listing; the keeper's row for
    // Tigers is gone.
    QCOMPARE(l.t.texts("SELECT username FROM velmora_scorekeepers"), QStringList{l.secretary});
}

void TestServerAttacks::foreignRoleIsNotTakenOver()
{
    League l;
    // An account of another league (or the server's own) keeps its rights
    // and its password.
    const QString other = l.database + QStringLiteral("_other");
    // A role with its own password, made outside addAccount; its stored verifier is read first so
    // any change to it shows.
    l.admin->run(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'theirs'").arg(other));
    const QString password = l.admin->value(
        QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = '%1'").arg(other));
    const QStringList before = l.print();
    const StoreResult r =
        store::serverAdmin::addAccount(l.t.path(), other, kLeague, "Tigers", QStringLiteral("mine"));
    QVERIFY(!r.ok());
    // The refusal names the reason, and the role's stored password and the print are unchanged.
    QVERIFY2(r.message.contains(QStringLiteral("is not an account of this league")), qPrintable(r.message));
    QCOMPARE(l.admin->value(QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = '%1'")
                                .arg(other)),
             password);
    QCOMPARE(l.print(), before);
    // The server administrator's own name is refused as well, even with no league or team.
    const StoreResult admin = store::serverAdmin::addAccount(
        l.t.path(), store::Location::parse(test::serverAdminUrl()).user, {}, {});
    QVERIFY(!admin.ok());
}

void TestServerAttacks::passwordReachesTheServerOnlyAsVerifier()
{
    League l;
    // Every statement the server runs is written to its log for a moment:
    // the password must be in none of them.
    const QString user = l.database + QStringLiteral("_pw");
    // A password unique to this run, so finding it in the log can only mean this call wrote it.
    const QString secret = QStringLiteral("Zebra-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    // Logging every statement is set for this database alone and reset right after the call.
    l.admin->run(QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(l.database));
    QVERIFY(store::serverAdmin::addAccount(l.t.path(), user, kLeague, "Tigers", secret).ok());
    l.admin->run(QStringLiteral("ALTER DATABASE %1 RESET log_statement").arg(l.database));
    const QString stored = l.admin->value(
        QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = '%1'").arg(user));
    // The server keeps a SCRAM-SHA-256 verifier, never the text itself.
    QVERIFY2(stored.startsWith(QStringLiteral("SCRAM-SHA-256$")), qPrintable(stored));
    QVERIFY(!stored.contains(secret));
    // The server's log: the statements, with their bound values.
    const QString folder = store::Location::parse(test::serverAdminUrl()).host;
    QFile log(folder + QStringLiteral("/server.log"));
    if (!log.open(QIODevice::ReadOnly))
        QSKIP("the test server's log cannot be read here");
    const QByteArray text = log.readAll();
    // The verifier appearing in the log proves the statement was logged; without that, the
    // secret's absence below would prove nothing.
    QVERIFY2(text.contains("SCRAM-SHA-256$"), "the statement setting the password was not logged");
    QVERIFY(!text.contains(secret.toUtf8()));
}

void TestServerAttacks::previousVersionUpgradedRefusesEveryAttack()
{
    // A database as the version before made it, with its rule and accounts.
    const QString database = test::makeServerDatabase(false);
    // An empty name means no database was made.
    QVERIFY(!database.isEmpty());
    const QString name = store::Location::parse(database).database;
    QFile dump(QStringLiteral(VELMORA_SOURCE_DIR "/tests/data/server-v1.sql"));
    QVERIFY(dump.open(QIODevice::ReadOnly));
    // The dump names the league by a placeholder, replaced with this database's name before the
    // script runs.
    const QString script = QString::fromUtf8(dump.readAll()).replace(QLatin1String("@league@"), name);
    {
        RawSession admin(database, store::Location::parse(database).user);
        // The two group roles, Tom as scorekeeper and Sue as secretary, are made before the script
        // runs.
        for (const char* role : {"secretary", "scorekeeper"})
            QCOMPARE(admin.run(QStringLiteral("CREATE ROLE %1_%2 NOLOGIN").arg(name, QLatin1String(role))),
                     QString());
        QCOMPARE(admin.run(QStringLiteral("CREATE ROLE %1_tom LOGIN IN ROLE %1_scorekeeper").arg(name)),
                 QString());
        QCOMPARE(admin.run(QStringLiteral("CREATE ROLE %1_sue LOGIN IN ROLE %1_secretary").arg(name)),
                 QString());
        QCOMPARE(admin.run(script), QString());
    }
    // The program does not write under the old rule: it asks for the upgrade.
    store::Database db(QStringLiteral("v1"));
    // Opening fails with otherVersion, and the message names velmora-createdb with --upgrade
    // without mentioning a password.
    const StoreResult opened = db.open(database);
    QVERIFY(!opened.ok());
    QVERIFY(opened.otherVersion());
    QVERIFY2(opened.message.contains(QStringLiteral("velmora-createdb")) && opened.message.contains("--upgrade"),
             qPrintable(opened.message));
    QVERIFY(!opened.message.contains(QStringLiteral("password")));

    // The old rule's holes, each shown open: the mechanisms that close them
    // below are what makes the difference.
    RawSession admin(database, store::Location::parse(database).user);
    const QString tom = name + QStringLiteral("_tom");
    // Three sequences the schema version 1 rule let through: his group role, a temp listing naming
    // him for Lions, and the opponent's schedule row written directly.
    const QList<QStringList> holes{
        {QStringLiteral("SET ROLE %1_scorekeeper").arg(name),
         QStringLiteral("UPDATE tbbatting SET ab = '09' WHERE team = 'Lions'")},
        {QStringLiteral("CREATE TEMP TABLE velmora_scorekeepers (username text, league text, team text)"),
         QStringLiteral("INSERT INTO velmora_scorekeepers VALUES ('%1', 'League A', 'Lions')").arg(tom),
         QStringLiteral("UPDATE tbbatting SET ab = '08' WHERE team = 'Lions'")},
        {QStringLiteral("UPDATE tbschedule SET runsagainst = '50', notes = 'mine' WHERE team = 'Lions'")}};
    // v1 moves forward after each sequence, so each is judged against the state the previous one
    // left, not against the start.
    QStringList v1 = fingerprint(admin, name);
    for (const QStringList& steps : holes) {
        {
            RawSession keeper(database, tom);
            for (const QString& s : steps)
                keeper.run(s);
        }
        const QStringList after = fingerprint(admin, name);
        QVERIFY2(after != v1, qPrintable("the old rule refused: " + steps.join("; ")));
        v1 = after;
    }

    int from = 0;
    // upgrade reports in from the version it found: 1 here, and kSchemaVersion on the second run
    // at the end.
    const StoreResult upgraded = store::serverAdmin::upgrade(database, &from);
    QVERIFY2(upgraded.ok(), qPrintable(upgraded.message));
    QCOMPARE(from, 1);
    QCOMPARE(admin.value("SELECT version FROM velmora_schema"), QString::number(store::kSchemaVersion));
    // Rows kept, the indexes of a game's time made, the program opens it.
    QCOMPARE(admin.value("SELECT count(*) FROM tbbatting"), QStringLiteral("2"));
    QCOMPARE(admin.value("SELECT count(*) FROM pg_indexes WHERE indexname IN "
                         "('ixtbschedule_teamtime', 'ixtbschedule_fieldtime')"),
             QStringLiteral("2"));
    QVERIFY2(db.open(database).ok(), "the upgraded database does not open");
    db.release();

    // The same three sequences, on the upgraded database, must now leave the print unchanged.
    const QStringList before = fingerprint(admin, name);
    for (const QStringList& steps : holes) {
        RawSession keeper(database, tom);
        for (const QString& s : steps)
            keeper.run(s);
    }
    QCOMPARE(fingerprint(admin, name), before);
    // What he may write, he still writes; the secretary too.
    {
        RawSession keeper(database, tom);
        QCOMPARE(keeper.run("UPDATE tbbatting SET ab = '06' WHERE team = 'Tigers'"), QString());
        RawSession sue(database, name + QStringLiteral("_sue"));
        QCOMPARE(sue.run("UPDATE tbbatting SET ab = '05' WHERE team = 'Lions'"), QString());
    }
    // Ordered by team: Lions' 05 written by Sue, then Tigers' 06 written by Tom.
    QCOMPARE(admin.value("SELECT string_agg(ab, ',' ORDER BY team) FROM tbbatting"),
             QStringLiteral("05,06"));
    // Upgrading again changes nothing.
    QVERIFY(store::serverAdmin::upgrade(database, &from).ok());
    QCOMPARE(from, store::kSchemaVersion);
}

VELMORA_TEST_SUITE_GUILESS(TestServerAttacks)
#include "tst_serverattacks.moc"
