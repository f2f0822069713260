#pragma once

#include "domain/PitchingRules.h"
#include "screens/PlayerLineScreen.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace velmora::screens {

// frmPitching: each pitcher's figures for one played game of his team:
// innings and thirds pitched, fifteen counts, the decision and whether he
// started and completed the game, checked before they are stored in
// tbPitching.
class PitchingScreen : public PlayerLineScreen {
    Q_OBJECT
public:
    explicit PitchingScreen(QWidget* parent = nullptr);

    // The decision chosen, None when no button is.
    domain::PitchingRules::Decision decision() const;

protected:
    domain::StatisticsCheck checkLine() const override;
    QList<QComboBox*> statsLists() const override { return cboStats; }
    bool keepsFieldsWithTeam() const override { return false; }
    bool resetOnAfterClear() const override { return true; }
    void resetStats() override;

private:
    // A click on a decision button or a check box changes the pitcher
    // shown: an edit, asked about before another pitcher is loaded.
    void buttonClicked(QAbstractButton* button);

    QComboBox* cboInnings = nullptr;
    QComboBox* cboThirds = nullptr;
    QList<QComboBox*> cboStats;
    QList<QRadioButton*> optDECISION;
    QButtonGroup* m_decisions = nullptr;
    QCheckBox* chkStarts = nullptr;
    QCheckBox* chkCompleteGame = nullptr;
};

}  // namespace velmora::screens
