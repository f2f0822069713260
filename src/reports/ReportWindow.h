#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

#include "reports/ReportDefinition.h"
#include "reports/ReportGrid.h"

class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;

namespace velmora::reports {

class ReportGridModel;

// The window of any report: caption "Velmora", maximised without a frame
// on a black background, a coloured band (Shape1) with the report's
// captions (Label1, Label2, ...) and selection lists (cboLeague, cboTeam,
// ...), the grid grdMembers, and the buttons cmdPrint, cmdPreview,
// cmdExport and cmdCancel (or cmdClose), and cmdChart where the report has
// charts. What it reads and shows comes from its definition.
//
// Its events come in this order: construction (the Load: column widths,
// grid hidden); every activation (database reopened, first list refilled,
// Print disabled; a report without lists fills its grid instead); a choice
// in a list that is not the last (the next list refilled); a choice in the
// last list (the grid filled and shown, Print, Preview and Export...
// enabled); Print; Preview (the pages Print would print, on the printer
// the printer-setup dialog sets up); Export... (the report's table into a
// CSV file the user picks); Chart (the report's charts in a window of their
// own, enabled with Preview); Cancel or Close, after which the screen
// underneath becomes active again. Print is enabled once per fill; Preview
// and Export... stay enabled while the grid shows a fill.
//
// The window fits the screen it fills, down to 800 x 600: its lists narrow
// where the band has little room, and where the grid's columns and the
// buttons do not fit side by side the buttons stand in a row under the
// grid. A grid taller than the room below the band scrolls. When the
// database cannot be opened again (the file moved, locked or damaged
// while the program runs), the window shows the engine's reason, naming
// the file, and closes.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportWindow(const ReportDefinition& def, QWidget* over = nullptr);
    ~ReportWindow() override;

    // Makes the window for a report, shows it maximised and returns it; it
    // deletes itself when closed.
    static ReportWindow* open(const ReportDefinition& def, QWidget* over);

    const ReportDefinition& definition() const { return m_def; }
    // The rows of the last fill.
    const ReportGrid& grid() const { return m_grid; }
    // The date the window takes for today: the "as of" date of its fills
    // and the date it prints. The system's date unless set.
    QDate today() const;
    void setToday(const QDate& date);
    // The current choice of every list, in chain order.
    QStringList selection() const;

    // The Activate event. Runs by itself whenever the window becomes active
    // from another window of the program. A failed reopen of the database
    // closes the window.
    void activateReport();
    // Chooses the entry with the given text in list `selector` as a click
    // would; false when the list holds no such entry.
    bool choose(int selector, const QString& text);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildControls();
    // Opens the database again; on failure tells the user and closes the
    // window, and returns false.
    bool reopenDatabase();
    void selectorClicked(int selector);
    void fillGrid();
    // Makes the report shown again with the same choices (nothing when none
    // is shown).
    void refreshShown();
    void print();
    void preview();
    void exportRows();
    void showCharts();
    // Preview and Export... follow the grid: enabled while it shows a fill.
    void setFilled(bool filled);
    void applyColumnWidths();
    void arrangeBody();
    void applyGridHeight();
    void fitLineWidth();
    int pixelsWide(int twips) const;
    int pixelsHigh(int twips) const;

    ReportDefinition m_def;
    ReportGrid m_grid;
    QFrame* m_band = nullptr;
    QList<QLabel*> m_labels;
    QList<QComboBox*> m_selectors;
    QTableView* m_view = nullptr;
    ReportGridModel* m_model = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_chart = nullptr;  // only where the report has charts
    QPushButton* m_close = nullptr;
    QBoxLayout* m_body = nullptr;
    QBoxLayout* m_buttons = nullptr;
    bool m_sideBySide = true;
    int m_gridWidth = 0;   // pixels: every column whole, and the scroll bar
    int m_gridHeight = 0;  // pixels: from the height rule (0: not yet sized)
    // The window lost the focus to a dialog of its own or to another program;
    // getting it back is no new activation.
    bool m_ignoreNextActivation = false;
    // The database could not be opened again: the window is closing.
    bool m_closedOnFailure = false;
    QDate m_today;  // invalid: the system's date
};

}  // namespace velmora::reports
