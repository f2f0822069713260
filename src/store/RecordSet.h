#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "store/Dialect.h"
#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// The rows of one SELECT, walked in the query's order and read by column
// name. A snapshot only reads; a dynaset belongs to one table and can add,
// change and delete rows. Rows are read in full when the set is opened, so a
// set keeps working when the connection is reopened.
class RecordSet {
public:
    enum class Kind { Closed, Snapshot, Dynaset };

    RecordSet() = default;

    // Read-only rows of any SELECT; values are bound to the ? placeholders.
    // A failing query gives a set without rows and columns, whose status()
    // tells the failure; the failure goes to Database::failed() (the query
    // failure handler, or the transaction alive on the connection).
    static RecordSet snapshot(const Database& db, const QString& sql, const QVariantList& binds = {});
    // Editable rows of one table: "SELECT * FROM table " + tail, where tail
    // is a WHERE and ORDER BY clause with ? placeholders.
    static RecordSet dynaset(const Database& db, const QString& table, const QString& tail = {},
                             const QVariantList& binds = {});
    // The statement dynaset() reads its rows with on the engine.
    static QString dynasetStatement(Engine engine, const QString& table, const QString& tail);
    // An editable set on a table, holding no rows, with a new row started.
    static RecordSet newRow(const Database& db, const QString& table);

    Kind kind() const { return m_kind; }
    bool isOpen() const { return m_kind != Kind::Closed; }
    void close();
    // The result of the set's read: success, or the engine's failure.
    const StoreResult& status() const { return m_status; }

    int recordCount() const { return int(m_rows.size()); }
    bool eof() const { return m_pos >= m_rows.size(); }
    void moveFirst() { m_pos = 0; }
    void moveNext() { if (m_pos < m_rows.size()) ++m_pos; }

    // Value of a column of the current row (or of the row being added),
    // matched without regard to case; a null value reads as an empty text.
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    // Defined size of a text column of the set's table (0 when unknown).
    int size(const QString& column) const;

    // Dynaset only.
    void addNew();
    void edit();
    // Sets a column of the row being added or changed. A column the set
    // does not have is remembered as an error: the next update() fails with
    // it and writes nothing.
    void setValue(const QString& column, const QVariant& value);
    // Writes the new or changed row. On error (also a failed read of the
    // set, or a column it does not have) nothing is written and the set
    // stays as it was, ready for another try; inside a transaction the
    // failure is also remembered by it. A row that another connection
    // changed or deleted since the set read it is not written: the result
    // tells changedByOther().
    StoreResult update();
    // Removes the current row from the table at once, unless another
    // connection changed or deleted it since the set read it
    // (changedByOther()). A failure goes to Database::failed() as well as
    // to the caller.
    StoreResult deleteCurrent();
    bool isEditing() const { return m_mode != Mode::None; }

    // The table of a dynaset, and the row id of its current row (0 when it
    // has none, or while a row is being added).
    const QString& table() const { return m_table; }
    qint64 currentRowId() const
    {
        return m_kind == Kind::Dynaset && m_mode != Mode::Adding && !eof() ? m_rowIds.at(m_pos) : 0;
    }
    // Whether the table still holds the current row as the set read it (or
    // as it last wrote it): false once another user changed or deleted it.
    // A failed read answers true (nothing known against it) and is returned
    // in failure when given.
    bool storedAsRead(StoreResult* failure = nullptr) const;

private:
    enum class Mode { None, Adding, Editing };

    void load(const Database& db, const QString& sql, const QVariantList& binds);
    // Appends to sql the condition that the current row is stored as it was
    // read, and returns the values it binds.
    QVariantList unchangedCondition(QString& sql) const;
    // Reads the current row back as the table holds it.
    void rereadCurrent();
    // The outcome of a write that found the current row changed or gone.
    StoreResult notAsRead() const;
    int columnIndex(const QString& column) const;

    const Database* m_db = nullptr;
    Kind m_kind = Kind::Closed;
    QString m_table;
    QStringList m_names;              // column names as the file spells them
    QHash<QString, int> m_columns;    // lower-case name -> index
    QList<QList<QVariant>> m_rows;
    QList<qint64> m_rowIds;           // dynaset: the engine's row id of each row
    qsizetype m_pos = 0;
    Mode m_mode = Mode::None;
    QHash<int, QVariant> m_pending;   // column index -> value being written
    QStringList m_unknown;            // columns written that the set does not have
    StoreResult m_status;             // the result of the read
};

}  // namespace velmora::store
