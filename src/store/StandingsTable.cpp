#include "store/StandingsTable.h"

#include "store/Database.h"
#include "store/ReportQuery.h"
#include "store/Transaction.h"

namespace velmora::store {

const QString StandingsTable::kTable = QStringLiteral("tbStandings");

namespace {

// Each team's decided games: a win when its runs are more than the
// opponent's, a loss when fewer. The runs are two-digit texts; as numbers
// they compare the same and a stray one-digit text compares right too.
// Games behind are measured from the best difference of wins and losses,
// or from 0 when no team has won more than it lost. The rows go in in the
// order the report shows them, which the table's row ids keep.
QString decided(Engine engine)
{
    const QString runsFor = dialect::storedCount(engine, QStringLiteral("RunsFor"));
    const QString runsAgainst = dialect::storedCount(engine, QStringLiteral("RunsAgainst"));
    return QStringLiteral(
               "WITH decided AS (SELECT Team, "
               "SUM(CASE WHEN %1 > %2 THEN 1 ELSE 0 END) AS Wins, "
               "SUM(CASE WHEN %1 < %2 THEN 1 ELSE 0 END) AS Losses "
               "FROM tbSchedule WHERE League = ? GROUP BY Team), "
               "best AS (SELECT CASE WHEN MAX(Wins - Losses) > 0 THEN MAX(Wins - Losses) ELSE 0 END "
               "AS Lead FROM decided)")
        .arg(runsFor, runsAgainst);
}
const QString kStandingColumns = QStringLiteral(
    "?, Team, Wins, Losses, (Wins - Losses - Lead) / 2.0, "
    "CASE WHEN Wins + Losses > 0 THEN CAST(Wins AS DOUBLE PRECISION) / (Wins + Losses) "
    "ELSE 0.0 END");
// The league's standings written into the table, after what the WITH
// clause holds besides (withMore: the server's emptying of the table).
QString standingsOfLeague(Engine engine, const QString& withMore)
{
    return decided(engine) + withMore
           + QStringLiteral(" INSERT INTO tbStandings (League, Team, Wins, Losses, GamesBehind, Pct) "
                            "SELECT ")
           + kStandingColumns + QStringLiteral(" FROM decided, best ORDER BY ")
           + dialect::byName(engine, QStringLiteral("Team"));
}
const QString kEmptiedFirst = QStringLiteral(", gone AS (DELETE FROM tbStandings)");
// Whether the table holds exactly the league's standings, in their order,
// and nothing else: the same row numbers, counts and values. A table that
// holds no row of the league (a new connection's, or another league's)
// answers at once, before the standings are counted.
QString standingsHeld(Engine engine)
{
    return decided(engine) + QStringLiteral(", wanted AS (SELECT ROW_NUMBER() OVER (ORDER BY %1) AS Place, ")
                                 .arg(dialect::byName(engine, QStringLiteral("Team")))
           + kStandingColumns + QStringLiteral(" FROM decided, best), "
           "held AS (SELECT ROW_NUMBER() OVER (ORDER BY rowid) AS Place, League, Team, Wins, Losses, "
           "GamesBehind, Pct FROM tbStandings) "
           "SELECT EXISTS (SELECT 1 FROM tbStandings WHERE League = ?) "
           "AND (SELECT COUNT(*) FROM wanted) = (SELECT COUNT(*) FROM held) "
           "AND NOT EXISTS (SELECT * FROM wanted EXCEPT SELECT * FROM held)");
}
// The server's one statement that empties, fills and reads the table.
QString filledAndRead(const QString& read)
{
    return decided(Engine::PostgreSQL)
           + QStringLiteral(", gone AS (DELETE FROM tbStandings), filled AS ("
                            "INSERT INTO tbStandings (League, Team, Wins, Losses, "
                            "GamesBehind, Pct) SELECT ")
           + kStandingColumns + QStringLiteral(" FROM decided, best RETURNING *) ")
           + read.arg(QStringLiteral("filled"));
}
}  // namespace

StandingsTable::Read StandingsTable::readStatement(const Database& db, const QString& league,
                                                   const QString& read,
                                                   const QVariantList& readBinds)
{
    if (db.engine() != Engine::PostgreSQL)
        return {read.arg(kTable), readBinds, false};
    return {filledAndRead(read), QVariantList{league, league} + readBinds, true};
}

QList<CataloguedStatement> StandingsTable::statements(Engine engine, const QString& read)
{
    QList<CataloguedStatement> out{
        {QStringLiteral("standings written"), standingsOfLeague(engine, QString())},
        {QStringLiteral("standings held"), standingsHeld(engine)},
        {QStringLiteral("standings read"), read.arg(kTable)}};
    if (engine == Engine::PostgreSQL) {
        out.append({QStringLiteral("standings emptied and written"),
                    standingsOfLeague(engine, kEmptiedFirst)});
        out.append({QStringLiteral("standings written and read"), filledAndRead(read)});
    }
    return out;
}

StoreResult StandingsTable::refill(const Database& db, const QString& league)
{
    // The table holds one league's standings at a time. The server empties
    // and fills it in one statement, one trip there and back; the file
    // engine, which writes nothing in a WITH clause, in two, as one unit.
    if (db.engine() == Engine::PostgreSQL)
        return db.exec(standingsOfLeague(db.engine(), kEmptiedFirst), {league, league});
    // Showing the same standings again (the same league, no result entered
    // since) finds the table holding them already and leaves it as it is:
    // one read, no unit of work (the table is this connection's own).
    {
        ReadScope scope(db);
        ReportQuery held(db, standingsHeld(db.engine()), {league, league, league});
        if (held.next() && held.integer(0) == 1)
            return StoreResult::success();
        if (!scope.firstFailure().ok())
            return scope.firstFailure();
    }
    Transaction tx(db, Transaction::Purpose::Report);
    if (!tx.begun().ok())
        return tx.begun();
    if (auto r = db.exec(QStringLiteral("DELETE FROM tbStandings")); !r.ok())
        return r;
    if (auto r = db.exec(standingsOfLeague(db.engine(), QString()), {league, league}); !r.ok())
        return r;
    return tx.commit();
}

}  // namespace velmora::store
