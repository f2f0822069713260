/*
 * Holds the fixed list of the U.S. states, the District of Columbia and territories, Canada's
 * provinces and territories, and a set of countries, built once and shared by reference.
 */
#include "store/Schema.h"

namespace velmora::store {

// The function-local static is built by the lambda on the first call only, and C++ makes that
// first initialisation thread-safe; every later call returns a reference to that same list.
const QStringList& statesAndCountries()
{
    static const QStringList list = [] {
        // The entries are grouped rather than sorted, and nothing here sorts them: the states and
        // territories first, then the provinces, then the countries, each group alphabetical
        // within itself. Canada and United States appear again as countries, apart from their own
        // states and provinces.
        QStringList s{
            // United States, the District of Columbia and territories
            "Alabama", "Alaska", "Arizona", "Arkansas", "California", "Colorado", "Connecticut",
            "Delaware", "District of Columbia", "Florida", "Georgia", "Hawaii", "Idaho",
            "Illinois", "Indiana", "Iowa", "Kansas", "Kentucky", "Louisiana", "Maine",
            "Maryland", "Massachusetts", "Michigan", "Minnesota", "Mississippi", "Missouri",
            "Montana", "Nebraska", "Nevada", "New Hampshire", "New Jersey", "New Mexico",
            "New York", "North Carolina", "North Dakota", "Ohio", "Oklahoma", "Oregon",
            "Pennsylvania", "Rhode Island", "South Carolina", "South Dakota", "Tennessee",
            "Texas", "Utah", "Vermont", "Virginia", "Washington", "West Virginia", "Wisconsin",
            "Wyoming", "Puerto Rico", "Guam", "U.S. Virgin Islands", "American Samoa",
            "Northern Mariana Islands",
            // Canada
            "Alberta", "British Columbia", "Manitoba", "New Brunswick",
            "Newfoundland and Labrador", "Nova Scotia", "Ontario", "Prince Edward Island",
            "Quebec", "Saskatchewan", "Northwest Territories", "Nunavut", "Yukon",
            // Countries
            "Argentina", "Aruba", "Australia", "Austria", "Bahamas", "Belgium", "Brazil",
            "Bulgaria", "Canada", "Chile", "China", "Colombia", "Costa Rica", "Croatia", "Cuba",
            "Curacao", "Czech Republic", "Denmark", "Dominican Republic", "Ecuador", "Egypt",
            "El Salvador", "England", "Finland", "France", "Germany", "Greece", "Guatemala",
            "Honduras", "Hong Kong", "Hungary", "India", "Indonesia", "Ireland", "Israel",
            "Italy", "Jamaica", "Japan", "Kenya", "Lithuania", "Mexico", "Netherlands",
            "New Zealand", "Nicaragua", "Nigeria", "Norway", "Pakistan", "Panama", "Peru",
            "Philippines", "Poland", "Portugal", "Romania", "Russia", "Scotland", "Slovakia",
            "South Africa", "South Korea", "Spain", "Sweden", "Switzerland", "Taiwan",
            "Thailand", "Turkey", "Ukraine", "United Kingdom", "United States", "Uruguay",
            "Venezuela", "Vietnam", "Wales",
        };
        // The list is returned by value into the static, so its contents are fixed from here on.
        return s;
    }();
    return list;
}

}  // namespace velmora::store
