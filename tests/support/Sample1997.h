#pragma once

#include "store/StoreResult.h"

namespace velmora::store {
class Database;
}

namespace velmora::test {

// The 1997 season as velmora-sample1997 loads it (every game with its
// score, and each club's batting, pitching and fielding of every game under
// its team players), into an empty database with the program's tables.
store::StoreResult loadSample1997(const store::Database& db);

}  // namespace velmora::test
