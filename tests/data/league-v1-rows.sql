-- The rows of tests/data/league-v1.mdb: a league file as the program wrote
-- it before files carried their version. Made with
--   velmora-createdb league-v1.mdb
--   sqlite3 league-v1.mdb < league-v1-rows.sql
PRAGMA foreign_keys = ON;
BEGIN;
INSERT INTO tbLeague (League, City, State, Innings, Notes)
  VALUES ('Valley League', 'Dayton', 'Ohio', '09', 'Founded in 1990.');
INSERT INTO tbTeam (League, Team, Manager, Sponsor) VALUES
  ('Valley League', 'Tigers', 'Sam Ortiz', 'Main Street Hardware'),
  ('Valley League', 'Bears', 'Ann Lee', '');
INSERT INTO tbFields (League, Field, City) VALUES ('Valley League', 'Memorial Park', 'Dayton');
INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName, Number, MainPos) VALUES
  ('Valley League', 'Tigers', 'Ortiz, Luis A', 'Luis', 'A', 'Ortiz', '07', 'Pitcher'),
  ('Valley League', 'Tigers', 'Lee, Ann ', 'Ann', '', 'Lee', '12', 'Catcher'),
  ('Valley League', 'Bears', 'Kim, Joe B', 'Joe', 'B', 'Kim', '03', 'Shortstop');
INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, Year, Month, Day, Hour, Minute, AmPm,
                        HomeVisitors, Date, Time, RunsFor, RunsAgainst) VALUES
  ('Valley League', 'Tigers', '1997-Jun-15,07:30 PM,Bears', 'Bears', 'Memorial Park', '1997', 'Jun',
   '15', '07', '30', 'PM', 'Home', '1997-06-15', '19:30:00', '05', '03'),
  ('Valley League', 'Bears', '1997-Jun-15,07:30 PM,Tigers', 'Tigers', 'Memorial Park', '1997', 'Jun',
   '15', '07', '30', 'PM', 'Visitors', '1997-06-15', '19:30:00', '03', '05'),
  ('Valley League', 'Tigers', '1997-Jun-22,01:05 PM,Dayton Comets', 'Dayton Comets', 'Memorial Park',
   '1997', 'Jun', '22', '01', '05', 'PM', 'Home', '1997-06-22', '13:05:00', '00', '00');
INSERT INTO tbBatting (League, Team, Game, Player, Date, Time, Innings, AB, B1, HR, Runs, RBI) VALUES
  ('Valley League', 'Tigers', '1997-Jun-15,07:30 PM,Bears', 'Lee, Ann ', '1997-06-15', '19:30:00',
   '09', '04', '01', '01', '02', '03'),
  ('Valley League', 'Bears', '1997-Jun-15,07:30 PM,Tigers', 'Kim, Joe B', '1997-06-15', '19:30:00',
   '09', '04', '02', '00', '01', '01');
INSERT INTO tbPitching (League, Team, Game, Player, Date, Time, Innings, BATTERS, SO, Runs, ER, Win,
                        START, CompleteGame) VALUES
  ('Valley League', 'Tigers', '1997-Jun-15,07:30 PM,Bears', 'Ortiz, Luis A', '1997-06-15',
   '19:30:00', '09', '36', '08', '03', '02', 1, 1, 1);
INSERT INTO tbFielding (League, Team, Game, Player, Position, Date, Time, ASSISTS, PUTOUTS, Errors)
  VALUES ('Valley League', 'Tigers', '1997-Jun-15,07:30 PM,Bears', 'Lee, Ann ', 'Catcher',
          '1997-06-15', '19:30:00', '01', '09', '00');
COMMIT;
-- Before versions were written down, a file's version was 0.
PRAGMA user_version = 0;
VACUUM;
