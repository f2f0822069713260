#include "season/GameLog.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <cmath>
#include <memory>

#include "domain/RosterRules.h"
#include "domain/DateFormats.h"
#include "store/Database.h"
#include "store/GameText.h"
#include "store/RowWriter.h"
#include "store/Transaction.h"

namespace velmora::tools {

namespace {

// Fields of a game log line, counted from 0.
enum GameLogField {
    kDate = 0,
    kNumber = 1,
    kVisitors = 3,
    kVisitorsLeague = 4,
    kHome = 6,
    kHomeLeague = 7,
    kVisitorsScore = 9,
    kHomeScore = 10,
    kLengthInOuts = 11,
    kDayNight = 12,
    kPark = 16,
    kVisitorsLine = 21,  // the visitors' batting, pitching and fielding
    kHomeLine = 49,      // the home team's, in the same order
    kSavingPitcher = 97,
};

// A team's batting, pitching and fielding in one game, counted from the
// start of its part of the line.
enum TeamLineField {
    kAtBats = 0,
    kHits = 1,
    kDoubles = 2,
    kTriples = 3,
    kHomeRuns = 4,
    kRbi = 5,
    kSacrificeHits = 6,
    kSacrificeFlies = 7,
    kHitByPitch = 8,
    kWalks = 9,
    kStrikeouts = 11,
    kStolenBases = 12,
    kCaughtStealing = 13,
    kPitchersUsed = 17,
    kEarnedRuns = 18,  // the pitchers' own, as the season's totals count them
    kWildPitches = 20,
    kBalks = 21,
    kPutouts = 22,
    kAssists = 23,
    kErrors = 24,
    kTeamLineSize = 28,
};

// Most of any count a batting line holds: the Batting screen's lists end there.
constexpr int kBattingMost = 15;
constexpr int kInningsMost = 35;

struct Park {
    QString name;
    QString city;
    QString state;
};

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The lines of a text file, without empty ones; false when it cannot be read.
bool readLines(const QString& path, QStringList& lines, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    return true;
}

// The park codes by park id; the first line names the columns.
bool readParks(const QString& path, QHash<QString, Park>& parks, QString& error)
{
    QStringList lines;
    if (!readLines(path, lines, error))
        return false;
    if (lines.isEmpty()) {
        error = QStringLiteral("%1 is empty").arg(path);
        return false;
    }
    const QStringList header = splitCsvLine(lines.takeFirst());
    const int id = header.indexOf(QStringLiteral("PARKID"));
    const int name = header.indexOf(QStringLiteral("NAME"));
    const int city = header.indexOf(QStringLiteral("CITY"));
    const int state = header.indexOf(QStringLiteral("STATE"));
    if (id < 0 || name < 0 || city < 0 || state < 0) {
        error = QStringLiteral("%1 lacks PARKID, NAME, CITY or STATE").arg(path);
        return false;
    }
    for (const QString& line : std::as_const(lines)) {
        const QStringList f = splitCsvLine(line);
        parks.insert(f.value(id), {f.value(name), f.value(city), f.value(state)});
    }
    return true;
}

// One team's part of a game: its record in the schedule and, with team
// lines, its batting, pitching and fielding.
struct Record {
    QString league;
    QString team;
    QString opponent;
    QString field;
    bool home = false;
    int runsFor = 0;
    int runsAgainst = 0;
    QList<int> line;          // kTeamLineSize counts, the team's own
    QList<int> opponentLine;  // the opponent's
    bool saved = false;       // a save went to the winners' pitchers
    int groundOuts = -1;      // of the outs in play; -1 when not known
    int flyOuts = -1;
    int opponentGroundOuts = -1;
    int opponentFlyOuts = -1;
};

class Loader {
public:
    Loader(const store::Database& db, const GameLogOptions& options)
        : m_db(db), m_options(options)
    {
    }

    store::StoreResult run(const QStringList& lines, const QHash<QString, Park>& parks,
                           LoadedGameLog& loaded)
    {
        const int fieldSize = m_db.columnSize(QStringLiteral("tbFields"), QStringLiteral("Field"));
        const int citySize = m_db.columnSize(QStringLiteral("tbFields"), QStringLiteral("City"));
        const int stateSize = m_db.columnSize(QStringLiteral("tbFields"), QStringLiteral("State"));

        // The leagues, teams and fields come first: the game records
        // belong to them. Teams and fields are written in name order.
        QList<QPair<QStringList, QList<Record>>> games;  // the game text's parts, its records
        QMap<QString, QSet<QString>> teams;               // league -> team names
        QMap<QString, QMap<QString, Park>> fields;        // league -> field name -> park
        QHash<QString, int> entries;                      // team -> team players it needs
        for (int n = 0; n < lines.size(); ++n) {
            const QStringList f = splitCsvLine(lines.at(n));
            const auto bad = [&](const QString& what) {
                return store::StoreResult::engine(
                    QStringLiteral("game log line %1: %2").arg(n + 1).arg(what));
            };
            if (f.size() <= kPark)
                return bad(QStringLiteral("too few fields"));
            const QDate date = QDate::fromString(f.at(kDate), QStringLiteral("yyyyMMdd"));
            if (!date.isValid())
                return bad(QStringLiteral("no date in \"%1\"").arg(f.at(kDate)));
            bool okVisitors = false;
            bool okHome = false;
            const int visitorsScore = f.at(kVisitorsScore).toInt(&okVisitors);
            const int homeScore = f.at(kHomeScore).toInt(&okHome);
            if (!okVisitors || !okHome || visitorsScore < 0 || homeScore < 0 || visitorsScore > 99
                || homeScore > 99)
                return bad(QStringLiteral("a score that is not two digits"));
            if (!parks.contains(f.at(kPark)))
                return bad(QStringLiteral("park %1 is not in the park codes").arg(f.at(kPark)));
            const Park& park = parks.value(f.at(kPark));
            const QString field = fieldName(park.name, fieldSize);
            if (field.isEmpty())
                return bad(QStringLiteral("park %1 has no name").arg(f.at(kPark)));

            QList<int> visitorsLine, homeLine;
            if (m_options.teamLines) {
                if (f.size() <= kSavingPitcher)
                    return bad(QStringLiteral("too few fields for the teams' lines"));
                for (int i = 0; i < kTeamLineSize; ++i) {
                    bool okV = false;
                    bool okH = false;
                    visitorsLine.append(f.at(kVisitorsLine + i).toInt(&okV));
                    homeLine.append(f.at(kHomeLine + i).toInt(&okH));
                    if (!okV || !okH)
                        return bad(QStringLiteral("a team's line with a missing count"));
                }
            }

            const QString homeLeague = leagueName(f.at(kHomeLeague));
            const QString visitorsLeague = leagueName(f.at(kVisitorsLeague));
            const QString home = m_options.teamNames.value(f.at(kHome), f.at(kHome));
            const QString visitors = m_options.teamNames.value(f.at(kVisitors), f.at(kVisitors));
            teams[homeLeague].insert(home);
            teams[visitorsLeague].insert(visitors);
            fields[homeLeague].insert(field, park);
            fields[visitorsLeague].insert(field, park);

            const QTime start = gameStart(f.at(kDayNight) == QLatin1String("N"), f.at(kNumber));
            const int hour = start.hour() % 12;
            const QStringList when{QString::number(date.year()), domain::monthText(date.month()),
                                   two(date.day()), two(hour == 0 ? 12 : hour),
                                   two(start.minute()),
                                   start.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"),
                                   f.at(kLengthInOuts)};
            const bool saved = m_options.teamLines && !f.at(kSavingPitcher).isEmpty();
            // Within a league both records belong to it; between leagues
            // each is its team's record in its own league.
            Record homeRecord{homeLeague, home, visitors, field, true, homeScore, visitorsScore,
                              homeLine, visitorsLine, saved};
            Record visitorsRecord{visitorsLeague, visitors, home, field, false, visitorsScore,
                                  homeScore, visitorsLine, homeLine, saved};
            const auto split = [&](const QString& batting) {
                return m_options.outsInPlay.value(
                    outsInPlayKey(f.at(kHome), f.at(kDate), f.at(kNumber), batting), {-1, -1});
            };
            const QPair<int, int> homeOuts = split(f.at(kHome));
            const QPair<int, int> visitorsOuts = split(f.at(kVisitors));
            homeRecord.groundOuts = visitorsRecord.opponentGroundOuts = homeOuts.first;
            homeRecord.flyOuts = visitorsRecord.opponentFlyOuts = homeOuts.second;
            visitorsRecord.groundOuts = homeRecord.opponentGroundOuts = visitorsOuts.first;
            visitorsRecord.flyOuts = homeRecord.opponentFlyOuts = visitorsOuts.second;
            if (m_options.teamLines)
                for (const Record* r : {&homeRecord, &visitorsRecord})
                    entries[r->team] = qMax(entries.value(r->team, 1),
                                            qMax(battingParts(*r), closerGets(*r) ? 2 : 1));
            games.append({when, {homeRecord, visitorsRecord}});
        }

        store::Transaction tx(m_db);
        if (!tx.begun().ok())
            return tx.begun();
        store::RowWriter league(m_db, QStringLiteral("tbLeague"), {"League", "Innings"});
        store::RowWriter team(m_db, QStringLiteral("tbTeam"), {"League", "Team"});
        store::RowWriter place(m_db, QStringLiteral("tbFields"),
                               {"League", "Field", "City", "State"});
        store::RowWriter roster(m_db, QStringLiteral("tbRoster"),
                                {"League", "Team", "Player", "FirstName", "Initial", "LastName",
                                 "MainPos"});
        store::RowWriter schedule(m_db, QStringLiteral("tbSchedule"),
                                  {"League", "Team", "Game", "Opponent", "Field", "Year", "Month",
                                   "Day", "Hour", "Minute", "AmPm", "HomeVisitors", "Date",
                                   "Time", "RunsFor", "RunsAgainst"});
        m_batting = std::make_unique<store::RowWriter>(
            m_db, QStringLiteral("tbBatting"),
            QStringList{"League", "Team", "Game", "Player", "Date", "Time", "Innings", "AB", "B1",
                        "B2", "B3", "HR", "BB", "SAC", "HBP", "OBE", "FC", "GO", "FO", "K",
                        "Runs", "RBI", "SB", "CS"});
        m_pitching = std::make_unique<store::RowWriter>(
            m_db, QStringLiteral("tbPitching"),
            QStringList{"League", "Team", "Game", "Player", "Date", "Time", "Innings", "Thirds",
                        "BATTERS", "SO", "GO", "FO", "BB", "HBP", "OBE", "B1", "B2", "B3", "HR",
                        "Runs", "ER", "Balks", "WP", "Win", "Loss", "Save", "BlownSave", "ND",
                        "START", "CompleteGame"});
        m_fielding = std::make_unique<store::RowWriter>(
            m_db, QStringLiteral("tbFielding"),
            QStringList{"League", "Team", "Game", "Player", "Position", "Date", "Time", "ASSISTS",
                        "PUTOUTS", "Errors"});

        for (auto l = teams.cbegin(); l != teams.cend(); ++l) {
            if (!write(league, {l.key(), QStringLiteral("09")}))
                return m_failure;
            QStringList names(l.value().cbegin(), l.value().cend());
            names.sort();
            for (const QString& t : std::as_const(names)) {
                if (!write(team, {l.key(), t}))
                    return m_failure;
                for (int p = 1; m_options.teamLines && p <= entries.value(t, 1); ++p) {
                    const TeamPlayer who = teamPlayerName(t, p);
                    if (!write(roster, {l.key(), t, who.player, who.firstName, who.initial,
                                        who.lastName, QStringLiteral("Other")}))
                        return m_failure;
                    ++loaded.players;
                }
            }
            for (auto p = fields[l.key()].cbegin(); p != fields[l.key()].cend(); ++p)
                if (!write(place, {l.key(), p.key(), p->city.left(citySize).trimmed(),
                                   p->state.left(stateSize).trimmed()}))
                    return m_failure;
        }

        int records = 0;
        for (const auto& [when, pair] : std::as_const(games))
            for (const Record& r : pair) {
                const store::GameText game = store::GameText::fromParts(
                    when.at(0), when.at(1), when.at(2), when.at(3), when.at(4), when.at(5),
                    r.opponent);
                if (!write(schedule,
                           {r.league, r.team, game.text(), r.opponent, r.field, when.at(0),
                            when.at(1), when.at(2), when.at(3), when.at(4), when.at(5),
                            r.home ? QStringLiteral("Home") : QStringLiteral("Visitors"),
                            game.dateValue(), game.timeValue(), two(r.runsFor),
                            two(r.runsAgainst)}))
                    return m_failure;
                ++records;
                if (m_options.teamLines && !writeLines(r, game, when.at(6).toInt(), loaded))
                    return m_failure;
            }
        if (const store::StoreResult done = tx.commit(); !done.ok())
            return done;
        loaded.games = int(lines.size());
        loaded.records = records;
        loaded.leagues = teams.keys();
        return store::StoreResult::success();
    }

private:
    // A team's batting counts of a game in the columns' order from AB on:
    // AB is every time up; the outs in play are split into ground and fly
    // outs as recorded where that is known, else evenly, the ground outs
    // the larger half.
    static QList<int> battingCounts(const Record& r)
    {
        const QList<int>& l = r.line;
        const int sacrifices = l.at(kSacrificeHits) + l.at(kSacrificeFlies);
        const int outsInPlay = l.at(kAtBats) - l.at(kHits) - l.at(kStrikeouts);
        int groundOuts = (outsInPlay + 1) / 2;
        if (r.groundOuts >= 0 && r.flyOuts >= 0 && r.groundOuts + r.flyOuts > 0)
            groundOuts = int(std::lround(double(outsInPlay) * r.groundOuts
                                         / (r.groundOuts + r.flyOuts)));
        return {l.at(kAtBats) + l.at(kWalks) + l.at(kHitByPitch) + sacrifices,
                l.at(kHits) - l.at(kDoubles) - l.at(kTriples) - l.at(kHomeRuns),
                l.at(kDoubles), l.at(kTriples), l.at(kHomeRuns), l.at(kWalks), sacrifices,
                l.at(kHitByPitch), 0, 0, groundOuts, outsInPlay - groundOuts, l.at(kStrikeouts),
                r.runsFor, l.at(kRbi), l.at(kStolenBases), l.at(kCaughtStealing)};
    }

    // Every count of a part within the Batting screen's lists: the fewest
    // parts whose times up, stolen bases and caught stealing, shared as
    // battingShares shares them, stay within 15, and whose runs and runs
    // batted in do so with each part's home runs among them.
    static int battingParts(const Record& r)
    {
        const QList<int> c = battingCounts(r);
        auto fits = [&](int parts) {
            auto most = [parts](int count) { return (count + parts - 1) / parts; };
            const int homeRuns = most(c.at(4));
            return most(c.at(0)) <= kBattingMost
                   && homeRuns + most(qMax(0, c.at(13) - c.at(4))) <= kBattingMost
                   && homeRuns + most(qMax(0, c.at(14) - c.at(4))) <= kBattingMost
                   && most(c.at(15)) <= kBattingMost && most(c.at(16)) <= kBattingMost;
        };
        int parts = 1;
        while (!fits(parts))
            ++parts;
        return parts;
    }

    // A team's batting of a game shared over its entries: each count is
    // dealt out one by one to the entries in turn, every count of the
    // team going on from the entry where it stopped the game before
    // (`next`, one place per count slot), so that over a season each entry
    // gets near the same of every count instead of the first entry taking
    // every remainder. An entry that got more times up than its share then
    // hands outs (the commonest outcome he has of ground outs, fly outs and
    // strikeouts) to the entry with the fewest, so every entry's times up
    // stay within the lists. Each entry's at bats are its times up (the sum
    // of its outcomes); its runs and runs batted in are at least its home
    // runs, the rest dealt as the others. Counts in the order of
    // battingCounts.
    static QList<QList<int>> battingShares(const Record& r, QList<int>& next)
    {
        const QList<int> c = battingCounts(r);
        const int parts = battingParts(r);
        next.resize(c.size(), 0);
        QList<QList<int>> out(parts, QList<int>(c.size(), 0));
        auto deal = [&](int slot, int count) {
            for (int i = 0; i < count; ++i) {
                ++out[next[slot] % parts][slot];
                next[slot] = (next[slot] + 1) % parts;
            }
        };
        for (int slot = 1; slot <= 12; ++slot)
            deal(slot, c.at(slot));
        auto timesUp = [&](int part) {
            int sum = 0;
            for (int slot = 1; slot <= 12; ++slot)
                sum += out.at(part).at(slot);
            return sum;
        };
        const int share = (c.at(0) + parts - 1) / parts;
        for (;;) {
            int most = 0, fewest = 0;
            for (int p = 1; p < parts; ++p) {
                if (timesUp(p) > timesUp(most))
                    most = p;
                if (timesUp(p) < timesUp(fewest))
                    fewest = p;
            }
            if (timesUp(most) <= share)
                break;
            int slot = 10;  // ground outs, fly outs or strikeouts
            for (int s : {11, 12})
                if (out.at(most).at(s) > out.at(most).at(slot))
                    slot = s;
            if (out.at(most).at(slot) == 0)  // no out at all: any outcome he has
                for (int s = 1; s <= 12; ++s)
                    if (out.at(most).at(s) > 0)
                        slot = s;
            --out[most][slot];
            ++out[fewest][slot];
        }
        for (int p = 0; p < parts; ++p)
            out[p][0] = timesUp(p);
        for (int slot : {13, 14}) {
            int rest = c.at(slot);
            for (QList<int>& part : out) {
                part[slot] = qMin(part.at(4), rest);
                rest -= part.at(slot);
            }
            deal(slot, rest);
        }
        deal(15, c.at(15));
        deal(16, c.at(16));
        return out;
    }

    // The outs the closer of a saved game gets: up to three of the
    // strikeouts and outs in play his team's pitchers recorded, leaving the
    // starter at least one batter; 0 for a game without a save.
    static int closerGets(const Record& r)
    {
        if (!r.saved || r.runsFor <= r.runsAgainst)
            return 0;
        const QList<int>& opp = r.opponentLine;
        const int outs = opp.at(kAtBats) - opp.at(kHits);  // strikeouts and outs in play
        return qBound(0, qMin(3, outs - 1), r.line.at(kPutouts));
    }

    bool writeLines(const Record& r, const store::GameText& game, int lengthInOuts,
                    LoadedGameLog& loaded)
    {
        const QString date = game.dateValue();
        const QString time = game.timeValue();
        const QList<int>& own = r.line;
        const QList<int>& opp = r.opponentLine;

        const int innings = qMin(kInningsMost, (lengthInOuts + 5) / 6);
        const QList<QList<int>> shares = battingShares(r, m_next[r.team]);
        for (int p = 0; p < shares.size(); ++p) {
            QVariantList v{r.league, r.team, game.text(), teamPlayerName(r.team, p + 1).player,
                           date, time, two(innings)};
            for (int c : shares.at(p))
                v << two(c);
            if (!write(*m_batting, v))
                return false;
            ++loaded.batting;
        }

        // The pitchers faced the opponents' batters: their hits and outs are
        // the opponents' batting line. A sacrifice is no outcome of the
        // Pitching screen: the batters faced are those whose outcome it
        // has (at bats, walks and hit batters), so they equal their
        // outcomes.
        Record against = r;
        against.line = opp;
        against.runsFor = r.runsAgainst;
        against.groundOuts = r.opponentGroundOuts;
        against.flyOuts = r.opponentFlyOuts;
        const QList<int> faced = battingCounts(against);
        // Strikeouts, ground outs, fly outs, walks, hit batters, on by
        // errors, singles, doubles, triples, home runs.
        QList<int> outcomes{opp.at(kStrikeouts), faced.at(10), faced.at(11), opp.at(kWalks),
                            opp.at(kHitByPitch), 0, faced.at(1), opp.at(kDoubles),
                            opp.at(kTriples), opp.at(kHomeRuns)};
        const int outs = own.at(kPutouts);
        const bool won = r.runsFor > r.runsAgainst;
        const bool lost = r.runsFor < r.runsAgainst;
        // A saved game has two pitching lines, each with its one decision:
        // the starter's win and the closer's save, his outs the last ones.
        const int closer = closerGets(r);
        // His outs taken in turn from the strikeouts, ground outs and fly
        // outs (one of each where there are), as an inning goes.
        QList<int> closing(outcomes.size(), 0);
        for (int left = closer, slot = 0, idle = 0; left > 0 && idle < 3; slot = (slot + 1) % 3) {
            if (outcomes.at(slot) == 0) {
                ++idle;
                continue;
            }
            idle = 0;
            ++closing[slot];
            --outcomes[slot];
            --left;
        }
        auto pitchingLine = [&](int entry, int outsPitched, const QList<int>& figures, int runs,
                                int earnedRuns, bool win, bool loss, bool save, bool start,
                                bool complete) {
            int batters = 0;
            for (int f : figures)
                batters += f;
            QVariantList v{r.league, r.team, game.text(), teamPlayerName(r.team, entry).player, date,
                           time, two(qMin(kInningsMost, outsPitched / 3)), two(outsPitched % 3),
                           two(batters)};
            for (int f : figures)
                v << two(f);
            // The columns after the figures: runs, earned runs, balks, wild
            // pitches, then the decision and the start and complete game.
            v << two(runs) << two(earnedRuns) << two(entry == 1 ? own.at(kBalks) : 0)
              << two(entry == 1 ? own.at(kWildPitches) : 0) << int(win) << int(loss) << int(save)
              << 0 << int(!win && !loss && !save) << int(start) << int(complete);
            return write(*m_pitching, v);
        };
        // A complete game needs the win or the loss.
        const bool complete = own.at(kPitchersUsed) == 1 && (won || lost);
        if (!pitchingLine(1, outs - closer, outcomes, r.runsAgainst, own.at(kEarnedRuns), won, lost,
                          false, true, complete))
            return false;
        ++loaded.pitching;
        if (closer > 0) {
            if (!pitchingLine(2, closer, closing, 0, 0, false, false, true, false, false))
                return false;
            ++loaded.pitching;
        }

        const QString first = teamPlayerName(r.team, 1).player;
        if (!write(*m_fielding, {r.league, r.team, game.text(), first, QStringLiteral("Other"),
                                 date, time, two(own.at(kAssists)), two(own.at(kPutouts)),
                                 two(own.at(kErrors))}))
            return false;
        ++loaded.fielding;
        return true;
    }

    bool write(store::RowWriter& writer, const QVariantList& values)
    {
        const store::StoreResult r = writer.write(values);
        if (r.ok())
            return true;
        m_failure = r;
        QStringList texts;
        for (const QVariant& v : values)
            texts << v.toString();
        m_failure.message += QStringLiteral(" (%1)").arg(texts.join(QStringLiteral(", ")));
        return false;
    }

    const store::Database& m_db;
    const GameLogOptions& m_options;
    std::unique_ptr<store::RowWriter> m_batting, m_pitching, m_fielding;
    // Team -> for each batting count, the entry its next game's share of
    // it begins with.
    QHash<QString, QList<int>> m_next;
    store::StoreResult m_failure;
};

}  // namespace

QString seasonDataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_MLB1997");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QStringLiteral(VELMORA_SOURCE_DIR)).filePath(QStringLiteral("tests/data/mlb1997"));
}

QStringList splitCsvLine(const QString& line)
{
    QStringList fields;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c != QLatin1Char('"'))
                current += c;
            else if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                current += line.at(++i);  // a doubled quote stands for one
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    fields.append(current);
    return fields;
}

QString leagueName(const QString& code)
{
    if (code == QLatin1String("AL"))
        return QStringLiteral("American League");
    if (code == QLatin1String("NL"))
        return QStringLiteral("National League");
    return code;
}

QString fieldName(const QString& parkName, int size)
{
    QString name = parkName.section(QLatin1Char(';'), 0, 0);
    for (QChar& c : name)
        if (c == QLatin1Char('\'') || c == QLatin1Char('-') || c == QLatin1Char('~'))
            c = QLatin1Char(' ');
    return name.simplified().left(size).trimmed();
}

QTime gameStart(bool night, const QString& gameNumber)
{
    const QTime first = night ? QTime(19, 5) : QTime(13, 5);
    int later = 0;  // games of the day before this one
    if (gameNumber == QLatin1String("B"))
        later = 1;
    else if (gameNumber.toInt() > 1)
        later = gameNumber.toInt() - 1;
    return first.addSecs(later * 3 * 3600);
}

QHash<QString, QString> readTeamNames(const QString& teamsPath, QString* error)
{
    QString why;
    QStringList lines;
    QHash<QString, QString> names;
    if (readLines(teamsPath, lines, why) && !lines.isEmpty()) {
        const QStringList header = splitCsvLine(lines.takeFirst());
        const int code = header.indexOf(QStringLiteral("teamIDretro"));
        const int name = header.indexOf(QStringLiteral("name"));
        if (code < 0 || name < 0)
            why = QStringLiteral("%1 lacks teamIDretro or name").arg(teamsPath);
        else
            for (const QString& line : std::as_const(lines)) {
                const QStringList f = splitCsvLine(line);
                if (!f.value(code).isEmpty() && !f.value(name).isEmpty())
                    names.insert(f.value(code), f.value(name));
            }
    } else if (why.isEmpty()) {
        why = QStringLiteral("%1 is empty").arg(teamsPath);
    }
    if (!why.isEmpty()) {
        names.clear();
        if (error)
            *error = why;
    }
    return names;
}

QHash<QString, QPair<int, int>> readOutsInPlay(const QString& splitsPath, QString* error)
{
    QString why;
    QStringList lines;
    QHash<QString, QPair<int, int>> outs;
    if (readLines(splitsPath, lines, why) && !lines.isEmpty()) {
        const QStringList header = splitCsvLine(lines.takeFirst());
        const QList<int> at{int(header.indexOf(QStringLiteral("game.key"))),
                            int(header.indexOf(QStringLiteral("game.source"))),
                            int(header.indexOf(QStringLiteral("season.phase"))),
                            int(header.indexOf(QStringLiteral("opponent.key"))),
                            int(header.indexOf(QStringLiteral("P_GO"))),
                            int(header.indexOf(QStringLiteral("P_AO")))};
        if (at.contains(-1))
            why = QStringLiteral("%1 lacks game.key, game.source, season.phase, opponent.key, "
                                 "P_GO or P_AO")
                      .arg(splitsPath);
        else
            for (const QString& line : std::as_const(lines)) {
                const QStringList f = splitCsvLine(line);
                // The lines from the play-by-play files of the regular season
                // only; a team's pitchers' outs are the opponents' batting.
                if (f.value(at[1]) != QLatin1String("evt") || f.value(at[2]) != QLatin1String("R"))
                    continue;
                outs.insert(f.value(at[0]) + QLatin1Char('/') + f.value(at[3]),
                            {f.value(at[4]).toInt(), f.value(at[5]).toInt()});
            }
    } else if (why.isEmpty()) {
        why = QStringLiteral("%1 is empty").arg(splitsPath);
    }
    if (!why.isEmpty()) {
        outs.clear();
        if (error)
            *error = why;
    }
    return outs;
}

QString outsInPlayKey(const QString& home, const QString& date, const QString& number,
                      const QString& batting)
{
    // retrosplits' game key: the home team, the date and the game number.
    return home + date + number + QLatin1Char('/') + batting;
}

TeamPlayer teamPlayerName(const QString& teamName, int number)
{
    TeamPlayer p{teamName, QStringLiteral("Team"), QString::number(number), {}};
    p.player = domain::RosterRules::composePlayerName(p.lastName, p.firstName, p.initial);
    return p;
}

store::StoreResult loadGameLog(const store::Database& db, const QString& gameLogPath,
                               const QString& parkCodesPath, LoadedGameLog* loaded,
                               const GameLogOptions& options)
{
    QString error;
    QHash<QString, Park> parks;
    if (!readParks(parkCodesPath, parks, error))
        return store::StoreResult::engine(error);
    QStringList lines;
    if (!readLines(gameLogPath, lines, error))
        return store::StoreResult::engine(error);
    LoadedGameLog result;
    Loader loader(db, options);
    const store::StoreResult r = loader.run(lines, parks, result);
    if (r.ok() && loaded)
        *loaded = result;
    return r;
}

}  // namespace velmora::tools
