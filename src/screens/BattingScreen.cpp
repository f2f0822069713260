/*
 * Builds the batting screen: a player row, an innings list and one list per batting figure, laid
 * out three to a row, then images and notes. Before a row is stored, checkLine gathers the shown
 * texts of the innings and figure lists into a BattingRules line and returns BattingRules'
 * verdict.
 */
#include "screens/BattingScreen.h"

#include <QComboBox>

#include "domain/BattingRules.h"
#include "shell/ModCommon.h"

using namespace velmora::domain;

namespace velmora::screens {

BattingScreen::BattingScreen(QWidget* parent)
    : PlayerLineScreen(shell::kBatting, QStringLiteral("frmBatting"), QStringLiteral("Batting Information"),
                       QStringLiteral("frmHelpBatting"), store::StatisticsTable::Batting, parent)
{
    addPlayerRow();
    cboInnings = addFigure(QStringLiteral("cboInnings"), QStringLiteral("Innings"), QStringLiteral("Innings"),
                           BattingRules::kInningsLast);
    // Figure i takes its list name, caption and column from the same index, so captions() and
    // columns() must each hold at least kFigureCount entries.
    for (int i = 0; i < BattingRules::kFigureCount; ++i)
        cboStats << addFigure(StatisticsRules::figureListName(i), BattingRules::captions().at(i),
                              BattingRules::columns().at(i), BattingRules::kFigureLast);
    addFigureGrid(figureLists(), 3);
    addImagesRow();
    addNotesRow();

    QList<QWidget*> order;
    for (QComboBox* c : figureLists())
        order << c;
    setEnterOrder(order, cboInnings);
}

StatisticsCheck BattingScreen::checkLine() const
{
    // Texts are taken as shown, so a list with nothing chosen gives an empty string for
    // BattingRules to judge.
    BattingRules::Line line;
    line.innings = cboInnings->currentText();
    for (QComboBox* c : cboStats)
        line.figures << c->currentText();
    return BattingRules::check(line);
}

void BattingScreen::resetStats()
{
    // Only the figure lists are reset; the player row and notes keep their values.
    resetValues(figureLists());
}

}  // namespace velmora::screens
