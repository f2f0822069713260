/*
 * Implements the shared report-window test fixture: a fresh database made the program's file, the
 * report window opened through the catalog, and teardown of both.
 */
#include "support/ReportWindowTest.h"

#include <QtTest>

#include "reports/ReportCatalog.h"
#include "shell/ModCommon.h"

namespace velmora::test {

void ReportWindowTest::openDatabase()
{
    m_db = std::make_unique<TestDatabase>();
    shell::modCommon::setDatabasePath(m_db->path());
    shell::modCommon::dbLeague().setBusyTimeout(kTestBusyTimeoutMs);
}

void ReportWindowTest::closeAll()
{
    // The window goes first, then the program-wide connection, and only then is the TestDatabase
    // reset. Since m_window is a QPointer, a window already destroyed turns this into a delete of
    // null.
    delete m_window;
    shell::modCommon::dbLeague().close();
    m_db.reset();
}

reports::ReportWindow* ReportWindowTest::openReport(const QString& form)
{
    const reports::ReportDefinition* def = reports::findReport(form);
    if (!def)
        return nullptr;
    // Kept in m_window so that closeAll() deletes it even when the wait fails and null is
    // returned.
    m_window = reports::ReportWindow::open(*def, nullptr);
    if (!QTest::qWaitForWindowActive(m_window))
        return nullptr;
    return m_window;
}

}  // namespace velmora::test
