#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// Adds rows to one table through a single prepared INSERT, bound anew for
// every row, for the tools that fill a whole database file: hundreds of thousands of rows go in within seconds inside one
// transaction. Every text is checked against the column's defined size
// before it is written, so a value that would not fit is reported with its
// table and column rather than as the engine's bare check failure.
class RowWriter {
public:
    RowWriter(const Database& db, const QString& table, const QStringList& columns);

    // The outcome of preparing the statement; write() fails the same way.
    const StoreResult& prepared() const { return m_prepared; }
    // values are in the order of the columns given to the constructor.
    StoreResult write(const QVariantList& values);
    qint64 rowsWritten() const { return m_rows; }

private:
    const Database& m_db;
    QString m_table;
    QStringList m_columns;
    QList<int> m_sizes;  // 0 for columns that are not sized texts
    QSqlQuery m_query;
    StoreResult m_prepared;
    qint64 m_rows = 0;
};

}  // namespace velmora::store
