// The database file: tables, columns, keys, sizes, relationships and the
// cascades that deletions and renamings carry to dependent rows.
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "store/Database.h"
#include "store/LeagueTable.h"
#include "store/ScheduleTable.h"
#include "store/Schema.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using velmora::store::Database;
using velmora::store::LeagueTable;
using velmora::store::ListQuery;
using velmora::store::ScheduleTable;
using velmora::store::StoreResult;
using velmora::test::TestDatabase;

namespace {

// One league with two teams, a field, a player each, and one game between
// the two teams with both rows' statistics.
void fillLeague(TestDatabase& t, const QString& league)
{
    // Each team's schedule row keys the same game under its own text, ending with that row's
    // opponent.
    const QString game1 = "1997-Jun-15,07:30 PM,Lions";
    const QString game2 = "1997-Jun-15,07:30 PM,Tigers";
    QVERIFY(t.exec("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')", {league}));
    for (const char* team : {"Tigers", "Lions"})
        QVERIFY(t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {league, QString(team)}));
    QVERIFY(t.exec("INSERT INTO tbFields (League, Field) VALUES (?, 'Park')", {league}));
    // Player keys end in a blank, so every cascade below also has to match on a trailing space.
    QVERIFY(t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) "
                   "VALUES (?, 'Tigers', 'Lee, Ann ', 'Ann', 'Lee')", {league}));
    QVERIFY(t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) "
                   "VALUES (?, 'Lions', 'Ray, Bo ', 'Bo', 'Ray')", {league}));
    // The Tigers won 5 to 3, and the Lions' row holds the same score reversed.
    QVERIFY(t.exec("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, RunsFor, RunsAgainst) "
                   "VALUES (?, 'Tigers', ?, 'Lions', 'Park', '05', '03')", {league, game1}));
    QVERIFY(t.exec("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, RunsFor, RunsAgainst) "
                   "VALUES (?, 'Lions', ?, 'Tigers', 'Park', '03', '05')", {league, game2}));
    // Batting and pitching share a key, so one pair of inserts serves both tables. The table name
    // is formatted in because names cannot be bound.
    for (const char* table : {"tbBatting", "tbPitching"}) {
        QVERIFY(t.exec(QString("INSERT INTO %1 (League, Team, Game, Player) VALUES (?, 'Tigers', ?, 'Lee, Ann ')").arg(table),
                       {league, game1}));
        QVERIFY(t.exec(QString("INSERT INTO %1 (League, Team, Game, Player) VALUES (?, 'Lions', ?, 'Ray, Bo ')").arg(table),
                       {league, game2}));
    }
    // Fielding's key adds Position, so each player gets one row at one position.
    QVERIFY(t.exec("INSERT INTO tbFielding (League, Team, Game, Player, Position) "
                   "VALUES (?, 'Tigers', ?, 'Lee, Ann ', 'Pitcher')", {league, game1}));
    QVERIFY(t.exec("INSERT INTO tbFielding (League, Team, Game, Player, Position) "
                   "VALUES (?, 'Lions', ?, 'Ray, Bo ', 'Catcher')", {league, game2}));
}

// Every table whose rows belong to a league through its League column. fillLeague puts rows in
// each, so a count of zero after a change can only come from that change.
const QStringList kEntryTables{"tbTeam", "tbFields", "tbRoster", "tbSchedule",
                               "tbBatting", "tbPitching", "tbFielding"};

// Counts the rows of one league in one table. The league is bound, and the table name is formatted
// in.
int rowsOf(TestDatabase& t, const QString& table, const QString& league)
{
    return t.count(QString("SELECT count(*) FROM %1 WHERE League = ?").arg(table), {league});
}

}  // namespace

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void everyTableAndColumn_data();
    void everyTableAndColumn();
    void keysAndRelationships();
    void minimumSizes();
    void statesAreFilled();
    void foreignKeysAreOn();
    void leagueDeletionCarriesThrough();
    void leagueRenamingCarriesThrough();
    void teamDeletionRemovesItsRowsOnly();
    void gameDeletionRemovesStatistics();
    void fieldDeletionRemovesGamesOnIt();
    void playerRenamingCarriesToStatistics();
    void duplicateKeyIsConstraint();
    void tooLongValueIsConstraint();
    void orphanRowIsRefused();
    void creationRefusesExistingFile();
    void openRefusesBadFiles();
    void columnSizesComeFromTheFile();
    void playedGamesAreServedByTheirIndex();
    void serverRefusesASecondSchema();
    void serverDatabaseWithoutTablesIsRefused();
};

void TestSchema::everyTableAndColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("tbLeague") << "tbLeague" << QStringList{"League", "Address1", "Address2", "City", "State", "ZipCode", "President", "Telephone", "Innings", "Notes"};
    QTest::newRow("tbTeam") << "tbTeam" << QStringList{"League", "Team", "Manager", "Address1", "Address2", "City", "State", "ZipCode", "Telephone", "Sponsor", "Notes"};
    QTest::newRow("tbFields") << "tbFields" << QStringList{"League", "Field", "Address1", "Address2", "City", "State", "Notes"};
    QTest::newRow("tbRoster") << "tbRoster" << QStringList{"League", "Team", "Player", "FirstName", "Initial", "LastName", "Address1", "Address2", "City", "State", "ZipCode", "Telephone", "Number", "MainPos", "BirthMonth", "BirthDay", "BirthYear", "Notes"};
    QTest::newRow("tbSchedule") << "tbSchedule" << QStringList{"League", "Team", "Game", "Opponent", "Field", "Year", "Month", "Day", "Hour", "Minute", "AmPm", "HomeVisitors", "Date", "Time", "RunsFor", "RunsAgainst", "Notes", "NotesII"};
    QTest::newRow("tbBatting") << "tbBatting" << QStringList{"League", "Team", "Game", "Player", "Date", "Time", "Notes", "Innings", "AB", "B1", "B2", "B3", "HR", "BB", "SAC", "HBP", "OBE", "FC", "GO", "FO", "K", "Runs", "RBI", "SB", "CS"};
    QTest::newRow("tbPitching") << "tbPitching" << QStringList{"League", "Team", "Game", "Player", "Date", "Time", "Notes", "Innings", "Thirds", "BATTERS", "SO", "GO", "FO", "BB", "HBP", "OBE", "B1", "B2", "B3", "HR", "Runs", "ER", "Balks", "WP", "Win", "Loss", "Save", "BlownSave", "ND", "START", "CompleteGame"};
    QTest::newRow("tbFielding") << "tbFielding" << QStringList{"League", "Team", "Game", "Player", "Position", "Date", "Time", "Notes", "ASSISTS", "PUTOUTS", "Errors"};
    QTest::newRow("tbStates") << "tbStates" << QStringList{"State"};
    QTest::newRow("tbStandings") << "tbStandings" << QStringList{"League", "Team", "Wins", "Losses", "GamesBehind", "Pct"};
    QTest::newRow("tbBatLeaders") << "tbBatLeaders" << QStringList{"League", "Player", "Team", "Innings", "AB", "OAB", "Hits", "TB", "B1", "B2", "B3", "HR", "BB", "SAC", "HBP", "K", "GO", "FO", "FC", "Runs", "RBI", "SB", "CS", "BatAvg", "OBAvg", "SLG"};
    QTest::newRow("tbPitLeaders") << "tbPitLeaders" << QStringList{"League", "Player", "Team", "App", "GS", "CG", "Wins", "Losses", "Saves", "Blown", "Runs", "ERs", "Hits", "B1", "B2", "B3", "HR", "K", "BB", "HBP", "GO", "FO", "OBE", "WP", "Balks", "Innings", "WinPct", "ERA"};
    QTest::newRow("tbFieldingLeaders") << "tbFieldingLeaders" << QStringList{"League", "Player", "Team", "PUTOUTS", "ASSISTS", "Errors", "FieldingAverage"};
}

void TestSchema::everyTableAndColumn()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    TestDatabase t;
    // The list is compared whole and in order, so a column that is missing, added or moved fails
    // the row.
    QCOMPARE(velmora::test::catalogueColumns(t.db(), table), columns);
}

void TestSchema::keysAndRelationships()
{
    TestDatabase t;
    // Primary-key columns, listed in key order.
    auto key = [&](const QString& table) { return velmora::test::cataloguePrimaryKey(t.db(), table); };
    QCOMPARE(key("tbLeague"), QStringList({"League"}));
    QCOMPARE(key("tbTeam"), QStringList({"League", "Team"}));
    QCOMPARE(key("tbFields"), QStringList({"League", "Field"}));
    QCOMPARE(key("tbRoster"), QStringList({"League", "Team", "Player"}));
    QCOMPARE(key("tbSchedule"), QStringList({"League", "Team", "Game"}));
    QCOMPARE(key("tbBatting"), QStringList({"League", "Team", "Game", "Player"}));
    QCOMPARE(key("tbPitching"), QStringList({"League", "Team", "Game", "Player"}));
    QCOMPARE(key("tbFielding"), QStringList({"League", "Team", "Game", "Player", "Position"}));
    QCOMPARE(key("tbStates"), QStringList({"State"}));
    // tbStandings has no primary key at all.
    QVERIFY(key("tbStandings").isEmpty());

    // Each relationship: dependent columns -> parent, cascading both ways.
    auto relations = [&](const QString& table) {
        return velmora::test::catalogueRelations(t.db(), table);
    };
    // Each string gives the parent table, the two actions, then the columns shared with the
    // parent. A team, for example, points at its league by League alone.
    QCOMPARE(relations("tbTeam"), QStringList({"tbLeague CASCADE/CASCADE League"}));
    QCOMPARE(relations("tbFields"), QStringList({"tbLeague CASCADE/CASCADE League"}));
    QCOMPARE(relations("tbRoster"), QStringList({"tbTeam CASCADE/CASCADE League Team"}));
    // A game depends on both its field and its team, so deleting either removes it.
    QCOMPARE(relations("tbSchedule"), QStringList({"tbFields CASCADE/CASCADE League Field",
                                                   "tbTeam CASCADE/CASCADE League Team"}));
    // Each statistics row hangs from its player's roster row and from its team's schedule row.
    for (const QString stat : {"tbBatting", "tbPitching", "tbFielding"})
        QCOMPARE(relations(stat), QStringList({"tbRoster CASCADE/CASCADE League Team Player",
                                               "tbSchedule CASCADE/CASCADE League Team Game"}));
    // States and leader tables stand alone, so nothing cascades into them.
    QVERIFY(relations("tbStates").isEmpty());
    QVERIFY(relations("tbBatLeaders").isEmpty());
}

void TestSchema::minimumSizes()
{
    TestDatabase t;
    const Database& db = t.db();
    // Most checks are lower bounds, so wider columns pass. Only the year columns must be exactly
    // 4.
    QVERIFY(db.columnSize("tbLeague", "ZipCode") >= 5);
    QVERIFY(db.columnSize("tbTeam", "Telephone") >= 10);
    QVERIFY(db.columnSize("tbRoster", "Number") >= 2);
    QCOMPARE(db.columnSize("tbRoster", "BirthYear"), 4);
    QCOMPARE(db.columnSize("tbSchedule", "Year"), 4);
    // 21 is the length of the date and time part of a game key, which comes before the opponent's
    // name: '1997-Jun-15,07:30 PM,' is 11 + 1 + 8 + 1 characters.
    QVERIFY(db.columnSize("tbSchedule", "Game") >= db.columnSize("tbTeam", "Team") + 21);
    QVERIFY(db.columnSize("tbSchedule", "Game") >= db.columnSize("tbSchedule", "Opponent") + 21);
    // Beyond the three name parts, the 3 covers the comma and two blanks seen in a key such as
    // 'Lee, Ann '.
    QVERIFY(db.columnSize("tbRoster", "Player")
            >= db.columnSize("tbRoster", "LastName") + db.columnSize("tbRoster", "FirstName")
                   + db.columnSize("tbRoster", "Initial") + 3);
    for (const QString table : {"tbLeague", "tbTeam", "tbFields", "tbRoster", "tbSchedule", "tbBatting"})
        QVERIFY(db.columnSize(table, "Notes") >= 2048);
    QVERIFY(db.columnSize("tbSchedule", "NotesII") >= 2048);
    // Names are matched without regard to case.
    QCOMPARE(db.columnSize("TBLEAGUE", "zipcode"), db.columnSize("tbLeague", "ZipCode"));
    // An unknown column has size 0 rather than an error.
    QCOMPARE(db.columnSize("tbLeague", "NoSuchColumn"), 0);
}

void TestSchema::statesAreFilled()
{
    TestDatabase t;
    // More than a hundred entries, covering states, provinces and whole countries.
    QVERIFY(t.count("SELECT count(*) FROM tbStates") > 100);
    for (const QString s : {"Ohio", "Wyoming", "Ontario", "Nunavut", "Japan", "Mexico"})
        QCOMPARE(t.count("SELECT count(*) FROM tbStates WHERE State = ?", {s}), 1);
}

void TestSchema::foreignKeysAreOn()
{
    TestDatabase t;
    QVERIFY(velmora::test::relationshipsEnforced(t.db()));
    // With enforcement on, a team of a league that does not exist is refused as a Constraint.
    QCOMPARE(t.db().exec("INSERT INTO tbTeam (League, Team) VALUES ('Nowhere', 'Tigers')").kind,
             StoreResult::Kind::Constraint);
}

void TestSchema::leagueDeletionCarriesThrough()
{
    TestDatabase t;
    // Two leagues with identical teams, fields and players, so the cascade must stop at the
    // deleted league's own rows.
    fillLeague(t, "North");
    fillLeague(t, "South");
    QVERIFY(t.exec("DELETE FROM tbLeague WHERE League = 'North'"));
    for (const QString& table : kEntryTables) {
        // The cascade reaches every level: league to team and field, team to roster and schedule,
        // and these to the statistics.
        QCOMPARE(rowsOf(t, table, "North"), 0);
        QVERIFY2(rowsOf(t, table, "South") > 0, qPrintable(table));
    }
}

void TestSchema::leagueRenamingCarriesThrough()
{
    TestDatabase t;
    fillLeague(t, "North");
    // Changing the key cascades on update, just as deletion does, through every level.
    QVERIFY(t.exec("UPDATE tbLeague SET League = 'Northern' WHERE League = 'North'"));
    for (const QString& table : kEntryTables) {
        QCOMPARE(rowsOf(t, table, "North"), 0);
        QVERIFY2(rowsOf(t, table, "Northern") > 0, qPrintable(table));
    }
    if (!velmora::test::onServer())  // the server checks every row as it is written
        QCOMPARE(t.count("SELECT count(*) FROM pragma_foreign_key_check"), 0);
}

void TestSchema::teamDeletionRemovesItsRowsOnly()
{
    TestDatabase t;
    fillLeague(t, "North");
    fillLeague(t, "South");
    // Tigers exist in both leagues, but only North's are named here.
    QVERIFY(t.exec("DELETE FROM tbTeam WHERE League = 'North' AND Team = 'Tigers'"));
    for (const QString table : {"tbRoster", "tbSchedule", "tbBatting", "tbPitching", "tbFielding"}) {
        QCOMPARE(t.count(QString("SELECT count(*) FROM %1 WHERE League = 'North' AND Team = 'Tigers'").arg(table)), 0);
        // The opponent's rows stay until the program removes them; the team
        // of the same name in the other league keeps all of its rows.
        QCOMPARE(t.count(QString("SELECT count(*) FROM %1 WHERE League = 'North' AND Team = 'Lions'").arg(table)), 1);
        QCOMPARE(t.count(QString("SELECT count(*) FROM %1 WHERE League = 'South' AND Team = 'Tigers'").arg(table)), 1);
    }
}

void TestSchema::gameDeletionRemovesStatistics()
{
    TestDatabase t;
    fillLeague(t, "North");
    // Only the Lions' row of the game goes. The Tigers' row is a schedule row of its own and keeps
    // its statistics.
    QVERIFY(t.exec("DELETE FROM tbSchedule WHERE League = 'North' AND Team = 'Lions'"));
    for (const QString table : {"tbBatting", "tbPitching", "tbFielding"}) {
        QCOMPARE(t.count(QString("SELECT count(*) FROM %1 WHERE Team = 'Lions'").arg(table)), 0);
        QCOMPARE(t.count(QString("SELECT count(*) FROM %1 WHERE Team = 'Tigers'").arg(table)), 1);
    }
    // Players do not depend on games, so both roster rows stay.
    QCOMPARE(t.count("SELECT count(*) FROM tbRoster"), 2);
}

void TestSchema::fieldDeletionRemovesGamesOnIt()
{
    TestDatabase t;
    fillLeague(t, "North");
    fillLeague(t, "South");
    // Both of North's schedule rows are at Park, so both go with all their statistics. South has
    // its own Park.
    QVERIFY(t.exec("DELETE FROM tbFields WHERE League = 'North' AND Field = 'Park'"));
    for (const QString table : {"tbSchedule", "tbBatting", "tbPitching", "tbFielding"}) {
        QCOMPARE(rowsOf(t, table, "North"), 0);
        QCOMPARE(rowsOf(t, table, "South"), 2);
    }
    // Teams do not depend on fields, so they stay.
    QCOMPARE(rowsOf(t, "tbTeam", "North"), 2);
}

void TestSchema::playerRenamingCarriesToStatistics()
{
    TestDatabase t;
    fillLeague(t, "North");
    // Only the roster is changed here, and the new name keeps the trailing blank. The statistics
    // must follow by cascade.
    QVERIFY(t.exec("UPDATE tbRoster SET Player = 'Lee, Anne ' WHERE League = 'North' AND Player = 'Lee, Ann '"));
    for (const QString table : {"tbBatting", "tbPitching", "tbFielding"}) {
        QCOMPARE(t.count(QString("SELECT count(*) FROM %1 WHERE Player = 'Lee, Anne '").arg(table)), 1);
        QCOMPARE(t.count(QString("SELECT count(*) FROM %1 WHERE Player = 'Lee, Ann '").arg(table)), 0);
    }
}

void TestSchema::duplicateKeyIsConstraint()
{
    TestDatabase t;
    QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('North')"));
    // t.db().exec returns the StoreResult, whose kind tells a broken key from other failures.
    // t.exec above is only checked for success.
    const StoreResult r = t.db().exec("INSERT INTO tbLeague (League) VALUES ('North')");
    QCOMPARE(r.kind, StoreResult::Kind::Constraint);
    // The same team name in two leagues is two teams.
    QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('South')"));
    // Team keys include League, so Tigers may appear once in each league.
    QVERIFY(t.exec("INSERT INTO tbTeam (League, Team) VALUES ('North', 'Tigers')"));
    QVERIFY(t.exec("INSERT INTO tbTeam (League, Team) VALUES ('South', 'Tigers')"));
    QCOMPARE(t.db().exec("INSERT INTO tbTeam (League, Team) VALUES ('South', 'Tigers')").kind,
             StoreResult::Kind::Constraint);
}

void TestSchema::tooLongValueIsConstraint()
{
    TestDatabase t;
    const int size = t.db().columnSize("tbLeague", "League");
    // A value exactly the column's size is accepted. One character more is refused by the database
    // itself, as a Constraint.
    QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES (?)", {QString(size, 'x')}));
    QCOMPARE(t.db().exec("INSERT INTO tbLeague (League) VALUES (?)", {QString(size + 1, 'y')}).kind,
             StoreResult::Kind::Constraint);
    // 2048 characters of notes are written, and 2049 are refused.
    QVERIFY(t.exec("UPDATE tbLeague SET Notes = ?", {QString(2048, 'n')}));
    QCOMPARE(t.db().exec("UPDATE tbLeague SET Notes = ?", {QString(2049, 'n')}).kind,
             StoreResult::Kind::Constraint);
}

void TestSchema::orphanRowIsRefused()
{
    TestDatabase t;
    // A team whose league does not exist is refused rather than left without a parent.
    QCOMPARE(t.db().exec("INSERT INTO tbTeam (League, Team) VALUES ('Nowhere', 'Tigers')").kind,
             StoreResult::Kind::Constraint);
}

void TestSchema::creationRefusesExistingFile()
{
    if (velmora::test::onServer())
        QSKIP("a file's case; a server database that holds the tables: serverRefusesASecondSchema");
    QTemporaryDir dir;
    // A file is already at the path before creation is asked for.
    const QString path = dir.filePath("VLMRA.mdb");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // Creation must fail rather than overwrite, and the old bytes must remain as they were.
    const StoreResult r = velmora::store::createDatabaseFile(path);
    QVERIFY(!r.ok());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep me"));
}

void TestSchema::openRefusesBadFiles()
{
    if (velmora::test::onServer())
        QSKIP("files; a server database without the tables: serverDatabaseWithoutTablesIsRefused");
    QTemporaryDir dir;
    // One Database object serves three failed opens, and each must leave it closed.
    Database db("bad");

    // Missing: refused, and no file is made.
    const QString missing = dir.filePath("missing.mdb");
    StoreResult r = db.open(missing);
    QVERIFY(!r.ok());
    QVERIFY(!r.message.isEmpty());
    // open must not create a missing file, as a plain SQLite open would.
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!db.isOpen());

    // Not a database.
    const QString text = dir.filePath("text.mdb");
    {
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Plain text, with no SQLite header.
        f.write(QByteArray(4096, 'x'));
    }
    r = db.open(text);
    QVERIFY(!r.ok());
    QVERIFY(!db.isOpen());

    // A table missing: refused, naming the table; the file is unchanged.
    const QString partial = dir.filePath("partial.mdb");
    QVERIFY(velmora::store::createDatabaseFile(partial).ok());
    {
        // A separate QSQLITE connection, under its own name, alters the file outside the Database
        // object. It is scoped in braces so raw and q are gone before removeDatabase below, as Qt
        // requires.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
        raw.setDatabaseName(partial);
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        // A valid file with one table dropped.
        QVERIFY(q.exec("DROP TABLE tbFieldingLeaders"));
        raw.close();
    }
    QSqlDatabase::removeDatabase("raw");
    // The file's bytes are read before and after the refused open, to show the open wrote nothing.
    const QByteArray before = [&] { QFile f(partial); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    r = db.open(partial);
    QVERIFY(!r.ok());
    QVERIFY(r.message.contains("tbFieldingLeaders"));
    const QByteArray after = [&] { QFile f(partial); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QCOMPARE(after, before);
}

void TestSchema::columnSizesComeFromTheFile()
{
    if (velmora::test::onServer())
        QSKIP("a file made by hand; the server's sizes are read in minimumSizes");
    // A file made with other sizes works: the program reads them back.
    QTemporaryDir dir;
    const QString path = dir.filePath("other.mdb");
    QVERIFY(velmora::store::createDatabaseFile(path).ok());
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw2");
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        // With foreign keys off, dropping the old table neither cascades into nor checks the
        // tables that depend on tbLeague.
        QVERIFY(q.exec("PRAGMA foreign_keys = OFF"));
        // Legacy mode keeps the other tables' references on the name tbLeague during the rename,
        // so the new table below takes over as their parent.
        QVERIFY(q.exec("PRAGMA legacy_alter_table = ON"));
        QVERIFY(q.exec("ALTER TABLE tbLeague RENAME TO tbLeagueOld"));
        // League is 12, City 99 and ZipCode 9 characters wide, and Notes is TEXT without a size.
        QVERIFY(q.exec("CREATE TABLE tbLeague (League VARCHAR(12) PRIMARY KEY, Address1 TEXT, Address2 TEXT, "
                       "City VARCHAR(99), State TEXT, ZipCode VARCHAR(9), President TEXT, Telephone TEXT, "
                       "Innings TEXT, Notes TEXT)"));
        QVERIFY(q.exec("DROP TABLE tbLeagueOld"));
        raw.close();
    }
    QSqlDatabase::removeDatabase("raw2");
    Database db("other");
    QVERIFY(db.open(path).ok());
    QCOMPARE(db.columnSize("tbLeague", "League"), 12);
    QCOMPARE(db.columnSize("tbLeague", "City"), 99);
    QCOMPARE(db.columnSize("tbLeague", "ZipCode"), 9);
    // A column declared without a size reads as 0.
    QCOMPARE(db.columnSize("tbLeague", "Notes"), 0);
}

void TestSchema::playedGamesAreServedByTheirIndex()
{
    if (velmora::test::onServer())
        QSKIP("the file engine's INDEXED BY; the server plans its own way");
    TestDatabase t;
    fillLeague(t, "West");
    // A second Tigers game with no runs recorded, which the played-games queries must leave out.
    QVERIFY(t.exec("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field) "
                   "VALUES ('West', 'Tigers', '1997-Jun-22,07:30 PM,Lions', 'Lions', 'Park')"));
    // The engine refuses a query bound to an index that cannot serve it: a
    // partial index serves only a query whose condition holds its own.
    auto bound = [](ListQuery q) {
        // Binds the query to the partial index by name. SQLite then gives an error if that index
        // cannot serve the query, rather than quietly scanning.
        q.sql.replace("FROM tbSchedule ", "FROM tbSchedule INDEXED BY ixtbSchedule_Played ");
        return q;
    };
    const ListQuery ofTeam = ScheduleTable::playedGamesOfTeam("West", "Tigers");
    // The replacement happened exactly once, so the FROM clause matched and the query really names
    // the index.
    QCOMPARE(bound(ofTeam).sql.count("INDEXED BY"), 1);
    // The engine accepted the index for this query.
    QVERIFY(t.db().exec(bound(ofTeam).sql, ofTeam.binds).ok());
    // Only the game with a score is listed, not the unplayed game of the same team.
    QCOMPARE(bound(ofTeam).entries(t.db()), QStringList{"1997-Jun-15,07:30 PM,Lions"});
    const ListQuery leagues = LeagueTable::withPlayedGamesAndPlayers();
    QCOMPARE(bound(leagues).sql.count("INDEXED BY"), 1);
    QVERIFY(t.db().exec(bound(leagues).sql, leagues.binds).ok());
    // West is the only league with both a played game and players.
    QCOMPARE(bound(leagues).entries(t.db()), QStringList{"West"});

    // A query of every game, played or not, cannot be served by it.
    const ListQuery all = ScheduleTable::gamesOfTeam("West", "Tigers");
    // This query has no condition that the partial index covers, so its bound form is refused.
    const StoreResult refused = t.db().exec(bound(all).sql, all.binds);
    QVERIFY(!refused.ok());
    // SQLite's own wording for an index hint it cannot use.
    QVERIFY2(refused.message.contains("no query solution"), qPrintable(refused.message));
}

void TestSchema::serverRefusesASecondSchema()
{
    if (!velmora::test::onServer())
        QSKIP("a server's case; the file's: creationRefusesExistingFile");
    TestDatabase t;
    QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('Kept')"));
    // Creation is asked for on a database that already has the tables and a row.
    const StoreResult r = velmora::store::createDatabase(t.path());
    QVERIFY(!r.ok());
    QVERIFY2(r.message.contains("already holds"), qPrintable(r.message));
    // The refused creation left the row in place.
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 1);
}

void TestSchema::serverDatabaseWithoutTablesIsRefused()
{
    if (!velmora::test::onServer())
        QSKIP("a server's case; the file's: openRefusesBadFiles");
    Database db("bad");
    // An empty database: refused, naming the tables.
    const QString empty = velmora::test::makeServerDatabase(false);
    StoreResult r = db.open(empty);
    QVERIFY(!r.ok());
    QVERIFY2(r.message.contains("no such table") && r.message.contains("tbLeague"),
             qPrintable(r.message));
    QVERIFY(!db.isOpen());

    // A table missing: refused, naming it.
    TestDatabase t;
    QVERIFY(t.exec("DROP TABLE public.tbFieldingLeaders"));  // not the connection's own
    // Opening the database with one table dropped must fail.
    r = db.open(t.path());
    QVERIFY(!r.ok());
    QVERIFY2(r.message.contains("tbFieldingLeaders"), qPrintable(r.message));

    // A column missing: refused, naming it.
    TestDatabase u;
    // One column dropped from an otherwise complete database.
    QVERIFY(u.exec("ALTER TABLE public.tbBatting DROP COLUMN RBI"));
    r = db.open(u.path());
    QVERIFY(!r.ok());
    QVERIFY2(r.message.contains("tbBatting") && r.message.contains("RBI"), qPrintable(r.message));

    // No server there: refused as a lost connection, at once.
    r = db.open(QStringLiteral("postgresql://nobody@/league?host=/nonexistent-socket-folder"));
    QVERIFY(!r.ok());
    // lost() marks the failure as a connection that could not be reached, not as a bad database.
    QVERIFY2(r.lost(), qPrintable(r.message));
    QVERIFY(!db.isOpen());
}

VELMORA_TEST_SUITE_GUILESS(TestSchema)
#include "tst_schema.moc"
