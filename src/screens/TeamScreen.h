#pragma once

#include <QString>

#include "shell/DataEntryScreen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace velmora::screens {

// frmTeam: the teams of a league, with manager, address, telephone, sponsor
// and notes. Besides its own table it keeps the other teams' schedule rows
// that name a team as their opponent in step with the team's name.
class TeamScreen : public shell::DataEntryScreen {
    Q_OBJECT
public:
    explicit TeamScreen(QWidget* parent = nullptr);

protected:
    void fillList() override { FillTeamList(); }
    bool SaveRecord(Action action) override;
    void loadRecord(const QString& text) override;
    QString deletePrompt() const override;
    void afterAction() override;

private:
    void FillTeamList();
    // The other teams' rows of games against the loaded team, and the team
    // row, as one unit of work.

    QString LoadedTeamName;  // the loaded team's name as it was when loaded

    QComboBox* cboLeagues;
    QLineEdit* txtTeam;
};

}  // namespace velmora::screens
