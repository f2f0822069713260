#include "store/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSocketNotifier>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <atomic>
#include <libpq-fe.h>

#include "store/LeagueAccess.h"
#include "store/PreparedStatements.h"
#include "store/Schema.h"
#include "store/SchemaUpgrade.h"
#include "store/Transaction.h"

namespace velmora::store {

namespace {

Database::FailureHandler& failureHandler()
{
    static Database::FailureHandler handler;
    return handler;
}

// Each connection a Database opens gets a name of its own in Qt's registry,
// so a new one can be opened and checked while the old one still serves.
QString nextConnectionName(const QString& base)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("%1#%2").arg(base).arg(++counter);
}

void dropConnection(const QString& name)
{
    preparedStatements::forget(name);
    if (name.isEmpty() || !QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

namespace {
int& busyTimeoutDefault()
{
    static int ms = Database::kBusyTimeoutMs;
    return ms;
}

std::pair<int, int>& defaultReconnectPauses()
{
    static std::pair<int, int> pauses{Database::kFirstReconnectPauseMs,
                                      Database::kLongestReconnectPauseMs};
    return pauses;
}
}  // namespace

Database::Database(const QString& connectionName)
    : m_name(connectionName),
      m_busyTimeoutMs(busyTimeoutDefault()),
      m_firstPauseMs(defaultReconnectPauses().first),
      m_longestPauseMs(defaultReconnectPauses().second),
      m_pauseMs(m_firstPauseMs),
      m_events(std::make_unique<DatabaseEvents>())
{
    // Qt's registry of connections is made on its first use. Made here,
    // before this object is complete, it is destroyed after it: a program-
    // wide Database (a static made on first use) can still give its
    // connection back when the program ends.
    QSqlDatabase::contains(QString());
}

void Database::setDefaultBusyTimeout(int milliseconds)
{
    busyTimeoutDefault() = qMax(0, milliseconds);
}

int Database::defaultBusyTimeout()
{
    return busyTimeoutDefault();
}

void Database::setBackupPlan(const BackupPlan& plan)
{
    m_backupPlan = plan;
    m_copiedOn = QDate();
    m_nextCopyTry = QDateTime();
}

void Database::takeDailyCopy()
{
    if (!m_dailyCopies || engine() != Engine::SQLite || !isOpen() || m_transaction)
        return;
    const QDateTime now = m_backupPlan.now();
    if (m_copiedOn == now.date())
        return;
    if (m_nextCopyTry.isValid() && now < m_nextCopyTry)
        return;
    // A copy of today may be there already: made by this program before it
    // was last started, or by a scheduled velmora-backup.
    for (const BackupCopy& c : backups::list(m_location.path, m_backupPlan)) {
        if (c.kind == BackupKind::Daily && c.made.date() == now.date()) {
            m_copiedOn = now.date();
            return;
        }
    }
    QString made;
    QSqlDatabase db = QSqlDatabase::database(m_live, false);
    const StoreResult r = backups::take(db, m_location.path, m_backupPlan, BackupKind::Daily, &made);
    if (!r.ok()) {
        m_nextCopyTry = now.addSecs(kCopyRetryMinutes * 60);
        if (!m_copyFailureTold) {
            m_copyFailureTold = true;
            emit m_events->copyFailed(r.message);
        }
        return;
    }
    m_copiedOn = now.date();
    m_nextCopyTry = QDateTime();
    m_copyFailureTold = false;
    backups::prune(m_location.path, m_backupPlan);
    emit m_events->copyMade(made);
}

void Database::setReconnectPauses(int firstMs, int longestMs)
{
    m_firstPauseMs = qMax(0, firstMs);
    m_longestPauseMs = qMax(m_firstPauseMs, longestMs);
    m_pauseMs = m_firstPauseMs;
}

void Database::setDefaultReconnectPauses(int firstMs, int longestMs)
{
    defaultReconnectPauses() = {qMax(0, firstMs), qMax(qMax(0, firstMs), longestMs)};
}

void Database::setBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = qMax(0, milliseconds);
    if (isOpen()) {
        QSqlQuery q(connection());
        for (const QString& s : dialect::sessionStatements(engine(), m_busyTimeoutMs))
            q.exec(s);
    }
}

Database::~Database()
{
    // A program-wide connection may outlive the application object and Qt's
    // own registry of connections at exit; there is nothing left to close.
    if (!QCoreApplication::instance())
        return;
    release();
}

QSqlDatabase Database::connection() const
{
    // A connection found lost is made anew before the next statement, once
    // the pause since the last try is over; inside a unit of work the
    // statements fail as the first did, and the unit with them.
    if (m_lost && !m_transaction && m_nextTry.hasExpired())
        const_cast<Database*>(this)->reconnect();
    return QSqlDatabase::database(m_live, false);
}

StoreResult Database::reconnect()
{
    if (!m_lost)
        return isOpen() ? StoreResult::success()
                        : StoreResult::engine(QStringLiteral("The data base is not open."));
    StoreResult r = open(m_location);
    if (r.ok())
        return r;  // open() told the windows
    // Still not there: the next try waits longer.
    m_nextTry = QDeadlineTimer(m_pauseMs);
    m_pauseMs = qMin(m_longestPauseMs, qMax(1, m_pauseMs * 2));
    if (!r.lost()) {
        // The server answered but refused (the account, the data base gone):
        // told as it is, the connection still counts as lost.
        return r;
    }
    r.message = QStringLiteral("The server of %1 cannot be reached: %2")
                    .arg(m_location.display(), r.message);
    return r;
}

bool Database::serverAnswers(const Location& where, int timeoutSeconds)
{
    if (!where.isServer())
        return QFileInfo(where.path).isFile();
    QList<QByteArray> keys;
    QList<QByteArray> values;
    auto add = [&](const char* key, const QString& value) {
        if (!value.isEmpty()) {
            keys << QByteArray(key);
            values << value.toUtf8();
        }
    };
    add("host", where.host);
    add("port", where.port > 0 ? QString::number(where.port) : QString());
    add("dbname", where.database);
    add("user", where.user);
    add("connect_timeout", QString::number(qMax(1, timeoutSeconds)));
    for (const QString& o : where.options.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = o.indexOf(QLatin1Char('='));
        if (eq > 0 && o.left(eq) != QLatin1String("connect_timeout")) {
            keys << o.left(eq).toUtf8();
            values << o.mid(eq + 1).toUtf8();
        }
    }
    QList<const char*> k;
    QList<const char*> v;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        k << keys.at(i).constData();
        v << values.at(i).constData();
    }
    k << nullptr;
    v << nullptr;
    return PQpingParams(k.constData(), v.constData(), 0) == PQPING_OK;
}

StoreResult Database::ensureSound()
{
    if (m_lost)
        return reconnect();
    if (!isOpen())
        return StoreResult::engine(QStringLiteral("The data base is not open."));
    if (engine() == Engine::PostgreSQL)
        return StoreResult::success();  // a lost server is found by the next statement
    // The file: still where it was, and still a sound, unlocked database?
    bool sound = QFileInfo(m_location.path).isFile();
    if (sound) {
        QSqlQuery q(connection());
        sound = execute(q, dialect::fileHeaderRead());
    }
    return sound ? StoreResult::success() : reopen();
}

void Database::noteLost(const StoreResult& failure) const
{
    if (!failure.lost() || m_location.engine != Engine::PostgreSQL || m_lost)
        return;
    m_lost = true;
    m_nextTry = QDeadlineTimer(0);
    emit m_events->connectionLost(failure.message);
}

void Database::listen()
{
    if (m_listening)
        return;
    m_listening = true;
    if (isOpen() && !m_lost)
        subscribe();
}

namespace {

PGconn* pgConnection(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (handle.isValid() && (qstrcmp(handle.typeName(), "PGconn*") == 0
                             || qstrcmp(handle.typeName(), "pg_conn*") == 0))
        return *static_cast<PGconn* const*>(handle.data());
    return nullptr;
}

}  // namespace

void Database::subscribe()
{
    if (engine() != Engine::PostgreSQL)
        return;
    PGconn* conn = pgConnection(QSqlDatabase::database(m_live, false));
    if (!conn)
        return;
    QSqlQuery q(QSqlDatabase::database(m_live, false));
    if (!q.exec(QStringLiteral("LISTEN ") + QString::fromLatin1(leagueAccess::kChangeChannel)))
        return;  // the program goes on without hearing of others' changes
    // The server's notices arrive on the connection's socket while nothing
    // is asked of it; what arrives with the answer to a statement is taken
    // after the statement (takeNotices()). A socket that closes tells the
    // server gone at once, before any statement fails on it.
    m_notifier = std::make_unique<QSocketNotifier>(PQsocket(conn), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_events.get(), [this] {
        PGconn* c = pgConnection(QSqlDatabase::database(m_live, false));
        if (!c || !PQconsumeInput(c)) {
            m_notifier->setEnabled(false);
            StoreResult gone = StoreResult::engine(
                c ? QString::fromUtf8(PQerrorMessage(c)).trimmed()
                  : QStringLiteral("The connection to the server was lost."));
            gone.engineCode = StoreResult::kLostCode;
            noteLost(gone);
            return;
        }
        takeNotices(false);
    });
}

void Database::takeNotices(bool later) const
{
    if (!m_notifier || engine() != Engine::PostgreSQL)
        return;
    PGconn* conn = pgConnection(QSqlDatabase::database(m_live, false));
    if (!conn)
        return;
    const int self = PQbackendPID(conn);
    QList<Change> changes;
    while (PGnotify* n = PQnotifies(conn)) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray(n->extra)).object();
        Change c;
        c.table = o.value(QLatin1String("table")).toString();
        const QString op = o.value(QLatin1String("op")).toString();
        c.op = op.isEmpty() ? QChar() : op.at(0);
        c.rowid = qint64(o.value(QLatin1String("rowid")).toDouble());
        c.league = o.value(QLatin1String("league")).toString();
        c.byOthers = n->be_pid != self;
        PQfreemem(n);
        changes << c;
    }
    DatabaseEvents* events = m_events.get();
    for (const Change& c : std::as_const(changes)) {
        // Inside a statement's work nobody is told: after it, from the
        // event loop.
        if (later)
            QMetaObject::invokeMethod(events, [events, c] { emit events->changed(c); },
                                      Qt::QueuedConnection);
        else
            emit events->changed(c);
    }
}

bool Database::isOpen() const
{
    return !m_live.isEmpty() && QSqlDatabase::contains(m_live) && QSqlDatabase::database(m_live, false).isOpen();
}

StoreResult Database::open(const QString& where)
{
    return open(Location::parse(where));
}

StoreResult Database::open(const Location& where)
{
    const QString name = nextConnectionName(m_name);
    StoreResult result;
    Upgraded upgraded;
    QHash<QString, QHash<QString, int>> sizes;
    {
        QSqlDatabase db;
        result = where.isServer() ? openServer(where, name, db) : openFile(where.path, name, db);
        if (result.ok())
            result = checkSchema(db, where, upgraded, sizes);
        if (!result.ok() && db.isValid())
            db.close();
    }
    if (!result.ok()) {
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
        return result;
    }
    // The new connection is sound: it takes the old one's place.
    m_notifier.reset();
    dropConnection(m_live);
    m_live = name;
    const bool wasLost = m_lost && m_location.engine == where.engine
                         && m_location.text() == where.text();
    if (m_location.engine != where.engine || m_location.text() != where.text()) {
        // Another file: its own daily copy.
        m_copiedOn = QDate();
        m_nextCopyTry = QDateTime();
        m_copyFailureTold = false;
    }
    m_upgraded = upgraded;
    m_location = where;
    m_path = where.text();
    m_sizes = sizes;
    m_lost = false;
    m_pauseMs = m_firstPauseMs;
    if (m_listening)
        subscribe();
    if (wasLost)
        emit m_events->connectionBack();
    return result;
}

StoreResult Database::openFile(const QString& path, const QString& name, QSqlDatabase& db)
{
    if (!QFileInfo(path).isFile())
        return StoreResult::engine(QStringLiteral("unable to open database file: the file does not exist"));
    // The engine takes a file of no bytes for an empty database; it is a
    // league file cut short.
    if (QFileInfo(path).size() == 0) {
        StoreResult r = StoreResult::engine(
            QStringLiteral("The data base file %1 is damaged: the file is empty.")
                .arg(QDir::toNativeSeparators(path)));
        r.engineCode = StoreResult::kDamagedCode;
        return r;
    }
    db = QSqlDatabase::addDatabase(dialect::driver(Engine::SQLite), name);
    // mode=rw: never create a file that is not there.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    db.setDatabaseName(url.toString(QUrl::FullyEncoded) + "?mode=rw");
    db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    if (!db.open())
        return dialect::classify(Engine::SQLite, db.lastError());
    return StoreResult::success();
}

StoreResult Database::openServer(const Location& where, const QString& name, QSqlDatabase& db)
{
    if (!QSqlDatabase::isDriverAvailable(dialect::driver(Engine::PostgreSQL)))
        return StoreResult::engine(
            QStringLiteral("This computer has no PostgreSQL driver for Qt (package libqt6sql6-psql)."));
    db = QSqlDatabase::addDatabase(dialect::driver(Engine::PostgreSQL), name);
    db.setHostName(where.host);
    if (where.port > 0)
        db.setPort(where.port);
    db.setDatabaseName(where.database);
    db.setUserName(where.user);
    db.setPassword(where.password);
    QString options = where.options;
    // A server that does not answer is given up soon: the program tries
    // again later by itself.
    if (!options.contains(QLatin1String("connect_timeout")))
        options += (options.isEmpty() ? "" : ";") + QStringLiteral("connect_timeout=%1")
                       .arg(qMax(2, (m_busyTimeoutMs + 999) / 1000 + 2));
    db.setConnectOptions(options);
    if (!db.open()) {
        StoreResult r = dialect::classify(Engine::PostgreSQL, db.lastError());
        r.engineCode = r.engineCode ? r.engineCode : StoreResult::kLostCode;
        return r;
    }
    return StoreResult::success();
}

StoreResult Database::checkSchema(QSqlDatabase& db, const Location& where, Upgraded& upgraded,
                                  QHash<QString, QHash<QString, int>>& sizes) const
{
    const Engine engine = where.engine;
    QSqlQuery q(db);
    auto failure = [&] { return dialect::classify(engine, q.lastError()); };
    for (const QString& s : dialect::sessionStatements(engine, m_busyTimeoutMs))
        if (!q.exec(s))
            return failure();
    // A file cut short or with a damaged page is met here, before anything
    // reads or writes it (a locked file fails as locked).
    if (engine == Engine::SQLite) {
        if (StoreResult sound = backups::checkSound(db); !sound.ok()) {
            if (sound.damaged())
                sound.message = QStringLiteral("The data base file %1 is damaged: %2.")
                                    .arg(QDir::toNativeSeparators(where.path), sound.message);
            return sound;
        }
        // The program keeps its one connection for as long as it runs: its
        // page cache may hold a large league whole (up to 64 MB, taken only
        // as pages are read, so a small league's file costs no more than
        // its size), where the engine's default of 2 MB reads a large
        // league's statistics from the file again for every report. (The
        // setting reads the file's schema: asked only of a sound file.)
        if (!q.exec(dialect::filePageCache(65536)))
            return failure();
    }
    // A file that is not a database, or one locked by another program,
    // fails here, at the first read: of every table's columns at once.
    QHash<QString, QHash<QString, int>> columns;  // lower-case table -> column -> size
    auto readColumns = [&] {
        columns.clear();
        if (!q.exec(dialect::columnsQuery(engine)))
            return false;
        while (q.next())
            columns[q.value(0).toString().toLower()].insert(
                q.value(1).toString().toLower(),
                dialect::declaredSize(engine, q.value(2).toString(), q.value(3)));
        q.finish();
        return true;
    };
    if (!readColumns())
        return failure();
    QStringList missing;
    for (const TableDef& t : schemaTables())
        if (!columns.contains(t.name.toLower()))
            missing << t.name;
    if (!missing.isEmpty())
        return StoreResult::engine(QStringLiteral("no such table: %1").arg(missing.join(", ")));
    int version = 0;
    if (StoreResult v = checkVersion(q, where, columns.contains(QStringLiteral("velmora_schema")), version);
        !v.ok())
        return v;
    if (engine == Engine::SQLite && version < schemaUpgrade::fileVersion()) {
        if (StoreResult u = upgradeFile(db, where, version, upgraded); !u.ok())
            return u;
        if (!readColumns())
            return failure();
    }
    // Every column the program reads or writes must be there: a table
    // that lacks one is refused as a missing table is.
    for (const TableDef& t : schemaTables()) {
        const QHash<QString, int>& present = columns[t.name.toLower()];
        QStringList lacking;
        for (const ColumnDef& c : t.columns)
            if (!present.contains(c.name.toLower()))
                lacking << c.name;
        if (!lacking.isEmpty())
            return StoreResult::engine(QStringLiteral("table %1 has no column named %2")
                                           .arg(t.name, lacking.join(", ")));
    }
    sizes = columns;
    // The report work tables belong to this connection: two users showing
    // standings at once each fill and read their own.
    for (const QString& s : workTableStatements(engine))
        if (!q.exec(s))
            return failure();
    return StoreResult::success();
}

StoreResult Database::checkVersion(QSqlQuery& q, const Location& where, bool hasVersionTable,
                                   int& version) const
{
    const Engine engine = where.engine;
    version = 1;  // made before the tables carried their version
    if (engine == Engine::PostgreSQL ? hasVersionTable : true) {
        if (!q.exec(dialect::versionQuery(engine)))
            return dialect::classify(engine, q.lastError());
        if (q.next())
            version = qMax(1, q.value(0).toInt());
        q.finish();
    }
    StoreResult r;
    const int known = engine == Engine::SQLite ? schemaUpgrade::fileVersion() : kSchemaVersion;
    if (version > known) {
        r = StoreResult::engine(
            QStringLiteral("The data base %1 was made by a newer version of Velmora (data base "
                           "version %2); this program knows version %3 and earlier. It was not "
                           "changed.")
                .arg(where.display())
                .arg(version)
                .arg(known));
    } else if (engine == Engine::PostgreSQL && version < kSchemaVersion) {
        // The rule of an earlier version lets a scorekeeper write what he
        // may not: nothing is written under it.
        r = StoreResult::engine(
            QStringLiteral("The league data base %1 was made by an earlier version of Velmora "
                           "(data base version %2; this program needs version %3). Its "
                           "administrator upgrades it with:\nvelmora-createdb %4 --upgrade")
                .arg(where.display())
                .arg(version)
                .arg(kSchemaVersion)
                .arg(where.text()));
    }
    if (!r.ok())
        r.engineCode = StoreResult::kVersionCode;
    return r;
}

StoreResult Database::upgradeFile(QSqlDatabase& db, const Location& where, int from,
                                  Upgraded& upgraded) const
{
    const QString file = QDir::toNativeSeparators(where.path);
    const int to = schemaUpgrade::fileVersion();
    // The file as it was is copied first, and nothing is changed without
    // the copy.
    QString copy;
    if (StoreResult r = backups::take(db, where.path, m_backupPlan, BackupKind::BeforeUpgrade, &copy);
        !r.ok()) {
        r.message = QStringLiteral("The data base file %1 was made by an earlier version of Velmora "
                                   "(data base version %2) and is to be brought to version %3, but no "
                                   "copy of it could be made first: %4\nIt was not changed.")
                        .arg(file)
                        .arg(from)
                        .arg(to)
                        .arg(r.message);
        return r;
    }
    if (StoreResult r = schemaUpgrade::upgradeFile(db, from); !r.ok()) {
        r.message = QStringLiteral("The data base file %1 (data base version %2) could not be brought "
                                   "to version %3: %4\nIt was not changed; a copy of it is kept as %5.")
                        .arg(file)
                        .arg(from)
                        .arg(to)
                        .arg(r.message, QDir::toNativeSeparators(copy));
        return r;
    }
    upgraded = {from, to, copy};
    return StoreResult::success();
}

StoreResult Database::reopen()
{
    return open(m_location);
}

void Database::close()
{
    m_notifier.reset();
    preparedStatements::forget(m_live);
    if (!m_live.isEmpty() && QSqlDatabase::contains(m_live)) {
        QSqlDatabase db = QSqlDatabase::database(m_live, false);
        if (db.isOpen())
            db.close();
    }
}

void Database::release()
{
    m_notifier.reset();
    dropConnection(m_live);
    m_live.clear();
    m_sizes.clear();
}

bool Database::execute(QSqlQuery& q, const QString& sql, const QVariantList& binds) const
{
    const Engine e = engine();
    const QString& text = sql;
    ++m_statements;
    // The server prepares only queries and row writes: a statement without
    // values (a table made or emptied) runs as it is.
    bool ok;
    if (binds.isEmpty() && e == Engine::PostgreSQL) {
        ok = q.exec(text);
    } else {
        // A query held prepared for the same text on this connection is
        // run again as it is: on a server one trip instead of three.
        ok = preparedStatements::isPreparedFor(q, text) || q.prepare(text);
        for (const QVariant& v : binds)
            q.addBindValue(dialect::bindable(e, v));
        ok = ok && q.exec();
    }
    takeNotices(true);
    return ok;
}

StoreResult Database::outcome(const QSqlError& error) const
{
    StoreResult r = dialect::classify(engine(), error);
    if (r.message.isEmpty())
        r.message = isOpen() ? QStringLiteral("The query could not be run.")
                             : QStringLiteral("The data base is not open.");
    // A connection once found lost stays so until it is made anew: a
    // statement on it fails however its driver words the reason. The
    // driver closes a connection whose server went away.
    if (engine() == Engine::PostgreSQL && r.engineCode == 0 && (m_lost || !isOpen()))
        r.engineCode = StoreResult::kLostCode;
    noteLost(r);
    return r;
}

StoreResult Database::runQuery(QSqlQuery& q, const QString& sql, const QVariantList& binds) const
{
    if (execute(q, sql, binds))
        return StoreResult::success();
    StoreResult r = outcome(q.lastError());
    if (r.message.isEmpty())
        r.message = isOpen() ? QStringLiteral("The query could not be run.")
                             : QStringLiteral("The data base is not open.");
    failed(r);
    return r;
}

bool Database::run(QSqlQuery& q, const QString& sql, const QVariantList& binds) const
{
    return runQuery(q, sql, binds).ok();
}

void Database::failed(const StoreResult& failure) const
{
    if (failure.ok())
        return;
    if (m_transaction) {
        m_transaction->remember(failure);
        return;
    }
    if (m_readScope) {
        if (m_readScope->m_first.ok())
            m_readScope->m_first = failure;
        return;
    }
    reportQueryFailure(failure.message);
}

ReadScope::ReadScope(const Database& db) : m_db(db), m_outer(db.m_readScope)
{
    m_db.m_readScope = this;
}

ReadScope::~ReadScope()
{
    m_db.m_readScope = m_outer;
    // A failure the inner scope met is the outer one's too.
    if (m_outer && m_outer->m_first.ok() && !m_first.ok())
        m_outer->m_first = m_first;
}

bool Database::hasRows(const QString& sql, const QVariantList& binds) const
{
    std::unique_ptr<QSqlQuery> q = preparedStatements::take(*this, sql, !binds.isEmpty());
    const bool ran = run(*q, sql, binds);
    const bool found = ran && q->next();
    const bool kept = ran && !q->lastError().isValid();
    preparedStatements::giveBack(std::move(q), kept);
    return found;
}

StoreResult Database::exec(const QString& sql, const QVariantList& binds) const
{
    std::unique_ptr<QSqlQuery> q = preparedStatements::take(*this, sql, !binds.isEmpty());
    StoreResult r = StoreResult::success();
    if (!execute(*q, sql, binds)) {
        r = outcome(q->lastError());
        if (m_transaction)
            m_transaction->remember(r);
    }
    preparedStatements::giveBack(std::move(q), r.ok());
    return r;
}

StoreResult Database::execEach(const QString& sql, const QList<QVariantList>& rows) const
{
    QSqlQuery q(connection());
    bool ok = q.prepare(sql);
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        for (const QVariant& v : rows.at(i))
            q.addBindValue(dialect::bindable(engine(), v));
        ++m_statements;
        ok = q.exec();
    }
    if (ok)
        return StoreResult::success();
    const StoreResult r = outcome(q.lastError());
    if (m_transaction)
        m_transaction->remember(r);
    return r;
}

int Database::columnSize(const QString& table, const QString& column) const
{
    // Read with the tables when the connection was made.
    return m_sizes.value(table.toLower()).value(column.toLower(), 0);
}

StoreResult Database::classify(const QSqlError& error)
{
    return dialect::classify(Engine::SQLite, error);
}

void Database::setQueryFailureHandler(FailureHandler handler)
{
    failureHandler() = std::move(handler);
}

void Database::reportQueryFailure(const QString& message)
{
    if (failureHandler())
        failureHandler()(message);
}

}  // namespace velmora::store
