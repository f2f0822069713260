/*
 * Turns a leaders report's table into published top lists, one for each category of the form.
 * fieldsOf maps each category name to its column heading in the table. For the rate categories,
 * minimumOf gives the minimum scaled to team games and divisorOf the figures whose zero sum rules
 * a player out. publishedLeaders filters the rows, sorts them on the category's column and gives
 * ties a shared rank, stopping once the rank passes top. publishedLeadersRules states the same
 * rules in words for readers.
 */
#include "reports/WebLeaders.h"

#include <algorithm>
#include <cmath>

#include "reports/LeadersReports.h"
#include "reports/ReportTable.h"

namespace velmora::reports {

namespace {

// Each category's field in the report's table, by report.
const QHash<QString, QString>& fieldsOf(const QString& formName)
{
    // Keys are category names and values are the table's header words. leaderField returns an
    // empty string for a category that is not listed here.
    static const QHash<QString, QString> batting{
        {"At Bats", "AB"},          {"Official At Bats", "OAB"}, {"Hits", "Hits"},
        {"Batting Average", "BatAvg"}, {"On Base Average", "OBAvg"}, {"Total Bases", "TB"},
        {"Slugging Percentage", "Slug"}, {"Singles", "1B"},      {"Doubles", "2B"},
        {"Triples", "3B"},          {"Home Runs", "HR"},         {"Sacrifices", "Sac"},
        {"Bases On Balls", "BB"},   {"Hit By Pitches", "HBP"},   {"Strikeouts", "K"},
        {"Ground Outs", "GO"},      {"Fly Outs", "FO"},          {"Runs", "Runs"},
        {"RBIs", "RBIs"},           {"Stolen Bases", "SB"},      {"Caught Stealing", "CS"}};
    static const QHash<QString, QString> pitching{
        {"Innings", "Inn"},         {"Appearances", "App"},     {"Games Started", "GS"},
        {"Complete Games", "CG"},   {"Wins", "Win"},            {"Losses", "Loss"},
        {"Winning Percentage", "WinPCT"}, {"Saves", "Save"},    {"Blown Saves", "Blown"},
        {"Runs", "Runs"},           {"Earned Runs", "ERs"},     {"Earned Run Average", "ERA"},
        {"Hits", "Hits"},           {"Singles", "1B"},          {"Doubles", "2B"},
        {"Triples", "3B"},          {"Home Runs", "HR"},        {"Strikeouts", "SO"},
        {"Bases on Balls", "BB"},   {"Hit by Pitches", "HBP"},  {"Ground Outs", "GO"},
        {"Fly Outs", "FO"},         {"On By Errors", "OBE"},    {"Wild Pitches", "WP"},
        {"Balks", "Balks"}};
    static const QHash<QString, QString> fielding{{"PutOuts", "PutOuts"},
                                                  {"Assists", "Assists"},
                                                  {"Errors", "Errors"},
                                                  {"Fielding Average", "Fielding Average"}};
    // Static, so the reference returned for an unknown form stays valid after the call returns.
    static const QHash<QString, QString> none;
    if (formName.compare(QLatin1String("frmRptBatLeaders"), Qt::CaseInsensitive) == 0)
        return batting;
    if (formName.compare(QLatin1String("frmRptPitLeaders"), Qt::CaseInsensitive) == 0)
        return pitching;
    if (formName.compare(QLatin1String("frmRptFieldingLeaders"), Qt::CaseInsensitive) == 0)
        return fielding;
    return none;
}

// A rate's minimum: the share of his team's games a player must reach in
// the measure `field` (or in games in the field).
struct Minimum {
    QStringList fields;  // summed to the measure; empty: games in the field
    double perGame = 0;
    QString words;
};

// Only the five rate categories have a minimum. Null means the category only needs a nonzero
// value.
const Minimum* minimumOf(const QString& category)
{
    static const Minimum atBats{{"AB"}, 3.1, "at least 3.1 at bats for every game his team has played"};
    static const Minimum innings{{"Inn"}, 1.0,
                                 "at least one inning pitched for every game his team has played"};
    static const Minimum decisions{{"Win", "Loss"}, 0.1,
                                   "at least one decision for every ten games his team has played"};
    // The empty fields make publishedLeaders read the player's games in the field from
    // qualifying.fieldingGames instead of from table columns.
    static const Minimum inField{{}, 2.0 / 3.0,
                                 "in the field in at least two thirds of his team's games"};
    if (category == QLatin1String("Batting Average") || category == QLatin1String("On Base Average")
        || category == QLatin1String("Slugging Percentage"))
        return &atBats;
    if (category == QLatin1String("Earned Run Average"))
        return &innings;
    if (category == QLatin1String("Winning Percentage"))
        return &decisions;
    if (category == QLatin1String("Fielding Average"))
        return &inField;
    return nullptr;
}

// The figure the rate divides by: a rate of nothing is no rate at all.
QStringList divisorOf(const QString& category)
{
    if (category == QLatin1String("Batting Average"))
        return {QStringLiteral("OAB")};
    if (category == QLatin1String("On Base Average") || category == QLatin1String("Slugging Percentage"))
        return {QStringLiteral("AB")};
    if (category == QLatin1String("Earned Run Average"))
        return {QStringLiteral("Inn")};
    if (category == QLatin1String("Winning Percentage"))
        return {QStringLiteral("Win"), QStringLiteral("Loss")};
    if (category == QLatin1String("Fielding Average"))
        return {QStringLiteral("Assists"), QStringLiteral("PutOuts"), QStringLiteral("Errors")};
    return {};
}

// Headings missing from the table add nothing, and a cell that is not a number converts to 0.
double sumOf(const ReportTable& t, int row, const QStringList& fields)
{
    double sum = 0;
    for (const QString& f : fields) {
        const int c = int(t.header.indexOf(f));
        if (c >= 0)
            sum += t.rows.at(row).value(c).toDouble();
    }
    return sum;
}

}  // namespace

QString leaderField(const QString& formName, const QString& category)
{
    return fieldsOf(formName).value(category);
}

QList<PublishedCategory> publishedLeaders(const QString& formName, const ReportTable& table,
                                          const Qualifying& qualifying, int top)
{
    QList<PublishedCategory> out;
    const int teamColumn = int(table.header.indexOf(QStringLiteral("Team")));
    const int nameColumn = 0;
    for (const LeaderCategory& c : leaderCategories(formName)) {
        PublishedCategory p;
        p.category = c.entry;
        p.field = leaderField(formName, c.entry);
        p.lowestFirst = c.entry == QLatin1String("Earned Run Average");
        const Minimum* minimum = minimumOf(c.entry);
        if (minimum)
            p.minimum = QStringLiteral("Qualified: ") + minimum->words + QLatin1Char('.');
        const int column = int(table.header.indexOf(p.field));
        // A category whose column is missing is still published, with no rows, so the category
        // order is kept.
        if (column < 0) {
            out.append(p);
            continue;
        }
        const QStringList divisor = divisorOf(c.entry);
        QList<int> candidates;
        for (int r = 0; r < table.rows.size(); ++r) {
            const double value = table.rows.at(r).value(column).toDouble();
            if (minimum) {
                // A zero divisor rules the row out even when the minimum is zero. A team missing
                // from teamGames gives 0 games and so a needed value of 0.
                if (sumOf(table, r, divisor) <= 0)
                    continue;
                const int games = qualifying.teamGames.value(table.rows.at(r).value(teamColumn));
                // Needed is perGame times the team's games: 3.1 at bats a game over 20 games needs
                // 62 at bats, and 0.1 decisions a game over 30 games needs 3 decisions.
                const double needed = minimum->perGame * games;
                const double reached =
                    minimum->fields.isEmpty()
                        ? double(qualifying.fieldingGames.value(table.keys.value(r)))
                        : sumOf(table, r, minimum->fields);
                // The 1e-9 allowance keeps a player who reaches the minimum exactly from being
                // dropped by rounding in the floating-point product.
                if (reached + 1e-9 < needed)
                    continue;
            } else if (value == 0) {
                continue;
            }
            candidates.append(r);
        }
        auto valueOf = [&](int r) { return table.rows.at(r).value(column).toDouble(); };
        // Rows are ordered by value, lowest first only for the earned run average. Equal values
        // fall back to the name compared case-insensitively, then to the team compared
        // case-sensitively.
        std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) {
            const double va = valueOf(a);
            const double vb = valueOf(b);
            if (va != vb)
                return p.lowestFirst ? va < vb : va > vb;
            const QString& na = table.rows.at(a).value(nameColumn);
            const QString& nb = table.rows.at(b).value(nameColumn);
            const int byName = na.compare(nb, Qt::CaseInsensitive);
            if (byName != 0)
                return byName < 0;
            return table.rows.at(a).value(teamColumn) < table.rows.at(b).value(teamColumn);
        });
        for (int i = 0; i < candidates.size(); ++i) {
            // Equal values share the previous rank and the next different value takes its
            // position, so values 9, 8, 8, 7 get ranks 1, 2, 2, 4. With top 2, the first three
            // rows are listed and 7 stops the loop.
            const bool tied = i > 0 && valueOf(candidates.at(i)) == valueOf(candidates.at(i - 1));
            const int rank = tied ? p.ranks.last() : i + 1;
            // The candidates are sorted, so ranks never fall after this point and nothing later
            // can qualify.
            if (rank > top)
                break;
            p.rows.append(candidates.at(i));
            p.ranks.append(rank);
        }
        out.append(p);
    }
    return out;
}

QString publishedLeadersRules()
{
    // This wording restates minimumOf's minimums and the sort direction, so changing either means
    // changing this text too.
    return QStringLiteral(
        "The best come first: the lowest earned run average leads, and in every other category "
        "the highest figure. A rate lists only players who reach a minimum scaled to the games "
        "their team has played: at least 3.1 at bats a game for the batting, on-base and "
        "slugging averages, one inning pitched a game for the earned run average, one decision "
        "every ten games for the winning percentage, and two thirds of the games in the field "
        "for the fielding average. The top ten are listed, and everyone tied with the tenth; "
        "ties share a rank.");
}

}  // namespace velmora::reports
