#pragma once

#include <QSet>
#include <QString>
#include <memory>

#include "store/GameText.h"
#include "store/ListQuery.h"
#include "store/RecordSet.h"
#include "store/StatementCatalogue.h"
#include "store/StoreResult.h"

class QSqlQuery;

namespace velmora::store {

class Database;
class RowWriter;

// The SQL of tbSchedule: the game lists, a game's row and its mirror row,
// and the Schedule screen's checks for a team, opponent or field already
// busy at a game's time. A game between two teams of a league is held as two
// rows, one for each side, whose game texts share the date-and-time prefix
// and end with each row's opponent.
class ScheduleTable {
public:
    static const QString kTable;

    // The rule of a game with a result: some run count above "00". Run
    // counts are two-digit texts, so '00' compares as a number would. Every
    // query of played games and the partial index that serves them write
    // the rule from here: the engine uses the index only for a query whose
    // condition holds the index's own, so the two must not drift apart.
    // Given a table name or alias, the columns are qualified by it; the
    // condition comes in parentheses, ready to be joined with AND.
    static QString playedGame(const QString& table = {});

    // The team's games by date and time, played or not (Schedule and
    // Results screens).
    static ListQuery gamesOfTeam(const QString& league, const QString& team);
    // The team's games with a result (some run count above "00"), by date
    // and time (Batting, Pitching and Fielding screens).
    static ListQuery playedGamesOfTeam(const QString& league, const QString& team);

    // The game's row of the team, editable; no row when there is none.
    static RecordSet load(const Database& db, const QString& league, const QString& team,
                          const QString& game);
    // The same game's row seen from the opponent's side: the row of team
    // `opponent` whose game text is `game` with `team` behind its prefix.
    // Editable; no row when the opponent has none (an outside opponent).
    static RecordSet loadMirror(const Database& db, const QString& league, const QString& opponent,
                                const GameText& game, const QString& team);
    static RecordSet newRecord(const Database& db);

    // Whether `team` already has a row, in any league, at the date and time
    // of `when` (the exact texts of Year, Month, Day, Hour, Minute and AmPm).
    // Asked for the team and, with the opponent's name, for the opponent.
    static bool teamBusy(const Database& db, const QString& team, const GameText& when);
    // Whether any row, in any league, uses `field` at the date and time of
    // `when`.
    static bool fieldBusy(const Database& db, const QString& field, const GameText& when);

    // The statements of the schedule's checks and reads above, as the
    // engine runs them.
    static QList<CataloguedStatement> statements(Engine engine);

    // A game put on a team's schedule, seen from the team's side.
    struct NewGame {
        QString league;
        QString team;
        // A team of the league, or any other name (an outside opponent).
        QString opponent;
        QString field;
        // The date and time; what follows the prefix is not used.
        GameText when;
        QString homeVisitors;  // "Home" or "Visitors"
        QString notes;
        // The team's runs and the opponent's, two digits each; "00" to
        // "00" for a game not yet played, as the Schedule screen adds it.
        QString runsFor = QStringLiteral("00");
        QString runsAgainst = QStringLiteral("00");
    };
    // Which check found the time of a new game taken.
    enum class Conflict { None, Team, Opponent, Field };

    // The first of the checks of a new game's time that fails, in this
    // order: the team, the opponent (as a team of any league), the field
    // already has a game at the same date and time, in any league. A failing
    // read counts as no conflict and goes to the caller's unit of work.
    static Conflict conflictOf(const Database& db, const NewGame& game);
    // Writes a new game: the team's row and, when the opponent is a team of
    // the same league, the opponent's row of the same game (the mirror row:
    // team and opponent exchanged, the game text ending with the team's
    // name, home and visitors exchanged, runs exchanged, no notes). Both rows
    // hold the game's runs (a new game's are "00" to "00") and no result
    // notes; Date and Time come
    // from the game's four-digit year and its time. Run inside the caller's
    // unit of work (runSave): the first failure is returned and the rest is
    // left to its rollback.
    static StoreResult addGame(const Database& db, const NewGame& game);
    // Deletes the game's row seen from the opponent's side, when there is
    // one (see loadMirror); its statistics rows go with it. Run inside the
    // caller's unit of work; a failure is returned.
    static StoreResult deleteMirror(const Database& db, const QString& league, const QString& opponent,
                                    const GameText& game, const QString& team);
    // Writes a game's result into the row seen from the opponent's side,
    // when there is one: its runs are the team's runs exchanged. Its own
    // result notes stay as they are. Run inside the caller's unit of work;
    // a failure is returned.
    static StoreResult recordMirrorResult(const Database& db, const QString& league,
                                          const QString& opponent, const GameText& game,
                                          const QString& team, const QString& runsFor,
                                          const QString& runsAgainst);
    // "Home" for "Visitors" and "Visitors" for "Home": the other side of a
    // game. Any other text is kept.
    static QString otherSide(const QString& homeVisitors);

    // The questions of teamBusy and fieldBusy for many games in a row (an
    // imported schedule), each statement prepared once and run again with
    // new values, and served by the indexes on a team's or a field's date
    // and time. A failing read counts as not busy and goes to
    // Database::failed, as with hasRows. Lives while its connection stays
    // open.
    class BusyTimes {
    public:
        explicit BusyTimes(const Database& db);
        ~BusyTimes();
        BusyTimes(const BusyTimes&) = delete;
        BusyTimes& operator=(const BusyTimes&) = delete;

        bool team(const QString& team, const GameText& when);
        bool field(const QString& field, const GameText& when);
        // As ScheduleTable::conflictOf, the lock of the game's time on a
        // server included: for a game about to be written.
        Conflict conflictOf(const NewGame& game);

    private:
        bool busy(QSqlQuery& q, const QString& sql, const QString& name, const GameText& when);

        const Database& m_db;
        std::unique_ptr<QSqlQuery> m_team;
        std::unique_ptr<QSqlQuery> m_field;
    };

    // New games of one league written one after another in the caller's
    // unit of work (an imported schedule): each game's rows as addGame
    // writes them, with the INSERT prepared once and the league's teams
    // read once.
    class GameWriter {
    public:
        GameWriter(const Database& db, const QString& league);
        ~GameWriter();
        GameWriter(const GameWriter&) = delete;
        GameWriter& operator=(const GameWriter&) = delete;

        // Writes the game's row and, against a team of the league, its
        // mirror row; the first failure is returned.
        StoreResult add(const NewGame& game);

    private:
        StoreResult write(const QString& team, const QString& opponent, const NewGame& game,
                          const QString& homeVisitors, const QString& notes, const QString& runsFor,
                          const QString& runsAgainst);

        QSet<QString> m_teams;
        std::unique_ptr<RowWriter> m_rows;
    };
};

}  // namespace velmora::store
