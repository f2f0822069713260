#include "store/RecordSet.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "store/Database.h"
#include "store/LeagueAccess.h"
#include "store/Schema.h"

namespace velmora::store {

namespace {
const QString kRowId = QStringLiteral("__velmora_rowid");

// A table or column name as the engine's catalogue spells it.
QString quoted(Engine engine, const QString& name)
{
    return '"' + dialect::name(engine, name).replace('"', "\"\"") + '"';
}

// The tables whose rows a team's scorekeeper writes on a server.
bool isLineTable(const QString& table)
{
    return table.compare(QLatin1String("tbBatting"), Qt::CaseInsensitive) == 0
           || table.compare(QLatin1String("tbPitching"), Qt::CaseInsensitive) == 0
           || table.compare(QLatin1String("tbFielding"), Qt::CaseInsensitive) == 0;
}

bool isScheduleTable(const QString& table)
{
    return table.compare(QLatin1String("tbSchedule"), Qt::CaseInsensitive) == 0;
}
}  // namespace

RecordSet RecordSet::snapshot(const Database& db, const QString& sql, const QVariantList& binds)
{
    RecordSet rs;
    rs.m_kind = Kind::Snapshot;
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+\\(*\\s*(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(sql);
    if (m.hasMatch())
        rs.m_table = m.captured(1);
    rs.load(db, sql, binds);
    return rs;
}

RecordSet RecordSet::dynaset(const Database& db, const QString& table, const QString& tail,
                             const QVariantList& binds)
{
    RecordSet rs;
    rs.m_kind = Kind::Dynaset;
    rs.m_table = table;
    rs.load(db, dynasetStatement(db.engine(), table, tail), binds);
    return rs;
}

QString RecordSet::dynasetStatement(Engine engine, const QString& table, const QString& tail)
{
    return "SELECT rowid AS " + kRowId + ", * FROM " + quoted(engine, table) + ' ' + tail;
}

RecordSet RecordSet::newRow(const Database& db, const QString& table)
{
    RecordSet rs = dynaset(db, table, QStringLiteral("WHERE 1 = 0"));
    rs.addNew();
    return rs;
}

void RecordSet::load(const Database& db, const QString& sql, const QVariantList& binds)
{
    m_db = &db;
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    m_status = db.runQuery(q, sql, binds);
    if (!m_status.ok())
        return;
    const QSqlRecord rec = q.record();
    const bool dyn = m_kind == Kind::Dynaset;
    const int first = dyn ? 1 : 0;
    // The server names columns in lower case: a table's columns keep the
    // spelling the program gives them, for its messages.
    const TableDef* def = findTable(m_table);
    QList<int> fields;  // the query's field of each column of the set
    for (int i = first; i < rec.count(); ++i) {
        QString name = rec.fieldName(i);
        if (dyn && name.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
            continue;  // the server's own row id, read as the set's row id
        if (def)
            for (const ColumnDef& c : def->columns)
                if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                    name = c.name;
        m_columns.insert(name.toLower(), int(m_names.size()));
        m_names << name;
        fields << i;
    }
    while (q.next()) {
        if (dyn)
            m_rowIds << q.value(0).toLongLong();
        QList<QVariant> row;
        row.reserve(fields.size());
        for (int i : std::as_const(fields))
            row << q.value(i);
        m_rows << std::move(row);
    }
}

void RecordSet::close()
{
    *this = RecordSet();
}

int RecordSet::columnIndex(const QString& column) const
{
    return m_columns.value(column.toLower(), -1);
}

QVariant RecordSet::value(const QString& column) const
{
    const int c = columnIndex(column);
    if (c < 0)
        return {};
    if (m_mode != Mode::None && m_pending.contains(c))
        return m_pending.value(c);
    if (m_mode == Mode::Adding || eof())
        return {};
    const QVariant& v = m_rows.at(m_pos).at(c);
    return v.isNull() ? QVariant(QString()) : v;
}

int RecordSet::size(const QString& column) const
{
    return (m_db && !m_table.isEmpty()) ? m_db->columnSize(m_table, column) : 0;
}

void RecordSet::addNew()
{
    if (m_kind != Kind::Dynaset)
        return;
    m_mode = Mode::Adding;
    m_pending.clear();
    m_unknown.clear();
}

void RecordSet::edit()
{
    if (m_kind != Kind::Dynaset || eof())
        return;
    m_mode = Mode::Editing;
    m_pending.clear();
    m_unknown.clear();
}

void RecordSet::setValue(const QString& column, const QVariant& value)
{
    const int c = columnIndex(column);
    if (m_mode == Mode::None)
        return;
    if (c < 0) {
        if (!m_unknown.contains(column, Qt::CaseInsensitive))
            m_unknown << column;
        return;
    }
    // An empty entry is stored as the empty text, never as a null: a list
    // with nothing chosen gives a null text.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        m_pending.insert(c, QString(QLatin1String("")));
    else
        m_pending.insert(c, value);
}

StoreResult RecordSet::update()
{
    // A failed read was handed to Database::failed() when it happened.
    if (!m_status.ok())
        return m_status;
    if (m_kind != Kind::Dynaset || m_mode == Mode::None)
        return StoreResult::engine(QStringLiteral("No row is being added or changed."));
    if (!m_unknown.isEmpty()) {
        const StoreResult r = StoreResult::engine(
            QStringLiteral("table %1 has no column named %2").arg(m_table, m_unknown.join(", ")));
        if (m_db->inTransaction())
            m_db->failed(r);
        return r;
    }

    QList<int> cols = m_pending.keys();
    std::sort(cols.begin(), cols.end());
    // A text too long for its column is refused here, by name, rather than
    // left to the column's check, which the engine reports like a clash of
    // keys.
    for (int c : cols) {
        const QVariant& v = m_pending.value(c);
        if (v.typeId() != QMetaType::QString)
            continue;
        const int limit = m_db->columnSize(m_table, m_names.at(c));
        const int length = int(v.toString().size());
        if (limit > 0 && length > limit) {
            const StoreResult r = StoreResult::tooLong(
                QStringLiteral("The %1 entered is %2 characters long; the data base holds at most %3.")
                    .arg(m_names.at(c))
                    .arg(length)
                    .arg(limit));
            if (m_db->inTransaction())
                m_db->failed(r);
            return r;
        }
    }
    QStringList names;
    QVariantList binds;
    for (int c : cols) {
        names << quoted(m_db->engine(), m_names.at(c));
        binds << m_pending.value(c);
    }

    QSqlQuery q(m_db->connection());
    const Engine engine = m_db->engine();
    QString sql;
    if (m_mode == Mode::Adding) {
        if (names.isEmpty())
            sql = "INSERT INTO " + quoted(m_db->engine(), m_table) + " DEFAULT VALUES";
        else
            sql = "INSERT INTO " + quoted(m_db->engine(), m_table) + " (" + names.join(", ") + ") VALUES ("
                  + QStringList(QList<QString>(names.size(), "?")).join(", ") + ')';
        sql = dialect::returningRowId(engine, sql);
    } else {
        if (names.isEmpty()) {
            m_mode = Mode::None;
            return StoreResult::success();
        }
        sql = "UPDATE " + quoted(m_db->engine(), m_table) + " SET " + names.join(" = ?, ") + " = ? WHERE ";
        binds += unchangedCondition(sql);
    }
    if (!m_db->execute(q, sql, binds)) {
        const StoreResult r = m_db->outcome(q.lastError());
        if (m_db->inTransaction())
            m_db->failed(r);
        return r;
    }
    if (m_mode == Mode::Editing && q.numRowsAffected() != 1) {
        const StoreResult r = notAsRead();
        if (m_db->inTransaction())
            m_db->failed(r);
        return r;
    }

    if (m_mode == Mode::Adding) {
        QList<QVariant> row(m_names.size());
        for (int c : cols)
            row[c] = m_pending.value(c);
        m_rows << row;
        m_rowIds << (engine == Engine::PostgreSQL && q.next() ? q.value(0) : q.lastInsertId())
                        .toLongLong();
        m_pos = m_rows.size() - 1;
    } else {
        for (int c : cols)
            m_rows[m_pos][c] = m_pending.value(c);
    }
    // The row as stored (defaults, the engine's own spelling of values), so
    // that a later change of it is checked against what is really there.
    rereadCurrent();
    m_mode = Mode::None;
    m_pending.clear();
    return StoreResult::success();
}

StoreResult RecordSet::deleteCurrent()
{
    if (m_kind != Kind::Dynaset || eof())
        return StoreResult::engine(QStringLiteral("There is no current record to delete."));
    QSqlQuery q(m_db->connection());
    int deleted = 0;
    if (m_db->engine() == Engine::PostgreSQL && isLineTable(m_table)) {
        // On a server a game's line is deleted through the rule's own
        // function (a scorekeeper holds no right to delete rows himself),
        // once the row, locked, is found as it was read.
        QString sql = "SELECT 1 FROM " + quoted(m_db->engine(), m_table) + " WHERE ";
        QVariantList binds = unchangedCondition(sql);
        sql += QStringLiteral(" FOR UPDATE");
        bool ok = m_db->execute(q, sql, binds);
        if (ok && q.next()) {
            q.finish();
            ok = m_db->execute(q, leagueAccess::deleteLineStatement(),
                               {m_table.toLower(), m_rowIds.at(m_pos)});
            deleted = ok && q.next() ? q.value(0).toInt() : 0;
        }
        if (!ok) {
            const StoreResult r = m_db->outcome(q.lastError());
            m_db->failed(r);
            return r;
        }
    } else {
        QString sql = "DELETE FROM " + quoted(m_db->engine(), m_table) + " WHERE ";
        const QVariantList binds = unchangedCondition(sql);
        if (!m_db->execute(q, sql, binds)) {
            const StoreResult r = m_db->outcome(q.lastError());
            m_db->failed(r);
            return r;
        }
        deleted = q.numRowsAffected();
    }
    if (deleted != 1) {
        // Not a fault of the data base: the caller tells the user.
        const StoreResult r = notAsRead();
        if (m_db->inTransaction())
            m_db->failed(r);
        return r;
    }
    const StoreResult r;
    m_rows.removeAt(m_pos);
    m_rowIds.removeAt(m_pos);
    m_mode = Mode::None;
    return r;
}

void RecordSet::rereadCurrent()
{
    QStringList names;
    for (const QString& n : std::as_const(m_names))
        names << quoted(m_db->engine(), n);
    QSqlQuery q(m_db->connection());
    q.setForwardOnly(true);
    if (!m_db->execute(q, "SELECT " + names.join(", ") + " FROM " + quoted(m_db->engine(), m_table)
                              + " WHERE rowid = ?",
                       {m_rowIds.at(m_pos)})) {
        // The write itself went through; a unit of work it belongs to
        // fails all the same (on a server, nothing more of it would run).
        if (m_db->inTransaction())
            m_db->failed(m_db->outcome(q.lastError()));
        return;
    }
    if (!q.next())
        return;  // what was written stays as the set's row
    for (qsizetype c = 0; c < m_names.size(); ++c)
        m_rows[m_pos][c] = q.value(int(c));
}

QVariantList RecordSet::unchangedCondition(QString& sql) const
{
    // The row is written only as it was read: when another user changed or
    // deleted it since, no row matches and nothing of his is overwritten.
    QStringList same{QStringLiteral("rowid = ?")};
    QVariantList binds{m_rowIds.at(m_pos)};
    for (qsizetype c = 0; c < m_names.size(); ++c) {
        same << dialect::sameValue(m_db->engine(), quoted(m_db->engine(), m_names.at(c)));
        binds << m_rows.at(m_pos).at(c);
    }
    sql += same.join(QStringLiteral(" AND "));
    return binds;
}

bool RecordSet::storedAsRead(StoreResult* failure) const
{
    if (m_kind != Kind::Dynaset || m_mode == Mode::Adding || eof())
        return true;
    QSqlQuery q(m_db->connection());
    q.setForwardOnly(true);
    QString sql = "SELECT 1 FROM " + quoted(m_db->engine(), m_table) + " WHERE ";
    const QVariantList binds = unchangedCondition(sql);
    if (!m_db->execute(q, sql, binds)) {
        if (failure)
            *failure = m_db->outcome(q.lastError());
        return true;
    }
    return q.next();
}

StoreResult RecordSet::notAsRead() const
{
    // Tell a changed row from a deleted one, for the user's message.
    QSqlQuery q(m_db->connection());
    if (!m_db->execute(q, "SELECT 1 FROM " + quoted(m_db->engine(), m_table) + " WHERE rowid = ?",
                       {m_rowIds.at(m_pos)}))
        return m_db->outcome(q.lastError());
    const bool stored = q.next();
    q.finish();
    // On a server a row the account may not write is not seen by its
    // change: refused, not changed by anyone.
    if (stored && m_db->engine() == Engine::PostgreSQL && (isLineTable(m_table) || isScheduleTable(m_table))) {
        const auto asRead = [&](const char* column) {
            const int c = columnIndex(QLatin1String(column));
            return c < 0 ? QString() : m_rows.at(m_pos).at(c).toString();
        };
        const QString league = asRead("League");
        const QString team = asRead("Team");
        if (m_db->execute(q, leagueAccess::mayWriteQuery(), {league, team}) && q.next()
            && !q.value(0).toBool()) {
            StoreResult denied = StoreResult::engine(
                QStringLiteral("permission denied: this account may not change the rows of %1 (%2)")
                    .arg(team, league));
            denied.engineCode = StoreResult::kDeniedCode;
            return denied;
        }
    }
    StoreResult r = StoreResult::engine(
        stored ? QStringLiteral("Another user changed this record after it was shown here.")
               : QStringLiteral("The record no longer exists in the data base."));
    r.engineCode = StoreResult::kChangedCode;
    return r;
}

}  // namespace velmora::store
