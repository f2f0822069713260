/*
 * Builds the schedule table's reads and checks and writes its games, where each game between two
 * teams of a league is held as two rows. Single games go through the static functions: conflictOf
 * checks the team, the opponent and the field at the game's time, addGame writes the mirror row
 * and then the team's own, and deleteMirror and recordMirrorResult act on the opponent's row found
 * through loadMirror. For imported schedules, BusyTimes keeps two prepared queries for the busy
 * checks and GameWriter reuses one RowWriter INSERT, with the league's team names read once. The
 * busy SQL texts are the same strings that statements() catalogues.
 */
#include "store/ScheduleTable.h"

#include <QSqlError>
#include <QSqlQuery>

#include "store/Database.h"
#include "store/Dialect.h"
#include "store/GameText.h"
#include "store/ReportQuery.h"
#include "store/RowWriter.h"
#include "store/TeamTable.h"

namespace velmora::store {

const QString ScheduleTable::kTable = QStringLiteral("tbSchedule");

QString ScheduleTable::playedGame(const QString& table)
{
    // Given "s", the condition reads (s.RunsFor > '00' OR s.RunsAgainst > '00'); with no table,
    // the column names stand bare.
    const QString of = table.isEmpty() ? QString() : table + QLatin1Char('.');
    return QStringLiteral("(%1RunsFor > '00' OR %1RunsAgainst > '00')").arg(of);
}

namespace {

const QString kGame = QStringLiteral("Game");

// The date and time columns of a row, compared as the exact texts.
const QString kAtTime = QStringLiteral(
    "Year = ? AND Month = ? AND Day = ? AND Hour = ? AND Minute = ? AND AmPm = ?");
// LIMIT 1 stops at the first match because only existence is asked; League is not in the
// condition, so a team's game in another league also makes it busy.
const QString kTeamBusy =
    QStringLiteral("SELECT 1 FROM tbSchedule WHERE Team = ? AND ") + kAtTime + QStringLiteral(" LIMIT 1");
const QString kFieldBusy =
    QStringLiteral("SELECT 1 FROM tbSchedule WHERE Field = ? AND ") + kAtTime + QStringLiteral(" LIMIT 1");
const QString kTeamsOfLeague = QStringLiteral("SELECT Team FROM tbTeam WHERE League = ?");
const QString kOfTeamGame = QStringLiteral("WHERE League = ? AND Team = ? AND Game = ?");

// The order matches the six question marks of kAtTime, which follow the team or field name bound
// first.
QVariantList timeBinds(const GameText& when)
{
    return {when.year(), when.month(), when.day(), when.hour(), when.minute(), when.ampm()};
}

// Every column of a new row of the schedule, seen from `team`'s side.
StoreResult writeNewRow(const Database& db, const QString& league, const QString& team,
                        const QString& opponent, const QString& field, const GameText& when,
                        const QString& homeVisitors, const QString& notes, const QString& runsFor,
                        const QString& runsAgainst)
{
    // Each column is set through RecordSet and saved by update(), one row at a time;
    // GameWriter::write puts the same columns in through a RowWriter.
    RecordSet row = ScheduleTable::newRecord(db);
    // The game text keeps when's date-and-time prefix and ends with this row's opponent, so the
    // two rows of one game differ only after the prefix.
    const GameText game = when.withOpponent(opponent);
    row.setValue(QStringLiteral("League"), league);
    row.setValue(QStringLiteral("Team"), team);
    row.setValue(kGame, game.text());
    row.setValue(QStringLiteral("Opponent"), opponent);
    row.setValue(QStringLiteral("Field"), field);
    row.setValue(QStringLiteral("Year"), game.year());
    row.setValue(QStringLiteral("Month"), game.month());
    row.setValue(QStringLiteral("Day"), game.day());
    row.setValue(QStringLiteral("Hour"), game.hour());
    row.setValue(QStringLiteral("Minute"), game.minute());
    row.setValue(QStringLiteral("AmPm"), game.ampm());
    row.setValue(QStringLiteral("HomeVisitors"), homeVisitors);
    row.setValue(QStringLiteral("Date"), game.dateValue());
    row.setValue(QStringLiteral("Time"), game.timeValue());
    row.setValue(QStringLiteral("RunsFor"), runsFor);
    row.setValue(QStringLiteral("RunsAgainst"), runsAgainst);
    row.setValue(QStringLiteral("Notes"), notes);
    row.setValue(QStringLiteral("NotesII"), QString());
    return row.update();
}

}  // namespace

ListQuery ScheduleTable::gamesOfTeam(const QString& league, const QString& team)
{
    return {QStringLiteral("SELECT Game FROM tbSchedule WHERE League = ? AND Team = ? "
                           "ORDER BY Date, Time, Game"),
            kGame,
            {league, team}};
}

ListQuery ScheduleTable::playedGamesOfTeam(const QString& league, const QString& team)
{
    return {QStringLiteral("SELECT Game FROM tbSchedule WHERE League = ? AND Team = ? AND ")
                + playedGame() + QStringLiteral(" ORDER BY Date, Time, Game"),
            kGame,
            {league, team}};
}

RecordSet ScheduleTable::load(const Database& db, const QString& league, const QString& team,
                              const QString& game)
{
    return RecordSet::dynaset(db, kTable, kOfTeamGame, {league, team, game});
}

RecordSet ScheduleTable::loadMirror(const Database& db, const QString& league,
                                    const QString& opponent, const GameText& game,
                                    const QString& team)
{
    // The mirror is searched among the opponent's rows, under the game text whose ending names the
    // team instead of the opponent.
    return load(db, league, opponent, game.withOpponent(team).text());
}

RecordSet ScheduleTable::newRecord(const Database& db)
{
    return RecordSet::newRow(db, kTable);
}

bool ScheduleTable::teamBusy(const Database& db, const QString& team, const GameText& when)
{
    return db.hasRows(kTeamBusy, QVariantList{team} + timeBinds(when));
}

bool ScheduleTable::fieldBusy(const Database& db, const QString& field, const GameText& when)
{
    return db.hasRows(kFieldBusy, QVariantList{field} + timeBinds(when));
}

QList<CataloguedStatement> ScheduleTable::statements(Engine engine)
{
    // The busy texts are the very strings that teamBusy, fieldBusy and BusyTimes run; only the
    // game record's statement is built for the engine.
    return {{QStringLiteral("team busy"), kTeamBusy},
            {QStringLiteral("field busy"), kFieldBusy},
            {QStringLiteral("teams of a league written to"), kTeamsOfLeague},
            {QStringLiteral("game record"), RecordSet::dynasetStatement(engine, kTable, kOfTeamGame)}};
}

// Both queries use the database's connection and stay unprepared until their first question.
ScheduleTable::BusyTimes::BusyTimes(const Database& db)
    : m_db(db),
      m_team(std::make_unique<QSqlQuery>(db.connection())),
      m_field(std::make_unique<QSqlQuery>(db.connection()))
{
}

ScheduleTable::BusyTimes::~BusyTimes() = default;

bool ScheduleTable::BusyTimes::busy(QSqlQuery& q, const QString& sql, const QString& name,
                                    const GameText& when)
{
    // Prepared at the first question, then only bound anew.
    if (q.lastQuery().isEmpty()) {
        // An empty lastQuery marks a query never prepared; once prepared it keeps its SQL, so each
        // QSqlQuery serves only one of the two statements.
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            m_db.failed(m_db.outcome(q.lastError()));
            return false;
        }
    }
    const QVariantList binds = QVariantList{name} + timeBinds(when);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, dialect::bindable(m_db.engine(), binds.at(i)));
    if (!q.exec()) {
        m_db.failed(m_db.outcome(q.lastError()));
        return false;
    }
    const bool found = q.next();
    // finish() releases the result set, so the next exec of the same prepared statement starts
    // fresh.
    q.finish();
    return found;
}

bool ScheduleTable::BusyTimes::team(const QString& team, const GameText& when)
{
    return busy(*m_team, kTeamBusy, team, when);
}

bool ScheduleTable::BusyTimes::field(const QString& field, const GameText& when)
{
    return busy(*m_field, kFieldBusy, field, when);
}

// Any answer of the lock query is ignored, since only its hold on the game's time is wanted; an
// engine with no lock gets an empty text and runs nothing.
ScheduleTable::Conflict ScheduleTable::BusyTimes::conflictOf(const NewGame& game)
{
    // As ScheduleTable::conflictOf: another save of a game at the same time
    // waits until this one ends.
    if (const QString lock = dialect::lockGameTime(m_db.engine()); !lock.isEmpty())
        m_db.hasRows(lock, {game.when.prefix()});
    // The first busy check wins: a game whose team and field are both taken reports Team.
    if (team(game.team, game.when))
        return Conflict::Team;
    if (team(game.opponent, game.when))
        return Conflict::Opponent;
    if (field(game.field, game.when))
        return Conflict::Field;
    return Conflict::None;
}

ScheduleTable::GameWriter::GameWriter(const Database& db, const QString& league)
    : m_rows(std::make_unique<RowWriter>(
          db, kTable,
          QStringList{"League", "Team", "Game", "Opponent", "Field", "Year", "Month", "Day", "Hour",
                      "Minute", "AmPm", "HomeVisitors", "Date", "Time", "RunsFor", "RunsAgainst",
                      "Notes", "NotesII"}))
{
    // The names are read once for the writer's life; a QSet lookup is exact in letter case.
    ReportQuery teams(db, kTeamsOfLeague, {league});
    while (teams.next())
        m_teams.insert(teams.text(0));
}

ScheduleTable::GameWriter::~GameWriter() = default;

StoreResult ScheduleTable::GameWriter::write(const QString& team, const QString& opponent,
                                             const NewGame& game, const QString& homeVisitors,
                                             const QString& notes, const QString& runsFor,
                                             const QString& runsAgainst)
{
    const GameText g = game.when.withOpponent(opponent);
    // The values follow the constructor's column list one for one; the last, a null string, goes
    // to NotesII.
    return m_rows->write({game.league, team, g.text(), opponent, game.field, g.year(), g.month(),
                          g.day(), g.hour(), g.minute(), g.ampm(), homeVisitors, g.dateValue(),
                          g.timeValue(), runsFor, runsAgainst, notes, QString()});
}

StoreResult ScheduleTable::GameWriter::add(const NewGame& game)
{
    // As addGame: the mirror row first, for a team of the same league.
    if (m_teams.contains(game.opponent)) {
        // The mirror takes the team as its opponent, the other side, no notes and the runs
        // exchanged: a 05 to 03 game is written 03 to 05 on the opponent's row.
        if (const StoreResult r = write(game.opponent, game.team, game, otherSide(game.homeVisitors),
                                        QString(), game.runsAgainst, game.runsFor);
            !r.ok())
            return r;
    }
    return write(game.team, game.opponent, game, game.homeVisitors, game.notes, game.runsFor,
                 game.runsAgainst);
}

ScheduleTable::Conflict ScheduleTable::conflictOf(const Database& db, const NewGame& game)
{
    // Another save of a game at the same time waits until this one ends,
    // then finds its game among the stored ones.
    if (const QString lock = dialect::lockGameTime(db.engine()); !lock.isEmpty())
        db.hasRows(lock, {game.when.prefix()});
    // The opponent is checked with teamBusy under its own name, so its rows in any league count.
    if (teamBusy(db, game.team, game.when))
        return Conflict::Team;
    if (teamBusy(db, game.opponent, game.when))
        return Conflict::Opponent;
    if (fieldBusy(db, game.field, game.when))
        return Conflict::Field;
    return Conflict::None;
}

StoreResult ScheduleTable::addGame(const Database& db, const NewGame& game)
{
    // Only a team of the same league has a schedule of its own to hold the
    // game; a same-named team of another league is another team.
    if (TeamTable::isTeamOfLeague(db, game.league, game.opponent)) {
        // The mirror row is written first; when it fails, the team's own row is not attempted.
        if (const StoreResult r = writeNewRow(db, game.league, game.opponent, game.team, game.field,
                                              game.when, otherSide(game.homeVisitors), QString(),
                                              game.runsAgainst, game.runsFor);
            !r.ok())
            return r;
    }
    return writeNewRow(db, game.league, game.team, game.opponent, game.field, game.when,
                       game.homeVisitors, game.notes, game.runsFor, game.runsAgainst);
}

StoreResult ScheduleTable::deleteMirror(const Database& db, const QString& league, const QString& opponent,
                                        const GameText& game, const QString& team)
{
    RecordSet mirror = loadMirror(db, league, opponent, game, team);
    // A failing read is returned as it is; a missing row means an outside opponent and is no
    // failure.
    if (!mirror.status().ok())
        return mirror.status();
    if (mirror.eof())
        return StoreResult::success();
    return mirror.deleteCurrent();
}

StoreResult ScheduleTable::recordMirrorResult(const Database& db, const QString& league,
                                              const QString& opponent, const GameText& game,
                                              const QString& team, const QString& runsFor,
                                              const QString& runsAgainst)
{
    RecordSet mirror = loadMirror(db, league, opponent, game, team);
    if (!mirror.status().ok())
        return mirror.status();
    if (mirror.eof())
        return StoreResult::success();  // an outside opponent: the team's row alone holds the score
    // A server carries the result to the mirror row itself, with the
    // team's row: nothing is left to write.
    if (mirror.text(QStringLiteral("RunsFor")) == runsAgainst
        && mirror.text(QStringLiteral("RunsAgainst")) == runsFor)
        return StoreResult::success();
    // Reached only when the mirror's runs differ from the exchanged ones; a team result of 07 to
    // 02 is written as 02 to 07.
    mirror.edit();
    mirror.setValue(QStringLiteral("RunsFor"), runsAgainst);
    mirror.setValue(QStringLiteral("RunsAgainst"), runsFor);
    return mirror.update();
}

QString ScheduleTable::otherSide(const QString& homeVisitors)
{
    if (homeVisitors == QLatin1String("Home"))
        return QStringLiteral("Visitors");
    if (homeVisitors == QLatin1String("Visitors"))
        return QStringLiteral("Home");
    // Any other text, an empty one included, comes back unchanged, so applying otherSide twice
    // returns the text given.
    return homeVisitors;
}

}  // namespace velmora::store
