#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace velmora::reports {

struct ReportTable;

// The leaders as a league publishes them, for its web pages only (the
// printed leaders reports list every player, highest first): the best
// first, so the lowest earned run average leads; rates only for players
// who reach a minimum scaled to the games their team has played; the top
// ten and everyone tied with the tenth, ties sharing a rank. A counting
// category lists no player whose count is 0.
struct PublishedCategory {
    QString category;  // the report's category entry, "Earned Run Average"
    QString field;     // the heading of its field in the report's table, "ERA"
    bool lowestFirst = false;
    QString minimum;   // the qualifying rule in words; empty for a count
    QList<int> rows;   // rows of the table, best first
    QList<int> ranks;  // the rank of each, 1 for the best; ties share one
};

// What the minimums are measured against.
struct Qualifying {
    // Games with a result each team of the league has played.
    QHash<QString, int> teamGames;
    // Games each player (roster key) played in the field.
    QHash<QString, int> fieldingGames;
};

// The heading of a leaders category's field in its report's table
// ("Slugging Percentage" is "Slug"); empty for a category the report does
// not have.
QString leaderField(const QString& formName, const QString& category);

// The published leaders of every category of a leaders report (in the
// report's list order), from the report's table: one row per player with
// his roster name, his team and the fields of his line, the roster keys
// in table.keys. At most `top` ranks are listed, ties with the last one
// included.
QList<PublishedCategory> publishedLeaders(const QString& formName, const ReportTable& table,
                                          const Qualifying& qualifying, int top = 10);

// The rules of the published leaders in words, for the leaders pages.
QString publishedLeadersRules();

}  // namespace velmora::reports
