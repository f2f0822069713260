#include "store/Dialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

#include "store/Schema.h"

namespace velmora::store {

// ---------------------------------------------------------------- Location

bool Location::isServerUrl(const QString& text)
{
    const QString t = text.trimmed();
    return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

Location Location::parse(const QString& text)
{
    Location where;
    if (!isServerUrl(text)) {
        where.path = text;
        return where;
    }
    where.engine = Engine::PostgreSQL;
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    where.host = url.host();
    where.port = url.port(-1);
    where.database = url.path().mid(1);
    where.user = url.userName(QUrl::FullyDecoded);
    where.password = url.password(QUrl::FullyDecoded);
    QStringList options;
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host"))
            where.host = value;  // a socket folder
        else if (key == QLatin1String("port"))
            where.port = value.toInt();
        else if (key == QLatin1String("dbname"))
            where.database = value;
        else if (key == QLatin1String("user"))
            where.user = value;
        else if (key == QLatin1String("password"))
            where.password = value;
        else
            options << key + QLatin1Char('=') + value;
    }
    where.options = options.join(QLatin1Char(';'));
    return where;
}

QString Location::text() const
{
    if (!isServer())
        return path;
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    QUrlQuery query;
    if (host.startsWith(QLatin1Char('/')))
        query.addQueryItem(QStringLiteral("host"), host);
    else
        url.setHost(host);
    if (port > 0)
        url.setPort(port);
    if (!user.isEmpty())
        url.setUserName(user);
    url.setPath(QLatin1Char('/') + database);
    for (const QString& o : options.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = o.indexOf(QLatin1Char('='));
        query.addQueryItem(o.left(eq), o.mid(eq + 1));
    }
    url.setQuery(query);
    QString out = url.toString();
    // A socket folder leaves the host empty: "postgresql:///db?host=/run".
    if (url.host().isEmpty() && !out.startsWith(QLatin1String("postgresql://")))
        out.replace(0, int(QStringLiteral("postgresql:").size()), QStringLiteral("postgresql://"));
    return out;
}

QString Location::shown(const QString& text)
{
    return isServerUrl(text) ? parse(text).text() : text;
}

QString Location::display() const
{
    if (!isServer())
        return path;
    const QString server = host.isEmpty() || host.startsWith(QLatin1Char('/'))
                               ? QStringLiteral("this computer")
                               : host;
    return QStringLiteral("%1 on %2").arg(database, server);
}

// ----------------------------------------------------------------- dialect

namespace dialect {

namespace {

// The server's codes the program tells apart (SQLSTATE classes and codes).
bool sqlState(const QString& code, const char* prefix)
{
    return code.startsWith(QLatin1String(prefix));
}

// libpq reports a connection that went away without a code of the server's.
bool connectionGone(const QString& text)
{
    return text.contains(QLatin1String("server closed the connection"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("no connection to the server"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("connection to server"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("terminating connection"), Qt::CaseInsensitive);
}

}  // namespace

QString driver(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

QVariant bindable(Engine engine, const QVariant& value)
{
    if (engine == Engine::PostgreSQL && value.typeId() == QMetaType::Bool)
        return QVariant(value.toBool() ? 1 : 0);
    return value;
}

QStringList sessionStatements(Engine engine, int busyTimeoutMs)
{
    if (engine == Engine::PostgreSQL) {
        // A row another user holds is waited for as long as a locked file
        // is; then the save fails as it does on a locked file.
        return {QStringLiteral("SET lock_timeout = %1").arg(qMax(1, busyTimeoutMs)),
                QStringLiteral("SET client_min_messages = error")};
    }
    // The connection's own report work tables stay in memory, never in a
    // file of their own (set again with the same value, as a new busy
    // timeout does, it changes nothing). None of these reads the file: a
    // damaged file is met by the check that follows them. The page cache
    // is sized once the file is found sound (see Database::checkSchema).
    return {fileRelationshipsEnforced(), QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs),
            QStringLiteral("PRAGMA temp_store = MEMORY")};
}

QString beginWrite(Engine engine)
{
    // Not SERIALIZABLE: its predicate locks cover whole pages of a small
    // league's tables, so that two scorekeepers writing lines of different
    // teams refused each other. See the header.
    return engine == Engine::PostgreSQL ? QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED")
                                        : QStringLiteral("BEGIN IMMEDIATE");
}

QString lockGameTime(Engine engine)
{
    // A lock of the unit of work, held until it ends, named by the game's
    // date and time: only saves of games at the same time wait for each
    // other.
    return engine == Engine::PostgreSQL
               ? QStringLiteral("SELECT pg_advisory_xact_lock(1447840853, hashtext(?))")
               : QString();
}

QString versionQuery(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("SELECT max(version) FROM velmora_schema")
                                        : QStringLiteral("PRAGMA user_version");
}

QStringList versionStatements(Engine engine, int version)
{
    if (engine == Engine::SQLite)
        return {QStringLiteral("PRAGMA user_version = %1").arg(version)};
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS velmora_schema (version INTEGER NOT NULL)"),
            QStringLiteral("DELETE FROM velmora_schema"),
            QStringLiteral("INSERT INTO velmora_schema (version) VALUES (%1)").arg(version)};
}

QString beginReport(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("BEGIN") : beginWrite(engine);
}

QString tablesQuery(Engine engine)
{
    return engine == Engine::PostgreSQL
               ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                                "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'")
               : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'");
}

QString columnsQuery(Engine engine)
{
    // The server's own catalogue answers at once where its information
    // schema, a stack of views, takes several milliseconds a table.
    return engine == Engine::PostgreSQL
               ? QStringLiteral("SELECT c.relname AS tbl, a.attname AS name, "
                                "format_type(a.atttypid, a.atttypmod) AS type, "
                                "CASE WHEN a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype) "
                                "AND a.atttypmod > 4 THEN a.atttypmod - 4 END AS size "
                                "FROM pg_catalog.pg_class c "
                                "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
                                "WHERE c.relnamespace = to_regnamespace(current_schema()) "
                                "AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
                                "ORDER BY c.relname, a.attnum")
               : QStringLiteral("SELECT m.name AS tbl, p.name AS name, p.type AS type, NULL AS size "
                                "FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                                "WHERE m.type = 'table' ORDER BY m.name, p.cid");
}

int declaredSize(Engine engine, const QString& type, const QVariant& length)
{
    if (engine == Engine::PostgreSQL)
        return length.isNull() ? 0 : length.toInt();
    static const QRegularExpression re(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const auto m = re.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString name(Engine engine, const QString& name)
{
    return engine == Engine::PostgreSQL ? name.toLower() : name;
}

QString columnDefinition(Engine engine, const ColumnDef& c)
{
    const QString q = QLatin1Char('"') + name(engine, c.name) + QLatin1Char('"');
    const bool server = engine == Engine::PostgreSQL;
    // Texts compare and sort by their characters' codes on both engines
    // ("C"), so that every report orders its rows the same way.
    const QString text = server ? QStringLiteral(" COLLATE \"C\"") : QString();
    switch (c.type) {
    case ColumnType::Text:
    case ColumnType::LongText:
        // Sizes are declared in the type, where the program reads them back;
        // the file does not enforce them itself, hence the check.
        return QStringLiteral("%1 VARCHAR(%2)%3 NOT NULL DEFAULT '' CHECK (length(%1) <= %2)")
            .arg(q)
            .arg(c.size)
            .arg(text);
    case ColumnType::Date:
        return q + (server ? QStringLiteral(" TEXT") + text : QStringLiteral(" DATE"));
    case ColumnType::Time:
        return q + (server ? QStringLiteral(" TEXT") + text : QStringLiteral(" TIME"));
    case ColumnType::Boolean:
        return q + (server ? QStringLiteral(" SMALLINT") : QStringLiteral(" BOOLEAN"))
               + QStringLiteral(" NOT NULL DEFAULT 0 CHECK (") + q + QStringLiteral(" IN (0, 1))");
    case ColumnType::Integer:
        return q + QStringLiteral(" INTEGER");
    case ColumnType::Real:
        return q + (server ? QStringLiteral(" DOUBLE PRECISION") : QStringLiteral(" REAL"));
    }
    return q;
}

QString caseBlindKey(Engine engine, const QString& column)
{
    const QString q = QLatin1Char('"') + name(engine, column) + QLatin1Char('"');
    return engine == Engine::PostgreSQL ? QStringLiteral("lower(%1)").arg(q)
                                        : q + QStringLiteral(" COLLATE NOCASE");
}

QString quoted(Engine engine, const QString& name)
{
    return QLatin1Char('"') + dialect::name(engine, name) + QLatin1Char('"');
}

QString caseBlind(Engine engine, const QString& expression)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("lower(%1)").arg(expression)
                                        : expression + QStringLiteral(" COLLATE NOCASE");
}

QString byName(Engine engine, const QString& column)
{
    return caseBlind(engine, column) + QStringLiteral(", ") + column;
}

QString storedCount(Engine engine, const QString& expression)
{
    return engine == Engine::PostgreSQL
               ? QStringLiteral("COALESCE(CAST(NULLIF(%1, '') AS INTEGER), 0)").arg(expression)
               : QStringLiteral("CAST(%1 AS INTEGER)").arg(expression);
}

QString fileQuickCheck()
{
    return QStringLiteral("PRAGMA quick_check");
}

QString fileRelationshipCheck()
{
    return QStringLiteral("PRAGMA foreign_key_check");
}

QString fileHeaderRead()
{
    return QStringLiteral("PRAGMA schema_version");
}

QString filePageCache(int kibibytes)
{
    // A negative size is a size in kibibytes, not in pages.
    return QStringLiteral("PRAGMA cache_size = -%1").arg(kibibytes);
}

QString fileRelationshipsEnforced()
{
    return QStringLiteral("PRAGMA foreign_keys = ON");
}

QString rowIdDefinition(Engine engine)
{
    return engine == Engine::PostgreSQL
               ? QStringLiteral("rowid BIGINT GENERATED ALWAYS AS IDENTITY UNIQUE")
               : QString();
}

QString sameValue(Engine engine, const QString& column)
{
    return engine == Engine::PostgreSQL ? column + QStringLiteral(" IS NOT DISTINCT FROM ?")
                                        : column + QStringLiteral(" IS ?");
}

QString returningRowId(Engine engine, const QString& insert)
{
    return engine == Engine::PostgreSQL ? insert + QStringLiteral(" RETURNING rowid") : insert;
}

QString temporaryTable(Engine)
{
    return QStringLiteral("CREATE TEMP TABLE");
}

StoreResult classify(Engine engine, const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (engine == Engine::SQLite) {
        bool isNumber = false;
        const int code = error.nativeErrorCode().toInt(&isNumber);
        // SQLite's primary code for a violated constraint (key, column size,
        // relationship, not null); extended codes keep it in the low byte.
        constexpr int kConstraint = 19;
        StoreResult r = isNumber && (code & 0xff) == kConstraint ? StoreResult::constraint(text)
                                                                 : StoreResult::engine(text);
        if (isNumber)
            r.engineCode = code & 0xff;
        return r;
    }
    const QString code = error.nativeErrorCode();
    if (sqlState(code, "23") || code == QLatin1String("22001"))
        return StoreResult::constraint(text);
    StoreResult r = StoreResult::engine(text);
    if (code == QLatin1String("40001") || code == QLatin1String("40P01"))
        r.engineCode = StoreResult::kConflictCode;
    else if (code == QLatin1String("55P03") || code == QLatin1String("57014")) {
        // Another user holds what this statement needs, longer than the
        // wait allows: told as the file engine tells a locked file.
        r.engineCode = StoreResult::kBusyCode;
        r.message = QStringLiteral("the data base is locked by another user (%1)").arg(text);
    }
    else if (code == QLatin1String("25006"))
        r.engineCode = StoreResult::kReadOnlyCode;
    else if (code == QLatin1String("42501"))
        r.engineCode = StoreResult::kDeniedCode;
    else if (sqlState(code, "08") || sqlState(code, "57P") || connectionGone(text))
        r.engineCode = StoreResult::kLostCode;
    return r;
}

}  // namespace dialect

}  // namespace velmora::store
