/*
 * Builds tbStates' list of State values, ordered alphabetically, without binds.
 */
#include "store/StatesTable.h"

namespace velmora::store {

ListQuery StatesTable::all()
{
    return {QStringLiteral("SELECT State FROM tbStates ORDER BY State"), QStringLiteral("State"), {}};
}

}  // namespace velmora::store
