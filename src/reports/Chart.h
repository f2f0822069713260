#pragma once

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include "store/PublicRecords.h"

namespace velmora::reports {

struct ReportTable;

// One line of a line chart, or one kind of bar of a bar chart.
struct ChartSeries {
    QString name;  // as the legend shows it
    // Lines: x and y of each point, in order of x. Bars: x is the index of
    // the category, y the bar's value.
    QList<QPointF> points;
};

// What a chart shows, apart from how it is drawn (see paintChart): the
// program's chart window, the printed page and the web pages draw the
// same chart from this.
struct Chart {
    enum class Kind {
        Lines,  // a line per series over the x axis
        Bars,   // a group of horizontal bars per category, one per series
    };
    Kind kind = Kind::Lines;
    QString title;
    QString xTitle;
    QString yTitle;
    // Lines: x values are days (QDate::toJulianDay) and the axis names
    // dates; otherwise plain numbers.
    bool datesOnX = true;
    // The value axis runs downward: 0 at the top (games behind the leader,
    // so the leader's line stays on top).
    bool valuesDownward = false;
    // Decimals of the value axis' labels, and of a bar's value.
    int decimals = 0;
    // A value axis that starts at 0 whatever the values.
    bool fromZero = true;
    QStringList categories;  // bars: one group per category, top to bottom
    QList<ChartSeries> series;
    // The chart in a sentence, for a reader who cannot see it.
    QString description;

    bool isEmpty() const;
};

// The standings race of a league: for every date on which a game was
// decided, each team's games behind the leader after that date's games,
// a line per team, in the order of teams given (the standings' order).
// Wins, losses and games behind are counted as the standings report
// counts them, so the last point of each line is the team's games behind
// in the standings.
Chart standingsRaceChart(const QString& league, const QList<store::PublicRecords::Game>& games,
                         const QStringList& teams);

// Runs scored and runs allowed by each team over its played games, a pair
// of bars per team in the order given.
Chart runsChart(const QString& league, const QList<store::PublicRecords::Game>& games,
                const QStringList& teams);

// A player's batting average after each of his games: his hits over his
// official at bats summed up to that game. The table is the rows of the
// player's batting season by game (one row per game, the game text first,
// then the fields of the batting line with their headings).
Chart battingAverageChart(const QString& playerName, const ReportTable& seasonByGame);

}  // namespace velmora::reports
