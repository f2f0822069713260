#pragma once

#include <QString>

#include "domain/ReviewRules.h"

class QWidget;

namespace velmora::screens {

// Opens the review window of the kind (frmReviewBatting, frmReviewPitching,
// frmReviewFielding) for one team's game, placed over the screen `over`,
// which takes no input until the window's "Close". The window reads the
// game's result and figures from the program's database once, when it
// opens. A game without a schedule row shows no result and is not compared
// with one; the window opens all the same. A failing read reaches the
// store's failure handler and shows as no rows. Returns the window, which
// deletes itself when closed.
QWidget* showGameReview(domain::ReviewKind kind, const QString& league, const QString& team,
                        const QString& game, QWidget* over);

}  // namespace velmora::screens
