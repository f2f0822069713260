#pragma once

#include <QString>

#include "GeneratedCounts.h"
#include "GeneratorOptions.h"
#include "store/StoreResult.h"

namespace velmora::tools {

// Makes a new database file full of consistent, made-up league records:
// leagues with teams, fields and rosters, a season of games stored as pairs
// of schedule rows, their results, and for every played game the batting,
// pitching and fielding rows of both teams, each passing the checks the
// statistics screens make before they save. The same options and seed give
// the same file.
class Generator {
public:
    explicit Generator(const GeneratorOptions& options);

    // Tells what is wrong with the options, or nothing when they can be used.
    static QString checkOptions(const GeneratorOptions& options);

    // Creates the file at path and fills it in one transaction. Refuses a
    // path where a file already exists and leaves that file as it was; on
    // any other failure no file is left behind.
    store::StoreResult generate(const QString& path);

    const GeneratedCounts& counts() const { return m_counts; }

private:
    GeneratorOptions m_options;
    GeneratedCounts m_counts;
};

}  // namespace velmora::tools
