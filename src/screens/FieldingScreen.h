#pragma once

#include "screens/StatisticsScreen.h"

namespace velmora::screens {

// frmFielding: a player's fielding figures for one played game, by
// position. After the league, team and game the player is chosen in
// cboPlayer and the record list lstPosition holds the positions already
// recorded for him in that game; a position is added by choosing it in
// cboPosition. A save needs the five selections; the figures are not
// checked.
class FieldingScreen : public StatisticsScreen {
    Q_OBJECT
public:
    explicit FieldingScreen(QWidget* parent = nullptr);

protected:
    void ClearEntry() override;
    void fillList() override { FillPositionList(); }
    bool SaveRecord(Action action) override;
    void loadRecord(const QString& text) override;
    QString deletePrompt() const override;
    void clearClicked() override;
    void resetStats() override;

private:
    void FillPositionList();
    void positionChosen(int index);
    QString player() const;

    QComboBox* cboPlayer = nullptr;
    QComboBox* cboPosition = nullptr;
    QList<QComboBox*> cboStats;
};

}  // namespace velmora::screens
