/*
 * Holds the program's help pages as a fixed table of HelpText records keyed by form name.
 * buildTexts assembles the table from literal lines through the helpers make and lines, and
 * appends shared blocks of tool and key lines to the three statistics pages. texts() builds the
 * table once, on first use, and keeps it for the rest of the run. The two functions outside the
 * anonymous namespace read it: helpFormNames lists the form names in table order, and helpText
 * looks a page up by its name.
 */
#include "shell/HelpTexts.h"

#include <QList>
#include <initializer_list>

namespace velmora::shell {

namespace {

// Decodes each literal as UTF-8, so lines with characters outside ASCII, such as the Zoë of the
// Reports page, keep them; an empty literal becomes an empty entry.
QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList out;
    out.reserve(int(texts.size()));
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The form name and caption are decoded as Latin-1 and the title as UTF-8. The subject starts
// equal to the title, and a caller may replace it afterwards, as the Options page does. Without a
// picture argument the page has HelpPicture::None.
HelpText make(const char* form, const char* caption, const char* title, QStringList text,
              HelpPicture picture = HelpPicture::None)
{
    HelpText h;
    h.formName = QString::fromLatin1(form);
    h.caption = QString::fromLatin1(caption);
    h.title = QString::fromUtf8(title);
    h.subject = h.title;
    h.lines = std::move(text);
    h.picture = picture;
    return h;
}

// The (R) and (O) marks, explained once at the top of every screen help.
const char* const kMarks = "(R) = required: the record cannot be stored without it.   (O) = optional.";

// The keys of the action buttons, on every screen.
const char* const kButtonKeys =
    "Each button has a key: Alt and the underlined letter of its caption. Alt+A adds, Alt+U "
    "updates, Alt+D deletes and Alt+L clears, as a click on the button does; a grey button's key "
    "does nothing.";

// The keys of a statistics screen; nextPlayer: the screen lists the roster.
QStringList statisticsKeys(bool nextPlayer)
{
    // Starts with an empty entry, then the typing line and kButtonKeys: three entries, or four
    // with the Ctrl+N line when nextPlayer is true. Batting and Pitching pass true, Fielding
    // false.
    QStringList out;
    out << QString();
    out << QStringLiteral("Keys: type a figure as a number into its list: 4 gives 04, 1 and then 2 "
                          "typed quickly give 12. Enter moves on to the next figure.");
    // kButtonKeys is plain ASCII, so Latin-1 decoding here gives the same text the Control Box
    // page gets through lines().
    out << QString::fromLatin1(kButtonKeys);
    if (nextPlayer)
        out << QStringLiteral("Ctrl+N shows the next player of the list, as a click on him would "
                              "(asking first to store changes, as a click does). On the last player "
                              "it does nothing.");
    return out;
}

// The three lines every statistics screen help ends with.
QStringList statisticsTools(const char* range, const char* reset, const char* review)
{
    // Always gives four entries: an empty one, the drag-and-drop line with range put in for %1,
    // then the reset and review texts as given. For example, the range "00 to 15" gives "picked
    // from lists of 00 to 15".
    QStringList out;
    out << QString();
    out << QStringLiteral("Drag and Drop: the figures are picked from lists of %1. Quicker still: "
                          "drag one of the numbered baseballs and drop it on a figure to set that "
                          "figure to the ball's number.")
               .arg(QString::fromLatin1(range));
    out << QString::fromUtf8(reset);
    out << QString::fromUtf8(review);
    return out;
}

// The order of the appends is the order helpFormNames reports. A form name used twice would leave
// its second page unreachable, since helpText returns the first match.
QList<HelpText> buildTexts()
{
    QList<HelpText> all;

    // frmHelpStart is one of three pages with the caption Pellinor. Its date forms and display
    // settings are text only; nothing in this file reads or sets them.
    all << make("frmHelpStart", "Pellinor", "Before You Start", lines({
        "Please check two settings of your computer before you enter your first league.",
        "",
        "1.  The date forms",
        "Velmora reads every date it is given, the game dates of the schedule and today's date "
        "on the reports, and converts it into the long date form. For this to work, the "
        "system's date forms must be:",
        "Set LONG DATE = dddd,MMMMdd,YYYY and set SHORT DATE = dd-MMM-yy",
        "For example, the long date Sunday,June15,1997 and the short date 15-Jun-97.",
        "With other date forms the program does not work properly: dates may be read wrongly "
        "and games may be listed out of order.",
        "",
        "2.  The screen settings",
        "Velmora's screens are laid out for these display settings, best first:",
        "Best:      800 x 600 High Color 16 Bit  Large Fonts",
        "Better:    1024 x 768 High Color 16 Bit Large Fonts",
        "Good:      800 x 600 256 Color Large Fonts,  1024 x 768  256 Color Large Fonts",
        "Other settings work too, but some screens may not fit and pictures may look coarse.",
    }));

    // frmHelpRamble is free prose: no field lines, no marks and no picture.
    all << make("frmHelpRamble", "Velmora", "The Ramble", lines({
        "Baseball is a game of numbers as much as a game of bats and balls.",
        "Every pitch ends in something that can be counted: a ball, a strike, a hit, an out. "
        "Over a season those small counts add up to the story of a team: who hit when it "
        "mattered, who kept the other side off the bases, who made the plays in the field.",
        "In the big leagues a whole staff keeps that story. In a town league, a company "
        "softball team or a youth league it is kept by one person with a scorebook and a "
        "pencil: the manager, a parent, or a volunteer scorekeeper.",
        "Velmora is written for that person.",
        "It keeps the records of one league or of many: the leagues themselves, their teams "
        "and playing fields, the players on each roster, the schedule of games and the score "
        "of every game played.",
        "For every game it keeps each player's batting, pitching and fielding figures, and it "
        "checks them as you enter them: the at bats must add up, a pitcher's batters faced must "
        "match what became of them, and the review of a game shows where the team's figures do "
        "not agree with each other or with the final score.",
        "From these records Velmora builds its reports: directories of leagues, teams, fields "
        "and players, schedules, the standings of a league, a team's record, statistics by "
        "player, by game and by season, and the league leaders in every category.",
        "Every report is shown on the screen and can be printed, so the standings can go up on "
        "the clubhouse wall the morning after the game.",
        "The program asks for a little patience at the start. Enter the league first, then its "
        "teams and fields, then the players and the schedule. Once games have been played, enter "
        "the scores, and then the figures from your scorebook.",
        "After that the numbers take care of themselves, and you can get back to watching the "
        "game.",
    }));

    // frmHelpOverview gives, for each function, the records it needs before it is offered, listed
    // in the Selection Box order the next page repeats; like every page here, it states rules that
    // other code keeps.
    all << make("frmHelpOverview", "Velmora", "Overview", lines({
        "Velmora works in a fixed order. Each function needs the records of the ones before it, "
        "so the Selection Box on the left of every screen offers a function only once what it "
        "needs has been entered.",
        "The functions, in the order of the Selection Box:",
        "Leagues: always available. Start here: every team, field, player and game belongs to a "
        "league.",
        "Teams: available once at least one league has been entered.",
        "Fields: available once at least one league has been entered.",
        "Rosters: available once some league has at least one team.",
        "Schedules: available once some league has at least one team and at least one field.",
        "Results: available once at least one game is on the schedule.",
        "Batting: available once some game has a result (any score but 00 to 00) and the team "
        "that played it has at least one player on its roster.",
        "Pitching: available under the same conditions as Batting.",
        "Fielding: available under the same conditions as Batting.",
        "The screen you are working on is never offered in its own Selection Box: you are "
        "already there.",
        "The Reports menu works the same way: Leagues, Teams, Fields, Players, Schedules, "
        "Batting, Pitching and Fielding each become available once there are records for them "
        "to report on.",
        "Deleting can take functions away again: delete the last league, and only Leagues is "
        "left.",
        "A good order of work: leagues; teams and fields; rosters; schedules; the results after "
        "each game; then batting, pitching and fielding from your scorebook; and the reports "
        "whenever you like.",
    }));

    // frmHelpSelectionBox carries HelpPicture::SelectionBox. Its line about "the copy beside this
    // text" refers to that picture, so changing the picture also calls for changing that line.
    all << make("frmHelpSelectionBox", "Velmora", "Selection Box", lines({
        "The Selection Box is the column of pictures on the left of every screen. Click a "
        "picture to go to its screen.",
        "A function can be chosen when its title is yellow. When its title is grey it cannot be "
        "chosen: the records it needs have not been entered yet (see the Overview), or it is the "
        "screen you are on.",
        "In the copy beside this text a league has been entered and nothing else, so only "
        "Leagues, Teams and Fields can be chosen.",
        "Leagues - the leagues you keep: name, address, president, telephone and the number of "
        "innings in a game.",
        "Teams - the teams of each league, with manager, address, telephone and sponsor.",
        "Fields - the fields where a league plays, with their addresses.",
        "Rosters - the players of each team: name, birth date, main position, uniform number, "
        "address and telephone.",
        "Schedules - puts games on a team's schedule: opponent, field, date, time, and home or "
        "visitors.",
        "Results - records the score of each scheduled game.",
        "Batting - each player's batting figures for a game.",
        "Pitching - each pitcher's figures for a game, with the decision.",
        "Fielding - each player's assists, putouts and errors for a game, position by position.",
        "When you leave a screen with changes that are not stored, Velmora first asks whether "
        "to store them. The Schedules and Results screens do not ask: press Add or Update before "
        "you leave them.",
    }), HelpPicture::SelectionBox);

    // frmHelpControlBox carries HelpPicture::ControlBox and passes kButtonKeys among its literals,
    // so its key line reads the same as on the statistics pages.
    all << make("frmHelpControlBox", "Pellinor", "Control Box", lines({
        "The Control Box is the record list of a screen and the four buttons under it: Add, "
        "Update, Delete and Clear.",
        "The record list shows the records already stored, for example the leagues League #1 "
        "to League #4. Click one to show it in the fields of the screen.",
        "Add - stores the new record you have typed. It becomes usable as soon as you type "
        "into an empty screen.",
        "Update - stores the changes you made to the record picked from the list. Changing a "
        "name and pressing Update renames the record everywhere it is used.",
        "Delete - removes the record picked from the list once you have confirmed. Everything "
        "entered under it goes with it: deleting a league deletes its teams, fields, players, "
        "games and statistics.",
        "Clear - empties the fields without storing anything, so you can start afresh.",
        kButtonKeys,
        "Entry keys: Enter moves to the next box of the screen, as Tab does. In a list of "
        "two-digit figures (innings, counts, runs) type the figure as a number: 4 gives 04, 1 "
        "and then 2 typed quickly give 12. On the Batting and Pitching screens Ctrl+N shows the "
        "next player of the list.",
        "A button can be used when its caption is black; a grey button has nothing to do at the "
        "moment.",
        "If you pick another record, or move to another screen, before your changes are stored, "
        "Velmora asks \"Do you wish to update the current record ?\". Yes stores them, No drops "
        "them.",
        "The mouse pointer tells you what a button does before you click it:",
        "The pointing hand shows over the buttons that write to the data base, such as Add and "
        "Update.",
        "The no-entry sign shows over the button that destroys data: Delete.",
        "Point at the sample buttons beside this text to see both pointers. The sample list and "
        "buttons do nothing.",
    }), HelpPicture::ControlBox);

    {
        // Built in its own block so the record can be changed after make: the Options page is
        // split into two subjects, with this list under Fonts and secondLines under Colors.
        HelpText h = make("frmHelpOptions", "Pellinor", "Options", lines({
            "The Options menu sets how the entries in the boxes of every screen look. Your "
            "choice holds on every screen until you close Velmora; it is not kept for the next "
            "time.",
            "Fonts",
            "Arial",
            "Book Antiqua",
            "MS Sans Serif",
            "Velmora starts with Book Antiqua.",
            "The font is used by the text boxes and drop-down lists of the screens, the "
            "selection lists included. The record list, the labels and the buttons keep their "
            "own font.",
            "The font size stays at 8 points whatever font you choose.",
            "The Fonts menu shows a check mark beside the font in use.",
            "Data Base:",
            "Data Base... chooses where Velmora keeps the league's records: the file beside "
            "the program, which needs nothing set up; another data base file, typed, picked "
            "with Browse... or chosen among the files opened last; or a league's shared data "
            "base on a PostgreSQL server, given by its address, for example "
            "postgresql://scorer@club.example.org/league. Unlike the font and the colour, "
            "this choice is kept for the next time.",
            "The File menu does the same for files: New Data Base... makes a new, empty data "
            "base file (never over a file that is there) and opens it, Open Data Base... opens "
            "another file, and the last five files opened are listed below them. The title of "
            "the window names the file in use.",
            "The first time Velmora starts with a data base that holds no league, it offers a "
            "sample to look around in: the 1997 major-league season, made as a file of its "
            "own. Your own file stays as it is; File, Open Data Base... opens it again.",
            "Velmora never keeps a server's password: it uses the server's own password file "
            "or service file, or asks for the password once each time Velmora starts.",
            "The title of the window names the server's data base in use. When the server "
            "cannot be reached, Velmora says why and goes on with the data base it had.",
            "Time Zone:",
            "Time Zone... chooses the time of the games in the calendars Velmora writes "
            "(Export Calendar... on the Schedule screen, and the published web pages): the "
            "league's local time wherever the calendar is, or the time in the league's time "
            "zone. This choice is kept for the next time as well.",
            "On a league's server, the secretary may change everything; a team's scorekeeper "
            "may change only the results and the batting, pitching and fielding lines of his "
            "own team. The server refuses anything else; Velmora shows the refusal and keeps "
            "what you typed.",
            "Backups:",
            "Velmora copies the league's file before the first save of each day and before it "
            "brings a file of an earlier version up to date, into the folder backups beside the "
            "file. It keeps the copies of the last 7 days and of the last 4 weeks; Backups... "
            "chooses another folder and other numbers.",
            "Restore from Backup... lists the copies with the day and time each was made and "
            "what it holds, and puts the copy you choose in the file's place. The file as it "
            "was is kept as a copy first.",
        }));
        // Replaces the subject make took from the title Options, so the first subject is Fonts.
        h.subject = QStringLiteral("Fonts");
        h.secondSubject = QStringLiteral("Colors");
        // Decoded through lines() like the main list; its first entry, Colors, repeats the second
        // subject as a heading.
        h.secondLines = lines({
            "Colors",
            "Black",
            "Blue",
            "Green",
            "Red",
            "Velmora starts with Black.",
            "The colour is the colour of the text in the text boxes and drop-down lists.",
            "The Colors menu shows a check mark beside the colour in use.",
        });
        all << h;
    }

    // frmHelpReports carries HelpPicture::Reports; empty entries split it into the window's use,
    // the list of reports, and the batting, pitching and fielding column glossaries.
    all << make("frmHelpReports", "Velmora", "Reports", lines({
        "Every report opens in a window of its own over the screen you are working on. Closing "
        "the report brings you back to that screen.",
        "Choose from the lists at the top of the window, from left to right: the league, then "
        "the team, then the player, the game or the category, as the report asks. The report is "
        "shown as soon as the last choice is made.",
        "Print - sends the report shown to your printer, after the printer setup window. Each "
        "report shown can be printed once; make the last choice again to print it again.",
        "Preview - shows the pages Print would print, page by page, on the printer and paper "
        "the printer setup window has chosen; you can print from it as well.",
        "Export... - saves the report as a table for a spreadsheet (a CSV file): one row for "
        "each league, team, field, player, game, standings line or statistics line, one column "
        "for each of its fields under a heading, figures as plain numbers. A name typed without "
        "an ending gets .csv. For a spreadsheet on Windows, choose the file type \"CSV "
        "files for spreadsheets on Windows\"; without it, names such as Zoë come out garbled "
        "there.",
        "Close (Cancel on some reports) - closes the report and returns to your screen.",
        "On the printed statistics and leaders pages, each heading stands over its own column of "
        "figures, however many digits they have.",
        "Chart (beside the League Standings and a batter's Player Season by Game) - shows the "
        "report's charts: the standings race and the runs scored and allowed, or the batting "
        "average through the season. A chart can be printed and previewed.",
        "A report can be chosen from the Reports menu once there are records for it.",
        "",
        "The reports:",
        "Leagues - every league with its address, president, telephone, game length in innings "
        "and notes.",
        "Teams > Summary Report - one line per team of a league: name, city and state.",
        "Teams > Detail Report - every team of a league with address, manager, telephone, "
        "sponsor and notes.",
        "Fields > Summary Report - one line per field of a league: name, city and state.",
        "Fields > Detail Report - every field of a league with its address and notes.",
        "Players > by League (Summary Report) - every player of a league with his team.",
        "Players > by League (Detail Report) - every player of a league with team, address, "
        "telephone, main position, birthday, number and notes.",
        "Players > by Team (Summary Report) - every player of a team with his main position.",
        "Players > by Team (Detail Report) - every player of a team with address, telephone, "
        "main position, birthday, number and notes.",
        "Schedules > League - every game of a league by date and field, with the home and "
        "visiting teams.",
        "Schedules > Team - the games of one team, with the notes of each game.",
        "Schedules > League Standings - wins, losses, winning percentage and games behind of "
        "every team of a league, the leader first.",
        "Schedules > Team Record - the decided games of one team with their scores, and the "
        "team's won-lost record.",
        "Batting > Team Season by Player - a team's season, one batting line per player.",
        "Batting > Team Season by Game - a team's season, one batting line per game.",
        "Batting > Player Season by Game - one player's season game by game, with his notes.",
        "Batting > Game by Player - one game player by player, with their notes.",
        "Batting > League Leaders - every batter of a league, ranked by the category you choose.",
        "Pitching > Team Season by Player - a team's season, one pitching line per pitcher.",
        "Pitching > Team Season by Game - a team's season, one pitching line per game.",
        "Pitching > Player Season by Game - one pitcher's season game by game, with his notes.",
        "Pitching > Game by Player - one game pitcher by pitcher, with their notes.",
        "Pitching > League Leaders - every pitcher of a league, ranked by the category you "
        "choose.",
        "Fielding > Team Season by Player - a team's season player by player, one line per "
        "position.",
        "Fielding > Team Season by Game - a team's season, one fielding line per game.",
        "Fielding > Player Season by Game - one player's season game by game and position by "
        "position, with his notes.",
        "Fielding > Game by Player - one game player by player and position by position, with "
        "their notes.",
        "Fielding > League Leaders - every fielder of a league, ranked by the category you "
        "choose.",
        "Publish Web Pages... - writes a league's web pages into a folder: standings, "
        "schedule and results, teams, players, leaders, charts and calendars. Nobody's "
        "address, telephone, birthday or notes is published.",
        "",
        "Batting columns:",
        "Inn - innings played",
        "AB - at bats: every time the player came to the plate",
        "OAB - official at bats: hits, times on by error, fielder's choices, ground outs, fly "
        "outs and strikeouts",
        "Hits - singles, doubles, triples and home runs together",
        "BatAvg - batting average: hits divided by official at bats",
        "OBAvg - on-base average: hits, bases on balls and hit by pitches, divided by at bats",
        "TB - total bases: 1 for a single, 2 for a double, 3 for a triple, 4 for a home run",
        "SLG% (Slug% on the screen) - slugging: total bases divided by at bats",
        "1B, 2B, 3B, HR - singles, doubles, triples, home runs",
        "Sac - sacrifices;   BB - bases on balls;   HBP - hit by pitches;   K - strikeouts",
        "GO - ground outs;   FO - fly outs;   FC - fielder's choices",
        "Runs - runs scored;   RBI (RBIs on the screen) - runs batted in;   SB - stolen bases;   "
        "CS - caught stealing",
        "",
        "Pitching columns:",
        "Inn - innings pitched, as a decimal number: 13 innings and 2 outs show as 013.7",
        "App - appearances;   GS - games started;   CG - complete games",
        "Win, Loss - decisions;   WinPCT - wins divided by wins and losses together",
        "Save - saves;   Blown - blown saves",
        "Runs - runs allowed;   ERs - earned runs",
        "ERA - earned run average for the length of a game in your league: earned runs times the "
        "innings in a game, divided by the innings pitched",
        "Hits - hits allowed;   1B, 2B, 3B, HR - singles, doubles, triples, home runs allowed",
        "SO - strikeouts;   BB - bases on balls;   HBP - hit batters",
        "GO - ground outs;   FO - fly outs;   OBE - batters on by error",
        "WP - wild pitches;   Balks - balks",
        "",
        "Fielding columns:",
        "Assists - assists;   PutOuts - putouts;   Errors - errors",
        "Fielding Average - assists and putouts divided by assists, putouts and errors together",
        "",
        "The lists and buttons at the top of this window are samples of a report window; they "
        "do nothing.",
    }), HelpPicture::Reports);

    // From this page on, each data-entry page puts kMarks second, after its opening line, then an
    // empty entry and one entry per field marked (R) or (O); none of these has a picture.
    all << make("frmHelpLeague", "Velmora", "League Information", lines({
        "Enter here the leagues you keep. Nothing else can be entered until a league exists.",
        kMarks,
        "",
        "League Name (R) - the name of the league. It cannot hold the characters ' ~ or -.",
        "League Address (O) - two lines for the league's mailing address.",
        "City (O)",
        "State or Country (O) - pick from the list or type your own; required when a City is "
        "entered.",
        "Zip Code (O) - up to 5 digits.",
        "President (O)",
        "Telephone (O) - in the form xxx xxx xxxx: area code, prefix and number in three boxes. "
        "The cursor moves on by itself when a box is full.",
        "Innings in a Game (R) - the length of a regulation game in your league, 01 to 20. The "
        "pitching reports use it for the earned run average.",
        "Notes (O) - anything else worth keeping, up to 2000 characters.",
        "",
        "Press Enter to move from one box to the next.",
        "Pick a league in the list to change or delete it. Changing the name and pressing Update "
        "renames the league everywhere.",
        "Deleting a league deletes all its teams, fields, players, games and statistics.",
    }));

    // frmHelpTeam follows the League page's layout and ends with what renaming and deleting a team
    // do, as the page tells the user.
    all << make("frmHelpTeam", "Velmora", "Team Information", lines({
        "Enter here the teams of each league. Choose the league first; the list then shows its "
        "teams.",
        kMarks,
        "",
        "League Name (R) - pick the league the team plays in.",
        "Team Name (R) - it cannot hold the characters ' ~ or -.",
        "Manager (O) - it cannot hold the characters ' ~ or -.",
        "Manager/Team Address (O) - two lines for the mailing address.",
        "City (R)",
        "State or Country (R) - pick from the list or type your own.",
        "Zip Code (O) - up to 5 digits.",
        "Telephone (O) - in the form xxx xxx xxxx: area code, prefix and number in three boxes.",
        "Sponsor (O)",
        "Notes (O) - anything else worth keeping, up to 2000 characters.",
        "",
        "Press Enter to move from one box to the next.",
        "Renaming a team also renames it in the schedules of the teams that play against it.",
        "Deleting a team deletes its roster, its games and its statistics, and the games the "
        "other teams of the league have scheduled against it.",
    }));

    // frmHelpField has the same layout; its last entries describe renaming and deleting a field.
    all << make("frmHelpField", "Velmora", "Field Information", lines({
        "Enter here the fields where each league plays. Choose the league first; the list then "
        "shows its fields.",
        kMarks,
        "",
        "League Name (R) - pick the league that plays on the field.",
        "Field Name (R) - it cannot hold the characters ' ~ or -.",
        "Field Address (O) - two lines for the address.",
        "City (R)",
        "State or Country (R) - pick from the list or type your own.",
        "Notes (O) - directions, parking, anything worth keeping, up to 2000 characters.",
        "",
        "Press Enter to move from one box to the next.",
        "The same field name may be used in different leagues.",
        "Renaming a field renames it in the league's schedule. Deleting a field deletes every "
        "game scheduled on it, with the statistics of those games.",
    }));

    // frmHelpRoster lists the birth-date parts in year, month, day order, each depending on the
    // one before, as described on the page.
    all << make("frmHelpRoster", "Velmora", "Roster Information", lines({
        "Enter here the players of each team. Choose the league, then the team; the list then "
        "shows the team's players, last name first.",
        kMarks,
        "",
        "League Name (R) - only leagues that have teams are offered.",
        "Team Name (R)",
        "Name/First (R) - the player's first name. It cannot hold the characters ' ~ or -.",
        "Initial (O)",
        "Last (R) - the player's last name.",
        "Birth Date Year (O) - four digits, from 1850 to 2050.",
        "Birth Date Month (O) - required when a year is entered; the list opens once you type "
        "the year.",
        "Birth Date Day (O) - required when a month is chosen; the list offers the days of that "
        "month.",
        "Main Position (R) - from Pitcher to Designated Hitter, or Manager, Coach or Other.",
        "Number (O) - the uniform number, up to 2 digits.",
        "Address (O) - two lines for the mailing address.",
        "City (O)",
        "State (O)",
        "Zip Code (O) - 5 digits when entered.",
        "Telephone (O) - in the form xxx xxx xxxx; when entered, all three parts must be "
        "complete.",
        "Notes (O) - anything else worth keeping, up to 2000 characters.",
        "",
        "Press Enter to move from one box to the next.",
        "A player is kept as Last, First Initial. His batting, pitching and fielding figures are "
        "kept under that name and follow it when you correct the spelling.",
        "Deleting a player deletes his batting, pitching and fielding figures.",
    }));

    // frmHelpSchedule adds an Import part after an empty entry; the column names and date forms it
    // lists are text for the user only and are not used by any code here.
    all << make("frmHelpSchedule", "Velmora", "Schedule Information", lines({
        "Put the games on each team's schedule here. Choose the league, then the team; the list "
        "shows the team's games in date order.",
        kMarks,
        "",
        "League Name (R) - only leagues that have both a team and a field are offered.",
        "Team Name (R)",
        "Opponent (R) - pick another team of the league, or type the name of a team that is not "
        "kept in Velmora. It cannot hold the characters ' ~ or -.",
        "Field (R)",
        "Game Date Year (R) - four digits, from 1850 to 2050.",
        "Game Date Month (R)",
        "Game Date Day (R)",
        "Game Time Hour (R), Minute (R) and AM / PM (R)",
        "Home/Visitors (R) - whether the team plays at home or as the visitor.",
        "Notes (O) - anything worth knowing about the game, up to 2000 characters.",
        "",
        "When the opponent is another team of the league, the game goes on both teams' schedules "
        "at once, with home and visitors exchanged.",
        "A game cannot be added when the team, the opponent or the field already has a game at "
        "the same date and time.",
        "Picking a game in the list lets you change its notes only. To move a game to another "
        "date, time or field, delete it and add it again.",
        "Deleting a game removes it from both teams' schedules, with all batting, pitching and "
        "fielding figures entered for it.",
        "This screen does not ask to store your entry when you leave it: press Add or Update "
        "first.",
        "",
        "Import... (once a league is chosen) - puts the games of a file on the league's "
        "schedule, such as a schedule saved from a spreadsheet as CSV. Its first line names the "
        "columns Date, Time, Team, Opponent, Field and HomeOrVisitors (H, V, Home or Visitors), "
        "and may add RunsFor and RunsAgainst for games already played; one game a line.",
        "The columns may be separated by commas, semicolons or tabs; dates written as "
        "1997-06-15, 1997-Jun-15 or as your computer writes them (6/15/1997), times as 07:30 PM, "
        "7 PM, 19:30 or as your computer writes them. Files saved as UTF-8, UTF-16 or in "
        "Windows' own letters (Windows-1252) are read.",
        "Each game is checked as this screen checks a game you type. A game listed from both "
        "teams' sides (the second line the first one turned around) is one game; a team, "
        "opponent or field that already has a game at that date and time is refused.",
        "Before anything is stored, Velmora lists the lines refused, each with its line number "
        "and the reason; Import stores the other games, Cancel stores none. A long file shows "
        "its progress, with Cancel, while it is checked and while it is stored; a cancelled or "
        "failed import stores nothing.",
    }));

    // frmHelpResults is a short page with no picture and no shared blocks.
    all << make("frmHelpResults", "Velmora", "Results", lines({
        "Record the score of each game here. Choose the league, then the team; the list shows "
        "all the team's games, played or not.",
        kMarks,
        "",
        "League Name (R)",
        "Team Name (R)",
        "Game (R) - pick the game in the list.",
        "Runs of the team (R) - the runs the team scored, 00 to 50, beside the team's name.",
        "Runs of the opponent (R) - the runs the opponent scored, beside the opponent's name.",
        "Notes (O) - notes on the game, up to 2000 characters.",
        "",
        "Update stores the score. The opponent's record of the game gets the same score, turned "
        "around.",
        "A game whose score is 00 to 00 counts as not played: the Batting, Pitching and "
        "Fielding screens do not offer it and the standings do not count it.",
        "Games are added and deleted on the Schedules screen, not here.",
        "This screen does not ask to store your entry when you leave it: press Update first.",
    }));

    // The page is three lists joined in order: its own field lines, then the four statisticsTools
    // entries with the range 00 to 15, then the four statisticsKeys entries including Ctrl+N; the
    // picture is HelpPicture::Baseballs.
    all << make("frmHelpBatting", "Velmora", "Batting Information", lines({
        "Record each player's batting figures for one game here. Choose the league, the team "
        "and the game; the list then shows the team's roster.",
        kMarks,
        "",
        "League Name (R)",
        "Team Name (R)",
        "Game (R) - only games that have a result are offered.",
        "Player (R) - click a player in the roster list. A player without figures for this game "
        "shows zeroes and can be added; a player with figures can be changed or deleted.",
        "Innings (R) - the innings the player played; it cannot be 00.",
        "Total At Bats (R) - every time the player came to bat. It must equal the sum of "
        "Singles through Strike Outs.",
        "Singles, Doubles, Triples, Home Runs (O)",
        "Bases on Balls, Sacrifices, Hit By Pitches, On By Error, Fielder Choices (O)",
        "Ground Outs, Fly Outs, Strike Outs (O)",
        "Runs (O) - it cannot be less than Home Runs.",
        "Runs Batted In (O) - it cannot be less than Home Runs.",
        "Stolen Bases, Caught Stealing (O)",
        "Notes (O) - anything worth keeping about the player's game, up to 2000 characters.",
    }) + statisticsTools(
        "00 to 15",
        "Reset Stats sets the innings and all the figures back to 00 and empties the notes. "
        "Nothing is stored until you press Add or Update.",
        "Review Game shows the team's batting totals for the game beside its score, with the "
        "possible problems found in them. It can be clicked when a game is chosen and no player "
        "is shown.") + statisticsKeys(true), HelpPicture::Baseballs);

    // Assembled as Batting is, with the range 00 to 75 and the Ctrl+N line; its reset text names
    // the fields that Reset Stats leaves as they are.
    all << make("frmHelpPitching", "Velmora", "Pitching Information", lines({
        "Record each pitcher's figures for one game here. Choose the league, the team and the "
        "game; the list then shows the team's roster.",
        kMarks,
        "",
        "League Name (R)",
        "Team Name (R)",
        "Game (R) - only games that have a result are offered.",
        "Player (R) - click the pitcher in the roster list.",
        "Innings Pitched (O) - whole innings, 00 to 35.",
        "1/3s of Innings (O) - the outs of an unfinished inning: 00, 01 or 02. Six and two "
        "thirds innings are 06 and 02.",
        "Batters Faced (R) - it cannot be 00, and it must equal the sum of Strike Outs through "
        "Home Runs.",
        "Strike Outs, Ground Outs, Fly Outs, Bases on Balls, Hit By Pitches, On By Errors (O)",
        "Singles, Doubles, Triples, Home Runs (O)",
        "Runs (O) - it cannot be less than Earned Runs or Home Runs.",
        "Earned Runs (O)",
        "Balks, Wild Pitches (O)",
        "Decision (R) - one of Win, Loss, Save, Blown Save or No Decision.",
        "Start (O) and Complete Game (O) - a complete game is also a start, and it must have a "
        "Win or a Loss.",
        "Notes (O) - anything worth keeping about the pitcher's game, up to 2000 characters.",
        "",
        "Changing only the decision or the two check boxes does not count as a change: press "
        "Add or Update before you move on, or it is lost.",
    }) + statisticsTools(
        "00 to 75",
        "Reset Stats sets the innings and all the figures back to 00 and empties the notes; the "
        "thirds, the decision and the check boxes stay as they are. Nothing is stored until you "
        "press Add or Update.",
        "Review Game shows the team's pitching totals for the game beside its score, with the "
        "possible problems found in them, such as a missing win or loss. It can be clicked when "
        "a game is chosen and no player is shown.") + statisticsKeys(true), HelpPicture::Baseballs);

    // Passes false to statisticsKeys, so this page gets three key entries and no Ctrl+N line,
    // while its tools block uses the range 00 to 75.
    all << make("frmHelpFielding", "Velmora", "Fielding Information", lines({
        "Record each player's fielding for one game here, one record for each position he "
        "played. Choose the league, the team, the game and the player; the list then shows the "
        "positions already stored for him in that game.",
        kMarks,
        "",
        "League Name (R)",
        "Team Name (R)",
        "Game (R) - only games that have a result are offered.",
        "Player (R)",
        "Position (R) - a player who played two positions gets a record for each.",
        "Assists (O), Putouts (O), Errors (O) - 00 to 75 each.",
        "Notes (O) - up to 2000 characters. Notes can be typed once the position is stored: "
        "click it in the list.",
        "",
        "Click a stored position in the list to change or delete it.",
    }) + statisticsTools(
        "00 to 75",
        "Reset Stats sets the three figures back to 00 and empties the notes. Nothing is stored "
        "until you press Add or Update.",
        "Review Game shows the team's putouts, assists and errors for the game and compares them "
        "with its pitchers' ground outs, fly outs and batters on by error. It can be clicked "
        "when a game is chosen and no position is shown.") + statisticsKeys(false), HelpPicture::Baseballs);

    return all;
}

// Function-local static: buildTexts runs once, on the first call, and the language guarantees that
// initialisation happens once even with concurrent callers; the list then lives until the program
// ends.
const QList<HelpText>& texts()
{
    static const QList<HelpText> all = buildTexts();
    return all;
}

}  // namespace

// Gives a fresh list on each call, in the order buildTexts appended the pages.
QStringList helpFormNames()
{
    QStringList names;
    for (const HelpText& h : texts())
        names << h.formName;
    return names;
}

// Linear search with exact, case-sensitive comparison. It returns the first match as a pointer
// into the static table, which stays valid for the rest of the run, or nullptr for an unknown
// name, an empty one included.
const HelpText* helpText(const QString& formName)
{
    for (const HelpText& h : texts())
        if (h.formName == formName)
            return &h;
    return nullptr;
}

}  // namespace velmora::shell
