#pragma once

#include <QString>

#include "season/GameLog.h"
#include "store/StoreResult.h"

namespace velmora::tools {

// The folder of the season's files for the sample database: beside an
// installed program or tool (share/velmora/mlb1997 next to its bin
// folder), else seasonDataFolder().
QString sampleDataFolder();

// What making the sample does with a file already at its path.
enum class ExistingFile {
    Refuse,   // an existing file is never written
    IfEmpty,  // a database file that holds no league (as the program makes
              // one on its first start) takes the season; any other is refused
    Replace,  // whatever is there is replaced
};

// Makes the database of the 1997 major-league season at path (a file, or
// an empty database on a PostgreSQL server given by its URL) from the
// season's files in folder (GL1997.TXT, parkcode.txt,
// databank_Teams_1997.csv; retrosplits_teams-1997.csv, when there, splits
// the outs in play): the leagues, clubs, fields, games and each club's
// lines under entries named after it (see loadGameLog). Nothing is loaded
// when a file cannot be read or a row is refused: a file made here is then
// removed, and an existing one is left as it was. The message says why.
store::StoreResult makeSample1997(const QString& path, const QString& folder,
                                  ExistingFile existing = ExistingFile::IfEmpty,
                                  LoadedGameLog* loaded = nullptr);

}  // namespace velmora::tools
