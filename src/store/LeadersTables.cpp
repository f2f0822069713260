#include "store/LeadersTables.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace velmora::store {

namespace {

QString quoted(Engine engine, const QString& column)
{
    return dialect::quoted(engine, column);
}

}  // namespace

namespace {

// The WITH clause that sums the players (teams, players) and the INSERT
// that writes them.
struct FillParts {
    QString with;
    QString insert;
};

FillParts fillParts(Engine engine, const LeadersTables::Refill& refill);

}  // namespace

QString LeadersTables::fillStatement(Engine engine, const Refill& refill, bool withDelete)
{
    const FillParts parts = fillParts(engine, refill);
    return parts.with
           + (withDelete ? QStringLiteral(", gone AS (DELETE FROM %1)").arg(refill.table) : QString())
           + QLatin1Char(' ') + parts.insert;
}

LeadersTables::Read LeadersTables::readStatement(const Database& db, const Refill& refill,
                                                 const QString& league, const QString& read,
                                                 const QVariantList& readBinds)
{
    if (db.engine() != Engine::PostgreSQL)
        return {read.arg(refill.table), readBinds, false};
    const FillParts parts = fillParts(db.engine(), refill);
    return {parts.with + QStringLiteral(", gone AS (DELETE FROM %1), filled AS (%2 RETURNING *) ")
                             .arg(refill.table, parts.insert)
                + read.arg(QStringLiteral("filled")),
            QVariantList{league, league} + refill.binds + readBinds, true};
}

namespace {

FillParts fillParts(Engine engine, const LeadersTables::Refill& refill)
{
    // Each player's lines are summed team by team, and the teams ranked by
    // his latest game there (a game without a date or time counts as the
    // earliest); the player's row adds up his teams and names the first.
    QStringList teamSums;
    QStringList playerSums;
    for (qsizetype i = 0; i < refill.sums.size(); ++i) {
        const QString name = QStringLiteral("c%1").arg(i);
        teamSums << refill.sums.at(i) + QStringLiteral(" AS ") + name;
        playerSums << QStringLiteral("COALESCE(CAST(SUM(%1) AS BIGINT), 0) AS %1").arg(name);
    }
    QStringList columns{QStringLiteral("League"), QStringLiteral("Player"), QStringLiteral("Team")};
    for (QString& c : columns)
        c = quoted(engine, c);
    for (const QString& c : refill.columns)
        columns << quoted(engine, c);
    FillParts parts;
    parts.with =
        QStringLiteral("WITH teams AS (SELECT Player, Team, ROW_NUMBER() OVER (PARTITION BY Player "
                       "ORDER BY COALESCE(MAX(Date || ' ' || Time), '') DESC, Team) AS Latest, %1 "
                       "FROM %2 WHERE League = ? GROUP BY Player, Team), "
                       "players AS (SELECT Player, MAX(CASE WHEN Latest = 1 THEN Team END) AS Team, "
                       "%3 FROM teams GROUP BY Player)")
            .arg(teamSums.join(QStringLiteral(", ")), refill.source,
                 playerSums.join(QStringLiteral(", ")));
    parts.insert = QStringLiteral("INSERT INTO %1 (%2) SELECT ?, Player, Team, %3 FROM players")
                       .arg(refill.table, columns.join(QStringLiteral(", ")),
                            refill.values.join(QStringLiteral(", ")));
    return parts;
}

}  // namespace

StoreResult LeadersTables::refill(const Database& db, const Refill& refill, const QString& league)
{
    const QVariantList binds = QVariantList{league, league} + refill.binds;
    // The server empties and fills the table in one statement, one trip
    // there and back; the file engine, which writes nothing in a WITH
    // clause, in two, as one unit.
    if (db.engine() == Engine::PostgreSQL)
        return db.exec(fillStatement(db.engine(), refill, true), binds);
    Transaction tx(db, Transaction::Purpose::Report);
    if (!tx.begun().ok())
        return tx.begun();
    if (auto r = db.exec(QStringLiteral("DELETE FROM ") + refill.table); !r.ok())
        return r;
    if (auto r = db.exec(fillStatement(db.engine(), refill, false), binds); !r.ok())
        return r;
    return tx.commit();
}

}  // namespace velmora::store
