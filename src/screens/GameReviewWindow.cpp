/*
 * Builds the review window from a ReviewRules::Review that has already been read: a title, the
 * league, team and game with the game's runs for and against beside them, a grid of the kind's
 * totals, a fixed number of problem lines and a Close button. The constructor lays everything out
 * in one pass from top to bottom and sizes the window once at the end. addLabel gives each label
 * an object name, which the style sheet selects by, and an accessible name. addTotals places the
 * totals in one or two column groups.
 */
#include "screens/GameReviewWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora::domain;

namespace velmora::screens {

namespace {

// A long list of totals stands in two columns, so that the window fits the
// smallest screen the program is laid out for; a short one in one.
constexpr int kLongestSingleColumn = 6;

// A horizontal line between sections; the style sheet colours it by its object name.
QFrame* rule(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setObjectName(QStringLiteral("lineRule"));
    return line;
}

// Builds the accessible name of a value label, so an empty value is still spoken: describe("Team",
// "") gives "Team: none" and describe("Team", "Hawks") gives "Team: Hawks".
QString describe(const QString& what, const QString& shown)
{
    return what + QStringLiteral(": ") + (shown.isEmpty() ? QStringLiteral("none") : shown);
}

}  // namespace

GameReviewWindow::GameReviewWindow(const ReviewRules::Review& review, QWidget* over)
    : OverScreenWindow(over, Qt::FramelessWindowHint | Qt::Tool)
{
    // The form name is also the object name, and the style sheet's first rule selects the window
    // through it by way of %1 below.
    const QString form = ReviewRules::formName(review.kind);
    setObjectName(form);
    setWindowTitle(QStringLiteral("Velmora"));
    setAccessibleName(ReviewRules::title(review.kind));
    // Without this attribute a plain QWidget subclass does not paint the style sheet's background
    // and border.
    setAttribute(Qt::WA_StyledBackground);
    // White, with an edge of its own: the window has no title bar and lies
    // on the black screen beneath.
    setStyleSheet(QStringLiteral(
        "#%1 { background-color: white; border: 2px solid rgb(0, 0, 128); }"
        "QLabel { color: black; background: transparent; }"
        "QLabel#Label1 { color: rgb(0, 0, 128); }"
        "QLabel[heading=\"true\"] { color: rgb(0, 0, 128); font-weight: bold; }"
        "QLabel[total=\"true\"] { font-weight: bold; }"
        "QLabel[problem=\"true\"] { color: rgb(128, 0, 0); }"
        "QFrame#lineRule { color: rgb(0, 0, 128); }"
        "QPushButton#cmdClose { background-color: rgb(224, 224, 224); color: black;"
        "  border: 2px outset rgb(240, 240, 240); padding: 5px 22px; }"
        "QPushButton#cmdClose:pressed { border-style: inset; }"
        "QPushButton#cmdClose:focus { border-color: rgb(0, 0, 128); }")
                      .arg(form));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 12, 18, 12);
    outer->setSpacing(6);

    QLabel* title = addLabel(QStringLiteral("Label1"), ReviewRules::title(review.kind),
                             ReviewRules::title(review.kind));
    QFont tf = title->font();
    // The title is five points larger than the window's font and bold; this is set in code, not
    // through the style sheet.
    tf.setPointSize(tf.pointSize() + 5);
    tf.setBold(true);
    title->setFont(tf);
    outer->addWidget(title);

    // The game, and its result beside it.
    auto* game = new QGridLayout;
    game->setHorizontalSpacing(10);
    game->setVerticalSpacing(2);
    // Each row pairs a value label's object name with its caption; the caption label's name is
    // built from the caption, so "Team" gives lblTeamCaption.
    const struct {
        const char* name;
        const char* caption;
        QString value;
    } names[] = {{"lblLeague", "League", review.league},
                 {"lblTeam", "Team", review.team},
                 {"lblGame", "Game", review.game}};
    for (int i = 0; i < 3; ++i) {
        const QString caption = QString::fromLatin1(names[i].caption);
        game->addWidget(addLabel(QStringLiteral("lbl%1Caption").arg(caption), caption, caption), i, 0);
        QLabel* value = addLabel(QString::fromLatin1(names[i].name), names[i].value,
                                 describe(caption, names[i].value));
        value->setProperty("total", true);
        // League, team and game names are shown literally, so a name containing markup is not read
        // as rich text.
        value->setTextFormat(Qt::PlainText);
        game->addWidget(value, i, 1);
    }
    // Only the value column stretches, so the captions keep their natural width.
    game->setColumnStretch(1, 1);

    auto* result = new QGridLayout;
    result->setHorizontalSpacing(10);
    result->setVerticalSpacing(2);
    QLabel* from = addLabel(QStringLiteral("lblResultCaption"), QStringLiteral("From Game Results"),
                            QStringLiteral("From Game Results"));
    from->setProperty("heading", true);
    result->addWidget(from, 0, 0, 1, 2);
    // With no result both strings are empty, so the labels show nothing and their accessible names
    // end in "none".
    const QString runsFor = review.result ? review.result->runsFor : QString();
    const QString runsAgainst = review.result ? review.result->runsAgainst : QString();
    result->addWidget(addLabel(QStringLiteral("lblUsCaption"), QStringLiteral("Runs For"),
                               QStringLiteral("Runs For")),
                      1, 0);
    QLabel* us = addLabel(QStringLiteral("lblUs"), runsFor, describe(QStringLiteral("Runs For"), runsFor));
    result->addWidget(us, 1, 1);
    result->addWidget(addLabel(QStringLiteral("lblThemCaption"), QStringLiteral("Runs Against"),
                               QStringLiteral("Runs Against")),
                      2, 0);
    QLabel* them = addLabel(QStringLiteral("lblThem"), runsAgainst,
                            describe(QStringLiteral("Runs Against"), runsAgainst));
    result->addWidget(them, 2, 1);
    for (QLabel* l : {us, them}) {
        l->setProperty("total", true);
        // Each result label is at least three digits wide, so the result column keeps its width
        // whether or not a result exists.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    }

    auto* top = new QHBoxLayout;
    // The game block takes all spare width and the result keeps its size at the right.
    top->addLayout(game, 1);
    top->addSpacing(24);
    top->addLayout(result);
    outer->addLayout(top);

    outer->addWidget(rule(this));
    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(8);
    totals->setVerticalSpacing(3);
    addTotals(totals, review);
    outer->addLayout(totals);
    outer->addWidget(rule(this));

    QLabel* heading = addLabel(QStringLiteral("lblProblemsCaption"),
                               QStringLiteral("Possible Data Entry Problems:"),
                               QStringLiteral("Possible Data Entry Problems:"));
    heading->setProperty("heading", true);
    outer->addWidget(heading);
    // problemLines may hold fewer than kProblemLines entries; value(i) returns an empty string for
    // the missing ones. Entries past kProblemLines are not shown.
    const QStringList lines = review.problemLines();
    for (int i = 0; i < ReviewRules::kProblemLines; ++i) {
        const QString text = lines.value(i);
        // Object names count from 0, as in lblProblems(0), while the spoken names count from 1.
        QLabel* line = addLabel(QStringLiteral("lblProblems(%1)").arg(i), text,
                                describe(QStringLiteral("Possible data entry problem %1").arg(i + 1), text));
        line->setProperty("problem", true);
        line->setTextFormat(Qt::PlainText);
        // An empty line keeps its height, so the window does not change size
        // with the number of problems.
        line->setMinimumHeight(line->fontMetrics().height());
        outer->addWidget(line);
    }

    outer->addStretch(1);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    outer->addLayout(buttons);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    // The style sheet's fonts and margins decide the size.
    ensurePolished();
    adjustSize();
    // The window is at least 600 pixels wide; the height from adjustSize is kept.
    resize(qMax(width(), 600), height());
    // Focus starts on Close, so the keyboard acts on the window's one control at once.
    m_close->setFocus();
}

// Each label is created as a child of the window, so it is deleted with the window.
QLabel* GameReviewWindow::addLabel(const QString& objectName, const QString& text,
                                   const QString& accessibleName)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(objectName);
    l->setAccessibleName(accessibleName);
    return l;
}

// Lays out each caption of the review kind with its total; from kLongestSingleColumn + 1 captions
// upward, they are split into two groups. For example, 6 captions give perColumn 6 in one group. 9
// captions give perColumn (9+1)/2 = 5, so caption 7 lands on row 2 at grid column 4.
void GameReviewWindow::addTotals(QGridLayout* grid, const ReviewRules::Review& review)
{
    const QList<ReviewRules::Caption>& captions = ReviewRules::captions(review.kind);
    // caption, value, thirds, gap: four grid columns to each column of totals.
    const int perColumn = captions.size() > kLongestSingleColumn ? (int(captions.size()) + 1) / 2
                                                                  : int(captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        const ReviewRules::Caption& c = captions.at(i);
        const int row = i % perColumn;
        const int col = (i / perColumn) * 4;
        // The caption's slot, not its position in the list, picks the total and names the labels.
        const QString value = ReviewRules::totalText(review.totals.at(c.slot));
        grid->addWidget(addLabel(QStringLiteral("lblTotalCaption(%1)").arg(c.slot), c.caption,
                                 c.caption.trimmed()),
                        row, col);
        QLabel* total = addLabel(QStringLiteral("lblTotalx(%1)").arg(c.slot), value,
                                 describe(c.caption.trimmed(), value));
        total->setProperty("total", true);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setMinimumWidth(total->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        grid->addWidget(total, row, col + 1);
        // For pitching, the total in slot 0 gets its thirds in the third grid column of its group.
        if (review.kind == ReviewKind::Pitching && c.slot == 0) {
            const QString thirds = ReviewRules::thirdsText(review.totals.thirds);
            QLabel* l = addLabel(QStringLiteral("lblThirds"), thirds,
                                 describe(QStringLiteral("Innings Played, thirds"), thirds));
            l->setProperty("total", true);
            grid->addWidget(l, row, col + 2);
        }
    }
    // This is the number of groups, rounded up: 9 captions at 5 per column give 2.
    const int columns = (int(captions.size()) + perColumn - 1) / perColumn;
    for (int c = 0; c < columns; ++c) {
        // The thirds column of each group keeps room for text such as "2/3" even where it stays
        // empty; a 36-pixel gap column separates groups, with none after the last group.
        grid->setColumnMinimumWidth(c * 4 + 2, fontMetrics().horizontalAdvance(QStringLiteral("2/3 ")));
        if (c + 1 < columns)
            grid->setColumnMinimumWidth(c * 4 + 3, 36);
    }
    // The last group's gap column takes the spare width, which keeps the totals at the left.
    grid->setColumnStretch(columns * 4 - 1, 1);
}

}  // namespace velmora::screens
