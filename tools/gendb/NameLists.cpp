/*
 * Each function hands back one fixed list of names, built the first time it is called and kept for
 * the rest of the run. The lists are returned by const reference, so every caller reads the same
 * instance and none can change it. The entries avoid the apostrophe, "~" and "-" that the header
 * says the program's name boxes refuse (hence "Oneal"). A seeded pick by position depends on the
 * order and length of each list, so adding, removing or reordering entries changes what the same
 * seed yields.
 */
#include "NameLists.h"

namespace velmora::tools {

// 28 clubs, each giving a team, park, city and state or province. City and state repeat across
// entries (Chicago and New York appear twice each), so only the team name tells two clubs apart.
const QList<Club>& clubs()
{
    // A function-local static is initialised once, on the first call, and that start-up is
    // thread-safe in C++11 and later, so concurrent first calls still build a single list.
    static const QList<Club> list{
        {"Anaheim Angels", "Edison International Field", "Anaheim", "California"},
        {"Atlanta Braves", "Turner Field", "Atlanta", "Georgia"},
        {"Baltimore Orioles", "Oriole Park at Camden Yards", "Baltimore", "Maryland"},
        {"Boston Red Sox", "Fenway Park II", "Boston", "Massachusetts"},
        {"Chicago White Sox", "Comiskey Park II", "Chicago", "Illinois"},
        {"Chicago Cubs", "Wrigley Field", "Chicago", "Illinois"},
        {"Cincinnati Reds", "Cinergy Field", "Cincinnati", "Ohio"},
        {"Cleveland Indians", "Jacobs Field", "Cleveland", "Ohio"},
        {"Colorado Rockies", "Coors Field", "Denver", "Colorado"},
        {"Detroit Tigers", "Tiger Stadium", "Detroit", "Michigan"},
        {"Florida Marlins", "Joe Robbie Stadium", "Miami", "Florida"},
        {"Houston Astros", "Astrodome", "Houston", "Texas"},
        {"Kansas City Royals", "Kauffman Stadium", "Kansas City", "Missouri"},
        {"Los Angeles Dodgers", "Dodger Stadium", "Los Angeles", "California"},
        {"Minnesota Twins", "Hubert H Humphrey Metrodome", "Minneapolis", "Minnesota"},
        {"Milwaukee Brewers", "County Stadium", "Milwaukee", "Wisconsin"},
        {"Montreal Expos", "Stade Olympique", "Montreal", "Quebec"},
        {"New York Yankees", "Yankee Stadium II", "New York", "New York"},
        {"New York Mets", "Shea Stadium", "New York", "New York"},
        {"Oakland Athletics", "Oakland Coliseum", "Oakland", "California"},
        {"Philadelphia Phillies", "Veterans Stadium", "Philadelphia", "Pennsylvania"},
        {"Pittsburgh Pirates", "Three Rivers Stadium", "Pittsburgh", "Pennsylvania"},
        {"San Diego Padres", "Qualcomm Stadium", "San Diego", "California"},
        {"Seattle Mariners", "Kingdome", "Seattle", "Washington"},
        {"San Francisco Giants", "3Com Park", "San Francisco", "California"},
        {"St. Louis Cardinals", "Busch Stadium II", "St. Louis", "Missouri"},
        {"Texas Rangers", "The Ballpark at Arlington", "Arlington", "Texas"},
        {"Toronto Blue Jays", "Skydome", "Toronto", "Ontario"},
    };
    return list;
}

// Twelve stems; nothing here pairs them with anything, so a caller that needs more distinct league
// names than twelve has to build them itself.
const QStringList& leagueStems()
{
    static const QStringList list{
        "Riverside", "Lakeshore", "Pinewood", "Hillcrest", "Bayview", "Maplewood",
        "Oak Valley", "Cedar Ridge", "Sunset", "Northgate", "Westfield", "Eastbrook",
    };
    return list;
}

// 95 first names; with the 107 last names this allows 95 × 107 = 10165 distinct full names before
// a pair has to repeat.
const QStringList& firstNames()
{
    static const QStringList list{
        "Aaron", "Adam", "Alan", "Albert", "Andrew", "Anthony", "Arthur", "Barry", "Benjamin",
        "Bernard", "Bill", "Bobby", "Brad", "Brian", "Bruce", "Carl", "Carlos", "Charles",
        "Chris", "Craig", "Dale", "Daniel", "Darryl", "David", "Dennis", "Derek", "Don",
        "Douglas", "Eddie", "Edgar", "Eric", "Felix", "Frank", "Fred", "Gary", "George",
        "Gerald", "Glenn", "Greg", "Harold", "Henry", "Howard", "Ivan", "Jack", "James",
        "Jason", "Jeff", "Jerry", "Jim", "Joe", "John", "Jorge", "Jose", "Juan", "Keith",
        "Ken", "Kevin", "Larry", "Lee", "Luis", "Mark", "Martin", "Matt", "Michael", "Mike",
        "Nelson", "Omar", "Pat", "Paul", "Pedro", "Pete", "Phil", "Ralph", "Ray", "Rick",
        "Robert", "Roger", "Ron", "Russell", "Ryan", "Sam", "Scott", "Sean", "Steve", "Terry",
        "Thomas", "Tim", "Todd", "Tom", "Tony", "Travis", "Victor", "Walter", "Wayne", "Will",
    };
    return list;
}

// 107 surnames, not strictly alphabetical (Baines before Bagwell); "Thomas" is in both this list
// and firstNames, so "Thomas Thomas" can come out.
const QStringList& lastNames()
{
    static const QStringList list{
        "Adams", "Alomar", "Anderson", "Appier", "Baines", "Bagwell", "Belle", "Biggio",
        "Boggs", "Bonds", "Bonilla", "Brown", "Buhner", "Burks", "Caminiti", "Canseco",
        "Carter", "Castilla", "Clark", "Clemens", "Cone", "Cordero", "Davis", "Delgado",
        "Edmonds", "Erstad", "Fielder", "Finley", "Franco", "Gaetti", "Galarraga", "Gant",
        "Garciaparra", "Giambi", "Glavine", "Gonzalez", "Grace", "Green", "Griffey",
        "Grissom", "Guerrero", "Gwynn", "Hamilton", "Henderson", "Hernandez", "Hill",
        "Hoiles", "Hundley", "Jackson", "Jeter", "Johnson", "Jones", "Justice", "Karros",
        "Kent", "Knoblauch", "Larkin", "Lankford", "Lofton", "Maddux", "Martinez",
        "Mattingly", "McGriff", "McGwire", "Mondesi", "Morris", "Mussina", "Nilsson",
        "Olerud", "Oneal", "Palmeiro", "Piazza", "Puckett", "Raines", "Ramirez", "Ripken",
        "Rodriguez", "Salmon", "Sanders", "Sandberg", "Segui", "Sheffield", "Sierra", "Smith",
        "Smoltz", "Sosa", "Sprague", "Stanley", "Surhoff", "Tettleton", "Thomas", "Thome",
        "Vaughn", "Ventura", "Vizquel", "Walker", "Wells", "White", "Williams", "Young",
        "Zeile",
    };
    return list;
}

// Sixteen street names, with no house numbers; any number has to be added by the caller.
const QStringList& streetNames()
{
    static const QStringList list{
        "Main Street", "Oak Avenue", "Elm Street", "Maple Drive", "Park Avenue", "Lake Road",
        "Hill Street", "River Road", "Church Street", "Washington Avenue", "Pine Street",
        "Cedar Lane", "Second Street", "Third Avenue", "Sunset Boulevard", "Highland Avenue",
    };
    return list;
}

// Twelve sponsor names; as with the other lists, none holds a character the name boxes refuse.
const QStringList& sponsorNames()
{
    static const QStringList list{
        "Corner Hardware", "Miller Lumber", "First County Bank", "Dixon Auto Repair",
        "Blue Sky Diner", "Parkside Pharmacy", "Harbor Insurance", "Valley Dairy",
        "Golden Crust Bakery", "Summit Plumbing", "Lakeside Marina", "Main Street Books",
    };
    return list;
}

}  // namespace velmora::tools
