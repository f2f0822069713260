#pragma once

#include <QString>

#include "shell/DataEntryScreen.h"

class QComboBox;
class QLabel;

namespace velmora::shell {
class ValueLabel;
}

namespace velmora::screens {

// frmResults: the score of a scheduled game. The user chooses a league, a
// team with games and one of its games, picks the runs of the team and of
// its opponent and may write notes on the game. The score goes to the
// team's row of the game and, exchanged, to the opponent's row of the same
// game, so that both teams' rows agree. Games are neither added nor deleted
// here: only "Update" and "Clear" are ever on. The screen never asks the
// save question.
class ResultsScreen : public shell::DataEntryScreen {
    Q_OBJECT
public:
    explicit ResultsScreen(QWidget* parent = nullptr);

protected:
    void ClearEntry() override;
    void fillList() override { FillGameList(); }
    bool SaveRecord(Action action) override;
    void loadRecord(const QString& text) override;
    QString deletePrompt() const override { return {}; }
    void afterAction() override;
    void clearClicked() override;
    bool offersSave() const override { return false; }
    bool editTurnsOnAdd() const override { return false; }

private:
    void FillGameList();
    bool teamChosen() const;

    QComboBox* cboLeagues;
    QComboBox* cboTeam;
    shell::ValueLabel* lblGame;
    QLabel* lblTeam;
    QLabel* lblOpponent;
    QComboBox* cboRunsFor;
    QComboBox* cboRunsAgainst;

    // The game text of the game picked from the list.
    QString m_game;
    bool m_updated = false;
};

}  // namespace velmora::screens
