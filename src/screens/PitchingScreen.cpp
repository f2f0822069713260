/*
 * Builds the pitching line screen on top of PlayerLineScreen: Start and Complete Game flags beside
 * the player, innings and thirds lists, the figure lists, and a row of exclusive decision buttons.
 * Each button and flag is bound to a column, and every click goes through buttonClicked.
 * buttonClicked keeps Start checked while Complete Game is checked and marks the line edited.
 * checkLine gathers the shown values into a PitchingRules::Line for PitchingRules::check.
 */
#include "screens/PitchingScreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "shell/ModCommon.h"

using namespace velmora::domain;

namespace velmora::screens {

PitchingScreen::PitchingScreen(QWidget* parent)
    : PlayerLineScreen(shell::kPitching, QStringLiteral("frmPitching"), QStringLiteral("Pitching Information"),
                       QStringLiteral("frmHelpPitching"), store::StatisticsTable::Pitching, parent)
{
    // Whether the pitcher started and completed the game, beside his name.
    chkStarts = new QCheckBox(QStringLiteral("Start"), fieldsPanel());
    chkStarts->setObjectName(QStringLiteral("chkStarts"));
    chkStarts->setAccessibleName(QStringLiteral("Start"));
    chkCompleteGame = new QCheckBox(QStringLiteral("Complete Game"), fieldsPanel());
    chkCompleteGame->setObjectName(QStringLiteral("chkCompleteGame"));
    chkCompleteGame->setAccessibleName(QStringLiteral("Complete Game"));
    readableOnBlack(chkStarts);
    readableOnBlack(chkCompleteGame);
    // The two flags sit on the player's row rather than in the figure grid.
    addPlayerRow({chkStarts, chkCompleteGame});
    // Innings and thirds are separate lists, each with its own column and its own upper limit from
    // PitchingRules.
    cboInnings = addFigure(QStringLiteral("cboInnings"), QStringLiteral("Innings Pitched"),
                           QStringLiteral("Innings"), PitchingRules::kInningsLast);
    cboThirds = addFigure(QStringLiteral("cboThirds"), QStringLiteral("1/3s of Innings"), QStringLiteral("Thirds"),
                          PitchingRules::kThirdsLast);
    // Creates one list per PitchingRules figure; the caption, the column and the list name all
    // come from the same index i.
    for (int i = 0; i < PitchingRules::kFigureCount; ++i)
        cboStats << addFigure(StatisticsRules::figureListName(i), PitchingRules::captions().at(i),
                              PitchingRules::columns().at(i), PitchingRules::kFigureLast);
    addFigureGrid(figureLists(), 3);

    // The decision: one of five buttons. Neither they nor the two flags are
    // ever disabled.
    auto* frame = new QFrame(fieldsPanel());
    frame->setObjectName(QStringLiteral("fmeFrame1"));
    frame->setAccessibleName(QStringLiteral("Decision"));
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(14);
    m_decisions = new QButtonGroup(this);
    // With exclusive checking, choosing a decision unchecks the others; each button's id is its
    // caption index, which decision() reads back.
    m_decisions->setExclusive(true);
    for (int i = 0; i < PitchingRules::decisionCaptions().size(); ++i) {
        auto* b = new QRadioButton(PitchingRules::decisionCaptions().at(i), frame);
        b->setObjectName(QStringLiteral("optDECISION(%1)").arg(i));
        b->setAccessibleName(PitchingRules::decisionCaptions().at(i));
        readableOnBlack(b);
        m_decisions->addButton(b, i);
        line->addWidget(b);
        optDECISION << b;
    }
    line->addStretch(1);
    addRow(QStringLiteral("Decision"), nullptr, frame);

    // Decision button i is bound to the decision column at the same index i.
    for (int i = 0; i < optDECISION.size(); ++i)
        bindColumn(optDECISION[i], PitchingRules::decisionColumns().at(i),
                   i == int(PitchingRules::Decision::NoDecision));
    bindColumn(chkStarts, QStringLiteral("START"), false);
    bindColumn(chkCompleteGame, QStringLiteral("CompleteGame"), false);
    // The connections use clicked rather than toggled, so checks set in code, such as the one in
    // buttonClicked, do not come back here.
    for (QAbstractButton* b : optDECISION)
        connect(b, &QAbstractButton::clicked, this, [this, b] { buttonClicked(b); });
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(chkStarts), static_cast<QAbstractButton*>(chkCompleteGame)})
        connect(b, &QAbstractButton::clicked, this, [this, b] { buttonClicked(b); });

    addImagesRow();
    addNotesRow();

    QList<QWidget*> order;
    for (QComboBox* c : figureLists())
        order << c;
    setEnterOrder(order, cboInnings);
}

// Runs after a click, so the button's state has already changed. For example, unchecking Start
// while Complete Game is checked rechecks Start at once, while checking Start alone leaves
// Complete Game as it is.
void PitchingScreen::buttonClicked(QAbstractButton* button)
{
    // A complete game was started by its pitcher: "Complete Game" checks
    // "Start", and "Start" stays checked while "Complete Game" is.
    if ((button == chkCompleteGame || button == chkStarts) && chkCompleteGame->isChecked())
        setChecked(chkStarts, true);
    // With no pitcher shown there is no line to change.
    if (!shownPlayer().isEmpty())
        markEdit();
}

// With no button checked checkedId is -1, which gives Decision::None; otherwise the id, a caption
// index, is cast to Decision.
PitchingRules::Decision PitchingScreen::decision() const
{
    const int id = m_decisions->checkedId();
    return id < 0 ? PitchingRules::Decision::None : PitchingRules::Decision(id);
}

// Reads every value as shown text, with the figures in cboStats order, and leaves all judging to
// PitchingRules::check.
StatisticsCheck PitchingScreen::checkLine() const
{
    PitchingRules::Line line;
    line.innings = cboInnings->currentText();
    line.thirds = cboThirds->currentText();
    for (QComboBox* c : cboStats)
        line.figures << c->currentText();
    line.decision = decision();
    line.start = chkStarts->isChecked();
    line.completeGame = chkCompleteGame->isChecked();
    return PitchingRules::check(line);
}

void PitchingScreen::resetStats()
{
    // The thirds, the decision and the two flags keep their values.
    QList<QComboBox*> lists{cboInnings};
    // Only cboInnings and the figure lists are passed to resetValues, with cboInnings first.
    lists << cboStats;
    resetValues(lists);
}

}  // namespace velmora::screens
