#pragma once

#include "screens/PlayerLineScreen.h"

namespace velmora::screens {

// frmBatting: each player's batting figures for one played game of his
// team: innings played and seventeen counts, checked against each other
// before they are stored in tbBatting.
class BattingScreen : public PlayerLineScreen {
    Q_OBJECT
public:
    explicit BattingScreen(QWidget* parent = nullptr);

protected:
    domain::StatisticsCheck checkLine() const override;
    QList<QComboBox*> statsLists() const override { return cboStats; }
    bool keepsFieldsWithTeam() const override { return true; }
    bool resetOnAfterClear() const override { return false; }
    void resetStats() override;

private:
    QComboBox* cboInnings = nullptr;
    QList<QComboBox*> cboStats;
};

}  // namespace velmora::screens
