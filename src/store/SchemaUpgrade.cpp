/*
 * Keeps the ordered list of a database file's upgrade steps and applies them. fileSteps() joins
 * the program's own steps with any added through addTestStep(), and fileVersion() takes the target
 * version from the last of them. upgradeFile() runs, inside one SQLite write transaction, every
 * step whose from is at or above the file's version, then writes fileVersion() and commits, or
 * rolls back at the first failure.
 */
#include "store/SchemaUpgrade.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "store/Dialect.h"
#include "store/Schema.h"

namespace velmora::store::schemaUpgrade {

namespace {

QList<Step>& testSteps()
{
    // Shared by fileSteps(), fileVersion() and the two test functions; made on first use and kept
    // until clearTestSteps() empties it.
    static QList<Step> steps;
    return steps;
}

// Version 2 made the server's rule unbreakable and gave the schedule the
// indexes that find a team's or a field's games at a date and time; a
// file's tables stayed as they were, and only gains the indexes it lacks.
StoreResult version1To2(QSqlDatabase& connection)
{
    QSqlQuery q(connection);
    for (const QString& sql : scheduleTimeIndexes(Engine::SQLite, true))
        if (!q.exec(sql))
            return dialect::classify(Engine::SQLite, q.lastError());
    return StoreResult::success();
}

}  // namespace

QList<Step> fileSteps()
{
    QList<Step> steps{
        {1, QStringLiteral("the version written into the file"), version1To2},
    };
    // Test steps go after the program's own, so the list stays in order of version.
    steps << testSteps();
    return steps;
}

int fileVersion()
{
    const QList<Step>& extra = testSteps();
    // Example: with no test steps this is kSchemaVersion, 2; once a test adds a step from 2, it is
    // 3.
    return extra.isEmpty() ? kSchemaVersion : qMax(kSchemaVersion, extra.last().from + 1);
}

StoreResult upgradeFile(QSqlDatabase& connection, int from)
{
    QSqlQuery q(connection);
    auto failure = [&](const QString& during) {
        StoreResult r = dialect::classify(Engine::SQLite, q.lastError());
        r.message = QStringLiteral("%1: %2").arg(during, r.message);
        return r;
    };
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so no other writer can start between the
    // steps.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failure(QStringLiteral("the file could not be locked for the upgrade"));
    StoreResult result;
    for (const Step& step : fileSteps()) {
        // A file at version 1 runs every step; a step from below the file's version was already
        // applied to it.
        if (step.from < from)
            continue;
        result = step.run(connection);
        if (!result.ok()) {
            result.message = QStringLiteral("the upgrade from version %1 (%2) failed: %3")
                                 .arg(step.from)
                                 .arg(step.what, result.message);
            break;
        }
    }
    if (result.ok()) {
        for (const QString& s : dialect::versionStatements(Engine::SQLite, fileVersion()))
            if (result.ok() && !q.exec(s))
                result = failure(QStringLiteral("the version could not be written"));
    }
    if (result.ok() && !q.exec(QStringLiteral("COMMIT")))
        result = failure(QStringLiteral("the upgrade could not be stored"));
    if (!result.ok())
        q.exec(QStringLiteral("ROLLBACK"));
    return result;
}

void addTestStep(Step step)
{
    testSteps() << std::move(step);
}

void clearTestSteps()
{
    testSteps().clear();
}

}  // namespace velmora::store::schemaUpgrade
