/*
 * Builds a game's review of batting, pitching or fielding in three steps. read loads the game's
 * schedule row for its result and the game's statistics rows. sum folds those rows into numbered
 * slots as each kind's Source table directs, and problems checks the totals against each other and
 * against the result, giving the messages the window lists. The Source tables drive every step:
 * they give the slots, the captions, the columns read and how each slot is added up. A fielding
 * review also reads the game's pitching rows and checks putouts and errors against them.
 */
#include "domain/ReviewRules.h"

#include <algorithm>

#include "store/Counts.h"
#include "store/RecordSet.h"
#include "store/ScheduleTable.h"
#include "store/StatisticsTables.h"

namespace velmora::domain {

namespace {

// How a slot is made from the rows.
enum class Add {
    Sum,      // the sum of a stored count
    Largest,  // the largest stored count of any row
    Flag,     // the number of rows with the yes/no column set
    Innings,  // pitching: whole innings and thirds, carried
    Chances,  // fielding: putouts + assists + errors
};

// slot is the index into Totals::values, not the position in the list: pitching's Earned Runs is
// listed third but kept in slot 19.
struct Source {
    int slot;
    const char* caption;
    // The column is empty for a slot computed from other slots, and columnsOf leaves such a slot
    // out of the columns read.
    const char* column;
    Add add;
};

// Each kind's totals in the order the window lists them.
const QList<Source>& sources(ReviewKind kind)
{
    static const QList<Source> batting{
        {0, "Innings Played  ", "Innings", Add::Largest},
        {1, "Total Runs Scored ", "Runs", Add::Sum},
        {2, "Total At Bats ", "AB", Add::Sum},
        {3, "Singles", "B1", Add::Sum},
        {4, "Doubles", "B2", Add::Sum},
        {5, "Triples", "B3", Add::Sum},
        {6, "Home Runs", "HR", Add::Sum},
        {7, "Bases On Balls", "BB", Add::Sum},
        {8, "Sacrifices", "SAC", Add::Sum},
        {9, "Hit By Pitcher", "HBP", Add::Sum},
        {10, "On By Error", "OBE", Add::Sum},
        {11, "Fielders Choices", "FC", Add::Sum},
        {12, "Ground Outs", "GO", Add::Sum},
        {13, "Fly Outs", "FO", Add::Sum},
        {14, "Strike Outs", "K", Add::Sum},
        {15, "Runs Batted In", "RBI", Add::Sum},
        {16, "Stolen Bases", "SB", Add::Sum},
        {17, "Caught Stolen", "CS", Add::Sum},
    };
    // Pitching lists twenty sources in slots 0 to 19; slotCount gives 20, so slot 19 lies inside
    // the values that sum allocates.
    static const QList<Source> pitching{
        {0, "Innings Played  ", "Innings", Add::Innings},
        {1, "Total Runs Surrendered", "Runs", Add::Sum},
        {19, "Earned Runs", "ER", Add::Sum},
        {2, "Total Batters Faced", "BATTERS", Add::Sum},
        {3, "Singles", "B1", Add::Sum},
        {4, "Doubles", "B2", Add::Sum},
        {5, "Triples", "B3", Add::Sum},
        {6, "Home Runs", "HR", Add::Sum},
        {7, "Bases On Balls", "BB", Add::Sum},
        {8, "On By Error", "OBE", Add::Sum},
        {9, "Hit By Pitcher", "HBP", Add::Sum},
        {10, "Fly Outs", "FO", Add::Sum},
        {11, "Ground Outs", "GO", Add::Sum},
        {12, "Strike Outs", "SO", Add::Sum},
        {13, "Wild Pitches", "WP", Add::Sum},
        {14, "Balks", "Balks", Add::Sum},
        {15, "Save", "Save", Add::Flag},
        {16, "Win", "Win", Add::Flag},
        {17, "Loss", "Loss", Add::Flag},
        {18, "Blown Save", "BlownSave", Add::Flag},
    };
    static const QList<Source> fielding{
        {0, "Fielding Chances", "", Add::Chances},
        {1, "Putouts", "PUTOUTS", Add::Sum},
        {2, "Assists", "ASSISTS", Add::Sum},
        {3, "Errors", "Errors", Add::Sum},
    };
    switch (kind) {
    case ReviewKind::Batting: return batting;
    case ReviewKind::Pitching: return pitching;
    case ReviewKind::Fielding: return fielding;
    }
    return batting;
}

qint32 count(const ReviewLine& line, const char* column)
{
    // Reads the named column of the row and passes it to store::countValue for its number.
    return store::countValue(line.value(QString::fromLatin1(column)));
}

// Every column a kind's rows are read for.
QStringList columnsOf(ReviewKind kind)
{
    // Pitching also needs Thirds, which no source names but which the Innings slot adds up
    // alongside Innings.
    QStringList out;
    for (const Source& s : sources(kind))
        if (*s.column)
            out << QString::fromLatin1(s.column);
    if (kind == ReviewKind::Pitching)
        out << QStringLiteral("Thirds");
    return out;
}

const QStringList& pitchingColumnsOfFielding()
{
    // Only these three pitching columns are needed for the fielding checks.
    static const QStringList columns{QStringLiteral("GO"), QStringLiteral("FO"),
                                     QStringLiteral("OBE")};
    return columns;
}

QList<ReviewLine> readLines(store::RecordSet rows, const QStringList& columns)
{
    QList<ReviewLine> out;
    // The record set is taken by value and rewound first, so every row is read from the start
    // wherever the set was positioned. Each line maps the requested column names to that row's
    // values.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        ReviewLine line;
        for (const QString& c : columns)
            line.insert(c, rows.value(c));
        out << line;
    }
    return out;
}

}  // namespace

QStringList ReviewRules::Review::problemLines() const
{
    return ReviewRules::problemLines(problems);
}

QString ReviewRules::formName(ReviewKind kind)
{
    switch (kind) {
    case ReviewKind::Batting: return QStringLiteral("frmReviewBatting");
    case ReviewKind::Pitching: return QStringLiteral("frmReviewPitching");
    case ReviewKind::Fielding: return QStringLiteral("frmReviewFielding");
    }
    return {};
}

QString ReviewRules::title(ReviewKind kind)
{
    switch (kind) {
    case ReviewKind::Batting: return QStringLiteral("Review Game Batting Stats");
    case ReviewKind::Pitching: return QStringLiteral("Review Game Pitching Stats");
    case ReviewKind::Fielding: return QStringLiteral("Review Game Fielding Stats");
    }
    return {};
}

const QList<ReviewRules::Caption>& ReviewRules::captions(ReviewKind kind)
{
    // Each kind's captions are built once from its sources and kept as statics, so the returned
    // references stay valid.
    auto make = [](ReviewKind k) {
        QList<Caption> out;
        for (const Source& s : sources(k))
            out.append({s.slot, QString::fromLatin1(s.caption)});
        return out;
    };
    static const QList<Caption> batting = make(ReviewKind::Batting);
    static const QList<Caption> pitching = make(ReviewKind::Pitching);
    static const QList<Caption> fielding = make(ReviewKind::Fielding);
    switch (kind) {
    case ReviewKind::Batting: return batting;
    case ReviewKind::Pitching: return pitching;
    case ReviewKind::Fielding: return fielding;
    }
    return batting;
}

// Each kind's slots run from 0 without gaps, so the number of sources is one more than the highest
// slot and can size Totals::values.
int ReviewRules::slotCount(ReviewKind kind)
{
    return int(sources(kind).size());
}

ReviewRules::Totals ReviewRules::sum(ReviewKind kind, const QList<ReviewLine>& lines,
                                     const QList<ReviewLine>& pitchingLines)
{
    Totals t;
    t.kind = kind;
    // Every slot starts at 0, so Largest gives 0 when no row is read and Flag counts up from 0.
    t.values = QList<qint32>(slotCount(kind), 0);
    // Innings and thirds are summed separately in 64 bits over all rows and handed to
    // store::InningsPitched::carried only once, after the loop.
    qint64 wholeInnings = 0;
    qint64 thirds = 0;
    for (const ReviewLine& line : lines) {
        for (const Source& s : sources(kind)) {
            switch (s.add) {
            case Add::Sum:
                t.values[s.slot] += count(line, s.column);
                break;
            case Add::Largest:
                t.values[s.slot] = std::max(t.values[s.slot], count(line, s.column));
                break;
            case Add::Flag:
                // A row counts once if its flag column holds any nonzero count, so three rows
                // marked Win give 3.
                t.values[s.slot] += count(line, s.column) != 0 ? 1 : 0;
                break;
            case Add::Innings:
                wholeInnings += count(line, s.column);
                thirds += count(line, "Thirds");
                break;
            // Chances need the putouts, assists and errors of all rows, so they are filled in
            // after the loop.
            case Add::Chances:
                break;
            }
        }
    }
    // A second pass over the sources fills the slots that depend on the finished sums.
    for (const Source& s : sources(kind)) {
        if (s.add == Add::Innings) {
            const auto innings = store::InningsPitched::carried(wholeInnings, thirds);
            t.values[s.slot] = qint32(innings.whole);
            t.thirds = qint32(innings.thirds);
        } else if (s.add == Add::Chances) {
            // Putouts, assists and errors are slots 1 to 3.
            t.values[s.slot] = t.at(1) + t.at(2) + t.at(3);
        }
    }
    // Only a fielding review uses the pitching rows; for other kinds they are ignored even if
    // passed.
    if (kind == ReviewKind::Fielding) {
        for (const ReviewLine& line : pitchingLines) {
            t.pitchersOuts += count(line, "GO") + count(line, "FO");
            t.pitchersOnByError += count(line, "OBE");
        }
    }
    return t;
}

QStringList ReviewRules::problems(const Totals& t, const std::optional<GameResult>& result,
                                  const QString& team)
{
    QStringList out;
    // Without a result the runs stay 0, and every check that uses them is skipped by its own test
    // of result.
    const qint32 runsFor = result ? store::countValue(result->runsFor) : 0;
    const qint32 runsAgainst = result ? store::countValue(result->runsAgainst) : 0;

    switch (t.kind) {
    case ReviewKind::Batting:
        // Slot 1 is runs scored and slot 15 is runs batted in.
        if (t.at(1) < t.at(15))
            out << QStringLiteral("RBIs are greater than Runs");
        if (result && runsFor < t.at(1))
            out << QStringLiteral("RUNS greater than ") + team + QStringLiteral(" Game Result Runs");
        break;

    case ReviewKind::Pitching: {
        // Slots 15 to 17 hold how many rows are marked Save, Win and Loss; slot 19 is earned runs
        // and slot 2 is batters faced.
        const qint32 saves = t.at(15), wins = t.at(16), losses = t.at(17);
        if (result && t.at(1) != runsAgainst)
            out << QStringLiteral("Surrendered RUNS Not Equal to")
                       + QStringLiteral(" runs supplied as Result Runs Against");
        if (result && runsAgainst < t.at(19))
            out << QStringLiteral("Earned Runs greater than")
                       + QStringLiteral(" runs supplied as Result Runs Against");
        if (t.at(2) < t.outs())
            out << QStringLiteral("Total Innings does not") + QLatin1Char(' ') + team
                       + QStringLiteral(" reflect total Batters Faced");
        // Checked with or without a result: no row marked Win or Loss, or two such rows, gives
        // this message. A Save without a Win adds another message below.
        if (wins + losses != 1)
            out << QStringLiteral("Only 1 WIN or LOSS allowed");
        if (saves > 1)
            out << QStringLiteral("Only 1 SAVE allowed");
        if (saves == 1 && wins != 1)
            out << QStringLiteral("SAVE must have a WIN");
        // With a result, more runs for than against needs a Win row, and fewer runs for needs a
        // Loss row; a tie needs neither.
        if (result && runsFor > runsAgainst && wins == 0)
            out << QStringLiteral("Results reflect a WIN");
        if (result && runsFor < runsAgainst && losses == 0)
            out << QStringLiteral("Results reflect a LOSS");
        break;
    }

    case ReviewKind::Fielding:
        // Putouts must equal the pitchers' ground outs plus fly outs exactly, while errors only
        // need to be at least the pitchers' on-by-errors.
        if (t.at(1) != t.pitchersOuts)
            out << QStringLiteral("PUTOUTS do not equal")
                       + QStringLiteral(" PITCHING Ground Outs and Fly Outs");
        if (t.at(3) < t.pitchersOnByError)
            out << QStringLiteral("ERRORS less than") + QStringLiteral(" PITCHING On By Errors");
        break;
    }
    return out;
}

QStringList ReviewRules::problemLines(const QStringList& problems)
{
    // mid keeps at most kProblemLines messages, and fewer when there are fewer.
    return problems.mid(0, kProblemLines);
}

QString ReviewRules::totalText(qint32 value)
{
    return QString::number(value);
}

QString ReviewRules::thirdsText(qint32 thirds)
{
    // Only 1 and 2 give "1/3" and "2/3"; zero, and any other value, give an empty text.
    return thirds == 1 || thirds == 2 ? QString::number(thirds) + QStringLiteral("/3") : QString();
}

ReviewRules::Review ReviewRules::review(ReviewKind kind, const QString& league, const QString& team,
                                        const QString& game,
                                        const std::optional<GameResult>& result,
                                        const QList<ReviewLine>& lines,
                                        const QList<ReviewLine>& pitchingLines)
{
    Review r;
    r.kind = kind;
    r.league = league;
    r.team = team;
    r.game = game;
    r.result = result;
    // problems needs the finished totals, so sum runs first.
    r.totals = sum(kind, lines, pitchingLines);
    r.problems = problems(r.totals, result, team);
    return r;
}

ReviewRules::Review ReviewRules::read(const store::Database& db, ReviewKind kind,
                                      const QString& league, const QString& team,
                                      const QString& game)
{
    std::optional<GameResult> result;
    store::RecordSet schedule = store::ScheduleTable::load(db, league, team, game);
    // When the schedule has no row for the game, the result stays empty and the result checks are
    // skipped. Otherwise only the first row's runs are used.
    if (schedule.recordCount() > 0) {
        schedule.moveFirst();
        result = GameResult{schedule.text(QStringLiteral("RunsFor")),
                            schedule.text(QStringLiteral("RunsAgainst"))};
    }

    // Any kind other than batting or pitching reads the fielding table.
    const store::StatisticsTable table = kind == ReviewKind::Batting  ? store::StatisticsTable::Batting
                                         : kind == ReviewKind::Pitching ? store::StatisticsTable::Pitching
                                                                        : store::StatisticsTable::Fielding;
    const QList<ReviewLine> lines = readLines(
        store::StatisticsTables::linesOfGame(db, table, league, team, game), columnsOf(kind));
    QList<ReviewLine> pitchingLines;
    // A fielding review also reads the same game's pitching rows, for its putout and error checks.
    if (kind == ReviewKind::Fielding)
        pitchingLines = readLines(store::StatisticsTables::linesOfGame(
                                      db, store::StatisticsTable::Pitching, league, team, game),
                                  pitchingColumnsOfFielding());
    return review(kind, league, team, game, result, lines, pitchingLines);
}

}  // namespace velmora::domain
