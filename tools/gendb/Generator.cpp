/*
 * Builds a made-up league database in a fixed order: fill creates each league with its fields and
 * then its teams and rosters, and writeSeason lays out a round-robin schedule. For each played
 * game, writeGame draws the scores, the lineups and a box score, and writeLines stores the
 * box-score lines. Every random value comes from the one Rng held in Context, so the order of
 * every draw, and so of every call, decides the output for a given seed. Rows go through eight
 * RowWriter objects, one per table; generate prepares them before one transaction and copies their
 * row counts into m_counts. Teams keep state across games, since gamesPlayed picks each day's
 * starting pitcher.
 */
#include "Generator.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <array>
#include <memory>

#include "BoxScore.h"
#include "NameLists.h"
#include "Rng.h"
#include "store/Database.h"
#include "store/GameText.h"
#include "store/RowWriter.h"
#include "store/Schema.h"
#include "store/Transaction.h"

namespace velmora::tools {

using store::StoreResult;

namespace {

// Indexed by position number, both by a regular's slot in Team::regulars and by
// FieldingLine::position; mainPosition and writeLines turn positions into these stored names.
const std::array<const char*, kFieldPositionCount> kPositionNames{
    "Catcher", "1st Base", "2nd Base", "3rd Base", "Shortstop",
    "Left Field", "Center Field", "Right Field", "Pitcher",
};
// Three-letter month names as stored in the Month and BirthMonth columns, indexed by month minus
// one.
const std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The season opens on the first of April of the year of the clubs' names.
const QDate kOpeningDay(1997, 4, 1);
// Games of one day start between 8 AM and 10 PM; no two games of the whole
// file share a day and time, so no team, opponent or field is ever booked
// twice for the same time, whichever leagues share a name.
constexpr int kFirstMinute = 8 * 60;
// With kFirstMinute this keeps start times between 8:00 and 21:59 when writeSeason spaces games
// step minutes apart: the latest slot starts at most 480 + 839 = 1319 minutes after midnight.
constexpr int kDayWindow = 14 * 60;

// Zero-pads to at least two digits, as the stored count and date columns are written: 7 becomes
// "07", 0 becomes "00" and 123 stays "123".
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Builds a string of count digits for zip codes and telephone numbers, the first offset from '1'
// so it is never zero; a count of zero or one still yields one digit.
QString digits(Rng& rng, int count)
{
    QString s;
    s.reserve(count);
    s.append(QChar('1' + rng.below(9)));  // no leading zero: area codes, zip codes
    while (s.size() < count)
        s.append(QChar('0' + rng.below(10)));
    return s;
}

// First and last names are drawn independently, so the same name can come up twice; only
// buildRoster checks for repeats.
QString personName(Rng& rng)
{
    return firstNames().at(rng.below(int(firstNames().size()))) + ' '
           + lastNames().at(rng.below(int(lastNames().size())));
}

QString streetAddress(Rng& rng)
{
    return QString::number(rng.between(10, 9899)) + ' '
           + streetNames().at(rng.below(int(streetNames().size())));
}

// A club's name, or its park's, numbered when a league needs more of them
// than there are clubs.
QString numbered(const char* name, int index)
{
    // round counts completed passes over the club list: with, say, 30 clubs, index 29 keeps the
    // plain name and index 30 gets " 2". Callers pair index f with club (base + f) modulo the club
    // count, so each further pass repeats every club once with a higher suffix.
    const int round = index / int(clubs().size());
    return round == 0 ? QString::fromLatin1(name)
                      : QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(round + 1);
}

// A roster entry; name is the key buildRoster keeps unique within a team and the text writeRoster
// splits back into its parts.
struct Player {
    QString name;  // composed: LastName, ", ", FirstName, " ", Initial
    bool pitcher = false;
};

// Roster indexes serve as player ids in pitchers, regulars, bench and every lineup and box-score
// line, while battingOrder holds positions, not players.
struct Team {
    QString name;
    int club = 0;
    QList<Player> roster;
    QList<int> pitchers;                 // roster indexes
    std::array<int, kPitcher> regulars;  // roster index of each position's regular
    QList<int> bench;                    // the other fielders
    std::array<int, 9> battingOrder{};   // position slots; kPitcher for the ninth hitter
    int field = 0;                       // home field, index into the league's fields
    // Counts played games only; makeLineup reads it to rotate starters, so it must rise only after
    // a game's lineups are made.
    int gamesPlayed = 0;
};

// fields holds the names written to tbFields, and each Team's field is an index into it.
struct League {
    QString name;
    bool designatedHitter = false;
    QList<Team> teams;
    QStringList fields;
};

// Shared by every step of one generation: options refers to the Generator's copy, rng is the
// single random source, and the writers are created and prepared in generate before fill runs.
struct Context {
    const GeneratorOptions& options;
    Rng rng;
    std::unique_ptr<store::RowWriter> league, team, field, roster, schedule, batting, pitching, fielding;
    qint64 playedGames = 0;
};

// The club at (index * 7) modulo the club count gives the league's city and state; the same offset
// index * 7 starts the clubs of its fields and teams.
StoreResult writeLeague(Context& cx, int index, League& league)
{
    const Club& home = clubs().at((index * 7) % clubs().size());
    const QString stem = leagueStems().at(index % leagueStems().size());
    // Stems are reused once exhausted: with 8 stems, index 3 is stem 3 plus " League", and index
    // 11 is stem 3 plus " League 2".
    league.name = index < leagueStems().size()
                      ? stem + QStringLiteral(" League")
                      : QStringLiteral("%1 League %2").arg(stem).arg(index / leagueStems().size() + 1);
    // Leagues alternate: even indexes use the designated hitter, odd ones bat the pitcher ninth.
    league.designatedHitter = index % 2 == 0;
    // Values follow the tbLeague column order given in generate, from League to Notes; Innings is
    // the fixed text "09".
    return cx.league->write({league.name, QStringLiteral("P.O. Box %1").arg(cx.rng.between(100, 9999)),
                             QString(), home.city, home.state, digits(cx.rng, 5),
                             personName(cx.rng), digits(cx.rng, 10), QStringLiteral("09"),
                             QStringLiteral("Made-up league for trying the program on a full "
                                            "season's volume of records.")});
}

StoreResult writeFields(Context& cx, int index, League& league)
{
    const int n = cx.options.fieldsPerLeague;
    // Field f comes from club (index * 7 + f) with a round suffix from numbered; the first failing
    // write stops the loop and its result is passed up.
    for (int f = 0; f < n; ++f) {
        const Club& club = clubs().at((index * 7 + f) % clubs().size());
        const QString name = numbered(club.park, f);
        league.fields.append(name);
        if (auto r = cx.field->write({league.name, name, streetAddress(cx.rng), QString(),
                                      club.city, club.state, QString()});
            !r.ok())
            return r;
    }
    return StoreResult::success();
}

void buildRoster(Context& cx, Team& team)
{
    const int size = cx.options.playersPerTeam;
    // Three in ten are pitchers, leaving at least the eight fielders.
    const int pitchers = qBound(1, size * 3 / 10, size - kPitcher);
    // Names seen so far in this team only; another team may draw the same name.
    QSet<QString> names;
    for (int i = 0; i < size; ++i) {
        Player p;
        // The first pitchers roster indexes are pitchers, so team.pitchers is in roster order and
        // its front forms the rotation in makeLineup.
        p.pitcher = i < pitchers;
        // Redraws until the name is new to the team. The initial is empty on 9 of 20 draws, but
        // the blank before it is kept, so every name has the form "Last, First " plus initial,
        // which writeRoster relies on when it splits it.
        do {
            const QString first = firstNames().at(cx.rng.below(int(firstNames().size())));
            const QString last = lastNames().at(cx.rng.below(int(lastNames().size())));
            const int kind = cx.rng.below(20);
            const QString initial = kind < 9 ? QString() : QString(QChar('A' + cx.rng.below(26)));
            p.name = last + QStringLiteral(", ") + first + ' ' + initial;
        } while (names.contains(p.name));
        names.insert(p.name);
        team.roster.append(p);
        if (p.pitcher) {
            team.pitchers.append(i);
        } else {
            // Fielders fill the regular positions in roster order: with 20 players and 6 pitchers,
            // roster indexes 6 to 13 become regulars and 14 to 19 the bench.
            const int fielder = i - pitchers;
            if (fielder < kPitcher)
                team.regulars[fielder] = i;
            else
                team.bench.append(i);
        }
    }

    QList<int> positions{kCatcher, kFirstBase, kSecondBase, kThirdBase,
                         kShortstop, kLeftField, kCenterField, kRightField};
    // Fisher–Yates shuffle of the eight fielding positions; the first eight batting slots take
    // them in shuffled order, and the ninth always holds kPitcher, whose hitter makeLineup
    // decides.
    for (qsizetype i = positions.size() - 1; i > 0; --i)
        positions.swapItemsAt(i, cx.rng.below(int(i + 1)));
    for (int slot = 0; slot < kPitcher; ++slot)
        team.battingOrder[slot] = positions.at(slot);
    team.battingOrder[8] = kPitcher;
}

// Gives the MainPos text for a roster index: a pitcher first, then a regular's position, then a
// bench role.
QString mainPosition(const Team& team, int player)
{
    if (team.roster.at(player).pitcher)
        return QStringLiteral("Pitcher");
    for (int p = 0; p < kPitcher; ++p)
        if (team.regulars[p] == player)
            return QString::fromLatin1(kPositionNames[p]);
    const qsizetype b = team.bench.indexOf(player);
    // With more than one on the bench the first is the designated hitter;
    // the others back up the positions in turn, the catcher first.
    const bool hitter = team.bench.size() > 1;
    if (hitter && b == 0)
        return QStringLiteral("Designated Hitter");
    // With a bench of 6, bench index 0 is the designated hitter, 1 backs up Catcher and 2 1st
    // Base; a lone bench player gets Catcher.
    return QString::fromLatin1(kPositionNames[(b - (hitter ? 1 : 0)) % kPitcher]);
}

StoreResult writeRoster(Context& cx, const League& league, const Team& team)
{
    const Club& club = clubs().at(team.club);
    // Uniform numbers 1 to 99 are shuffled once per team and handed out by roster index, so they
    // are distinct within a team; the limit of 99 players per team keeps numbers.at(i) in range.
    QList<int> numbers;
    for (int n = 1; n <= 99; ++n)
        numbers.append(n);
    for (qsizetype i = numbers.size() - 1; i > 0; --i)
        numbers.swapItemsAt(i, cx.rng.below(int(i + 1)));

    for (qsizetype i = 0; i < team.roster.size(); ++i) {
        const QString& name = team.roster.at(i).name;
        // Splits "Last, First I" back into parts; lastIndexOf keeps a first name with blanks
        // whole, and a name with an empty initial ends in a blank and gives an empty initial.
        // "Smith, Ann B" gives Smith, Ann and B.
        const qsizetype comma = name.indexOf(QStringLiteral(", "));
        const QString last = name.left(comma);
        const QString rest = name.mid(comma + 2);
        const qsizetype blank = rest.lastIndexOf(' ');
        const QString first = rest.left(blank);
        const QString initial = rest.mid(blank + 1);

        QString year, month, day;
        // Nine draws in ten give a birth date from 1960 to 1979; the rest leave all three parts
        // empty. daysInMonth bounds the day, so February 1964 allows 29.
        if (cx.rng.below(10) != 0) {
            const int y = cx.rng.between(1960, 1979);
            const int m = cx.rng.between(1, 12);
            year = QString::number(y);
            month = QString::fromLatin1(kMonths[m - 1]);
            day = two(cx.rng.between(1, QDate(y, m, 1).daysInMonth()));
        }
        // About seven in ten players get a telephone number; the others store an empty one.
        const QString telephone = cx.rng.below(10) < 7 ? digits(cx.rng, 10) : QString();
        // Values follow the tbRoster column order from generate; the uniform number and MainPos
        // both use roster index i.
        if (auto r = cx.roster->write({league.name, team.name, name, first, initial, last,
                                       streetAddress(cx.rng), QString(), club.city, club.state,
                                       digits(cx.rng, 5), telephone,
                                       QString::number(numbers.at(i)), mainPosition(team, int(i)),
                                       month, day, year, QString()});
            !r.ok())
            return r;
    }
    return StoreResult::success();
}

StoreResult writeTeams(Context& cx, int index, League& league)
{
    for (int t = 0; t < cx.options.teamsPerLeague; ++t) {
        Team team;
        // Team t uses club (index * 7 + t), the same sequence as the league's fields, and home
        // fields cycle through the league's fields: with 6 fields, team 7 plays at field 1.
        team.club = (index * 7 + t) % int(clubs().size());
        const Club& club = clubs().at(team.club);
        team.name = numbered(club.team, t);
        team.field = t % int(league.fields.size());
        // The roster is built before the team row is written, so the Team given to writeRoster and
        // kept in league.teams already has it; a team is appended only after both writes succeed.
        buildRoster(cx, team);
        if (auto r = cx.team->write({league.name, team.name, personName(cx.rng),
                                     streetAddress(cx.rng), QString(), club.city, club.state,
                                     digits(cx.rng, 5), digits(cx.rng, 10),
                                     sponsorNames().at(cx.rng.below(int(sponsorNames().size()))),
                                     QString()});
            !r.ok())
            return r;
        if (auto r = writeRoster(cx, league, team); !r.ok())
            return r;
        league.teams.append(team);
    }
    return StoreResult::success();
}

// Who plays today: the regulars with now and then a day off, a substitute in
// some games, the designated hitter or the pitcher ninth, and the starter of
// the rotation followed by relievers until 27 outs are recorded.
Lineup makeLineup(Rng& rng, const Team& team, bool designatedHitter)
{
    Lineup l;
    // A working copy of the bench: each pick removes the player, so a bench player fills at most
    // one role in a game, as a day-off replacement, designated hitter or late substitute.
    QList<int> unused = team.bench;
    auto takeBench = [&]() {
        const int i = rng.below(int(unused.size()));
        const int player = unused.at(i);
        unused.removeAt(i);
        return player;
    };
    for (int p = 0; p < kPitcher; ++p) {
        // Each regular has an 8% chance of a day off while bench players remain; sub -1 with
        // subInning 10 is what is left when no substitute is drawn.
        l.starter[p] = (!unused.isEmpty() && rng.chance(0.08)) ? takeBench() : team.regulars[p];
        l.sub[p] = -1;
        l.subInning[p] = 10;
    }
    l.battingOrder = team.battingOrder;

    const int pitchers = int(team.pitchers.size());
    // Up to five pitchers rotate, keeping one out of the rotation when there are two or more: 6
    // pitchers give rotation 5 and one reliever, 2 give rotation 1, and a lone pitcher starts
    // every game.
    const int rotation = pitchers >= 2 ? qMin(5, pitchers - 1) : 1;
    // Starters take turns in roster order by played games: with rotation 5, the sixth game goes
    // back to the first starter.
    const int starter = team.pitchers.at(team.gamesPlayed % rotation);

    // The ninth hitter is a bench player in designated-hitter leagues when one is left, and
    // otherwise the starting pitcher.
    if (designatedHitter && !unused.isEmpty())
        l.ninthHitter = takeBench();
    else
        l.ninthHitter = starter;
    // With a 30% chance and a bench player left, one random position gets a substitute entering
    // between innings 5 and 9.
    if (!unused.isEmpty() && rng.chance(0.3)) {
        const int p = rng.below(kPitcher);
        l.sub[p] = takeBench();
        l.subInning[p] = rng.between(5, 9);
    }

    // The bullpen first, then the rest of the rotation.
    QList<int> pool = team.pitchers.mid(rotation);
    // Only the bullpen is shuffled; the rotation's other starters follow it in roster order and
    // are used only after the bullpen is used up.
    for (qsizetype i = pool.size() - 1; i > 0; --i)
        pool.swapItemsAt(i, rng.below(int(i + 1)));
    for (int i = 0; i < rotation; ++i)
        if (team.pitchers.at(i) != starter)
            pool.append(team.pitchers.at(i));

    // An empty pool forces a complete game; otherwise 8% of starters go the distance and the rest
    // record 12 to 24 outs, four to eight innings.
    const int starterOuts = (pool.isEmpty() || rng.chance(0.08)) ? 27 : rng.between(12, 24);
    l.pitchers.append(starter);
    l.pitcherOuts.append(starterOuts);
    int remaining = 27 - starterOuts;
    // Relievers take outs until 27 are recorded. One finishes when the pool is now empty, 3 or
    // fewer outs remain, or on a 35% draw; otherwise it takes 1 to min(6, remaining - 1), leaving
    // an out for the next. The last pooled pitcher always finishes, so takeFirst never meets an
    // empty pool. Example: starter 18 outs leaves 9; a reliever takes 5, and the next faces 4.
    while (remaining > 0) {
        const int reliever = pool.takeFirst();
        const bool last = pool.isEmpty() || remaining <= 3 || rng.chance(0.35);
        const int outs = last ? remaining : rng.between(1, qMin(6, remaining - 1));
        l.pitchers.append(reliever);
        l.pitcherOuts.append(outs);
        remaining -= outs;
    }
    return l;
}

// Draws a team's runs for one game, run count k weighted by shares[k]. The shares add up to 1000:
// x = 250 passes 60 and 100 and stops at 2 runs, since 90 < 130.
int drawRuns(Rng& rng)
{
    static const int shares[] = {60, 100, 130, 140, 130, 110, 90, 70,
                                 50, 40,  30,  20,  12,  8,   5,   5};
    int x = rng.below(1000);
    for (int runs = 0; runs < int(std::size(shares)); ++runs) {
        if (x < shares[runs])
            return runs;
        x -= shares[runs];
    }
    return 0;
}

// Scheduling data of one game, filled once in writeSeason and shared by both schedule rows and
// every stat row; only the opponent part of the game text differs per team.
struct GameRow {
    store::GameText game;  // its prefix, the date and time, is shared by both rows
    QString year, month, day, hour, minute, ampm, date, time;
    QString field;
};

// Writes one team's batting, pitching and fielding rows for a game, keyed by the same game text as
// its schedule row. Values follow the column lists in generate, so counts must come in that column
// order; the first failed write is returned at once.
StoreResult writeLines(Context& cx, const League& league, const Team& team, const GameRow& g,
                       const QString& opponent, const TeamLines& lines)
{
    const QString game = g.game.withOpponent(opponent).text();
    for (const BattingLine& b : lines.batting) {
        QVariantList v{league.name, team.name, game, team.roster.at(b.player).name,
                       g.date, g.time, QString(), two(b.innings)};
        for (int c : b.counts)
            v.append(two(c));
        if (auto r = cx.batting->write(v); !r.ok())
            return r;
    }
    for (const PitchingLine& p : lines.pitching) {
        QVariantList v{league.name, team.name, game, team.roster.at(p.player).name,
                       g.date, g.time, QString(), two(p.outs / 3), two(p.outs % 3)};
        for (int c : p.counts)
            v.append(two(c));
        // Each decision flag is 1 only when decision equals it, in the order Win, Loss, Save,
        // BlownSave and ND, followed by the start and complete-game flags.
        v << int(p.decision == Decision::Win) << int(p.decision == Decision::Loss)
          << int(p.decision == Decision::Save) << int(p.decision == Decision::BlownSave)
          << int(p.decision == Decision::None) << int(p.start) << int(p.completeGame);
        if (auto r = cx.pitching->write(v); !r.ok())
            return r;
    }
    for (const FieldingLine& f : lines.fielding) {
        if (auto r = cx.fielding->write({league.name, team.name, game,
                                         team.roster.at(f.player).name,
                                         QString::fromLatin1(kPositionNames[f.position]), g.date,
                                         g.time, QString(), two(f.assists), two(f.putouts),
                                         two(f.errors)});
            !r.ok())
            return r;
    }
    return StoreResult::success();
}

StoreResult writeGame(Context& cx, League& league, int homeIndex, int visitorIndex,
                      const GameRow& g, bool played, const QString& notes)
{
    // References into league.teams, so the gamesPlayed increments below last across games.
    Team& home = league.teams[homeIndex];
    Team& visitors = league.teams[visitorIndex];
    int homeRuns = 0;
    int visitorRuns = 0;
    if (played) {
        homeRuns = drawRuns(cx.rng);
        visitorRuns = drawRuns(cx.rng);
        // No ties: the game went on until somebody scored.
        if (homeRuns == visitorRuns)
            ++(cx.rng.chance(0.5) ? homeRuns : visitorRuns);
    }
    // About one played game in forty started late; the note goes only into the home row's NotesII
    // column.
    const QString resultNotes = played && cx.rng.below(40) == 0
                                    ? QStringLiteral("Started 30 minutes late after a rain delay.")
                                    : QString();

    // Writes the schedule row from one team's side, so the two rows of a game swap team, opponent
    // and runs; an unplayed game stores "00" to "00".
    auto row = [&](const Team& team, const Team& opponent, bool isHome, int runsFor,
                   int runsAgainst, const QString& rowNotes, const QString& rowNotesII) {
        return cx.schedule->write({league.name, team.name, g.game.withOpponent(opponent.name).text(),
                                   opponent.name, g.field, g.year, g.month, g.day, g.hour,
                                   g.minute, g.ampm,
                                   isHome ? QStringLiteral("Home") : QStringLiteral("Visitors"),
                                   g.date, g.time, two(runsFor), two(runsAgainst), rowNotes,
                                   rowNotesII});
    };
    // The home row is written first and alone carries the notes.
    if (auto r = row(home, visitors, true, homeRuns, visitorRuns, notes, resultNotes); !r.ok())
        return r;
    if (auto r = row(visitors, home, false, visitorRuns, homeRuns, QString(), QString()); !r.ok())
        return r;
    // Unplayed games stop after their two schedule rows, with no stats and no change to
    // gamesPlayed, so the rotation turns only on played games.
    if (!played)
        return StoreResult::success();
    ++cx.playedGames;

    // Lineups are drawn visitors first, then home, then the box score, all from one rng, so
    // reordering them changes every later draw for the same seed. gamesPlayed rises only
    // afterwards, so starters are picked by the count before this game.
    const Lineup visitorLineup = makeLineup(cx.rng, visitors, league.designatedHitter);
    const Lineup homeLineup = makeLineup(cx.rng, home, league.designatedHitter);
    const BoxScore box(cx.rng, visitorLineup, visitorRuns, homeLineup, homeRuns);
    ++home.gamesPlayed;
    ++visitors.gamesPlayed;
    // Home lines are written before the visitors', each with the other team as opponent.
    if (auto r = writeLines(cx, league, home, g, visitors.name, box.home()); !r.ok())
        return r;
    return writeLines(cx, league, visitors, g, home.name, box.visitors());
}

// A round-robin season: round after round every team meets another (the
// circle method, with a bye for an odd team out), until each has its games.
QList<QList<std::pair<int, int>>> seasonRounds(int teams, int gamesPerTeam)
{
    // The circle method needs an even count, so an odd league gets an extra team numbered teams,
    // whose pairings become byes.
    const int m = teams % 2 == 0 ? teams : teams + 1;
    QList<int> played(teams, 0);
    QList<QList<std::pair<int, int>>> rounds;
    // With an odd number of teams the last games may find no free opponent;
    // a full turn of the circle without a game ends the season.
    int idle = 0;
    // Each round fixes team 0 and rotates the rest by r. With 4 teams, round 0 pairs 0-3 and 1-2,
    // round 1 has circle 0,2,3,1 and pairs 0-1 and 2-3, and round 2 pairs 0-2 and 3-1.
    for (int r = 0; idle < m - 1; ++r) {
        QList<int> circle{0};
        for (int k = 1; k < m; ++k)
            circle.append(1 + (k - 1 + r) % (m - 1));
        QList<std::pair<int, int>> pairs;
        bool any = false;
        for (int i = 0; i < m / 2; ++i) {
            const int a = circle.at(i);
            const int b = circle.at(m - 1 - i);
            // A bye, or a team that already has its games, leaves an empty slot; every round keeps
            // m / 2 slots, which writeSeason uses as pairsPerRound.
            if (a >= teams || b >= teams || played[a] >= gamesPerTeam || played[b] >= gamesPerTeam) {
                pairs.append({-1, -1});  // keeps the slot, so the times stay put
                continue;
            }
            ++played[a];
            ++played[b];
            any = true;
            // Alternate who is at home, so each team has its share.
            pairs.append((r + i) % 2 == 0 ? std::pair{a, b} : std::pair{b, a});
        }
        // Rounds without a game are dropped, and m - 1 of them in a row end the loop. With
        // gamesPerTeam 0 the first round is empty and the check below breaks at once, giving no
        // rounds.
        if (any) {
            rounds.append(pairs);
            idle = 0;
        } else {
            ++idle;
        }
        // Stops once every team has its games; with an even count each team plays once per round,
        // so 10 teams and 120 games give 120 rounds.
        if (*std::min_element(played.cbegin(), played.cend()) >= gamesPerTeam)
            break;
    }
    return rounds;
}

StoreResult writeSeason(Context& cx, QList<League>& leagues)
{
    const auto rounds = seasonRounds(cx.options.teamsPerLeague, cx.options.gamesPerTeam);
    // No rounds, as with gamesPerTeam 0, leave the leagues without schedule rows.
    if (rounds.isEmpty())
        return StoreResult::success();
    const int pairsPerRound = int(rounds.first().size());
    const int slotsPerRound = int(leagues.size()) * pairsPerRound;
    int step = 1;
    // Picks the widest spacing at which a round's slots fit one day. 12 leagues of 10 teams have
    // 60 slots: 15 minutes needs 900 > 840, 10 needs 600, so step is 10 and a round takes one day.
    // If even 2 is too wide, step stays 1.
    for (int s : {60, 30, 20, 15, 10, 5, 2}) {
        if (slotsPerRound * s <= kDayWindow) {
            step = s;
            break;
        }
    }
    // With 200 leagues of 60 teams, 6000 slots at one minute give 840 slots per day and 8 days per
    // round.
    const int slotsPerDay = qMin(slotsPerRound, kDayWindow / step);
    const int daysPerRound = (slotsPerRound + slotsPerDay - 1) / slotsPerDay;

    const int roundCount = int(rounds.size());
    // Rounded to the nearest round: 120 rounds at 90% give (10800 + 50) / 100 = 108 played rounds.
    int playedRounds = (roundCount * cx.options.playedPercent + 50) / 100;
    // A season in progress: some games played and some still to come.
    if (cx.options.playedPercent > 0 && cx.options.playedPercent < 100 && roundCount >= 2)
        playedRounds = qBound(1, playedRounds, roundCount - 1);

    // Slots run league by league within a round, so each game's round and slot give it its own day
    // and minute in the whole file.
    for (int r = 0; r < roundCount; ++r) {
        for (qsizetype l = 0; l < leagues.size(); ++l) {
            League& league = leagues[l];
            for (int i = 0; i < pairsPerRound; ++i) {
                const auto [home, visitor] = rounds.at(r).at(i);
                // Byes keep their slot index, so the round's later games keep their times.
                if (home < 0)
                    continue;
                const int slot = int(l) * pairsPerRound + i;
                // Slot 70 with 60 slots per day falls on the round's second day at minute 480 + 10
                // * step.
                const QDate date = kOpeningDay.addDays(qint64(r) * daysPerRound + slot / slotsPerDay);
                const int minutes = kFirstMinute + (slot % slotsPerDay) * step;
                const int hour24 = minutes / 60;
                GameRow g;
                g.year = QString::number(date.year());
                g.month = QString::fromLatin1(kMonths[date.month() - 1]);
                g.day = two(date.day());
                // 12-hour clock: minute 780 is hour 13, stored as "01" PM; hour 12 stays "12" PM.
                g.hour = two(hour24 % 12 == 0 ? 12 : hour24 % 12);
                g.minute = two(minutes % 60);
                g.ampm = hour24 < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                // One game text for both rows: its prefix, and the Date and
                // Time columns derived from it.
                g.game = store::GameText::fromParts(g.year, g.month, g.day, g.hour, g.minute, g.ampm, {});
                g.date = g.game.dateValue();
                g.time = g.game.timeValue();
                // A game is played at the home team's home field.
                g.field = league.fields.at(league.teams.at(home).field);
                // Every game of the first round is marked opening day; later games get the
                // fireworks note on one draw in thirty.
                const QString notes = r == 0 ? QStringLiteral("Opening day.")
                                      : cx.rng.below(30) == 0
                                          ? QStringLiteral("Fireworks after the game.")
                                          : QString();
                // Rounds before playedRounds are played; later ones are written as games still to
                // come.
                if (auto res = writeGame(cx, league, home, visitor, g, r < playedRounds, notes);
                    !res.ok())
                    return res;
            }
        }
    }
    return StoreResult::success();
}

// Writes each league with its fields before its teams, since home fields index league.fields, and
// the season only after all leagues, since it needs every team. The first failure stops everything
// and is returned.
StoreResult fill(Context& cx)
{
    QList<League> leagues;
    for (int l = 0; l < cx.options.leagues; ++l) {
        League league;
        if (auto r = writeLeague(cx, l, league); !r.ok())
            return r;
        if (auto r = writeFields(cx, l, league); !r.ok())
            return r;
        if (auto r = writeTeams(cx, l, league); !r.ok())
            return r;
        leagues.append(league);
    }
    return writeSeason(cx, leagues);
}

}  // namespace

Generator::Generator(const GeneratorOptions& options) : m_options(options) {}

// Checks bounds in a fixed order and reports only the first problem, such as "leagues must be
// between 1 and 200 (got 0)."
QString Generator::checkOptions(const GeneratorOptions& o)
{
    auto range = [](const char* what, int value, int low, int high) {
        return value < low || value > high
                   ? QStringLiteral("%1 must be between %2 and %3 (got %4).")
                         .arg(QLatin1String(what))
                         .arg(low)
                         .arg(high)
                         .arg(value)
                   : QString();
    };
    for (const QString& problem :
         {range("leagues", o.leagues, 1, kMaxLeagues),
          range("teams per league", o.teamsPerLeague, kMinTeamsPerLeague, kMaxTeamsPerLeague),
          range("fields per league", o.fieldsPerLeague, 1, kMaxFieldsPerLeague),
          range("players per team", o.playersPerTeam, kMinPlayersPerTeam, kMaxPlayersPerTeam),
          range("games per team", o.gamesPerTeam, 0, kMaxGamesPerTeam),
          range("played percent", o.playedPercent, 0, 100)}) {
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

StoreResult Generator::generate(const QString& path)
{
    // Counts are cleared first, so a failed call never reports the previous run's numbers.
    m_counts = GeneratedCounts{};
    // Invalid options and a failed create return before the removal below, so an existing file at
    // path is left as it was.
    if (const QString problem = checkOptions(m_options); !problem.isEmpty())
        return StoreResult::engine(problem);
    if (auto r = store::createDatabase(path); !r.ok())
        return r;

    StoreResult result;
    // A fresh connection name for every call, so no two generations reuse a connection name.
    const QString connection =
        QStringLiteral("velmora-gendb-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The inner scope ends the Database object's life before a failed file is removed.
        store::Database db(connection);
        result = db.open(path);
        if (result.ok()) {
            // The writers start empty and are made below once db is open; rng is seeded from the
            // options, so equal options give equal files.
            Context cx{m_options, Rng(m_options.seed), {}, {}, {}, {}, {}, {}, {}, {}, 0};
            cx.league = std::make_unique<store::RowWriter>(
                db, "tbLeague",
                QStringList{"League", "Address1", "Address2", "City", "State", "ZipCode",
                            "President", "Telephone", "Innings", "Notes"});
            cx.team = std::make_unique<store::RowWriter>(
                db, "tbTeam",
                QStringList{"League", "Team", "Manager", "Address1", "Address2", "City", "State",
                            "ZipCode", "Telephone", "Sponsor", "Notes"});
            cx.field = std::make_unique<store::RowWriter>(
                db, "tbFields",
                QStringList{"League", "Field", "Address1", "Address2", "City", "State", "Notes"});
            cx.roster = std::make_unique<store::RowWriter>(
                db, "tbRoster",
                QStringList{"League", "Team", "Player", "FirstName", "Initial", "LastName",
                            "Address1", "Address2", "City", "State", "ZipCode", "Telephone",
                            "Number", "MainPos", "BirthMonth", "BirthDay", "BirthYear", "Notes"});
            cx.schedule = std::make_unique<store::RowWriter>(
                db, "tbSchedule",
                QStringList{"League", "Team", "Game", "Opponent", "Field", "Year", "Month", "Day",
                            "Hour", "Minute", "AmPm", "HomeVisitors", "Date", "Time", "RunsFor",
                            "RunsAgainst", "Notes", "NotesII"});
            cx.batting = std::make_unique<store::RowWriter>(
                db, "tbBatting",
                QStringList{"League", "Team", "Game", "Player", "Date", "Time", "Notes",
                            "Innings", "AB", "B1", "B2", "B3", "HR", "BB", "SAC", "HBP", "OBE",
                            "FC", "GO", "FO", "K", "Runs", "RBI", "SB", "CS"});
            cx.pitching = std::make_unique<store::RowWriter>(
                db, "tbPitching",
                QStringList{"League", "Team", "Game", "Player", "Date", "Time", "Notes",
                            "Innings", "Thirds", "BATTERS", "SO", "GO", "FO", "BB", "HBP", "OBE",
                            "B1", "B2", "B3", "HR", "Runs", "ER", "Balks", "WP", "Win", "Loss",
                            "Save", "BlownSave", "ND", "START", "CompleteGame"});
            cx.fielding = std::make_unique<store::RowWriter>(
                db, "tbFielding",
                QStringList{"League", "Team", "Game", "Player", "Position", "Date", "Time",
                            "Notes", "ASSISTS", "PUTOUTS", "Errors"});
            // The first writer whose statement failed to prepare decides the result, and fill does
            // not run if any failed.
            for (const store::RowWriter* w : {cx.league.get(), cx.team.get(), cx.field.get(),
                                       cx.roster.get(), cx.schedule.get(), cx.batting.get(),
                                       cx.pitching.get(), cx.fielding.get()})
                if (result.ok() && !w->prepared().ok())
                    result = w->prepared();

            if (result.ok()) {
                // All rows go into one transaction, committed only when fill succeeded; otherwise
                // tx goes out of scope without a commit.
                store::Transaction tx(db);
                result = tx.begun();
                if (result.ok())
                    result = fill(cx);
                if (result.ok())
                    result = tx.commit();
            }
            // Counts are read even after a failure and cleared below; the Context and its writers
            // end with this block, before db.close.
            m_counts.leagues = cx.league->rowsWritten();
            m_counts.teams = cx.team->rowsWritten();
            m_counts.fields = cx.field->rowsWritten();
            m_counts.players = cx.roster->rowsWritten();
            m_counts.scheduleRows = cx.schedule->rowsWritten();
            m_counts.batting = cx.batting->rowsWritten();
            m_counts.pitching = cx.pitching->rowsWritten();
            m_counts.fielding = cx.fielding->rowsWritten();
            m_counts.playedGames = cx.playedGames;
        }
        db.close();
    }
    // Any failure after the file was created removes it, so no half-filled file is left.
    if (!result.ok()) {
        m_counts = GeneratedCounts{};
        QFile::remove(path);
    }
    return result;
}

}  // namespace velmora::tools
