/*
 * Describes every table of the program's database as data and turns that description into SQL for
 * a chosen engine. buildTables fills the definitions once, and schemaTables, findTable and
 * isWorkTable read them. schemaStatements renders the tables, their foreign keys, the indexes
 * those keys need, the case-blind unique name indexes and the schedule's indexes.
 * workTableStatements renders the keyless tables as temporary ones. createDatabase chooses between
 * a SQLite file and a server by the location, and both paths run the schema, the version
 * statements and the states' fill inside one transaction, stopping at the first failure.
 */
#include "store/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "store/ScheduleTable.h"
#include "store/ServerAdmin.h"

namespace velmora::store {

namespace {

// Texts carry their size and notes a fixed 2048 characters; any other type has a size of 0, which
// RowWriter reads as no limit.
ColumnDef text(const char* name, int size) { return {name, ColumnType::Text, size}; }
ColumnDef notes(const char* name) { return {name, ColumnType::LongText, 2048}; }
ColumnDef typed(const char* name, ColumnType t) { return {name, t, 0}; }

// Sizes of the name columns. A game text is a 21-character date-and-time
// prefix followed by the opponent's name; a composed player name is the
// three name parts joined by ", " and " ".
constexpr int kLeague = 40;
constexpr int kTeam = 30;
constexpr int kField = 40;
constexpr int kAddress = 50;
constexpr int kCity = 30;
constexpr int kState = 30;
constexpr int kPerson = 40;
constexpr int kFirstName = 20;
constexpr int kInitial = 3;
constexpr int kLastName = 25;
// The three name parts plus 3 for the ", " and " " separators: 25 + 20 + 3 + 3 = 51 characters.
constexpr int kPlayer = kLastName + kFirstName + kInitial + 3;
// The 21-character prefix, then a team name of up to 30 characters, with 10 to spare: 61
// characters.
constexpr int kGame = 21 + kTeam + 10;
constexpr int kPosition = 20;

// Every count column is a text of at most two characters.
QList<ColumnDef> counts(std::initializer_list<const char*> names)
{
    QList<ColumnDef> out;
    for (const char* n : names)
        out << text(n, 2);
    return out;
}

QList<TableDef> buildTables()
{
    QList<TableDef> t;

    // Each table is listed after the tables its foreign keys name, so the CREATE TABLE statements
    // run in an order the engine accepts.
    t << TableDef{"tbLeague",
                  {text("League", kLeague), text("Address1", kAddress), text("Address2", kAddress),
                   text("City", kCity), text("State", kState), text("ZipCode", 5),
                   text("President", kPerson), text("Telephone", 10), text("Innings", 2),
                   notes("Notes")},
                  {"League"},
                  {}};

    t << TableDef{"tbTeam",
                  {text("League", kLeague), text("Team", kTeam), text("Manager", kPerson),
                   text("Address1", kAddress), text("Address2", kAddress), text("City", kCity),
                   text("State", kState), text("ZipCode", 5), text("Telephone", 10),
                   text("Sponsor", kPerson), notes("Notes")},
                  {"League", "Team"},
                  {{{"League"}, "tbLeague", {"League"}}}};

    t << TableDef{"tbFields",
                  {text("League", kLeague), text("Field", kField), text("Address1", kAddress),
                   text("Address2", kAddress), text("City", kCity), text("State", kState),
                   notes("Notes")},
                  {"League", "Field"},
                  {{{"League"}, "tbLeague", {"League"}}}};

    t << TableDef{"tbRoster",
                  {text("League", kLeague), text("Team", kTeam), text("Player", kPlayer),
                   text("FirstName", kFirstName), text("Initial", kInitial),
                   text("LastName", kLastName), text("Address1", kAddress),
                   text("Address2", kAddress), text("City", kCity), text("State", kState),
                   text("ZipCode", 5), text("Telephone", 10), text("Number", 2),
                   text("MainPos", kPosition), text("BirthMonth", 3), text("BirthDay", 2),
                   text("BirthYear", 4), notes("Notes")},
                  {"League", "Team", "Player"},
                  {{{"League", "Team"}, "tbTeam", {"League", "Team"}}}};

    t << TableDef{"tbSchedule",
                  {text("League", kLeague), text("Team", kTeam), text("Game", kGame),
                   text("Opponent", kTeam), text("Field", kField), text("Year", 4),
                   text("Month", 3), text("Day", 2), text("Hour", 2), text("Minute", 2),
                   text("AmPm", 2), text("HomeVisitors", 8), typed("Date", ColumnType::Date),
                   typed("Time", ColumnType::Time), text("RunsFor", 2), text("RunsAgainst", 2),
                   notes("Notes"), notes("NotesII")},
                  {"League", "Team", "Game"},
                  {{{"League", "Team"}, "tbTeam", {"League", "Team"}},
                   {{"League", "Field"}, "tbFields", {"League", "Field"}}}};

    // Both keys cascade, so deleting or renaming a game or a player reaches its statistics rows.
    const QList<ForeignKeyDef> statFks{
        {{"League", "Team", "Game"}, "tbSchedule", {"League", "Team", "Game"}},
        {{"League", "Team", "Player"}, "tbRoster", {"League", "Team", "Player"}}};
    const QList<ColumnDef> statHead{text("League", kLeague), text("Team", kTeam),
                                    text("Game", kGame), text("Player", kPlayer),
                                    typed("Date", ColumnType::Date),
                                    typed("Time", ColumnType::Time), notes("Notes")};

    // The three statistics tables start with the same seven head columns and add their own after
    // them.
    TableDef batting{"tbBatting", statHead, {"League", "Team", "Game", "Player"}, statFks};
    batting.columns << text("Innings", 2)
                    << counts({"AB", "B1", "B2", "B3", "HR", "BB", "SAC", "HBP", "OBE", "FC", "GO",
                               "FO", "K", "Runs", "RBI", "SB", "CS"});
    t << batting;

    TableDef pitching{"tbPitching", statHead, {"League", "Team", "Game", "Player"}, statFks};
    pitching.columns << text("Innings", 2) << text("Thirds", 2)
                     << counts({"BATTERS", "SO", "GO", "FO", "BB", "HBP", "OBE", "B1", "B2", "B3",
                                "HR", "Runs", "ER", "Balks", "WP"});
    for (const char* b : {"Win", "Loss", "Save", "BlownSave", "ND", "START", "CompleteGame"})
        pitching.columns << typed(b, ColumnType::Boolean);
    t << pitching;

    TableDef fielding{"tbFielding", statHead, {"League", "Team", "Game", "Player", "Position"},
                      statFks};
    // Position goes in at index 4, right after Player, so the head reads League, Team, Game,
    // Player, Position, in the key's order.
    fielding.columns.insert(4, text("Position", kPosition));
    fielding.columns << counts({"ASSISTS", "PUTOUTS", "Errors"});
    t << fielding;

    // tbStates has no foreign keys; createDatabase fills it from statesAndCountries.
    t << TableDef{"tbStates", {text("State", kState)}, {"State"}, {}};

    auto integers = [](QList<ColumnDef>& cols, std::initializer_list<const char*> names) {
        for (const char* n : names)
            cols << typed(n, ColumnType::Integer);
    };
    auto reals = [](QList<ColumnDef>& cols, std::initializer_list<const char*> names) {
        for (const char* n : names)
            cols << typed(n, ColumnType::Real);
    };

    // An empty key makes this and the three leader tables work tables: workTableStatements creates
    // them as temporary tables, and schemaStatements creates them with no PRIMARY KEY.
    TableDef standings{"tbStandings", {text("League", kLeague), text("Team", kTeam)}, {}, {}};
    integers(standings.columns, {"Wins", "Losses"});
    reals(standings.columns, {"GamesBehind", "Pct"});
    t << standings;

    const QList<ColumnDef> leaderHead{text("League", kLeague), text("Player", kPlayer),
                                      text("Team", kTeam)};
    TableDef bat{"tbBatLeaders", leaderHead, {}, {}};
    integers(bat.columns, {"Innings", "AB", "OAB", "Hits", "TB", "B1", "B2", "B3", "HR", "BB",
                           "SAC", "HBP", "K", "GO", "FO", "FC", "Runs", "RBI", "SB", "CS"});
    reals(bat.columns, {"BatAvg", "OBAvg", "SLG"});
    t << bat;

    TableDef pit{"tbPitLeaders", leaderHead, {}, {}};
    integers(pit.columns, {"App", "GS", "CG", "Wins", "Losses", "Saves", "Blown", "Runs", "ERs",
                           "Hits", "B1", "B2", "B3", "HR", "K", "BB", "HBP", "GO", "FO", "OBE",
                           "WP", "Balks"});
    reals(pit.columns, {"Innings", "WinPct", "ERA"});
    t << pit;

    TableDef fld{"tbFieldingLeaders", leaderHead, {}, {}};
    integers(fld.columns, {"PUTOUTS", "ASSISTS", "Errors"});
    reals(fld.columns, {"FieldingAverage"});
    t << fld;

    return t;
}

QString quotedList(Engine engine, const QStringList& names)
{
    QStringList q;
    for (const QString& n : names)
        q << '"' + dialect::name(engine, n) + '"';
    return q.join(", ");
}

QString tableColumns(Engine engine, const TableDef& t)
{
    QStringList parts;
    // An engine that needs an explicit row id column gets it first; an empty definition adds
    // nothing.
    const QString rowId = dialect::rowIdDefinition(engine);
    if (!rowId.isEmpty())
        parts << rowId;
    for (const ColumnDef& c : t.columns)
        parts << dialect::columnDefinition(engine, c);
    return parts.join(",\n  ");
}

}  // namespace

const QList<TableDef>& schemaTables()
{
    // Built at the first call and shared afterwards; C++ runs the initialisation of a
    // function-local static only once, even across threads.
    static const QList<TableDef> tables = buildTables();
    return tables;
}

const TableDef* findTable(const QString& name)
{
    // The lookup ignores letter case and returns a pointer into the static list, which lives until
    // the program ends; an unknown name gives nullptr.
    for (const TableDef& t : schemaTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

bool isWorkTable(const TableDef& table)
{
    // Only the standings table and the three leader tables have an empty key.
    return table.key.isEmpty();
}

QStringList scheduleTimeIndexes(Engine engine, bool whereMissing)
{
    // Whether a team or a field already has a game at a date and time, in
    // any league: asked for every game the Schedule screen adds and for
    // every row of an imported schedule, so it must not read the schedule.
    QStringList out;
    // With whereMissing the statements read "CREATE INDEX IF NOT EXISTS ixtbSchedule_TeamTime ..."
    // and so on, for a database that may already hold them; without it, they fail where the index
    // exists.
    for (const char* busy : {"Team", "Field"})
        out << QStringLiteral("CREATE INDEX %2ixtbSchedule_%1Time ON tbSchedule (%3)")
                   .arg(QLatin1String(busy),
                        whereMissing ? QStringLiteral("IF NOT EXISTS ") : QString(),
                        quotedList(engine, {QLatin1String(busy), QStringLiteral("Year"),
                                            QStringLiteral("Month"), QStringLiteral("Day"),
                                            QStringLiteral("Hour"), QStringLiteral("Minute"),
                                            QStringLiteral("AmPm")}));
    return out;
}

QStringList schemaStatements(Engine engine)
{
    auto table = [&](const QString& name) { return dialect::name(engine, name); };
    QStringList out;
    for (const TableDef& t : schemaTables()) {
        QStringList parts{tableColumns(engine, t)};
        if (!t.key.isEmpty())
            parts << "PRIMARY KEY (" + quotedList(engine, t.key) + ")";
        for (const ForeignKeyDef& fk : t.foreignKeys)
            parts << "FOREIGN KEY (" + quotedList(engine, fk.columns) + ") REFERENCES "
                         + table(fk.parent) + " (" + quotedList(engine, fk.parentColumns)
                         + ") ON DELETE CASCADE ON UPDATE CASCADE";
        out << "CREATE TABLE " + table(t.name) + " (\n  " + parts.join(",\n  ") + "\n)";
        // The engine needs an index on the dependent's columns to find them
        // quickly when a parent row is deleted or renamed.
        int i = 0;
        for (const ForeignKeyDef& fk : t.foreignKeys) {
            // A key that begins with the foreign key's columns already serves as its index:
            // tbSchedule's League, Team reference is skipped, while its League, Field reference
            // gets an index numbered 1.
            if (t.key.mid(0, fk.columns.size()) == fk.columns)
                continue;  // the key already leads with these columns
            // The counter grows only for the indexes actually written, so the numbers of a table
            // run 1, 2, and so on without gaps.
            out << QStringLiteral("CREATE INDEX ix%1_%2 ON %1 (%3)")
                       .arg(table(t.name))
                       .arg(++i)
                       .arg(quotedList(engine, fk.columns));
        }
    }
    // Names are one name whatever their letter case: "Tigers" and "tigers"
    // cannot both be teams of a league. The keys themselves stay exact, so
    // renaming "Tigers" to "TIGERS" carries to every dependent row.
    auto caseBlind = [&](const char* index, const char* on, QStringList scope, const char* name) {
        QStringList cols;
        for (const QString& c : scope)
            cols << '"' + dialect::name(engine, c) + '"';
        // Scope columns are compared exactly and the name through the engine's case-blind key, so
        // uniqueness holds within a league, or within a team for players.
        cols << dialect::caseBlindKey(engine, QLatin1String(name));
        out << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                   .arg(table(QLatin1String(index)), table(QLatin1String(on)), cols.join(", "));
    };
    // League names have no scope column: they are unique across the whole database.
    caseBlind("uxtbLeague_Name", "tbLeague", {}, "League");
    caseBlind("uxtbTeam_Name", "tbTeam", {"League"}, "Team");
    caseBlind("uxtbFields_Name", "tbFields", {"League"}, "Field");
    caseBlind("uxtbRoster_Name", "tbRoster", {"League", "Team"}, "Player");
    // The Team screen looks up the other teams' rows by opponent.
    out << QStringLiteral("CREATE INDEX ixtbSchedule_Opponent ON tbSchedule (%1)")
               .arg(quotedList(engine, {QStringLiteral("League"), QStringLiteral("Opponent")}));
    // The same time indexes scheduleTimeIndexes gives an existing database, here without IF NOT
    // EXISTS because the tables are new.
    out << scheduleTimeIndexes(engine);
    // Played games only: whether any game has a result is asked on every
    // clear of every screen, and must not read the whole season's schedule
    // while no game has been played yet.
    out << QStringLiteral("CREATE INDEX ixtbSchedule_Played ON tbSchedule (%1) WHERE ")
                   .arg(quotedList(engine, {QStringLiteral("League"), QStringLiteral("Team")}))
               + ScheduleTable::playedGame();
    return out;
}

QStringList workTableStatements(Engine engine)
{
    QStringList out;
    for (const TableDef& t : schemaTables())
        if (isWorkTable(t))
            out << dialect::temporaryTable(engine) + ' ' + dialect::name(engine, t.name) + " (\n  "
                       + tableColumns(engine, t) + "\n)";
    return out;
}

StoreResult createDatabaseFile(const QString& path)
{
    // An existing file is refused and left untouched, so the removal on failure below only reaches
    // a file that did not exist at the start.
    if (QFileInfo::exists(path))
        return StoreResult::engine(QStringLiteral("The file %1 already exists; it was not changed.")
                                       .arg(path));

    // A unique connection name keeps this connection apart from any other the program has open.
    const QString name = "velmora-create-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    StoreResult result;
    {
        // The connection and its query live only in this block, so they are gone before
        // removeDatabase runs below.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        if (!db.open()) {
            result = StoreResult::engine(db.lastError().text());
        } else {
            QSqlQuery q(db);
            // Once a statement fails, run sends nothing more, so the first error is the one
            // returned, with the failing SQL appended.
            auto run = [&](const QString& sql) {
                if (result.ok() && !q.exec(sql))
                    result = StoreResult::engine(q.lastError().text() + "\n" + sql);
            };
            run(dialect::fileRelationshipsEnforced());
            run("BEGIN");
            for (const QString& s : schemaStatements(Engine::SQLite))
                run(s);
            for (const QString& s : dialect::versionStatements(Engine::SQLite, kSchemaVersion))
                run(s);
            if (result.ok()) {
                q.prepare("INSERT INTO tbStates (State) VALUES (?)");
                // The states go in one at a time through the one prepared statement; the first
                // failing insert ends the loop.
                for (const QString& s : statesAndCountries()) {
                    q.addBindValue(s);
                    if (!q.exec()) {
                        result = StoreResult::engine(q.lastError().text());
                        break;
                    }
                }
            }
            // A failing COMMIT also sets result, and the file is then removed.
            run(result.ok() ? "COMMIT" : "ROLLBACK");
            q.finish();
            db.close();
        }
    }
    // Runs whether or not the file opened, so no connection of this name is left registered.
    QSqlDatabase::removeDatabase(name);
    // On any failure the partly built file is deleted.
    if (!result.ok())
        QFile::remove(path);
    return result;
}

namespace {

StoreResult createOnServer(const QString& url)
{
    // The database name is used only in the refusal message.
    const QString database = Location::parse(url).database;
    return serverAdmin::onConnection(url, [&](QSqlQuery& q) {
        StoreResult result;
        auto run = [&](const QString& sql) {
            if (result.ok() && !q.exec(sql))
                result = dialect::classify(Engine::PostgreSQL, q.lastError());
        };
        // Never mix the program's tables into a database that holds some
        // already.
        if (q.exec(dialect::tablesQuery(Engine::PostgreSQL))) {
            // Any table whose name matches one of the program's, in any letter case, refuses the
            // creation; the last such table found is the one reported.
            while (q.next())
                if (findTable(q.value(0).toString()))
                    result = StoreResult::engine(
                        QStringLiteral("The database %1 already holds the table %2; it was not "
                                       "changed.")
                            .arg(database, q.value(0).toString()));
            q.finish();
        }
        QString schema;
        // leagueSchema fills schema for the league rule statements below; a failure there stops
        // every later step, because run then sends nothing.
        if (result.ok())
            result = serverAdmin::leagueSchema(q, schema);
        run(QStringLiteral("BEGIN"));
        // begun is true only when no step before has failed and BEGIN itself succeeded, so
        // ROLLBACK is sent only for a transaction that was opened.
        const bool begun = result.ok();
        for (const QString& s : schemaStatements(Engine::PostgreSQL))
            run(s);
        for (const QString& s : dialect::versionStatements(Engine::PostgreSQL, kSchemaVersion))
            run(s);
        for (const QString& s : serverAdmin::leagueRuleStatements(schema))
            run(s);
        if (result.ok()) {
            // The same fill of states as for a file, with failures classified by the PostgreSQL
            // dialect.
            q.prepare(QStringLiteral("INSERT INTO tbstates (state) VALUES (?)"));
            for (const QString& s : statesAndCountries()) {
                q.addBindValue(s);
                if (!q.exec()) {
                    result = dialect::classify(Engine::PostgreSQL, q.lastError());
                    break;
                }
            }
        }
        // ROLLBACK goes straight to q.exec and not through run, since run sends nothing once
        // result has failed.
        if (result.ok())
            run(QStringLiteral("COMMIT"));
        else if (begun)
            q.exec(QStringLiteral("ROLLBACK"));
        return result;
    });
}

}  // namespace

StoreResult createDatabase(const QString& where)
{
    // A server URL takes the server path; anything else is taken as a file path.
    return Location::isServerUrl(where) ? createOnServer(where) : createDatabaseFile(where);
}

}  // namespace velmora::store
