// What every test of the report windows shares: a fresh database for each
// test function, the window under test closed after it, and a printer-setup
// answer that keeps the pages instead of asking for a printer.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "support/CapturePrinter.h"
#include "reports/PrintSetup.h"
#include "reports/ReportWindow.h"
#include "support/TestDatabase.h"

namespace velmora::test {

// Answers the printer-setup dialog with a captured printer, or as Cancel
// when `accept` is false; counts the questions.
class ScriptedPrintSetup : public reports::PrintSetup {
public:
    ScriptedPrintSetup() { reports::setPrintSetup(this); }
    ~ScriptedPrintSetup() override { reports::setPrintSetup(nullptr); }
    reports::ReportPrinter* choosePrinter(QWidget*) override
    {
        ++asked;
        return accept ? &printer : nullptr;
    }
    bool accept = true;
    int asked = 0;
    reports::CapturePrinter printer;
};

// Base of a report-window test object: call openDatabase() from init() and
// closeAll() from cleanup().
class ReportWindowTest : public QObject {
    Q_OBJECT

protected:
    // A new empty database file, made the program's file.
    void openDatabase();
    // Closes the open window and the program-wide connection, and removes
    // the file.
    void closeAll();
    // Opens the named report's window and waits until it is active; null
    // when there is no such report or the window never came up.
    reports::ReportWindow* openReport(const QString& form);

    std::unique_ptr<TestDatabase> m_db;
    QPointer<reports::ReportWindow> m_window;
};

}  // namespace velmora::test
