#include "store/StandingsTable.h"

#include <QList>
#include <QSqlError>
#include <QSqlQuery>

#include "store/Database.h"
#include "store/ReportQuery.h"
#include "store/Transaction.h"

namespace velmora::store {

const QString StandingsTable::kTable = QStringLiteral("tbStandings");

namespace {

// Each team's decided games: a win when its runs are more than the
// opponent's, a loss when fewer. The runs are two-digit texts; as numbers
// they compare the same and a stray one-digit text compares right too.
const QString kTeamWinsAndLosses = QStringLiteral(
    "SELECT Team, "
    "SUM(CASE WHEN CAST(RunsFor AS INTEGER) > CAST(RunsAgainst AS INTEGER) THEN 1 ELSE 0 END) "
    "AS Wins, "
    "SUM(CASE WHEN CAST(RunsFor AS INTEGER) < CAST(RunsAgainst AS INTEGER) THEN 1 ELSE 0 END) "
    "AS Losses "
    "FROM tbSchedule WHERE League = ? GROUP BY Team ORDER BY Team COLLATE NOCASE, Team");
const QString kInsertStanding = QStringLiteral(
    "INSERT INTO tbStandings (League, Team, Wins, Losses, GamesBehind, Pct) VALUES ");
const QString kAllStandings = QStringLiteral(
    "SELECT League, Team, Wins, Losses, GamesBehind, Pct FROM tbStandings ORDER BY rowid");

struct Standing {
    QString team;
    int wins = 0;
    int losses = 0;
};

// A row of tbStandings.
struct StandingRow {
    QString league;
    QString team;
    int wins = 0;
    int losses = 0;
    double gamesBehind = 0.0;
    double pct = 0.0;

    bool operator==(const StandingRow&) const = default;
};

// Whether tbStandings holds exactly these rows, in this order, and no
// other; a failed read is returned.
StoreResult standingsHold(const Database& db, const QList<StandingRow>& rows, bool& same)
{
    same = false;
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    if (auto r = db.runQuery(q, kAllStandings, {}); !r.ok())
        return r;
    qsizetype n = 0;
    while (q.next()) {
        if (n >= rows.size())
            return StoreResult::success();
        const StandingRow stored{q.value(0).toString(), q.value(1).toString(),
                                 q.value(2).toInt(),    q.value(3).toInt(),
                                 q.value(4).toDouble(), q.value(5).toDouble()};
        if (!(stored == rows.at(n)))
            return StoreResult::success();
        ++n;
    }
    if (q.lastError().isValid()) {
        const StoreResult r = db.outcome(q.lastError());
        db.failed(r);
        return r;
    }
    same = n == rows.size();
    return StoreResult::success();
}

}  // namespace

StoreResult StandingsTable::refill(const Database& db, const QString& league)
{
    Transaction tx(db, Transaction::Purpose::Report);
    if (!tx.begun().ok())
        return tx.begun();

    QList<Standing> teams;
    {
        ReportQuery rs(db, kTeamWinsAndLosses, {league});
        if (!rs.ok()) {
            const StoreResult met = tx.firstFailure();
            return met.ok() ? StoreResult::engine(
                                  QStringLiteral("The games of %1 could not be read.").arg(league))
                            : met;
        }
        const int team = rs.column("Team");
        const int wins = rs.column("Wins");
        const int losses = rs.column("Losses");
        while (rs.next())
            teams.append({rs.text(team), rs.integer(wins), rs.integer(losses)});
    }

    // Games behind are measured from the best difference of wins and
    // losses, or from 0 when no team has won more than it lost.
    int lead = 0;
    for (const Standing& s : std::as_const(teams))
        lead = qMax(lead, s.wins - s.losses);
    QList<StandingRow> rows;
    rows.reserve(teams.size());
    for (const Standing& s : std::as_const(teams)) {
        const int decided = s.wins + s.losses;
        rows.append({league, s.team, s.wins, s.losses, double(s.wins - s.losses - lead) / 2.0,
                     decided > 0 ? double(s.wins) / decided : 0.0});
    }

    // Showing the same standings again (the same league, no result entered
    // since) finds the table already holding them and leaves the file
    // untouched: a rewrite would wait for the disk to take the change,
    // which costs more than counting the whole league's games.
    bool same = false;
    if (auto r = standingsHold(db, rows, same); !r.ok())
        return r;
    if (same)
        return tx.commit();

    // The table holds one league's standings at a time.
    if (auto r = db.exec(QStringLiteral("DELETE FROM tbStandings")); !r.ok())
        return r;
    // All the rows in one statement: one trip to a server, not one a team.
    if (rows.isEmpty())
        return tx.commit();
    QStringList tuples;
    QVariantList values;
    for (const StandingRow& row : std::as_const(rows)) {
        tuples << QStringLiteral("(?, ?, ?, ?, ?, ?)");
        values << row.league << row.team << row.wins << row.losses << row.gamesBehind << row.pct;
    }
    if (auto r = db.exec(kInsertStanding + tuples.join(QStringLiteral(", ")), values); !r.ok())
        return r;
    return tx.commit();
}

}  // namespace velmora::store
