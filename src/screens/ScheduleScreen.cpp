#include "screens/ScheduleScreen.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <memory>

#include "reports/Calendar.h"
#include "reports/SitePublisher.h"
#include "screens/DateLists.h"
#include "screens/ImportReport.h"
#include "domain/RosterRules.h"
#include "domain/ScheduleImport.h"
#include "domain/ScheduleRules.h"
#include "shell/FileChooser.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "shell/TimeZoneChoice.h"
#include "store/FieldTable.h"
#include "store/GameText.h"
#include "store/LeagueTable.h"
#include "store/ScheduleTable.h"
#include "store/TeamTable.h"
#include "store/Transaction.h"

using namespace velmora::domain;

namespace velmora::screens {

using shell::modCommon::dbLeague;
using shell::modCommon::rsRecord;
using store::FieldTable;
using store::GameText;
using store::LeagueTable;
using store::ScheduleTable;
using store::StoreResult;
using store::TeamTable;

namespace {

// What a refused game's unit of work returns: the time is taken, nothing
// was written.
const QString kTimeTaken = QStringLiteral("The time of the game is taken.");

int g_progressThreshold = 200;

}  // namespace

ScheduleScreen::ScheduleScreen(QWidget* parent)
    : DataEntryScreen(shell::kSchedules, QStringLiteral("frmSchedule"), QStringLiteral("Schedule Information"),
                      QStringLiteral("lstGame"), QStringLiteral("frmHelpSchedule"), parent)
{
    // Games need two teams and a field: only a league with a team and a
    // field is offered.
    SelectionStep& league = addSelectionStep(QStringLiteral("cboLeagues"), QStringLiteral("League Name"),
                                             [](const QStringList&) { return LeagueTable::withTeamsAndFields(); });
    SelectionStep& team = addSelectionStep(
        QStringLiteral("cboTeam"), QStringLiteral("Team Name"),
        [](const QStringList& earlier) { return TeamTable::ofLeague(earlier.at(0)); });
    cboLeagues = league.list;
    cboTeam = team.list;

    // The opponent: one of the league's other teams, or any name typed.
    // Boxes under one caption are spoken by a fuller name of their own.
    // The opponent, the field and the date are loaded by their own rules
    // (the day list holds the month's days), and the opponent and the
    // field stay after an add, for the next game.
    using F = shell::FieldDecl;
    declareFields(
        ScheduleTable::kTable,
        {F::nameList("cboOpponent", "Opponent", "Opponent").aligned(Qt::AlignLeft).unbound(),
         F::choice("cboField", "Field", "Field").aligned(Qt::AlignLeft).unbound(),
         F::digits("txtGameYear", "Game Date", "Year", 4).captioned("Year").spokenAs("Game year").wide(7).unbound(),
         F::choice("cboGameMonth", "", "Month", RosterRules::monthNames())
             .besideBefore("Month")
             .spokenAs("Game month")
             .unbound()
             .keysOfItsOwn(),
         F::choice("cboGameDay", "", "Day").besideBefore("Day").spokenAs("Game day").unbound(),
         F::choice("cboHour", "Game Time", "Hour", ScheduleRules::hours()).captioned("Hour").spokenAs("Game hour"),
         F::choice("cboMinute", "", "Minute", ScheduleRules::minutes()).besideBefore("Minute").spokenAs("Game minute"),
         F::choice("cboAmPm", "", "AmPm", ScheduleRules::halvesOfDay()).besideBefore("AM / PM"),
         F::choice("cboHomeVisitors", "Home/Visitors", "HomeVisitors", ScheduleRules::sides())
             .aligned(Qt::AlignLeft),
         F::notes()});
    cboOpponent = field<QComboBox>("cboOpponent");
    cboOpponent->setMinimumContentsLength(30);  // a team's name, whole
    cboField = field<QComboBox>("cboField");
    txtGameYear = field<QLineEdit>("txtGameYear");
    cboGameMonth = field<QComboBox>("cboGameMonth");
    cboGameDay = field<QComboBox>("cboGameDay");
    cboHour = field<QComboBox>("cboHour");
    cboMinute = field<QComboBox>("cboMinute");
    cboAmPm = field<QComboBox>("cboAmPm");
    cboHomeVisitors = field<QComboBox>("cboHomeVisitors");
    txtNotes = field<QPlainTextEdit>("txtNotes");
    // After the year's digit rule, so that a key in the year box opens the
    // month list afresh before the digit rule runs.
    m_gameDate = new DateLists(txtGameYear, cboGameMonth, cboGameDay, cboHour, &ScheduleRules::daysOfMonth,
                               this);

    // A league: its teams are offered.
    league.clearsEntry = true;
    league.clearOn = false;
    league.enable = {cboTeam};
    league.focus = cboTeam;
    // A team: its games are listed and a new one can be typed.
    team.clearsEntry = true;
    team.clearOn = false;
    team.chosen = [this] { openEntry(); };
    team.focus = cboOpponent;

    // Games of the chosen league from a file.
    cmdImport = addRowButton(QStringLiteral("cmdImport"), QStringLiteral("Import..."));
    cmdImport->setEnabled(false);
    connect(cboLeagues, &QComboBox::currentTextChanged, cmdImport,
            [this](const QString& text) { cmdImport->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdImport, &QPushButton::clicked, this, &ScheduleScreen::importGames);

    // The games of the chosen team, or of the whole league, for a calendar.
    cmdExportCalendar = addRowButton(QStringLiteral("cmdExportCalendar"), QStringLiteral("Export Calendar..."));
    cmdExportCalendar->setEnabled(false);
    connect(cboLeagues, &QComboBox::currentTextChanged, cmdExportCalendar,
            [this](const QString& text) { cmdExportCalendar->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdExportCalendar, &QPushButton::clicked, this, &ScheduleScreen::exportCalendar);

}

int ScheduleScreen::importProgressThreshold()
{
    return g_progressThreshold;
}

void ScheduleScreen::setImportProgressThreshold(int rows)
{
    g_progressThreshold = rows;
}

bool ScheduleScreen::teamChosen() const
{
    return !cboTeam->currentText().trimmed().isEmpty();
}

void ScheduleScreen::FillGameList()
{
    if (!SizesLoaded) {
        applyColumnSizes();
        cboLeagues->setFocus();
        SizesLoaded = true;
    }
    // With no team chosen the list stays empty.
    fillRecordList(ScheduleTable::gamesOfTeam(cboLeagues->currentText(), cboTeam->currentText()));
    setButtons(false, false, false, false);
}

void ScheduleScreen::ClearEntry()
{
    clearBoundColumns();
    setText(txtGameYear, QString());
    setComboText(cboGameMonth, QString());
    // The day list is filled when a month is chosen.
    fillCombo(cboGameDay, QStringList());
    cboGameDay->setEnabled(false);
    if (!teamChosen()) {
        setButtons(false, false, false, false);
        for (QWidget* w : declaredBoxes())
            w->setEnabled(false);
    }
    if (!leagueIsChosen())
        cboTeam->setEnabled(false);
    shell::modCommon::EnableNavigation(shell::kSchedules);
    cboLeagues->setEnabled(true);
    cboLeagues->setFocus();
    RecordChanged = false;
}

void ScheduleScreen::openEntry()
{
    // The month list opens with a key typed in the year, the day list with
    // a month chosen.
    for (QWidget* w : declaredBoxes())
        if (w != cboGameMonth && w != cboGameDay)
            w->setEnabled(true);
    const QString league = cboLeagues->currentText();
    fillCombo(cboOpponent, TeamTable::opponentsOf(league, cboTeam->currentText()));
    fillCombo(cboField, FieldTable::ofLeague(league));
    cboLeagues->setEnabled(true);
    cboTeam->setEnabled(true);
    setButtons(false, false, false, false);
}

void ScheduleScreen::loadRecord(const QString& text)
{
    rsRecord() = ScheduleTable::load(dbLeague(), cboLeagues->currentText(), cboTeam->currentText(), text);
    if (rsRecord().eof()) {
        rsRecord().close();
        return;
    }
    m_game = text;
    setComboText(cboOpponent, rsRecord().text(QStringLiteral("Opponent")));
    setComboText(cboField, rsRecord().text(QStringLiteral("Field")));
    const QString year = rsRecord().text(QStringLiteral("Year"));
    if (!year.trimmed().isEmpty()) {
        // The month before the day, so that the day list holds its days.
        setText(txtGameYear, year);
        setComboText(cboGameMonth, rsRecord().text(QStringLiteral("Month")));
        m_gameDate->fillDays();
        setComboText(cboGameDay, rsRecord().text(QStringLiteral("Day")));
    } else {
        setText(txtGameYear, QString());
        setComboText(cboGameMonth, QString());
        fillCombo(cboGameDay, QStringList());
    }
    loadBoundColumns(rsRecord());
    RecordChanged = false;
    setButtons(false, true, true, true);
    // A game's date, time, opponent, field and side stay as they are: to
    // move a game, delete it and add it again. Its notes can be changed.
    for (QWidget* w : declaredBoxes())
        w->setEnabled(w == txtNotes);
    cboLeagues->setEnabled(false);
    cboTeam->setEnabled(false);
    txtNotes->setFocus();
}

bool ScheduleScreen::SaveRecord(Action action)
{
    switch (action) {
    case Action::Add: return addGame();
    case Action::Update: return updateNotes();
    case Action::Delete: return deleteGame();
    case Action::Clear: break;
    }
    return false;
}

bool ScheduleScreen::addGame()
{
    ScheduleRules::Entry entry;
    entry.opponent = cboOpponent->currentText();
    entry.field = cboField->currentText();
    entry.year = txtGameYear->text();
    entry.month = cboGameMonth->currentText();
    entry.day = cboGameDay->currentText();
    entry.hour = cboHour->currentText();
    entry.minute = cboMinute->currentText();
    entry.ampm = cboAmPm->currentText();
    entry.homeVisitors = cboHomeVisitors->currentText();
    // A refused entry stays on the screen as typed, to be put right.
    if (const ScheduleRules::Check check = ScheduleRules::check(entry); !check.ok())
        return refuse(check);

    ScheduleTable::NewGame typed;
    typed.league = cboLeagues->currentText();
    typed.team = cboTeam->currentText();
    typed.opponent = entry.opponent;
    typed.field = entry.field;
    typed.when = GameText::fromParts(entry.year.trimmed(), entry.month, entry.day, entry.hour, entry.minute,
                                     entry.ampm, QString());
    typed.homeVisitors = entry.homeVisitors;
    typed.notes = txtNotes->toPlainText();
    ScheduleTable::Conflict conflict = ScheduleTable::Conflict::None;
    // The checks of the time and both rows are one unit of work: nothing
    // is written when the time is taken or either row is refused.
    const StoreResult stored = store::runSave(dbLeague(), [&]() -> StoreResult {
        ScheduleTable::NewGame game = typed;
        // "bears" typed is the league's Bears.
        game.opponent = TeamTable::storedName(dbLeague(), game.league, game.opponent);
        conflict = ScheduleTable::conflictOf(dbLeague(), game);
        if (conflict != ScheduleTable::Conflict::None)
            return StoreResult::engine(kTimeTaken);
        return ScheduleTable::addGame(dbLeague(), game);
    });
    if (!stored.ok()) {
        // A taken time ends the unit with the last try's conflict.
        if (conflict != ScheduleTable::Conflict::None)
            shell::showMessage(ScheduleRules::conflictMessage(conflict), shell::MessageIcon::Stop);
        else
            showSaveFailure(stored);
        return false;
    }
    rsRecord().close();
    ClearEntry();
    m_done = Done::Added;
    return true;
}

bool ScheduleScreen::updateNotes()
{
    // Only the notes of a game can change here; its result, its result
    // notes and the other team's row stay as they are.
    const StoreResult stored = store::runSave(dbLeague(), [&] {
        rsRecord().edit();
        rsRecord().setValue(QStringLiteral("Notes"), txtNotes->toPlainText());
        return rsRecord().update();
    }, {&rsRecord()});
    if (!finishSave(stored))
        return false;
    m_done = Done::Reopen;
    return true;
}

bool ScheduleScreen::deleteGame()
{
    const QString league = cboLeagues->currentText();
    const QString team = cboTeam->currentText();
    const QString opponent = rsRecord().text(QStringLiteral("Opponent"));
    const GameText game(m_game);
    const store::RecordSet picked = rsRecord();
    // Both rows of the game, with their statistics, or neither.
    const StoreResult deleted = store::runSave(dbLeague(), [&]() -> StoreResult {
        if (const StoreResult r = ScheduleTable::deleteMirror(dbLeague(), league, opponent, game, team); !r.ok())
            return r;
        return rsRecord().deleteCurrent();
    }, {&rsRecord()});
    if (!deleted.ok()) {
        // The game is still stored, as the screen shows it, and can be
        // deleted again.
        rsRecord() = picked;
        showSaveFailure(deleted);
        return false;
    }
    rsRecord().close();
    ClearEntry();
    m_done = Done::Reopen;
    return true;
}

void ScheduleScreen::importGames()
{
    const QString league = cboLeagues->currentText();
    if (league.trimmed().isEmpty())
        return;
    const QString path = shell::chooseFileToOpen(this, QStringLiteral("Import Schedule"),
                                                 QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    // Files of many rows show their progress, with Cancel, from the first
    // row checked; the window keeps answering meanwhile.
    std::unique_ptr<QProgressDialog> progress;
    auto tell = [this, &progress](const QString& objectName, const QString& label) {
        return [this, &progress, objectName, label](int done, int total) {
            if (total <= g_progressThreshold)
                return true;
            if (!progress || progress->objectName() != objectName) {
                progress = std::make_unique<QProgressDialog>(label.arg(total), QStringLiteral("Cancel"), 0,
                                                             total, this);
                progress->setObjectName(objectName);
                progress->setWindowTitle(QStringLiteral("Import Schedule"));
                progress->setWindowModality(Qt::WindowModal);
                progress->setMinimumDuration(0);
                progress->setAutoClose(false);
                progress->setAutoReset(false);
                progress->show();
            }
            // Some two hundred steps however long the file: each one lets
            // the window paint and a press of Cancel through.
            const int step = qMax(1, total / 200);
            if (done % step == 0 || done == total)
                progress->setValue(done);
            return !progress->wasCanceled();
        };
    };
    const ScheduleImport::Check check = ScheduleImport::checkFile(
        dbLeague(), league, path,
        tell(QStringLiteral("importCheckProgress"), QStringLiteral("Checking %1 rows ...")));
    progress.reset();
    if (check.cancelled) {
        shell::showMessage(QStringLiteral("The import was cancelled: no game was stored."),
                           shell::MessageIcon::Information);
        return;
    }
    if (!check.ok()) {
        shell::showMessage(QStringLiteral("The file cannot be imported:\n%1").arg(check.error),
                           shell::MessageIcon::Stop);
        return;
    }
    // The user sees what would be refused before anything is stored.
    if (!importReviewer().approve(check, QFileInfo(path).fileName(), this) || check.accepted.isEmpty())
        return;

    const ScheduleImport::Outcome outcome = ScheduleImport::store(
        dbLeague(), check.accepted,
        tell(QStringLiteral("importProgress"), QStringLiteral("Importing %1 games ...")));
    progress.reset();

    if (outcome.cancelled) {
        shell::showMessage(QStringLiteral("The import was cancelled: no game was stored."),
                           shell::MessageIcon::Information);
        return;
    }
    if (!outcome.ok()) {
        QString why = outcome.result.message;
        if (outcome.failedLine > 0)
            why = QStringLiteral("Line %1: %2").arg(outcome.failedLine).arg(why);
        shell::showMessage(QStringLiteral("The games could not be stored:\n%1\n\nNo game was stored.").arg(why),
                           shell::MessageIcon::Stop);
        return;
    }
    // The lists show the new games: the chosen team's, and a new entry.
    rsRecord().close();
    ClearEntry();
    clearListSelection();
    if (teamChosen())
        chooseAgain(1);
    else
        FillGameList();
    shell::showMessage(ScheduleImport::doneMessage(outcome.stored), shell::MessageIcon::Information);
}

void ScheduleScreen::exportCalendar()
{
    const QString league = cboLeagues->currentText();
    if (league.trimmed().isEmpty())
        return;
    const QString team = teamChosen() ? cboTeam->currentText() : QString();
    const QString path = shell::chooseFileToSave(
        this, QStringLiteral("Export Calendar"),
        reports::fileSlug(team.isEmpty() ? league : team) + QStringLiteral(".ics"),
        QStringLiteral("iCalendar files (*.ics)"));
    if (path.isEmpty())
        return;
    QString reason;
    if (!reports::writeCalendarFile(dbLeague(), league, team, shell::calendarTimeZone(), path, &reason))
        shell::showMessage(QStringLiteral("The file %1 cannot be written:\n%2")
                               .arg(QDir::toNativeSeparators(path), reason),
                           shell::MessageIcon::Stop);
}

QString ScheduleScreen::deletePrompt() const
{
    return cboLeagues->currentText() + QStringLiteral("\n\n") + cboTeam->currentText() + QStringLiteral("\n\n")
           + m_game
           + QStringLiteral("\n\n"
                            "If you permanently DELETE this record all\n"
                            "Batting, Pitching, and Fielding, records associated \n"
                            "with this Game will also be permanently deleted.\n"
                            "\n"
                            "Do you really wish to delete this record ?");
}

void ScheduleScreen::afterAction()
{
    const Done done = m_done;
    m_done = Done::Nothing;
    switch (done) {
    case Done::Nothing: break;
    case Done::Added:
        // The opponent and the field stay for the next game of the series.
        for (QWidget* w : {cboLeagues, cboTeam, cboOpponent, cboField})
            w->setEnabled(true);
        cboOpponent->setFocus();
        break;
    case Done::Reopen:
        // A new entry for the chosen team, as "Clear" gives.
        chooseAgain(1);
        break;
    }
}

void ScheduleScreen::clearClicked()
{
    const ClearingGuard clearing;
    ClearEntry();
    clearListSelection();
    rsRecord().close();
    // The team chosen again: a new entry, with the opponent and the field
    // emptied.
    if (teamChosen())
        chooseAgain(1);
    else
        FillGameList();
}

}  // namespace velmora::screens
