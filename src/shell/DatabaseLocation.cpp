/*
 * Picks the database file's path from whether the program folder can be written, and creates that
 * file on first start when it is to live in the user's data folder. databaseLocation gives the
 * location, and prepareDatabaseFile then makes its folder and file when needed.
 */
#include "shell/DatabaseLocation.h"

#include <QDir>
#include <QFileInfo>

#include "store/Schema.h"

namespace velmora::shell {

bool folderIsWritable(const QString& folder)
{
    // A missing path, or one that names a file, gives false, so a program folder that is not there
    // sends the data to dataDir.
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

DatabaseLocation databaseLocation(const QString& programDir, const QString& dataDir,
                                  const FolderCheck& writable)
{
    if (writable(programDir))
        return {QDir(programDir).filePath(store::kDatabaseFileName), false};
    return {QDir(dataDir).filePath(store::kDatabaseFileName), true};
}

store::StoreResult prepareDatabaseFile(const DatabaseLocation& location)
{
    if (!location.inDataFolder || QFileInfo::exists(location.path))
        return store::StoreResult::success();
    const QString folder = QFileInfo(location.path).absolutePath();
    if (!QDir().mkpath(folder))
        return store::StoreResult::engine(
            QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder)));
    return store::createDatabaseFile(location.path);
}

}  // namespace velmora::shell
