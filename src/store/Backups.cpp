#include "store/Backups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "store/Database.h"
#include "store/Dialect.h"
#include "store/Schema.h"
#include "store/SchemaUpgrade.h"

namespace velmora::store::backups {

namespace {

// The engine's primary codes of a file that is not a sound database.
constexpr int kCorruptCode = 11;
constexpr int kNotADatabaseCode = 26;
// How many of the engine's findings a message names.
constexpr int kFindingsShown = 3;

StoreResult damagedResult(const QString& problem)
{
    StoreResult r = StoreResult::engine(problem);
    r.engineCode = StoreResult::kDamagedCode;
    return r;
}

// A failure of the engine on a file: damaged when the engine says the file
// is malformed or no database at all, otherwise as the engine sorts it.
StoreResult engineFailure(const QSqlError& error)
{
    StoreResult r = dialect::classify(Engine::SQLite, error);
    if (r.engineCode == kCorruptCode)
        return damagedResult(
            QStringLiteral("it is cut short, or a page of it cannot be read (the engine says: %1)").arg(r.message));
    if (r.engineCode == kNotADatabaseCode)
        return damagedResult(
            QStringLiteral("its first page is not that of a data base (the engine says: %1)").arg(r.message));
    return r;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

const char* kindTag(BackupKind kind)
{
    switch (kind) {
    case BackupKind::BeforeUpgrade: return "-before-upgrade";
    case BackupKind::BeforeRestore: return "-before-restore";
    case BackupKind::Damaged: return "-damaged";
    case BackupKind::Daily: break;
    }
    return "";
}

QString suffixOf(const QString& file)
{
    const QString suffix = QFileInfo(file).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

// A connection of its own to a file, closed and given back to Qt's registry
// when it goes.
class OwnConnection {
public:
    OwnConnection(const QString& path, bool readOnly)
        : m_name(QStringLiteral("velmora-backup-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        m_db = QSqlDatabase::addDatabase(dialect::driver(Engine::SQLite), m_name);
        m_db.setDatabaseName(path);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(Database::defaultBusyTimeout());
        if (readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        m_db.setConnectOptions(options);
        m_opened = m_db.open();
    }
    ~OwnConnection()
    {
        if (m_db.isOpen())
            m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    StoreResult opened() const
    {
        return m_opened ? StoreResult::success() : engineFailure(m_db.lastError());
    }
    QSqlDatabase& db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_opened = false;
};

// Whether files can be made in a folder (made when missing): asked by
// making one, since the permissions alone do not tell (the super-user, a
// folder marked unchangeable, a disk mounted read-only).
bool canWriteIn(const QString& folder)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".velmora-probe-XXXXXX")));
    return probe.open();
}

// A name for a new copy in folder that no file has yet.
QString freeName(const QString& folder, const QString& name)
{
    QString path = QDir(folder).filePath(name);
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2; QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".part")); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1-%2%3").arg(info.completeBaseName()).arg(n).arg(suffix));
    return path;
}

// Copies a file byte for byte into target, which is written whole or not
// at all.
StoreResult copyBytes(const QString& from, const QString& target)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return StoreResult::engine(QStringLiteral("%1 cannot be read: %2").arg(shown(from), in.errorString()));
    const QString part = target + QStringLiteral(".part");
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return StoreResult::engine(QStringLiteral("%1 cannot be written: %2").arg(shown(target), out.errorString()));
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        ok = !chunk.isEmpty() || in.atEnd();
        ok = ok && out.write(chunk) == chunk.size();
    }
    ok = ok && out.flush() && ::fsync(out.handle()) == 0;
    const QString why = out.errorString();
    out.close();
    if (!ok || !QFile::rename(part, target)) {
        QFile::remove(part);
        return StoreResult::engine(QStringLiteral("%1 cannot be written: %2").arg(shown(target), why));
    }
    return StoreResult::success();
}

}  // namespace

QString defaultFolder(const QString& file)
{
    return QDir(QFileInfo(file).absolutePath()).filePath(QString::fromLatin1(kFolderName));
}

namespace {

// The folders a copy of the file may go to, in order of choice.
QStringList candidates(const QString& file, const BackupPlan& plan)
{
    if (!plan.folder.isEmpty())
        return {QDir::cleanPath(plan.folder)};
    QStringList out{defaultFolder(file)};
    if (!plan.fallbackFolder.isEmpty() && QDir::cleanPath(plan.fallbackFolder) != out.first())
        out << QDir::cleanPath(plan.fallbackFolder);
    return out;
}

// Whether copies could be written to a folder, asked without making it.
bool couldWriteIn(const QString& folder)
{
    const QFileInfo info(folder);
    const QString probed = info.exists() ? folder : info.absolutePath();
    if (!QFileInfo(probed).isDir())
        return false;
    QTemporaryFile probe(QDir(probed).filePath(QStringLiteral(".velmora-probe-XXXXXX")));
    return probe.open();
}

}  // namespace

QStringList folders(const QString& file, const BackupPlan& plan)
{
    // The data folder holds the copies of every file whose own folder
    // cannot be written, whatever folder it is in: it is searched only for
    // such a file, so that another file of the same name is never offered.
    QStringList out = candidates(file, plan);
    if (out.size() > 1 && couldWriteIn(out.first()))
        out.removeLast();
    return out;
}

StoreResult writableFolder(const QString& file, const BackupPlan& plan, QString& folder)
{
    const QStringList tried = candidates(file, plan);
    for (const QString& f : tried) {
        if (canWriteIn(f)) {
            folder = f;
            return StoreResult::success();
        }
    }
    QStringList names;
    for (const QString& f : tried)
        names << shown(f);
    return StoreResult::engine(
        QStringLiteral("The backups folder %1 cannot be written.").arg(names.join(QStringLiteral(" nor "))));
}

QString copyName(const QString& file, const QDateTime& made, BackupKind kind)
{
    return QStringLiteral("%1-%2%3%4")
        .arg(QFileInfo(file).completeBaseName(), made.toString(QStringLiteral("yyyy-MM-dd-HHmmss")),
             QString::fromLatin1(kindTag(kind)), suffixOf(file));
}

std::optional<BackupCopy> parseCopy(const QString& file, const QString& path)
{
    const QRegularExpression pattern(
        QStringLiteral("^%1-(\\d{4}-\\d{2}-\\d{2}-\\d{6})(-before-upgrade|-before-restore|-damaged)?"
                       "(?:-\\d+)?%2$")
            .arg(QRegularExpression::escape(QFileInfo(file).completeBaseName()),
                 QRegularExpression::escape(suffixOf(file))));
    const QRegularExpressionMatch m = pattern.match(QFileInfo(path).fileName());
    if (!m.hasMatch())
        return std::nullopt;
    BackupCopy copy;
    copy.path = path;
    copy.made = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd-HHmmss"));
    if (!copy.made.isValid())
        return std::nullopt;
    const QString tag = m.captured(2);
    for (BackupKind k : {BackupKind::BeforeUpgrade, BackupKind::BeforeRestore, BackupKind::Damaged})
        if (tag == QLatin1String(kindTag(k)))
            copy.kind = k;
    return copy;
}

QList<BackupCopy> list(const QString& file, const BackupPlan& plan)
{
    QList<BackupCopy> out;
    for (const QString& folder : folders(file, plan)) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files))
            if (const std::optional<BackupCopy> c = parseCopy(file, dir.filePath(name)))
                out << *c;
    }
    // Copies of the same second (a restore's copy of the file as it was,
    // after a copy of the day) follow the order they were written in.
    QHash<QString, QDateTime> written;
    for (const BackupCopy& c : std::as_const(out))
        written.insert(c.path, QFileInfo(c.path).lastModified());
    std::sort(out.begin(), out.end(), [&](const BackupCopy& a, const BackupCopy& b) {
        if (a.made != b.made)
            return a.made > b.made;
        const QDateTime wa = written.value(a.path), wb = written.value(b.path);
        return wa != wb ? wa > wb : a.path > b.path;
    });
    return out;
}

StoreResult copyInto(QSqlDatabase& connection, const QString& target)
{
    if (QFileInfo::exists(target))
        return StoreResult::engine(QStringLiteral("%1 already exists.").arg(shown(target)));
    // The engine writes a consistent copy of the database as this
    // connection sees it, the connection open all along; under a name of
    // its own first, so that a copy cut short never passes for one.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    QSqlQuery q(connection);
    bool ok = q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(part);
    ok = ok && q.exec();
    const QSqlError error = q.lastError();
    q.finish();
    if (!ok) {
        QFile::remove(part);
        StoreResult r = engineFailure(error);
        r.message = QStringLiteral("No copy could be written to %1: %2").arg(shown(target), r.message);
        return r;
    }
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return StoreResult::engine(QStringLiteral("No copy could be written to %1.").arg(shown(target)));
    }
    return StoreResult::success();
}

StoreResult take(QSqlDatabase& connection, const QString& file, const BackupPlan& plan,
                 BackupKind kind, QString* made)
{
    QString folder;
    if (StoreResult r = writableFolder(file, plan, folder); !r.ok())
        return r;
    const QString target = freeName(folder, copyName(file, plan.now(), kind));
    StoreResult r = copyInto(connection, target);
    if (r.ok() && made)
        *made = target;
    return r;
}

StoreResult takeOfFile(const QString& file, const BackupPlan& plan, BackupKind kind, QString* made)
{
    if (StoreResult sound = check(file); !sound.ok())
        return sound;
    OwnConnection own(file, true);
    if (StoreResult r = own.opened(); !r.ok())
        return r;
    return take(own.db(), file, plan, kind, made);
}

QList<BackupCopy> keptByRule(const QList<BackupCopy>& newestFirst, int daily, int weekly)
{
    QList<BackupCopy> kept;
    QDate lastDay;
    int days = 0;
    std::pair<int, int> lastWeek{0, -1};
    int weeks = 0;
    for (const BackupCopy& c : newestFirst) {
        const QDate day = c.made.date();
        bool keep = false;
        // The first copy met of a day or a week is its newest.
        if (day != lastDay) {
            lastDay = day;
            keep = ++days <= daily;
        }
        int year = 0;
        const int week = day.weekNumber(&year);
        if (std::pair{year, week} != lastWeek) {
            lastWeek = {year, week};
            keep = ++weeks <= weekly || keep;
        }
        if (keep)
            kept << c;
    }
    return kept;
}

QStringList prune(const QString& file, const BackupPlan& plan)
{
    QString folder;
    if (!writableFolder(file, plan, folder).ok())
        return {};
    QList<BackupCopy> daily;
    for (const BackupCopy& c : list(file, plan))
        if (c.kind == BackupKind::Daily && QFileInfo(c.path).absolutePath() == QFileInfo(folder).absoluteFilePath())
            daily << c;
    QSet<QString> keep;
    for (const BackupCopy& c : keptByRule(daily, qMax(1, plan.daily), qMax(0, plan.weekly)))
        keep.insert(c.path);
    QStringList removed;
    for (const BackupCopy& c : std::as_const(daily))
        if (!keep.contains(c.path) && QFile::remove(c.path))
            removed << c.path;
    return removed;
}

StoreResult checkSound(QSqlDatabase& connection)
{
    QSqlQuery q(connection);
    q.setForwardOnly(true);
    if (!q.exec(dialect::fileQuickCheck()))
        return engineFailure(q.lastError());
    QStringList findings;
    while (q.next())
        findings << q.value(0).toString();
    // A page the engine cannot read may end the check itself.
    if (q.lastError().isValid())
        findings << engineFailure(q.lastError()).message;
    q.finish();
    if (findings != QStringList{QStringLiteral("ok")}) {
        // The engine may give several findings in one row, under a heading.
        findings = findings.join(QLatin1Char('\n')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        findings.removeAll(QStringLiteral("*** in database main ***"));
        const qsizetype more = findings.size() - kFindingsShown;
        QString problem = findings.mid(0, kFindingsShown).join(QStringLiteral("; "));
        if (more > 0)
            problem += QStringLiteral(" (and %1 more)").arg(more);
        return damagedResult(QStringLiteral("the engine's check of its pages fails: %1").arg(problem));
    }
    // Rows whose parent row is not there: each relationship's count.
    if (!q.exec(dialect::fileRelationshipCheck()))
        return engineFailure(q.lastError());
    QHash<QString, int> orphans;
    QStringList order;
    while (q.next()) {
        const QString key = QStringLiteral("%1|%2").arg(q.value(0).toString(), q.value(2).toString());
        if (!orphans.contains(key))
            order << key;
        ++orphans[key];
    }
    if (q.lastError().isValid())
        return engineFailure(q.lastError());
    q.finish();
    if (!order.isEmpty()) {
        QStringList parts;
        for (const QString& key : std::as_const(order)) {
            const int n = orphans.value(key);
            parts << QStringLiteral("%1 %2 of %3 belong%4 to no row of %5")
                         .arg(n)
                         .arg(n == 1 ? QStringLiteral("row") : QStringLiteral("rows"))
                         .arg(key.section(QLatin1Char('|'), 0, 0))
                         .arg(n == 1 ? QStringLiteral("s") : QString())
                         .arg(key.section(QLatin1Char('|'), 1));
        }
        return damagedResult(QStringLiteral("its relationships do not hold: %1").arg(parts.join(QStringLiteral("; "))));
    }
    return StoreResult::success();
}

StoreResult check(const QString& path, int* version)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return StoreResult::engine(QStringLiteral("%1 does not exist.").arg(shown(path)));
    auto named = [&](StoreResult r) {
        if (r.damaged())
            r.message = QStringLiteral("%1 is damaged: %2").arg(shown(path), r.message);
        return r;
    };
    if (info.size() == 0)
        return named(damagedResult(QStringLiteral("the file is empty")));
    OwnConnection own(path, true);
    if (StoreResult r = own.opened(); !r.ok())
        return named(r);
    if (StoreResult r = checkSound(own.db()); !r.ok())
        return named(r);
    QSqlQuery q(own.db());
    if (!q.exec(dialect::tablesQuery(Engine::SQLite)))
        return named(engineFailure(q.lastError()));
    QSet<QString> present;
    while (q.next())
        present.insert(q.value(0).toString().toLower());
    q.finish();
    for (const TableDef& t : schemaTables())
        if (!isWorkTable(t) && !present.contains(t.name.toLower()))
            return StoreResult::engine(
                QStringLiteral("%1 holds no league of Velmora (no table %2).").arg(shown(path), t.name));
    if (!q.exec(dialect::versionQuery(Engine::SQLite)) || !q.next())
        return named(engineFailure(q.lastError()));
    const int v = qMax(1, q.value(0).toInt());
    q.finish();
    if (version)
        *version = v;
    if (v > schemaUpgrade::fileVersion()) {
        StoreResult r = StoreResult::engine(
            QStringLiteral("%1 was made by a newer version of Velmora (data base version %2); this "
                           "program knows version %3 and earlier.")
                .arg(shown(path))
                .arg(v)
                .arg(schemaUpgrade::fileVersion()));
        r.engineCode = StoreResult::kVersionCode;
        return r;
    }
    return StoreResult::success();
}

StoreResult contents(const QString& path, FileContents& out)
{
    OwnConnection own(path, true);
    if (StoreResult r = own.opened(); !r.ok())
        return r;
    QSqlQuery q(own.db());
    auto count = [&](const QString& sql, int& into) {
        if (!q.exec(sql) || !q.next())
            return false;
        into = q.value(0).toInt();
        q.finish();
        return true;
    };
    int batting = 0, pitching = 0, fielding = 0;
    // A game between two teams of a league is two rows, the second one's
    // game text being the first 21 characters followed by the first team's
    // name: the row of the team whose name sorts first stands for both.
    const bool ok =
        count(QStringLiteral("SELECT COUNT(*) FROM tbLeague"), out.leagues)
        && count(QStringLiteral("SELECT COUNT(*) FROM tbTeam"), out.teams)
        && count(QStringLiteral("SELECT COUNT(*) FROM tbSchedule s WHERE NOT EXISTS (SELECT 1 FROM "
                                "tbSchedule m WHERE m.League = s.League AND m.Team = s.Opponent "
                                "AND m.Game = substr(s.Game, 1, 21) || s.Team AND m.Team < s.Team)"),
                 out.games)
        && count(QStringLiteral("SELECT COUNT(*) FROM tbBatting"), batting)
        && count(QStringLiteral("SELECT COUNT(*) FROM tbPitching"), pitching)
        && count(QStringLiteral("SELECT COUNT(*) FROM tbFielding"), fielding);
    if (!ok)
        return engineFailure(q.lastError());
    out.lines = batting + pitching + fielding;
    return StoreResult::success();
}

std::optional<BackupCopy> newestSound(const QString& file, const BackupPlan& plan)
{
    for (const BackupCopy& c : list(file, plan))
        if (c.kind != BackupKind::Damaged && check(c.path).ok())
            return c;
    return std::nullopt;
}

QString restoreHint(const QString& file, const BackupPlan& plan)
{
    if (const std::optional<BackupCopy> c = newestSound(file, plan))
        return QStringLiteral("The newest sound copy is %1; velmora-backup --restore %1 %2 puts it in "
                              "the file's place.")
            .arg(shown(c->path), shown(file));
    return QStringLiteral("No copy of it passes the check.");
}

StoreResult restore(const QString& copy, const QString& file, const BackupPlan& plan, QString* keptAs)
{
    if (keptAs)
        keptAs->clear();
    if (StoreResult r = check(copy); !r.ok()) {
        r.message = QStringLiteral("The copy cannot be restored: %1 Nothing was changed.").arg(r.message);
        return r;
    }
    const QFileInfo target(file);
    if (!QFileInfo(target.absolutePath()).isDir())
        return StoreResult::engine(QStringLiteral("The folder %1 does not exist.").arg(shown(target.absolutePath())));

    // The file as it is now is kept first: a sound one as a consistent copy,
    // a damaged one byte for byte (with its journal, which may still hold
    // what it needs).
    std::optional<OwnConnection> lock;
    QString kept;
    if (target.exists()) {
        StoreResult sound = target.size() == 0 ? damagedResult(QStringLiteral("the file is empty"))
                                               : StoreResult::success();
        if (sound.ok()) {
            lock.emplace(file, false);
            sound = lock->opened();
            if (sound.ok())
                sound = checkSound(lock->db());
        }
        if (sound.ok()) {
            if (StoreResult r = take(lock->db(), file, plan, BackupKind::BeforeRestore, &kept); !r.ok()) {
                r.message = QStringLiteral("The file as it is could not be kept first: %1 Nothing was "
                                           "changed.").arg(r.message);
                return r;
            }
            // Nobody else may be writing while the file is replaced: the
            // write lock is held until it is.
            QSqlQuery q(lock->db());
            if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                StoreResult r = engineFailure(q.lastError());
                r.message = QStringLiteral("%1 is in use by another program (%2); nothing was changed.")
                                .arg(shown(file), r.message);
                return r;
            }
        } else if (sound.damaged()) {
            lock.reset();
            QString folder;
            if (StoreResult r = writableFolder(file, plan, folder); !r.ok())
                return r;
            kept = freeName(folder, copyName(file, plan.now(), BackupKind::Damaged));
            if (StoreResult r = copyBytes(file, kept); !r.ok()) {
                kept.clear();
                return r;
            }
            const QString journal = file + QStringLiteral("-journal");
            if (QFileInfo::exists(journal))
                copyBytes(journal, kept + QStringLiteral("-journal"));
        } else {
            sound.message = QStringLiteral("%1 cannot be read (%2); nothing was changed.").arg(shown(file), sound.message);
            return sound;
        }
    }

    // The copy is written beside the file under a name of its own, checked
    // there, and only then takes the file's name.
    QTemporaryFile temp(QDir(target.absolutePath()).filePath(QStringLiteral(".%1.restore-XXXXXX").arg(target.fileName())));
    if (!temp.open())
        return StoreResult::engine(QStringLiteral("No file can be written in %1: %2; nothing was changed.")
                                       .arg(shown(target.absolutePath()), temp.errorString()));
    const QString tempPath = temp.fileName();
    temp.close();
    QFile::remove(tempPath);
    if (StoreResult r = copyBytes(copy, tempPath); !r.ok()) {
        r.message += QStringLiteral(" Nothing was changed.");
        return r;
    }
    if (StoreResult r = check(tempPath); !r.ok()) {
        QFile::remove(tempPath);
        r.message = QStringLiteral("The copy written beside the file does not pass the check: %1 "
                                   "Nothing was changed.").arg(r.message);
        return r;
    }
    if (target.exists())
        QFile::setPermissions(tempPath, QFile::permissions(file));
    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(tempPath);
        return StoreResult::engine(QStringLiteral("%1 cannot be replaced; nothing was changed.").arg(shown(file)));
    }
    lock.reset();
    // A journal left beside the old file belongs to it, not to the copy.
    for (const char* tail : {"-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(tail));
    if (keptAs)
        *keptAs = kept;
    return StoreResult::success();
}

}  // namespace velmora::store::backups
