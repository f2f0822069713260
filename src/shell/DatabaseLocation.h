#pragma once

#include <QString>
#include <functional>

#include "store/StoreResult.h"

namespace velmora::shell {

// Where the program keeps its database file.
struct DatabaseLocation {
    QString path;
    // True when the file lives in the user's data folder because the
    // program's own folder cannot be written (an installed program).
    bool inDataFolder = false;
};

// Whether files can be made in a folder. The program asks the file system;
// tests answer for folders they cannot make read-only.
using FolderCheck = std::function<bool(const QString& folder)>;
bool folderIsWritable(const QString& folder);

// The database file beside the program (programDir/VLMRA.mdb) when the
// program's folder can be written, as in a build folder; otherwise the file
// of that name in dataDir, the user's data folder. A file beside the program
// in a folder that cannot be written is not used: the engine keeps its
// journal beside the file, so every change to it would fail.
DatabaseLocation databaseLocation(const QString& programDir, const QString& dataDir,
                                  const FolderCheck& writable = folderIsWritable);

// Makes the file of a location in the data folder on first start: the
// folder, then a new, empty database with every table and the states list.
// Does nothing when the file is there, or when the location is beside the
// program (the program then reports a missing file as it always did). On
// error the reason is returned and no half-made file is left.
store::StoreResult prepareDatabaseFile(const DatabaseLocation& location);

}  // namespace velmora::shell
