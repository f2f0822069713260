#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "store/StoreResult.h"

class QSqlDatabase;

namespace velmora::store {

// The upgrade steps of a database file, one per version, in one place.
// Opening a file of an earlier version (Database::open) copies it first,
// then runs every step from its version up, in one unit of work: the file is
// upgraded whole or left as it was. A server database keeps its own command
// (serverAdmin::upgrade).
namespace schemaUpgrade {

// Brings a file from version `from` to `from + 1`. run() is given the
// connection, inside the unit of work, and returns the engine's failure of
// any statement; the version itself is written by upgradeFile().
struct Step {
    int from = 0;
    QString what;  // what the step changes, for the programmer reading a failure
    std::function<StoreResult(QSqlDatabase& connection)> run;
};

// Every step of a file, in order of version.
QList<Step> fileSteps();

// The version files are brought to: kSchemaVersion, or, while a test has
// added a step of its own, the version that step leads to.
int fileVersion();

// Runs the steps from version `from` to fileVersion() on an open
// connection, in one unit of work that begins by taking the file's write
// lock, and writes the new version into the file. On failure everything is
// rolled back and the first failure returned, naming the step.
StoreResult upgradeFile(QSqlDatabase& connection, int from);

// For tests: adds a step after the program's own (from must be the version
// the steps reach so far), so that the machinery of several steps can be
// tried without changing the program's version. clearTestSteps() takes
// them away again.
void addTestStep(Step step);
void clearTestSteps();

}  // namespace schemaUpgrade

}  // namespace velmora::store
