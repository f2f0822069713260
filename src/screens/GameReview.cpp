/*
 * Reads one team's game review from the league database and opens a review window over the given
 * screen, then returns that window to the caller.
 */
#include "screens/GameReview.h"

#include <QPoint>

#include "screens/GameReviewWindow.h"
#include "shell/ModCommon.h"

using namespace velmora::domain;

namespace velmora::screens {

QWidget* showGameReview(ReviewKind kind, const QString& league, const QString& team,
                        const QString& game, QWidget* over)
{
    const ReviewRules::Review review =
        ReviewRules::read(shell::modCommon::dbLeague(), kind, league, team, game);
    auto* window = new GameReviewWindow(review, over);
    // Near the top left corner of the screen.
    window->showOverScreen(QPoint(50, 3));
    // Makes the new window the active one, so the keyboard reaches it before the screen beneath.
    window->activateWindow();
    return window;
}

}  // namespace velmora::screens
