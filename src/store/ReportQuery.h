#pragma once

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class QSqlQuery;

namespace velmora::store {

class Database;

// The rows of a report's read-only query, read once from first to last.
// Values are bound to the ? placeholders. A column is found by its name,
// without regard to case; a report that reads many rows finds each column's
// index once with column() and reads every row by that index. A failing
// query (also one that fails halfway through its rows) reports through
// Database::failed() (a unit of work, a ReadScope or the failure handler)
// and yields no more rows.
class ReportQuery {
public:
    ReportQuery(const Database& db, const QString& sql, const QVariantList& binds = {});
    ~ReportQuery();
    ReportQuery(const ReportQuery&) = delete;
    ReportQuery& operator=(const ReportQuery&) = delete;

    // False when the query could not run.
    bool ok() const { return m_ok; }
    // Moves to the next row; false after the last one (with a partition
    // column, after the last row of the current group).
    bool next();

    // Reading group by group, for a query ordered by a column: with the
    // partition column set, next() stops before the first row whose value
    // there differs from the group's; nextPartition() moves on to the next
    // group (skipping what is left of the current one) and is false when
    // no row remains. Each group is then read as if it were a query of its
    // own. Set it before reading any row.
    void setPartition(int column);
    bool nextPartition();
    // The value of the partition column in the current group.
    QString partitionValue() const { return m_partitionValue; }

    // Index of a column of the query by its name, compared by content and
    // without regard to case; -1 for a column the query does not have.
    int column(QAnyStringView name) const;
    // How many columns the query has.
    int columnCount() const { return int(m_names.size()); }

    // Text of a column of the current row; empty for a null value or a
    // column index of -1.
    QString text(int column) const;
    QString text(QAnyStringView name) const { return text(column(name)); }
    // A stored count ("07", 7, true) as a whole number; 0 for a null value,
    // an empty text, text that is not a number and a column index of -1.
    qint32 integer(int column) const;
    // A stored fraction; 0 in the same cases as integer().
    double real(int column) const;

private:
    // The next row of the query itself; a failed read is reported.
    bool advance();

    const Database* m_db;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_ok = false;
    QStringList m_names;  // the query's columns, in order
    // Names looked up before, by where their characters lie: a hint that
    // spares the search, always checked against the column's own name.
    struct Hint {
        const void* data;
        qsizetype size;
        int index;
    };
    mutable QList<Hint> m_hints;
    int m_partition = -1;
    QString m_partitionValue;
    bool m_partitionStarted = false;
    bool m_atNextGroup = false;    // the current row opens the next group
    bool m_giveCurrent = false;    // the current row is the group's first, not yet given
    bool m_exhausted = false;
};

}  // namespace velmora::store
