/*
 * Prepares one INSERT for a fixed list of columns of a schema table and runs it once per row of
 * values. The constructor looks up each column's definition, records its text size and keeps any
 * lookup or prepare failure in m_prepared. write() returns that failure before touching the query,
 * then checks the value count and every sized text, binds, executes and counts each row that goes
 * in.
 */
#include "store/RowWriter.h"

#include <QSqlError>

#include "store/Database.h"
#include "store/Schema.h"

namespace velmora::store {

RowWriter::RowWriter(const Database& db, const QString& table, const QStringList& columns)
    : m_db(db), m_table(table), m_columns(columns), m_query(db.connection())
{
    const TableDef* def = findTable(table);
    if (!def) {
        m_prepared = StoreResult::engine(QStringLiteral("no such table: %1").arg(table));
        return;
    }
    QStringList quoted, marks;
    for (const QString& column : columns) {
        int size = -1;
        for (const ColumnDef& c : def->columns) {
            // Column names match in any letter case, so "league" finds League.
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
                const bool text = c.type == ColumnType::Text
                                  || c.type == ColumnType::LongText;
                // Columns that are not text get 0, which write() reads as no limit; -1 is left
                // only when the table has no column of that name.
                size = text ? c.size : 0;
                break;
            }
        }
        if (size < 0) {
            m_prepared = StoreResult::engine(
                QStringLiteral("no such column: %1.%2").arg(table, column));
            return;
        }
        m_sizes.append(size);
        quoted.append(dialect::quoted(db.engine(), column));
        marks.append(QStringLiteral("?"));
    }
    // Table and column names come from the schema, never from input.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(def->name, quoted.join(", "), marks.join(", "));
    // A failure to prepare is kept too, so every later write() returns it and the unprepared query
    // is never run.
    if (!m_query.prepare(sql))
        m_prepared = db.outcome(m_query.lastError());
}

StoreResult RowWriter::write(const QVariantList& values)
{
    if (!m_prepared.ok())
        return m_prepared;
    if (values.size() != m_columns.size())
        return StoreResult::engine(QStringLiteral("%1: %2 values for %3 columns")
                                       .arg(m_table)
                                       .arg(values.size())
                                       .arg(m_columns.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        // Only sized texts are checked: with a limit of 30, a 31-character name is refused as a
        // constraint failure naming the table and column, before the engine sees it.
        if (m_sizes.at(i) > 0 && v.toString().size() > m_sizes.at(i))
            return StoreResult::constraint(QStringLiteral("%1.%2 holds at most %3 characters: %4")
                                               .arg(m_table, m_columns.at(i))
                                               .arg(m_sizes.at(i))
                                               .arg(v.toString()));
        // Text columns are never null: an empty text is stored as such.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            m_query.bindValue(int(i), QStringLiteral(""));
        else
            m_query.bindValue(int(i), dialect::bindable(m_db.engine(), v));
    }
    if (!m_query.exec())
        return m_db.outcome(m_query.lastError());
    ++m_rows;
    return StoreResult::success();
}

}  // namespace velmora::store
