#include "season/Sample1997.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "store/Database.h"
#include "store/LeagueTable.h"
#include "store/Schema.h"

namespace velmora::tools {

namespace {

// Whether the file at path is a database of the program that holds no
// league yet (and so nothing else: every record hangs from a league).
bool isEmptyDatabase(const QString& path)
{
    store::Database db(QStringLiteral("sample-existing"));
    if (!db.open(path).ok())
        return false;
    const bool empty = store::LeagueTable::all().entries(db).isEmpty();
    db.release();
    return empty;
}

}  // namespace

QString sampleDataFolder()
{
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .absoluteFilePath(QStringLiteral("../share/velmora/mlb1997"));
    if (QFileInfo::exists(installed + QStringLiteral("/GL1997.TXT")))
        return QDir::cleanPath(installed);
    return seasonDataFolder();
}

store::StoreResult makeSample1997(const QString& path, const QString& folder, ExistingFile existing,
                                  LoadedGameLog* loaded)
{
    GameLogOptions options;
    options.teamLines = true;
    QString error;
    options.teamNames = readTeamNames(QDir(folder).filePath(QStringLiteral("databank_Teams_1997.csv")), &error);
    if (!error.isEmpty())
        return store::StoreResult::engine(error);
    // The kinds of outs in play come from the team game lines when the
    // folder has them; without them they are shared evenly.
    const QString splits = QDir(folder).filePath(QStringLiteral("retrosplits_teams-1997.csv"));
    if (QFileInfo::exists(splits)) {
        options.outsInPlay = readOutsInPlay(splits, &error);
        if (!error.isEmpty())
            return store::StoreResult::engine(error);
    }

    const bool server = store::Location::isServerUrl(path);
    const bool there = !server && QFileInfo::exists(path);
    bool madeHere = !there;
    if (there) {
        if (existing == ExistingFile::Replace) {
            if (!QFile::remove(path))
                return store::StoreResult::engine(
                    QStringLiteral("The file %1 cannot be replaced.").arg(QDir::toNativeSeparators(path)));
            madeHere = true;
        } else if (existing == ExistingFile::Refuse || !isEmptyDatabase(path)) {
            return store::StoreResult::engine(
                QStringLiteral("The file %1 already exists and holds data of its own; it was not changed.")
                    .arg(QDir::toNativeSeparators(path)));
        }
    }
    if (madeHere)
        if (const auto made = store::createDatabase(path); !made.ok())
            return made;

    store::StoreResult result;
    {
        store::Database db(QStringLiteral("sample"));
        result = db.open(path);
        if (result.ok())
            result = loadGameLog(db, QDir(folder).filePath(QStringLiteral("GL1997.TXT")),
                                 QDir(folder).filePath(QStringLiteral("parkcode.txt")), loaded, options);
        db.release();
    }
    // Nothing was loaded: a file made here would only be mistaken for the
    // sample; one that was there stays as it was.
    if (!result.ok() && madeHere && !server)
        QFile::remove(path);
    return result;
}

}  // namespace velmora::tools
