#include "reports/ReportWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

#include "reports/ChartWindow.h"
#include "reports/GridRules.h"
#include "reports/PrintReport.h"
#include "reports/PrintSetup.h"
#include "reports/ReportExport.h"
#include "reports/ReportPreview.h"
#include "reports/ReportGridModel.h"
#include "reports/ReportPrinter.h"
#include "shell/ChangeFollower.h"
#include "shell/FileChooser.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"

namespace velmora::reports {

namespace {
// A grid row is as high as the height rule counts it.
constexpr int kRowTwips = 192;
// The body's layout, in pixels: margins and the gap beside the buttons where
// the grid and the buttons stand side by side, the margins where the
// buttons stand under the grid.
constexpr int kWideMargin = 24;
constexpr int kWideSpacing = 32;
constexpr int kNarrowMargin = 16;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 36;
// A grid of statistics lines is never narrower than this beside the buttons.
constexpr int kNarrowestLineGrid = 320;
// A selection list shrinks on a narrow band down to this many characters.
constexpr int kNarrowestListCharacters = 10;
constexpr int kListArrowRoom = 28;

// A font whose letters are all one width, so that a statistics line's
// heading stands over its figures. The desktop's fixed font comes first;
// some installed "mono" families are not fixed-pitch throughout, so the
// font is taken only when it really is, else a well-known fixed family, else
// any fixed family the machine has.
QFont fixedPitchFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch())
        return font;
    QStringList families = {QStringLiteral("DejaVu Sans Mono"),
                            QStringLiteral("Liberation Mono"),
                            QStringLiteral("Courier New"),
                            QStringLiteral("Nimbus Mono PS")};
    families += QFontDatabase::families();
    for (const QString& family : std::as_const(families)) {
        if (!QFontDatabase::hasFamily(family) || !QFontDatabase::isFixedPitch(family))
            continue;
        QFont candidate(family);
        candidate.setStyleHint(QFont::TypeWriter);
        if (QFontInfo(candidate).fixedPitch())
            return candidate;
    }
    return font;
}
}  // namespace

ReportWindow::ReportWindow(const ReportDefinition& def, QWidget* over)
    : QWidget(over, Qt::Tool | Qt::FramelessWindowHint), m_def(def)
{
    setObjectName(def.formName);
    setWindowTitle(QStringLiteral("Velmora"));
    buildControls();

    // A report shown follows what other programs store in the league: it
    // is made again with the same choices, a moment after their changes,
    // and once the server can be reached again after it was lost.
    auto* follower = new shell::ChangeFollower(shell::modCommon::dbLeague(), this);
    follower->setDelay(300);
    follower->refresh = [this] { refreshShown(); };
    connect(&shell::modCommon::dbLeague().events(), &store::DatabaseEvents::connectionBack, this,
            [this] { refreshShown(); }, Qt::QueuedConnection);

    // Load: the column widths, the grid hidden until a fill.
    m_model->setGrid(ReportGrid(m_def.columnCount(), 0));
    applyColumnWidths();
    m_gridWidth = m_view->frameWidth() * 2 + m_view->verticalScrollBar()->sizeHint().width();
    for (int twips : m_def.columnWidths)
        m_gridWidth += pixelsWide(twips);
    if (m_def.fixedPitch) {
        // As wide as its lines where there is room; where there is not, it
        // scrolls beside the buttons.
        m_view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        m_view->setMinimumWidth(qMin(m_gridWidth, kNarrowestLineGrid));
    }
    if (m_def.loadGridHeight > 0)
        m_gridHeight = pixelsHigh(m_def.loadGridHeight);
    arrangeBody();
    m_view->hide();
}

ReportWindow::~ReportWindow() = default;

ReportWindow* ReportWindow::open(const ReportDefinition& def, QWidget* over)
{
    auto* w = new ReportWindow(def, over);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Fill the screen also where no window manager maximises windows.
    if (QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen())
        w->setGeometry(screen->availableGeometry());
    w->showMaximized();
    // The first activation fills the first list (or the grid). Not every
    // window system activates a newly shown window, so it runs here, and the
    // activation the window system may still send is not a second one.
    w->activateReport();
    if (w->m_closedOnFailure)
        return w;
    w->m_ignoreNextActivation = true;
    w->activateWindow();
    return w;
}

void ReportWindow::buildControls()
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    m_band = new QFrame(this);
    m_band->setObjectName(QStringLiteral("Shape1"));
    QPalette bandPalette = m_band->palette();
    bandPalette.setColor(QPalette::Window, m_def.band);
    bandPalette.setColor(QPalette::WindowText, Qt::black);
    m_band->setPalette(bandPalette);
    m_band->setAutoFillBackground(true);
    m_band->setMinimumHeight(72);

    QFont captionFont = font();
    captionFont.setBold(true);
    captionFont.setPointSize(12);

    auto* bandLayout = new QHBoxLayout(m_band);
    bandLayout->setContentsMargins(24, 12, 24, 12);
    bandLayout->setSpacing(12);
    if (m_def.selectors.isEmpty()) {
        auto* label = new QLabel(m_def.bandCaption, m_band);
        label->setObjectName(QStringLiteral("Label1"));
        label->setFont(captionFont);
        m_labels.append(label);
        bandLayout->addWidget(label);
    }
    for (int i = 0; i < m_def.selectors.size(); ++i) {
        const ReportDefinition::Selector& s = m_def.selectors.at(i);
        auto* label = new QLabel(s.caption, m_band);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(captionFont);
        auto* list = new QComboBox(m_band);
        list->setObjectName(s.objectName);
        list->setEditable(false);
        // 24 characters wide where the band has room; narrower on a small
        // screen, where the open list still shows its entries whole.
        list->setMinimumContentsLength(24);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumWidth(list->fontMetrics().averageCharWidth() * kNarrowestListCharacters
                              + list->iconSize().width() + kListArrowRoom);
        list->setAccessibleName(s.caption.trimmed());
        label->setBuddy(list);
        connect(list, &QComboBox::activated, this, [this, i](int) { selectorClicked(i); });
        if (!s.listSql) {
            list->addItems(s.fixedEntries);
            list->setCurrentIndex(-1);
        }
        m_labels.append(label);
        m_selectors.append(list);
        bandLayout->addWidget(label);
        bandLayout->addWidget(list);
        bandLayout->addItem(new QSpacerItem(24, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    }
    bandLayout->addStretch(1);

    m_model = new ReportGridModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("grdMembers"));
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setWordWrap(false);
    // Small enough that a row of 192 twips shows the underscores of the
    // separator rows.
    QFont gridFont(QStringLiteral("Arial"));
    gridFont.setStyleHint(QFont::SansSerif);
    if (m_def.fixedPitch) {
        gridFont = fixedPitchFont();
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // One column: scrolling by items would never scroll at all.
        m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    gridFont.setPointSize(8);
    m_view->setFont(gridFont);
    const int rowPixels = pixelsHigh(kRowTwips);
    m_view->verticalHeader()->setMinimumSectionSize(rowPixels);
    m_view->verticalHeader()->setDefaultSectionSize(rowPixels);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->setAccessibleName(QStringLiteral("Report"));

    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    m_print->setAccessibleName(QStringLiteral("Print"));
    m_print->setEnabled(false);
    connect(m_print, &QPushButton::clicked, this, &ReportWindow::print);

    m_preview = new QPushButton(QStringLiteral("Preview"), this);
    m_preview->setObjectName(QStringLiteral("cmdPreview"));
    m_preview->setAccessibleName(QStringLiteral("Preview"));
    m_preview->setEnabled(false);
    connect(m_preview, &QPushButton::clicked, this, &ReportWindow::preview);

    m_export = new QPushButton(QStringLiteral("Export..."), this);
    m_export->setObjectName(QStringLiteral("cmdExport"));
    m_export->setAccessibleName(QStringLiteral("Export..."));
    m_export->setEnabled(false);
    connect(m_export, &QPushButton::clicked, this, &ReportWindow::exportRows);

    if (m_def.charts) {
        m_chart = new QPushButton(QStringLiteral("Chart"), this);
        m_chart->setObjectName(QStringLiteral("cmdChart"));
        m_chart->setAccessibleName(QStringLiteral("Chart"));
        m_chart->setEnabled(false);
        connect(m_chart, &QPushButton::clicked, this, &ReportWindow::showCharts);
    }

    const bool cancel = m_def.closeButton == ReportDefinition::CloseButton::Cancel;
    m_close = new QPushButton(cancel ? QStringLiteral("Cancel") : QStringLiteral("Close"), this);
    m_close->setObjectName(cancel ? QStringLiteral("cmdCancel") : QStringLiteral("cmdClose"));
    m_close->setAccessibleName(m_close->text());
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    m_buttons = new QBoxLayout(QBoxLayout::TopToBottom);
    m_buttons->setSpacing(16);
    for (QPushButton* b : {m_print, m_preview, m_export, m_chart, m_close}) {
        if (!b)
            continue;
        b->setMinimumSize(kButtonWidth, kButtonHeight);
        m_buttons->addWidget(b);
    }
    m_buttons->addStretch(1);

    m_body = new QBoxLayout(QBoxLayout::LeftToRight);
    m_body->addWidget(m_view, 0, Qt::AlignTop | Qt::AlignLeft);
    m_body->addLayout(m_buttons);
    m_body->addStretch(1);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(m_band);
    main->addLayout(m_body, 1);
    // The window takes the size of the screen, however small: the body is
    // arranged for the size it gets (arrangeBody), never the other way round.
    main->setSizeConstraint(QLayout::SetNoConstraint);
}

// The grid beside the buttons where the window is wide enough for the
// grid's columns and the buttons; otherwise the buttons in a row under the
// grid, which then has the whole width. A grid of lines in character
// columns stays beside the buttons and scrolls sideways.
void ReportWindow::arrangeBody()
{
    const int sideBySide = 2 * kWideMargin + m_gridWidth + kWideSpacing + kButtonWidth;
    m_sideBySide = m_def.fixedPitch || width() >= sideBySide;
    const int margin = m_sideBySide ? kWideMargin : kNarrowMargin;
    m_body->setDirection(m_sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_body->setContentsMargins(margin, 16, margin, 16);
    m_body->setSpacing(m_sideBySide ? kWideSpacing : 16);
    m_buttons->setDirection(m_sideBySide ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (!m_def.fixedPitch) {
        // Where even the stacked grid is too wide, it scrolls sideways.
        const int width =
            m_sideBySide ? m_gridWidth : qMin(m_gridWidth, this->width() - 2 * margin);
        m_view->setFixedWidth(qMax(width, 0));
        m_view->setHorizontalScrollBarPolicy(width < m_gridWidth ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    }
    applyGridHeight();
}

// The height rule's height, or the room the window has below the band
// where that is less (the grid scrolls).
void ReportWindow::applyGridHeight()
{
    if (m_gridHeight <= 0)
        return;
    const int band = qMax(m_band->minimumHeight(), m_band->sizeHint().height());
    int room = height() - band - 2 * 16;
    if (!m_sideBySide)
        room -= qMax(kButtonHeight, m_print->sizeHint().height()) + 16;
    m_view->setFixedHeight(qMax(qMin(m_gridHeight, room), kButtonHeight));
}

void ReportWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    arrangeBody();
}

// A new grid in the view resets its columns, so every fill sets them again.
void ReportWindow::applyColumnWidths()
{
    for (int c = 0; c < m_def.columnCount(); ++c)
        m_view->setColumnWidth(c, pixelsWide(m_def.columnWidths.at(c)));
}

// Lines laid out in character columns are shown whole: the column grows to
// the longest line. The grid asks for the width of its column and takes
// what the window has beside the buttons, scrolling beyond it.
void ReportWindow::fitLineWidth()
{
    if (!m_def.fixedPitch || m_def.columnWidths.isEmpty())
        return;
    const QFontMetrics fm(m_view->font());
    constexpr int kCellMargins = 12;
    int widest = pixelsWide(m_def.columnWidths.first());
    for (int r = 0; r < m_grid.rowCount(); ++r)
        widest = qMax(widest, fm.horizontalAdvance(m_grid.cell(r, 0)) + kCellMargins);
    m_view->setColumnWidth(0, widest);
    m_view->updateGeometry();
}

int ReportWindow::pixelsWide(int twips) const
{
    return twipsToPixels(twips, logicalDpiX());
}

int ReportWindow::pixelsHigh(int twips) const
{
    return twipsToPixels(twips, logicalDpiY());
}

QDate ReportWindow::today() const
{
    return m_today.isValid() ? m_today : QDate::currentDate();
}

void ReportWindow::setToday(const QDate& date)
{
    m_today = date;
}

QStringList ReportWindow::selection() const
{
    QStringList out;
    for (const QComboBox* list : m_selectors)
        out.append(list->currentText());
    return out;
}

bool ReportWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        if (m_ignoreNextActivation)
            m_ignoreNextActivation = false;
        else
            activateReport();
    } else if (e->type() == QEvent::WindowDeactivate) {
        // The application already names the window that takes over.
        QWidget* next = QApplication::activeWindow();
        bool ours = next == nullptr;
        for (QWidget* w = next; w && !ours; w = w->parentWidget())
            ours = w == this;
        m_ignoreNextActivation = ours;
    }
    return QWidget::event(e);
}

bool ReportWindow::reopenDatabase()
{
    if (m_closedOnFailure)
        return false;
    // One connection serves every window, kept warm: it is checked, and
    // made anew only where it was closed or lost (or the file went).
    store::Database& db = shell::modCommon::dbLeague();
    const store::StoreResult opened =
        db.isOpen() || db.lost() ? db.ensureSound() : shell::modCommon::OpenDatabaseFile();
    if (opened.ok())
        return true;
    if (db.lost()) {
        // The server will answer again: the window stays, and is made
        // anew once it does.
        m_print->setEnabled(false);
        setFilled(false);
        shell::showMessage(QStringLiteral("The server of %1 cannot be reached:\n%2\n\nThe report "
                                          "is made as soon as the server answers again.")
                               .arg(db.location().display(), opened.message),
                           shell::MessageIcon::Stop);
        return false;
    }
    // Nothing more can be read: say why, naming the file, and go back to
    // the screen underneath.
    m_closedOnFailure = true;
    m_print->setEnabled(false);
    setFilled(false);
    shell::showMessage(QStringLiteral("The data base %1 cannot be opened:\n%2")
                           .arg(shell::modCommon::databaseShown(),
                                opened.message),
                       shell::MessageIcon::Stop);
    close();
    return false;
}

void ReportWindow::activateReport()
{
    if (!reopenDatabase())
        return;
    if (m_selectors.isEmpty()) {
        fillGrid();
        return;
    }
    QComboBox* first = m_selectors.first();
    first->clear();
    first->addItems(selectorEntries(m_def, 0, shell::modCommon::dbLeague(), {}));
    first->setCurrentIndex(-1);
    m_print->setEnabled(false);
    setFilled(false);
    for (int i : m_def.disabledOnActivate)
        if (i > 0 && i < m_selectors.size())
            m_selectors.at(i)->setEnabled(false);
}

bool ReportWindow::choose(int selector, const QString& text)
{
    if (selector < 0 || selector >= m_selectors.size())
        return false;
    QComboBox* list = m_selectors.at(selector);
    const int index = list->findText(text, Qt::MatchExactly);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    selectorClicked(selector);
    return true;
}

void ReportWindow::selectorClicked(int selector)
{
    if (selector == m_selectors.size() - 1) {
        fillGrid();
        return;
    }
    m_view->hide();
    setFilled(false);
    if (m_selectors.at(selector)->currentText().trimmed().isEmpty())
        return;
    QComboBox* next = m_selectors.at(selector + 1);
    // A list of fixed entries (filled at load) keeps its choice and is only
    // enabled; a list read from the database is read anew.
    if (m_def.selectors.at(selector + 1).listSql) {
        if (!reopenDatabase())
            return;
        next->clear();
        next->addItems(selectorEntries(m_def, selector + 1, shell::modCommon::dbLeague(),
                                       selection().mid(0, selector + 1)));
        next->setCurrentIndex(-1);
    }
    next->setEnabled(true);
    m_print->setEnabled(false);
    setFilled(false);
}

void ReportWindow::fillGrid()
{
    if (m_def.hideGridOnFill)
        m_view->hide();
    if (!m_selectors.isEmpty()) {
        const int tested = m_def.emptyTestSelector >= 0 ? m_def.emptyTestSelector
                                                         : int(m_selectors.size()) - 1;
        if (m_selectors.value(tested) && m_selectors.at(tested)->currentText().trimmed().isEmpty())
            return;
    }
    if (m_def.reopenOnFill && !reopenDatabase())
        return;
    const ReportRun run = runReport(m_def, shell::modCommon::dbLeague(), selection(), today());
    if (!run.result.ok()) {
        // A report that rewrites its work table and could not: the rows of
        // an earlier fill are not shown as if they were this one's.
        m_view->hide();
        m_print->setEnabled(false);
        setFilled(false);
        shell::showMessage(QStringLiteral("Data base error:\n%1\n%2\n\n"
                                          "The report could not be made; the data base "
                                          "was not changed.")
                               .arg(QDir::toNativeSeparators(shell::modCommon::dbLeague().path()),
                                    run.result.message),
                           shell::MessageIcon::Stop);
        return;
    }
    m_grid = run.grid;
    m_model->setGrid(m_grid);
    m_view->setAccessibleName(m_grid.cell(0, 0).trimmed());
    applyColumnWidths();
    fitLineWidth();
    m_gridHeight = pixelsHigh(gridHeightTwips(m_grid.rowCount(), m_def.heightRule));
    applyGridHeight();
    m_view->scrollToTop();
    m_view->show();
    m_print->setEnabled(true);
    setFilled(true);
}

void ReportWindow::refreshShown()
{
    if (m_closedOnFailure || !m_export->isEnabled())
        return;  // nothing shown yet: the user's next choice reads afresh
    fillGrid();
}

void ReportWindow::setFilled(bool filled)
{
    m_preview->setEnabled(filled);
    m_export->setEnabled(filled);
    if (m_chart)
        m_chart->setEnabled(filled);
}

void ReportWindow::print()
{
    ReportPrinter* printer = printSetup().choosePrinter(this);
    if (!printer)
        return;
    // Each fill prints once: a new choice enables Print again.
    m_print->setEnabled(false);
    printReport(m_grid, m_def.print, *printer, today());
}

void ReportWindow::preview()
{
    // The same print routine on whatever printer the preview gives it, so
    // the preview shows the pages Print would print.
    const ReportGrid grid = m_grid;
    const ReportDefinition::PrintLayout layout = m_def.print;
    const QDate date = today();
    reportPreview()(this, [grid, layout, date](ReportPrinter& printer) {
        printReport(grid, layout, printer, date);
    });
}

void ReportWindow::exportRows()
{
    // Spreadsheets on Windows read a UTF-8 file without a byte order mark
    // as their own code page: the second choice writes one.
    const QString plain = QStringLiteral("CSV files (*.csv)");
    const QString windows = QStringLiteral("CSV files for spreadsheets on Windows (*.csv)");
    QString filter = plain;
    const QString chosen = shell::chooseFileToSave(
        this, QStringLiteral("Export"), m_def.formName.mid(3) + QStringLiteral(".csv"),
        plain + QStringLiteral(";;") + windows, &filter, QStringLiteral("csv"));
    if (chosen.isEmpty())
        return;
    // A name typed without an extension gets ".csv"; a file of that name
    // is replaced only when the user says so (the dialog asked about the
    // name as typed).
    const QString path = withCsvExtension(chosen);
    if (path != chosen && QFileInfo::exists(path)
        && shell::showMessage(QStringLiteral("The file %1 already exists.\nDo you want to replace it?")
                                  .arg(QDir::toNativeSeparators(path)),
                              shell::MessageIcon::Question, shell::MessageButtons::YesNo,
                              shell::MessageAnswer::No)
               != shell::MessageAnswer::Yes)
        return;
    // A report with a table of its own reads it from the database again.
    if (m_def.table && !reopenDatabase())
        return;
    const ExportRun run =
        exportTable(m_def, shell::modCommon::dbLeague(), selection(), m_grid);
    if (!run.result.ok()) {
        shell::showMessage(QStringLiteral("Data base error:\n%1\n%2\n\n"
                                          "The report could not be exported; the data base "
                                          "was not changed.")
                               .arg(QDir::toNativeSeparators(shell::modCommon::dbLeague().path()),
                                    run.result.message),
                           shell::MessageIcon::Stop);
        return;
    }
    QString reason;
    const CsvEncoding encoding =
        filter == windows ? CsvEncoding::Utf8WithByteOrderMark : CsvEncoding::Utf8;
    if (!writeCsvFile(run.table, path, &reason, encoding))
        shell::showMessage(QStringLiteral("The file %1 cannot be written:\n%2")
                               .arg(QDir::toNativeSeparators(path), reason),
                           shell::MessageIcon::Stop);
}

void ReportWindow::showCharts()
{
    if (!m_def.charts || !reopenDatabase())
        return;
    store::Database& db = shell::modCommon::dbLeague();
    QList<Chart> charts;
    {
        // A read that failed is told, never drawn as a chart of fewer games.
        const store::ReadScope reads(db);
        charts = m_def.charts(db, selection(), m_grid);
        if (!reads.firstFailure().ok()) {
            shell::showMessage(QStringLiteral("Data base error:\n%1\n%2\n\nThe chart could not be made.")
                                   .arg(QDir::toNativeSeparators(db.path()), reads.firstFailure().message),
                               shell::MessageIcon::Stop);
            return;
        }
    }
    ChartWindow::open(charts, today(), this);
}

void ReportWindow::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted())
        shell::modCommon::returnToCurrentForm();
}

}  // namespace velmora::reports
