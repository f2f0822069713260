#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include "store/GameText.h"
#include "store/StatementCatalogue.h"
#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// What a league shows the public, on its web pages and in its calendars:
// the names of leagues, teams, fields and players, uniform numbers, games
// and their scores. No query here reads an address, a telephone number, a
// birth date or notes, so nothing private can leave through them.
//
// Every read returns the outcome of its query; on a failure the list is
// empty (the failure also goes to the store's failure handler, as every
// failed read outside a transaction does).
class PublicRecords {
public:
    // One team's row of a game: a game between two teams of the league has
    // two such rows, one seen from each side; a game against an outside
    // opponent only the team's own.
    struct Game {
        QString team;
        QString opponent;
        QString field;
        bool home = false;  // the team's side: "Home", or else visitors
        GameText game;      // the stored game text
        QDate date;         // the Date column; from the game text where it cannot be read
        QTime time;         // the time of day of the game text
        int runsFor = 0;
        int runsAgainst = 0;
        // A game with a result: some run count above "00" (the rule of
        // ScheduleTable::playedGame).
        bool played = false;

        QString homeTeam() const { return home ? team : opponent; }
        QString visitors() const { return home ? opponent : team; }
        int homeRuns() const { return home ? runsFor : runsAgainst; }
        int visitorsRuns() const { return home ? runsAgainst : runsFor; }
    };
    // Every row of the league's schedule by date, field, time and team: the
    // order of the league schedule report, where the two rows of a game
    // follow one another.
    static StoreResult games(const Database& db, const QString& league, QList<Game>& out);

    // Every statement of the reads below as the engine runs it.
    static QList<CataloguedStatement> statements(Engine engine);

    // A player of a team's roster as the public sees him.
    struct Player {
        QString team;
        QString player;  // the roster key, "Last, First I"
        QString firstName;
        QString initial;
        QString lastName;
        QString number;  // the uniform number as stored, possibly empty
    };
    // Every roster entry of the league, by team and roster key.
    static StoreResult players(const Database& db, const QString& league, QList<Player>& out);

    // The league's teams by name, whether or not they have games.
    static StoreResult teams(const Database& db, const QString& league, QStringList& out);

    // The leagues that have games, by name.
    static StoreResult leaguesWithGames(const Database& db, QStringList& out);

    // For every player (roster key) with fielding rows in the league, the
    // number of his team's games he played in the field, at any position,
    // over all his teams of the league.
    static StoreResult fieldingGames(const Database& db, const QString& league,
                                     QHash<QString, int>& out);
};

}  // namespace velmora::store
