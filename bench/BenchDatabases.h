#pragma once

// The two databases the report benchmarks run on: the 1997 season, loaded
// from its game log, and a large generated league database.

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include "gendb/Generator.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "season/GameLog.h"

namespace velmora::bench {

// Makes a new database file at `path` holding the 1997 season; tells how it
// went on `out`. False (with the reason told) when it could not be made.
inline bool makeSeason1997(const QString& path, QTextStream& out)
{
    const QString folder = tools::seasonDataFolder();
    if (const auto r = store::createDatabaseFile(path); !r.ok()) {
        out << "cannot make " << path << ": " << r.message << "\n";
        return false;
    }
    store::Database db(QStringLiteral("load"));
    if (const auto r = db.open(path); !r.ok()) {
        out << "cannot open " << path << ": " << r.message << "\n";
        return false;
    }
    tools::LoadedGameLog loaded;
    QElapsedTimer t;
    t.start();
    const auto r = tools::loadGameLog(db, folder + "/GL1997.TXT", folder + "/parkcode.txt", &loaded);
    if (!r.ok()) {
        out << "cannot load the 1997 season from " << folder << ": " << r.message << "\n";
        return false;
    }
    out << "1997 season loaded: " << loaded.games << " games, " << loaded.records
        << " schedule records in " << t.elapsed()
        << " ms (the game log has no players and no batting, pitching or fielding lines)\n";
    return true;
}

// The large database: `given` when a path was given, else one generated in
// `dir` with the generator's defaults. Empty (with the reason told) when it
// could not be generated.
inline QString largeDatabase(const QString& given, const QTemporaryDir& dir, QTextStream& out)
{
    if (!given.isEmpty())
        return given;
    const QString path = dir.filePath(store::kDatabaseFileName);
    out << "generating a large database in " << path << " ...\n";
    out.flush();
    tools::Generator generator{tools::GeneratorOptions{}};
    if (const auto r = generator.generate(path); !r.ok()) {
        out << "cannot generate the database: " << r.message << "\n";
        return {};
    }
    return path;
}

}  // namespace velmora::bench
