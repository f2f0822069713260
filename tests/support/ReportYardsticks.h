#pragma once

// The yardstick of every report: the one SQL statement, written by hand,
// that gives the report's rows with the least work (the engine sums and
// ranks where the report does), the selection it is timed for, and how its
// rows are matched with the report's table. bench_allreports times each
// report against its statement; tests/reports/tst_yardsticks checks that
// each statement gives the report's rows, so the two cannot drift apart.
// Each statement is spelt for the engine it runs on, with the store's
// helpers for what the engines spell differently.

#include <QDate>
#include <QPair>
#include <utility>
#include <QList>
#include <QString>
#include <QStringList>

#include "reports/ReportCatalog.h"
#include "reports/ReportExport.h"
#include "store/Database.h"
#include "store/Dialect.h"
#include "store/ReportQuery.h"

namespace velmora::test {

struct Yardstick {
    QString form;
    // Finds the selection with the most rows: its first columns are the
    // selection, the last one the number of rows. Empty for a report
    // without selection lists.
    QString mostSql;
    QString table;        // the table the selection is counted in
    QStringList fixed;    // appended to the selection found (a category)
    // The statement, bound to the selection found (not to fixed). Its
    // first column is the key of the report's row (the rows of one key in
    // a run are one row of the report: a player's positions, a game's two
    // records).
    QString plainSql;
    // The report's table column that holds the same keys, or -1 when the
    // table's stored keys (ReportTable::keys) or only its row count are
    // compared.
    int keyColumn = -1;
    // The report's table column that holds the plain statement's second
    // column (a leader's team), or -1.
    int secondColumn = -1;
    QString workTable;    // the work table the report fills, or empty
};

namespace yardstick {

using store::Engine;
using store::dialect::byName;
using store::dialect::quoted;
using store::dialect::storedCount;

inline QString most(const char* columns, const char* table)
{
    return QStringLiteral("SELECT %1, COUNT(*) AS n FROM %2 GROUP BY %1 ORDER BY n DESC, %1 LIMIT 1")
        .arg(QLatin1String(columns), QLatin1String(table));
}

// A statistics table's counts summed as its reports sum them: each sum's
// expression and its name.
inline QList<std::pair<QString, QString>> sumColumns(Engine engine, const char* table)
{
    const QString t = QLatin1String(table);
    QStringList values;
    QStringList flags;
    bool appearances = false;
    if (t == QLatin1String("tbBatting")) {
        values = {"Innings", "AB", "B1", "B2", "B3", "HR", "BB", "SAC", "HBP", "OBE", "FC", "GO",
                  "FO", "K", "Runs", "RBI", "SB", "CS"};
    } else if (t == QLatin1String("tbPitching")) {
        values = {"Innings", "Thirds", "Runs", "ER", "B1", "B2", "B3", "HR", "SO", "BB", "HBP",
                  "GO", "FO", "OBE", "WP", "Balks"};
        flags = {"START", "CompleteGame", "Win", "Loss", "Save", "BlownSave"};
        appearances = true;
    } else {
        values = {"ASSISTS", "PUTOUTS", "Errors"};
    }
    QList<std::pair<QString, QString>> out;
    for (const QString& c : values)
        out.append({QStringLiteral("SUM(%1)").arg(storedCount(engine, "s." + quoted(engine, c))), c});
    for (const QString& c : flags)
        out.append({QStringLiteral("SUM(CASE WHEN s.%1 <> 0 THEN 1 ELSE 0 END)").arg(quoted(engine, c)),
                    c});
    if (appearances)
        out.append({QStringLiteral("COUNT(*)"), QStringLiteral("App")});
    return out;
}

inline QString sums(Engine engine, const char* table)
{
    QStringList out;
    for (const auto& [expression, name] : sumColumns(engine, table))
        out << expression + QStringLiteral(" AS ") + quoted(engine, name);
    return out.join(QStringLiteral(", "));
}

inline QString rosterJoin()
{
    return QStringLiteral("LEFT JOIN tbRoster r ON r.League = s.League AND r.Team = s.Team "
                          "AND r.Player = s.Player");
}

// A season summed by player (and position) or by game, in the engine.
inline QString seasonSums(Engine engine, const char* table, bool byPlayer, bool positions)
{
    if (byPlayer)
        return QStringLiteral("SELECT s.Player, %1%2, r.FirstName, r.Initial, r.LastName FROM %3 s %4 "
                              "WHERE s.League = ? AND s.Team = ? "
                              "GROUP BY s.Player, %1r.FirstName, r.Initial, r.LastName "
                              "ORDER BY %6%5")
            .arg(positions ? QStringLiteral("s.Position, ") : QString(), sums(engine, table),
                 QLatin1String(table), rosterJoin(),
                 positions ? QStringLiteral(", s.Position") : QString(),
                 byName(engine, QStringLiteral("s.Player")));
    return QStringLiteral("SELECT s.Game, s.Date, s.Time, %1 FROM %2 s "
                          "WHERE s.League = ? AND s.Team = ? GROUP BY s.Game, s.Date, s.Time "
                          "ORDER BY s.Date, s.Time, s.Game")
        .arg(sums(engine, table), QLatin1String(table));
}

// The lines of one player's season or of one game, with the players'
// names: the report shows each line.
inline QString lines(const char* table, const char* key, const char* where, const QString& order)
{
    return QStringLiteral("SELECT s.%1, s.*, r.FirstName, r.Initial, r.LastName FROM %2 s %3 "
                          "WHERE %4 ORDER BY %5")
        .arg(QLatin1String(key), QLatin1String(table), rosterJoin(), QLatin1String(where), order);
}

// Every player of a league ranked by one figure of his summed counts:
// his sums over his teams, summed team by team (a player's lines of one
// team lie together in the table's index of roster rows), the team of
// his latest game, the figure.
inline QString leaders(Engine engine, const char* table, const QString& figure)
{
    QStringList playerSums;
    for (const auto& [expression, name] : sumColumns(engine, table))
        playerSums << QStringLiteral("SUM(%1) AS %1").arg(quoted(engine, name));
    return QStringLiteral(
               "WITH t AS (SELECT s.League, s.Player, s.Team, ROW_NUMBER() OVER (PARTITION BY "
               "s.Player ORDER BY COALESCE(MAX(s.Date || ' ' || s.Time), '') DESC, s.Team) AS n, %1 "
               "FROM %2 s WHERE s.League = ? GROUP BY s.League, s.Team, s.Player), "
               "p AS (SELECT League, Player, MAX(CASE WHEN n = 1 THEN Team END) AS Team, %3 "
               "FROM t GROUP BY League, Player) "
               "SELECT p.Player, p.Team, p.*, %4 AS Figure FROM p "
               "ORDER BY Figure DESC, %5")
        .arg(sums(engine, table), QLatin1String(table), playerSums.join(QStringLiteral(", ")), figure,
             byName(engine, QStringLiteral("p.Player")));
}

}  // namespace yardstick

// The same reports, in the same order, on either engine.
inline QList<Yardstick> reportYardsticks(store::Engine engine)
{
    using namespace yardstick;
    const auto name = [engine](const char* column) { return byName(engine, QLatin1String(column)); };
    const auto count = [engine](const char* column) {
        return storedCount(engine, QLatin1String(column));
    };
    QList<Yardstick> c;
    // Directory: a row per record.
    const QString teams =
        QStringLiteral("SELECT Team, * FROM tbTeam WHERE League = ? ORDER BY ") + name("Team");
    const QString fields =
        QStringLiteral("SELECT Field, * FROM tbFields WHERE League = ? ORDER BY ") + name("Field");
    const QString rosterLeague = QStringLiteral(
        "SELECT Team || '/' || Player, * FROM tbRoster WHERE League = ? ORDER BY %1, %2")
        .arg(name("Player"), name("Team"));
    const QString rosterTeam = QStringLiteral(
        "SELECT Player, * FROM tbRoster WHERE League = ? AND Team = ? ORDER BY ") + name("Player");
    c << Yardstick{"frmRptLeagues", {}, "tbLeague", {},
                   QStringLiteral("SELECT League, * FROM tbLeague ORDER BY ") + name("League")};
    c << Yardstick{"frmRptTeams", most("League", "tbTeam"), "tbTeam", {}, teams};
    c << Yardstick{"frmRptTeamsSum", most("League", "tbTeam"), "tbTeam", {}, teams};
    c << Yardstick{"frmRptFields", most("League", "tbFields"), "tbFields", {}, fields};
    c << Yardstick{"frmRptFieldsSum", most("League", "tbFields"), "tbFields", {}, fields};
    c << Yardstick{"frmRptRosterLeague", most("League", "tbRoster"), "tbRoster", {},
                   rosterLeague};
    c << Yardstick{"frmRptRosterLeagueSum", most("League", "tbRoster"), "tbRoster", {},
                   rosterLeague};
    c << Yardstick{"frmRptRosterTeam", most("League, Team", "tbRoster"), "tbRoster", {},
                   rosterTeam};
    c << Yardstick{"frmRptRosterTeamSum", most("League, Team", "tbRoster"), "tbRoster", {},
                   rosterTeam};

    // Schedule: the league's games once each (its two records one after
    // the other), a team's games, the standings summed in the engine.
    c << Yardstick{"frmRptScheduleLeague", most("League", "tbSchedule"), "tbSchedule", {},
                   QStringLiteral("SELECT substr(Game, 1, 21) || Field, * FROM tbSchedule "
                                  "WHERE League = ? ORDER BY Date, %1, Time, %2")
                       .arg(name("Field"), name("Team"))};
    c << Yardstick{"frmRptScheduleTeam", most("League, Team", "tbSchedule"), "tbSchedule", {},
                   QStringLiteral("SELECT Game, * FROM tbSchedule WHERE League = ? AND Team = ? "
                                  "ORDER BY Date, %1, Time, Game")
                       .arg(name("Field"))};
    c << Yardstick{"frmRptStandingsLeague", most("League", "tbSchedule"), "tbSchedule", {},
                   QStringLiteral("WITH d AS (SELECT Team, "
                   "SUM(CASE WHEN %1 > %2 THEN 1 ELSE 0 END) AS Wins, "
                   "SUM(CASE WHEN %1 < %2 THEN 1 ELSE 0 END) AS Losses "
                   "FROM tbSchedule WHERE League = ? GROUP BY Team), "
                   "w AS (SELECT Team, Wins, Losses, MAX(Wins - Losses) OVER () AS Lead, "
                   "CASE WHEN Wins + Losses > 0 THEN CAST(Wins AS DOUBLE PRECISION) / "
                   "(Wins + Losses) ELSE 0.0 END AS Pct FROM d) "
                   "SELECT Team, Wins, Losses, Pct, (Wins - Losses - CASE WHEN Lead > 0 "
                   "THEN Lead ELSE 0 END) / 2.0 AS Behind FROM w "
                   "ORDER BY Behind DESC, Pct DESC, %3")
                       .arg(count("RunsFor"), count("RunsAgainst"), name("Team")),
                   0, -1, "tbStandings"};
    c << Yardstick{"frmRptTeamRecord", most("League, Team", "tbSchedule"), "tbSchedule", {},
                   QStringLiteral("SELECT Game, * FROM tbSchedule WHERE League = ? AND Team = ? "
                                  "AND %1 <> %2 ORDER BY Date, %3, Time, Game")
                       .arg(count("RunsFor"), count("RunsAgainst"), name("Field"))};

    // Statistics.
    struct Table {
        const char* prefix;
        const char* name;
        bool positions;
    };
    for (const Table& t : {Table{"frmRptBat", "tbBatting", false},
                           Table{"frmRptPit", "tbPitching", false},
                           Table{"frmRptFielding", "tbFielding", true}}) {
        const QString prefix = QLatin1String(t.prefix);
        c << Yardstick{prefix + "TeamSeasonPlayer", most("League, Team", t.name), t.name, {},
                       seasonSums(engine, t.name, true, t.positions)};
        c << Yardstick{prefix + "TeamSeasonGame", most("League, Team", t.name), t.name, {},
                       seasonSums(engine, t.name, false, false)};
        c << Yardstick{prefix + "PlayerSeasonByGame", most("League, Team, Player", t.name),
                       t.name, {},
                       lines(t.name, "Game", "s.League = ? AND s.Team = ? AND s.Player = ?",
                             t.positions ? QStringLiteral("s.Date, s.Time, s.Game, s.Position")
                                         : QStringLiteral("s.Date, s.Time, s.Game"))};
        c << Yardstick{prefix + "GameByPlayer", most("League, Team, Game", t.name), t.name, {},
                       lines(t.name, "Player", "s.League = ? AND s.Team = ? AND s.Game = ?",
                             name("s.Player")
                                 + (t.positions ? QStringLiteral(", s.Position") : QString()))};
    }

    // Leaders.
    const auto hits = QStringLiteral("(p.B1 + p.B2 + p.B3 + p.HR)");
    c << Yardstick{"frmRptBatLeaders", most("League", "tbBatting"), "tbBatting",
                   {"Batting Average"},
                   leaders(engine, "tbBatting",
                           QStringLiteral("CASE WHEN %1 + p.OBE + p.FC + p.GO + p.FO + p.K > 0 "
                                          "THEN CAST(%1 AS DOUBLE PRECISION) / "
                                          "(%1 + p.OBE + p.FC + p.GO + p.FO + p.K) ELSE 0.0 END")
                               .arg(hits)),
                   -1, 1, "tbBatLeaders"};
    c << Yardstick{"frmRptPitLeaders", most("League", "tbPitching"), "tbPitching",
                   {"Earned Run Average"},
                   leaders(engine, "tbPitching",
                           QStringLiteral(
                               "CASE WHEN 3 * p.Innings + p.Thirds > 0 THEN CAST(3 AS DOUBLE "
                               "PRECISION) * (SELECT %1 FROM tbLeague l "
                               "WHERE l.League = p.League) * p.ER / (3 * p.Innings + p.Thirds) "
                               "ELSE 0.0 END")
                               .arg(count("Innings"))),
                   -1, 1, "tbPitLeaders"};
    c << Yardstick{"frmRptFieldingLeaders", most("League", "tbFielding"), "tbFielding",
                   {"Fielding Average"},
                   leaders(engine, "tbFielding",
                           QStringLiteral("CASE WHEN p.ASSISTS + p.PUTOUTS + p.Errors > 0 THEN "
                                          "CAST(p.ASSISTS + p.PUTOUTS AS DOUBLE PRECISION) / "
                                          "(p.ASSISTS + p.PUTOUTS + p.Errors) ELSE 0.0 END")),
                   -1, 1, "tbFieldingLeaders"};
    return c;
}

// The selection a yardstick is timed for on a database: the first row of
// its mostSql (empty for a report without lists, or with no row).
inline QStringList yardstickSelection(const store::Database& db, const Yardstick& y)
{
    QStringList selection;
    if (y.mostSql.isEmpty())
        return selection;
    store::ReadScope scope(db);
    store::ReportQuery most(db, y.mostSql);
    if (!most.next())
        return selection;
    // Every column before the count is part of the selection.
    const int count = most.column("n");
    for (int i = 0; i < count; ++i)
        selection << most.text(i);
    return selection;
}

// Empty when the yardstick's statement gives the report's rows for the
// selection (and the report ran): as many rows, the same keys in the same
// order (the table's key column, or its stored keys), the same second
// column where one is named. Otherwise what differs. rows is set to the
// number of the report's rows.
inline QString yardstickDiffers(const store::Database& db, const Yardstick& y,
                                const QStringList& selection, int* rows = nullptr)
{
    const reports::ReportDefinition* def = reports::findReport(y.form);
    if (!def)
        return QStringLiteral("%1 is not in the catalog").arg(y.form);
    const reports::ReportRun run = reports::runReport(*def, db, selection + y.fixed, QDate(2000, 1, 1));
    if (!run.result.ok())
        return QStringLiteral("the report failed: ") + run.result.message;
    const reports::ExportRun table = reports::exportTable(*def, db, selection + y.fixed, run.grid);
    if (!table.result.ok())
        return QStringLiteral("the report's table failed: ") + table.result.message;
    if (rows)
        *rows = int(table.table.rows.size());

    // The statement's rows, a run of the same key taken as one.
    QVariantList binds;
    for (const QString& s : selection)
        binds << s;
    store::ReadScope scope(db);
    QStringList keys;
    QStringList seconds;
    {
        store::ReportQuery plain(db, y.plainSql, binds);
        while (plain.next()) {
            const QString key = plain.text(0);
            if (!keys.isEmpty() && keys.last() == key)
                continue;
            keys << key;
            seconds << plain.text(1);
        }
    }
    if (!scope.firstFailure().ok())
        return QStringLiteral("the statement failed: ") + scope.firstFailure().message;
    if (keys.size() != table.table.rows.size())
        return QStringLiteral("%1 rows, the report %2").arg(keys.size()).arg(table.table.rows.size());
    auto column = [&](int c) {
        QStringList out;
        for (const QStringList& row : table.table.rows)
            out << row.value(c);
        return out;
    };
    const QStringList reportKeys = y.keyColumn >= 0 ? column(y.keyColumn) : table.table.keys;
    for (qsizetype i = 0; i < reportKeys.size(); ++i)
        if (i >= keys.size() || keys.at(i) != reportKeys.at(i))
            return QStringLiteral("row %1: key \"%2\", the report \"%3\"")
                .arg(i + 1)
                .arg(keys.value(i), reportKeys.at(i));
    if (y.secondColumn >= 0) {
        const QStringList reportSeconds = column(y.secondColumn);
        for (qsizetype i = 0; i < reportSeconds.size(); ++i)
            if (seconds.at(i) != reportSeconds.at(i))
                return QStringLiteral("row %1: \"%2\", the report \"%3\"")
                    .arg(i + 1)
                    .arg(seconds.at(i), reportSeconds.at(i));
    }
    return {};
}

}  // namespace velmora::test
