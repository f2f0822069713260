#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <utility>

namespace velmora::store {
class Database;
}

namespace velmora::reports {

// The rows of a report's read-only query, read once from first to last.
// Values are bound to the ? placeholders. Columns are found by name
// (without regard to case) once per query, not once per value, since a
// report reads a dozen columns of every record. A failing query reports
// through the store's failure handler and yields no rows.
class ReportQuery {
public:
    ReportQuery(const store::Database& db, const QString& sql, const QVariantList& binds = {});

    // Moves to the next row; false after the last one.
    bool next();
    // Text of a column of the current row; empty for a null value or a
    // column the query does not have. `column` must be a string literal: it
    // is remembered by its address.
    QString text(const char* column);

private:
    int columnIndex(const char* column);

    QSqlQuery m_query;
    bool m_ok = false;
    QList<std::pair<const char*, int>> m_columns;
};

}  // namespace velmora::reports
