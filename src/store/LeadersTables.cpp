#include "store/LeadersTables.h"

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

    Transaction tx(db);
    if (!tx.begun().ok())
        return tx.begun();

    if (auto r = db.exec(QStringLiteral("DELETE FROM ") + refill.table); !r.ok())
        return r;

    QList<QVariantList> rows;
    {
        // The engine sums each player's rows of the league, over all his
        // teams; his row names the team of his latest game.
        ReportQuery sums(db,
                         QStringLiteral("SELECT Player, Team, MAX(Date || ' ' || Time) AS Latest, "
                                        "%1 FROM %2 WHERE League = ? GROUP BY Player")
                             .arg(refill.sums, refill.source),
                         {league});
        if (!sums.ok())
            return StoreResult::engine(
                QStringLiteral("The rows of %1 could not be read.").arg(refill.source));
        constexpr int kFirstSum = 3;
        QList<qint32> counts(refill.sumCount, 0);
        while (sums.next()) {
            for (int i = 0; i < refill.sumCount; ++i)
                counts[i] = sums.integer(kFirstSum + i);
            QVariantList row{league, sums.text(0), sums.text(1)};
            row += refill.values(counts);
            rows.append(std::move(row));
        }
    }

    if (auto r = db.execEach(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(refill.table, quotedColumns.join(", "), placeholders),
                             rows);
        !r.ok())
        return r;
    return tx.commit();
}

}  // namespace velmora::store
