#pragma once

#include "store/ListQuery.h"

namespace velmora::store {

// The lookup table tbStates: the states, provinces and countries offered in
// the "State or Country" lists.
class StatesTable {
public:
    // Every entry, alphabetically.
    static ListQuery all();
};

}  // namespace velmora::store
