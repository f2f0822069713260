#pragma once

#include "shell/DataEntryScreen.h"

class QComboBox;
class QLineEdit;

namespace velmora::screens {

class DateLists;

// frmRoster: the players of each team, with name, birth date, main
// position, uniform number, address, telephone and notes. The user chooses a
// league (only leagues with teams are offered), then a team; the record
// list holds that team's players by their composed name, the name their
// batting, pitching and fielding figures are kept under.
class RosterScreen : public shell::DataEntryScreen {
    Q_OBJECT
public:
    explicit RosterScreen(QWidget* parent = nullptr);

protected:
    void ClearEntry() override;
    void fillList() override { FillPlayerList(); }
    bool SaveRecord(Action action) override;
    void loadRecord(const QString& text) override;
    QString deletePrompt() const override;
    void afterAction() override;

private:
    void FillPlayerList();
    bool teamChosen() const;

    QComboBox* cboLeagues;
    QComboBox* cboTeam;
    QLineEdit* txtFirstName;
    QLineEdit* txtInitial;
    QLineEdit* txtLastName;
    QLineEdit* txtBirthYear;
    QComboBox* cboBirthMonth;
    QComboBox* cboBirthDay;
    QComboBox* cboMainPos;
    QLineEdit* txtZipCode;
    QLineEdit* txtAreaCode;
    QLineEdit* txtPrefix;
    QLineEdit* txtExtension;

    // The composed name of the player loaded from the list, as loaded.
    QString LoadedPlayerName;
    DateLists* m_birthDate = nullptr;
};

}  // namespace velmora::screens
