#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::tools {

// A major-league club of the 1997 season with its park, lending the
// generated leagues real names. None of them holds an apostrophe, a "~" or
// a "-", which the program's name boxes refuse.
struct Club {
    const char* team;
    const char* park;
    const char* city;
    const char* state;  // as spelled in tbStates
};

const QList<Club>& clubs();
const QStringList& leagueStems();
const QStringList& firstNames();
const QStringList& lastNames();
const QStringList& streetNames();
const QStringList& sponsorNames();

}  // namespace velmora::tools
