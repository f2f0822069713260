#pragma once

#include <QString>

#include "shell/DataEntryScreen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora::screens {

class DateLists;

// frmSchedule: the games of a team. The user chooses a league (one with a
// team and a field), then a team; the record list holds the team's games
// by date and time. A new game names an opponent (a team of the league, or
// any other name), a field, a date and a time and the team's side; a game
// against a team of the league is stored for both teams, each seen from
// its own side. A game picked from the list shows its values; only its
// notes can be changed. Deleting a game deletes it for both teams. The
// screen never asks the save question: leaving it drops what was typed.
class ScheduleScreen : public shell::DataEntryScreen {
    Q_OBJECT
public:
    explicit ScheduleScreen(QWidget* parent = nullptr);

    // An import of more rows than this shows its progress, with a button
    // to cancel it.
    static int importProgressThreshold();
    static void setImportProgressThreshold(int rows);

protected:
    void ClearEntry() override;
    void fillList() override { FillGameList(); }
    bool SaveRecord(Action action) override;
    void loadRecord(const QString& text) override;
    QString deletePrompt() const override;
    void afterAction() override;
    void clearClicked() override;
    bool offersSave() const override { return false; }

private:
    void FillGameList();
    // A team is chosen: the fields open for a new game against the
    // league's other teams, on its fields.
    void openEntry();
    bool teamChosen() const;
    bool addGame();
    bool updateNotes();
    bool deleteGame();
    // "Import...": games of the chosen league from a CSV file, checked and
    // reported before anything is stored.
    void importGames();
    // "Export Calendar...": the chosen team's games, or with no team
    // chosen the league's, as an iCalendar file the user names.
    void exportCalendar();

    QComboBox* cboLeagues;
    QComboBox* cboTeam;
    QComboBox* cboOpponent;
    QComboBox* cboField;
    QLineEdit* txtGameYear;
    QComboBox* cboGameMonth;
    QComboBox* cboGameDay;
    QComboBox* cboHour;
    QComboBox* cboMinute;
    QComboBox* cboAmPm;
    QComboBox* cboHomeVisitors;
    QPlainTextEdit* txtNotes;
    QPushButton* cmdImport;
    QPushButton* cmdExportCalendar;
    DateLists* m_gameDate = nullptr;

    // The game text of the game picked from the list.
    QString m_game;
    // What the last save did, for the steps after it: after an add the
    // opponent and the field stay; after an update or a deletion the screen
    // opens a new entry for the chosen team, as "Clear" does.
    enum class Done { Nothing, Added, Reopen };
    Done m_done = Done::Nothing;
};

}  // namespace velmora::screens
