/*
 * Builds the data of three charts from stored games and report tables: a standings race, runs
 * scored and allowed, and a player's batting average. Each function fills the titles, kind, axis
 * flags and description, then computes the points of its series. Drawing is left to the painter. A
 * team missing from the given list is skipped, and the series and categories keep that list's
 * order.
 */
#include "reports/Chart.h"

#include <QHash>
#include <QMap>

#include "reports/ReportTable.h"
#include "store/GameText.h"

namespace velmora::reports {

using store::PublicRecords;

// A chart with series or categories but no points still counts as empty, and the painter then
// shows its placeholder instead of axes.
bool Chart::isEmpty() const
{
    for (const ChartSeries& s : series)
        if (!s.points.isEmpty())
            return false;
    return true;
}

Chart standingsRaceChart(const QString& league, const QList<PublicRecords::Game>& games,
                         const QStringList& teams)
{
    Chart chart;
    chart.kind = Chart::Kind::Lines;
    chart.title = QStringLiteral("Standings race of the %1").arg(league);
    chart.xTitle = QStringLiteral("Date");
    chart.yTitle = QStringLiteral("Games behind the leader");
    chart.datesOnX = true;
    chart.valuesDownward = true;
    chart.decimals = 1;

    // Each team's row of a decided game counts for that team alone, as in
    // the standings: a game against an outside opponent counts for the
    // team that has the row.
    QMap<QDate, QList<const PublicRecords::Game*>> byDate;
    // Ties and rows without a valid date are left out. The QMap keeps dates ascending, so the race
    // is walked day by day.
    for (const PublicRecords::Game& g : games)
        if (g.runsFor != g.runsAgainst && g.date.isValid())
            byDate[g.date].append(&g);

    QHash<QString, int> index;
    for (int i = 0; i < teams.size(); ++i) {
        index.insert(teams.at(i), i);
        chart.series.append({teams.at(i), {}});
    }
    QList<int> difference(teams.size(), 0);  // wins minus losses
    // All of a day's rows are added before that day's points are taken, so a double-header moves a
    // team's line once for that date.
    for (auto it = byDate.cbegin(); it != byDate.cend(); ++it) {
        for (const PublicRecords::Game* g : it.value()) {
            const auto found = index.constFind(g->team);
            if (found == index.cend())
                continue;
            difference[*found] += g->runsFor > g->runsAgainst ? 1 : -1;
        }
        // The lead is never measured from below 0.
        int lead = 0;
        for (int d : std::as_const(difference))
            lead = qMax(lead, d);
        // Every team gets a point on every date, even on a day it did not play, so all lines share
        // their x values. Games behind is (lead - difference) / 2: for example, a leader at 10-4
        // (difference 6) and a team at 8-6 (difference 2) give (6 - 2) / 2 = 2.0.
        const qreal day = qreal(it.key().toJulianDay());
        for (int i = 0; i < teams.size(); ++i)
            chart.series[i].points.append({day, (lead - difference.at(i)) / 2.0});
    }
    chart.description =
        QStringLiteral("Games behind the leader of each team of the %1 after every day of "
                       "decided games, a line per team.")
            .arg(league);
    return chart;
}

Chart runsChart(const QString& league, const QList<PublicRecords::Game>& games,
                const QStringList& teams)
{
    Chart chart;
    chart.kind = Chart::Kind::Bars;
    chart.title = QStringLiteral("Runs scored and allowed in the %1").arg(league);
    chart.xTitle = QStringLiteral("Runs");
    chart.yTitle = QStringLiteral("Team");
    chart.datesOnX = false;
    chart.decimals = 0;
    chart.categories = teams;

    QHash<QString, int> index;
    for (int i = 0; i < teams.size(); ++i)
        index.insert(teams.at(i), i);
    QList<int> scored(teams.size(), 0);
    QList<int> allowed(teams.size(), 0);
    // Each team's row counts only for that team, so a game between two listed teams adds to both
    // teams, once from each row.
    for (const PublicRecords::Game& g : games) {
        if (!g.played)
            continue;
        const auto found = index.constFind(g.team);
        if (found == index.cend())
            continue;
        scored[*found] += g.runsFor;
        allowed[*found] += g.runsAgainst;
    }
    ChartSeries s{QStringLiteral("Runs scored"), {}};
    ChartSeries a{QStringLiteral("Runs allowed"), {}};
    for (int i = 0; i < teams.size(); ++i) {
        // x is the team's index, which matches its place in chart.categories for the bar painter.
        s.points.append({qreal(i), qreal(scored.at(i))});
        a.points.append({qreal(i), qreal(allowed.at(i))});
    }
    chart.series = {s, a};
    chart.description = QStringLiteral("Runs each team of the %1 scored and allowed in its "
                                       "played games, a pair of bars per team.")
                            .arg(league);
    return chart;
}

Chart battingAverageChart(const QString& playerName, const ReportTable& seasonByGame)
{
    Chart chart;
    chart.kind = Chart::Kind::Lines;
    chart.title = QStringLiteral("Batting average of %1").arg(playerName);
    chart.xTitle = QStringLiteral("Date");
    chart.yTitle = QStringLiteral("Batting average");
    chart.datesOnX = true;
    chart.decimals = 3;
    chart.description =
        QStringLiteral("Batting average of %1 after each of his games: his hits over his "
                       "official at bats up to that game.")
            .arg(playerName);

    // indexOf gives -1 for a missing heading; the chart then has one series without points, and
    // isEmpty reports it as empty.
    const int hitsColumn = int(seasonByGame.header.indexOf(QStringLiteral("Hits")));
    const int oabColumn = int(seasonByGame.header.indexOf(QStringLiteral("OAB")));
    ChartSeries line{QStringLiteral("Batting average"), {}};
    if (hitsColumn < 0 || oabColumn < 0) {
        chart.series = {line};
        return chart;
    }
    // Several rows of one day (a double-header) make one point, the day's
    // last; the average is always of the summed counts.
    qint64 hits = 0;
    qint64 official = 0;
    for (const QStringList& row : seasonByGame.rows) {
        // The date is read from the game text in the first column, and rows whose text yields no
        // valid date add nothing to the counts.
        const QDate date = store::GameText(row.value(0)).date();
        if (!date.isValid())
            continue;
        // toLongLong gives 0 for a blank or non-numeric cell, so such a cell adds nothing.
        hits += row.value(hitsColumn).toLongLong();
        official += row.value(oabColumn).toLongLong();
        // Until his first official at bat he has no average to show.
        if (official == 0)
            continue;
        const QPointF point(qreal(date.toJulianDay()), double(hits) / double(official));
        // Two games on one date give one point. For example, 1 hit in 3 and then 2 in 4 make the
        // point 3/7 ≈ 0.429, replacing the first game's 0.333.
        if (!line.points.isEmpty() && line.points.last().x() == point.x())
            line.points.last() = point;
        else
            line.points.append(point);
    }
    chart.series = {line};
    return chart;
}

}  // namespace velmora::reports
