#include "store/LeadersTables.h"

#include <map>

#include "store/Database.h"
#include "store/ReportQuery.h"
#include "store/Transaction.h"

namespace velmora::store {

namespace {

QString quoted(const QString& column)
{
    return QLatin1Char('"') + column + QLatin1Char('"');
}

}  // namespace

StoreResult LeadersTables::refill(const Database& db, const Refill& refill, const QString& league)
{
    QStringList quotedColumns{QStringLiteral("League"), QStringLiteral("Player"),
                              QStringLiteral("Team")};
    for (QString& c : quotedColumns)
        c = quoted(c);
    for (const QString& c : refill.columns)
        quotedColumns.append(quoted(c));
    const QString placeholders = QStringList(quotedColumns.size(), QStringLiteral("?")).join(", ");

    Transaction tx(db, Transaction::Purpose::Report);
    if (!tx.begun().ok())
        return tx.begun();

    if (auto r = db.exec(QStringLiteral("DELETE FROM ") + refill.table); !r.ok())
        return r;

    QList<QVariantList> rows;
    {
        // The engine sums each player's rows of the league for each of his
        // teams; his row adds them up over all his teams and names the team
        // of his latest game.
        ReportQuery sums(db,
                         QStringLiteral("SELECT Player, Team, MAX(Date || ' ' || Time) AS Latest, "
                                        "%1 FROM %2 WHERE League = ? GROUP BY Player, Team")
                             .arg(refill.sums, refill.source),
                         {league});
        if (!sums.ok()) {
            const StoreResult met = tx.firstFailure();
            return met.ok() ? StoreResult::engine(
                                  QStringLiteral("The rows of %1 could not be read.").arg(refill.source))
                            : met;
        }
        constexpr int kFirstSum = 3;
        struct Player {
            QString team;
            QString latest;
            QList<qint32> counts;
        };
        std::map<QString, Player> players;  // in the order of the players' names
        while (sums.next()) {
            Player& p = players[sums.text(0)];
            if (p.counts.isEmpty())
                p.counts = QList<qint32>(refill.sumCount, 0);
            for (int i = 0; i < refill.sumCount; ++i)
                p.counts[i] += sums.integer(kFirstSum + i);
            const QString latest = sums.text(2);
            if (p.team.isNull() || latest > p.latest) {
                p.team = sums.text(1);
                p.latest = latest;
            }
        }
        for (const auto& [player, p] : players) {
            QVariantList row{league, player, p.team};
            row += refill.values(p.counts);
            rows.append(std::move(row));
        }
    }

    // Many rows a statement: on a server each statement is a trip there and
    // back, which would cost more than the sums themselves.
    constexpr qsizetype kRowsPerStatement = 100;
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                             .arg(refill.table, quotedColumns.join(", "));
    const QString tuple = QLatin1Char('(') + placeholders + QLatin1Char(')');
    for (qsizetype first = 0; first < rows.size(); first += kRowsPerStatement) {
        const qsizetype count = qMin(kRowsPerStatement, rows.size() - first);
        QVariantList values;
        for (qsizetype i = first; i < first + count; ++i)
            values += rows.at(i);
        if (auto r = db.exec(head + QStringList(count, tuple).join(QStringLiteral(", ")), values);
            !r.ok())
            return r;
    }
    return tx.commit();
}

}  // namespace velmora::store
