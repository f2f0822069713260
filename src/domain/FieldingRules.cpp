/*
 * Holds the Fielding screen's fixed lists as function-local statics built on first use, and finds
 * the first empty selection of an entry.
 */
#include "domain/FieldingRules.h"

namespace velmora::domain {

const QStringList& FieldingRules::columns()
{
    static const QStringList c{"ASSISTS", "PUTOUTS", "Errors"};
    return c;
}

const QStringList& FieldingRules::captions()
{
    static const QStringList c{"Assists", "Putouts", "Errors"};
    return c;
}

const QStringList& FieldingRules::positions()
{
    static const QStringList p{"Pitcher",     "Catcher",     "1st Base",     "2nd Base", "3rd Base",
                               "Shortstop",   "Left Field",  "Left Center",  "Center Field",
                               "Right Center", "Right Field", "Rover",       "Other"};
    return p;
}

FieldingRules::Selection FieldingRules::firstMissing(const Entry& e)
{
    // This table fixes the order of the checks, and only the first empty selection is reported. A
    // league of "  " therefore returns League even when every other selection is empty too.
    const std::pair<const QString*, Selection> order[] = {
        {&e.league, Selection::League}, {&e.team, Selection::Team},         {&e.game, Selection::Game},
        {&e.player, Selection::Player}, {&e.position, Selection::Position},
    };
    for (const auto& [text, selection] : order)
        if (text->trimmed().isEmpty())
            return selection;
    return Selection::None;
}

}  // namespace velmora::domain
