/*
 * Loads the 1997 season through the game-log loader. Team names are read first, and the
 * outs-in-play file only when it exists; either read failing ends the load with an engine error.
 * Otherwise the game log and park codes are loaded with team lines on.
 */
#include "support/Sample1997.h"

#include <QDir>
#include <QFileInfo>

#include "season/GameLog.h"

namespace velmora::test {

store::StoreResult loadSample1997(const store::Database& db)
{
    const QDir folder(tools::seasonDataFolder());
    tools::GameLogOptions options;
    options.teamLines = true;
    QString error;
    options.teamNames = tools::readTeamNames(folder.filePath(QStringLiteral("databank_Teams_1997.csv")), &error);
    // A non-empty error text stops here, before loadGameLog runs, so nothing from the game log is
    // written.
    if (!error.isEmpty())
        return store::StoreResult::engine(error);
    const QString splits = folder.filePath(QStringLiteral("retrosplits_teams-1997.csv"));
    if (QFileInfo::exists(splits)) {
        options.outsInPlay = tools::readOutsInPlay(splits, &error);
        if (!error.isEmpty())
            return store::StoreResult::engine(error);
    }
    return tools::loadGameLog(db, folder.filePath(QStringLiteral("GL1997.TXT")),
                              folder.filePath(QStringLiteral("parkcode.txt")), nullptr, options);
}

}  // namespace velmora::test
