-- A league database as the version before the data base carried its version
-- made it (velmora-createdb, then accounts: @league@_tom keeps Tigers, @league@_sue is a
-- secretary), with a game and its lines; pg_dump --inserts --no-owner. The test
-- loading it names the database and its roles in place of @league@.


SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

CREATE FUNCTION public.velmora_may_write(l text, t text) RETURNS boolean
    LANGUAGE sql STABLE
    AS $$
  SELECT NOT EXISTS (SELECT 1 FROM velmora_scorekeepers WHERE username = current_user)
      OR EXISTS (SELECT 1 FROM velmora_scorekeepers
                 WHERE username = current_user AND league = l AND team = t)
$$;

CREATE FUNCTION public.velmora_refuse_other_team() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  IF NOT velmora_may_write(OLD.league, OLD.team) THEN
    RAISE EXCEPTION 'permission denied: % of team % may not be changed by %',
      TG_TABLE_NAME, OLD.team, current_user USING ERRCODE = 'insufficient_privilege';
  END IF;
  RETURN OLD;
END $$;

SET default_tablespace = '';

SET default_table_access_method = heap;

CREATE TABLE public.tbbatleaders (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    player character varying(51) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    team character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    innings integer,
    ab integer,
    oab integer,
    hits integer,
    tb integer,
    b1 integer,
    b2 integer,
    b3 integer,
    hr integer,
    bb integer,
    sac integer,
    hbp integer,
    k integer,
    go integer,
    fo integer,
    fc integer,
    runs integer,
    rbi integer,
    sb integer,
    cs integer,
    batavg double precision,
    obavg double precision,
    slg double precision,
    CONSTRAINT tbbatleaders_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbbatleaders_player_check CHECK ((length((player)::text) <= 51)),
    CONSTRAINT tbbatleaders_team_check CHECK ((length((team)::text) <= 30))
);

ALTER TABLE public.tbbatleaders ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbbatleaders_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbbatting (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    team character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    game character varying(61) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    player character varying(51) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    date text COLLATE pg_catalog."C",
    "time" text COLLATE pg_catalog."C",
    notes character varying(2048) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    innings character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    ab character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    b1 character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    b2 character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    b3 character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    hr character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    bb character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    sac character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    hbp character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    obe character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    fc character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    go character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    fo character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    k character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    runs character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    rbi character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    sb character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    cs character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    CONSTRAINT tbbatting_ab_check CHECK ((length((ab)::text) <= 2)),
    CONSTRAINT tbbatting_b1_check CHECK ((length((b1)::text) <= 2)),
    CONSTRAINT tbbatting_b2_check CHECK ((length((b2)::text) <= 2)),
    CONSTRAINT tbbatting_b3_check CHECK ((length((b3)::text) <= 2)),
    CONSTRAINT tbbatting_bb_check CHECK ((length((bb)::text) <= 2)),
    CONSTRAINT tbbatting_cs_check CHECK ((length((cs)::text) <= 2)),
    CONSTRAINT tbbatting_fc_check CHECK ((length((fc)::text) <= 2)),
    CONSTRAINT tbbatting_fo_check CHECK ((length((fo)::text) <= 2)),
    CONSTRAINT tbbatting_game_check CHECK ((length((game)::text) <= 61)),
    CONSTRAINT tbbatting_go_check CHECK ((length((go)::text) <= 2)),
    CONSTRAINT tbbatting_hbp_check CHECK ((length((hbp)::text) <= 2)),
    CONSTRAINT tbbatting_hr_check CHECK ((length((hr)::text) <= 2)),
    CONSTRAINT tbbatting_innings_check CHECK ((length((innings)::text) <= 2)),
    CONSTRAINT tbbatting_k_check CHECK ((length((k)::text) <= 2)),
    CONSTRAINT tbbatting_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbbatting_notes_check CHECK ((length((notes)::text) <= 2048)),
    CONSTRAINT tbbatting_obe_check CHECK ((length((obe)::text) <= 2)),
    CONSTRAINT tbbatting_player_check CHECK ((length((player)::text) <= 51)),
    CONSTRAINT tbbatting_rbi_check CHECK ((length((rbi)::text) <= 2)),
    CONSTRAINT tbbatting_runs_check CHECK ((length((runs)::text) <= 2)),
    CONSTRAINT tbbatting_sac_check CHECK ((length((sac)::text) <= 2)),
    CONSTRAINT tbbatting_sb_check CHECK ((length((sb)::text) <= 2)),
    CONSTRAINT tbbatting_team_check CHECK ((length((team)::text) <= 30))
);

ALTER TABLE public.tbbatting ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbbatting_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbfielding (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    team character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    game character varying(61) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    player character varying(51) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    "position" character varying(20) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    date text COLLATE pg_catalog."C",
    "time" text COLLATE pg_catalog."C",
    notes character varying(2048) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    assists character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    putouts character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    errors character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    CONSTRAINT tbfielding_assists_check CHECK ((length((assists)::text) <= 2)),
    CONSTRAINT tbfielding_errors_check CHECK ((length((errors)::text) <= 2)),
    CONSTRAINT tbfielding_game_check CHECK ((length((game)::text) <= 61)),
    CONSTRAINT tbfielding_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbfielding_notes_check CHECK ((length((notes)::text) <= 2048)),
    CONSTRAINT tbfielding_player_check CHECK ((length((player)::text) <= 51)),
    CONSTRAINT tbfielding_position_check CHECK ((length(("position")::text) <= 20)),
    CONSTRAINT tbfielding_putouts_check CHECK ((length((putouts)::text) <= 2)),
    CONSTRAINT tbfielding_team_check CHECK ((length((team)::text) <= 30))
);

ALTER TABLE public.tbfielding ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbfielding_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbfieldingleaders (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    player character varying(51) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    team character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    putouts integer,
    assists integer,
    errors integer,
    fieldingaverage double precision,
    CONSTRAINT tbfieldingleaders_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbfieldingleaders_player_check CHECK ((length((player)::text) <= 51)),
    CONSTRAINT tbfieldingleaders_team_check CHECK ((length((team)::text) <= 30))
);

ALTER TABLE public.tbfieldingleaders ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbfieldingleaders_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbfields (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    field character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    address1 character varying(50) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    address2 character varying(50) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    city character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    state character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    notes character varying(2048) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    CONSTRAINT tbfields_address1_check CHECK ((length((address1)::text) <= 50)),
    CONSTRAINT tbfields_address2_check CHECK ((length((address2)::text) <= 50)),
    CONSTRAINT tbfields_city_check CHECK ((length((city)::text) <= 30)),
    CONSTRAINT tbfields_field_check CHECK ((length((field)::text) <= 40)),
    CONSTRAINT tbfields_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbfields_notes_check CHECK ((length((notes)::text) <= 2048)),
    CONSTRAINT tbfields_state_check CHECK ((length((state)::text) <= 30))
);

ALTER TABLE public.tbfields ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbfields_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbleague (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    address1 character varying(50) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    address2 character varying(50) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    city character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    state character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    zipcode character varying(5) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    president character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    telephone character varying(10) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    innings character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    notes character varying(2048) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    CONSTRAINT tbleague_address1_check CHECK ((length((address1)::text) <= 50)),
    CONSTRAINT tbleague_address2_check CHECK ((length((address2)::text) <= 50)),
    CONSTRAINT tbleague_city_check CHECK ((length((city)::text) <= 30)),
    CONSTRAINT tbleague_innings_check CHECK ((length((innings)::text) <= 2)),
    CONSTRAINT tbleague_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbleague_notes_check CHECK ((length((notes)::text) <= 2048)),
    CONSTRAINT tbleague_president_check CHECK ((length((president)::text) <= 40)),
    CONSTRAINT tbleague_state_check CHECK ((length((state)::text) <= 30)),
    CONSTRAINT tbleague_telephone_check CHECK ((length((telephone)::text) <= 10)),
    CONSTRAINT tbleague_zipcode_check CHECK ((length((zipcode)::text) <= 5))
);

ALTER TABLE public.tbleague ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbleague_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbpitching (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    team character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    game character varying(61) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    player character varying(51) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    date text COLLATE pg_catalog."C",
    "time" text COLLATE pg_catalog."C",
    notes character varying(2048) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    innings character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    thirds character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    batters character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    so character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    go character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    fo character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    bb character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    hbp character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    obe character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    b1 character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    b2 character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    b3 character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    hr character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    runs character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    er character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    balks character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    wp character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    win smallint DEFAULT 0 NOT NULL,
    loss smallint DEFAULT 0 NOT NULL,
    save smallint DEFAULT 0 NOT NULL,
    blownsave smallint DEFAULT 0 NOT NULL,
    nd smallint DEFAULT 0 NOT NULL,
    start smallint DEFAULT 0 NOT NULL,
    completegame smallint DEFAULT 0 NOT NULL,
    CONSTRAINT tbpitching_b1_check CHECK ((length((b1)::text) <= 2)),
    CONSTRAINT tbpitching_b2_check CHECK ((length((b2)::text) <= 2)),
    CONSTRAINT tbpitching_b3_check CHECK ((length((b3)::text) <= 2)),
    CONSTRAINT tbpitching_balks_check CHECK ((length((balks)::text) <= 2)),
    CONSTRAINT tbpitching_batters_check CHECK ((length((batters)::text) <= 2)),
    CONSTRAINT tbpitching_bb_check CHECK ((length((bb)::text) <= 2)),
    CONSTRAINT tbpitching_blownsave_check CHECK ((blownsave = ANY (ARRAY[0, 1]))),
    CONSTRAINT tbpitching_completegame_check CHECK ((completegame = ANY (ARRAY[0, 1]))),
    CONSTRAINT tbpitching_er_check CHECK ((length((er)::text) <= 2)),
    CONSTRAINT tbpitching_fo_check CHECK ((length((fo)::text) <= 2)),
    CONSTRAINT tbpitching_game_check CHECK ((length((game)::text) <= 61)),
    CONSTRAINT tbpitching_go_check CHECK ((length((go)::text) <= 2)),
    CONSTRAINT tbpitching_hbp_check CHECK ((length((hbp)::text) <= 2)),
    CONSTRAINT tbpitching_hr_check CHECK ((length((hr)::text) <= 2)),
    CONSTRAINT tbpitching_innings_check CHECK ((length((innings)::text) <= 2)),
    CONSTRAINT tbpitching_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbpitching_loss_check CHECK ((loss = ANY (ARRAY[0, 1]))),
    CONSTRAINT tbpitching_nd_check CHECK ((nd = ANY (ARRAY[0, 1]))),
    CONSTRAINT tbpitching_notes_check CHECK ((length((notes)::text) <= 2048)),
    CONSTRAINT tbpitching_obe_check CHECK ((length((obe)::text) <= 2)),
    CONSTRAINT tbpitching_player_check CHECK ((length((player)::text) <= 51)),
    CONSTRAINT tbpitching_runs_check CHECK ((length((runs)::text) <= 2)),
    CONSTRAINT tbpitching_save_check CHECK ((save = ANY (ARRAY[0, 1]))),
    CONSTRAINT tbpitching_so_check CHECK ((length((so)::text) <= 2)),
    CONSTRAINT tbpitching_start_check CHECK ((start = ANY (ARRAY[0, 1]))),
    CONSTRAINT tbpitching_team_check CHECK ((length((team)::text) <= 30)),
    CONSTRAINT tbpitching_thirds_check CHECK ((length((thirds)::text) <= 2)),
    CONSTRAINT tbpitching_win_check CHECK ((win = ANY (ARRAY[0, 1]))),
    CONSTRAINT tbpitching_wp_check CHECK ((length((wp)::text) <= 2))
);

ALTER TABLE public.tbpitching ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbpitching_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbpitleaders (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    player character varying(51) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    team character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    app integer,
    gs integer,
    cg integer,
    wins integer,
    losses integer,
    saves integer,
    blown integer,
    runs integer,
    ers integer,
    hits integer,
    b1 integer,
    b2 integer,
    b3 integer,
    hr integer,
    k integer,
    bb integer,
    hbp integer,
    go integer,
    fo integer,
    obe integer,
    wp integer,
    balks integer,
    innings double precision,
    winpct double precision,
    era double precision,
    CONSTRAINT tbpitleaders_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbpitleaders_player_check CHECK ((length((player)::text) <= 51)),
    CONSTRAINT tbpitleaders_team_check CHECK ((length((team)::text) <= 30))
);

ALTER TABLE public.tbpitleaders ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbpitleaders_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbroster (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    team character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    player character varying(51) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    firstname character varying(20) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    initial character varying(3) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    lastname character varying(25) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    address1 character varying(50) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    address2 character varying(50) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    city character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    state character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    zipcode character varying(5) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    telephone character varying(10) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    number character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    mainpos character varying(20) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    birthmonth character varying(3) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    birthday character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    birthyear character varying(4) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    notes character varying(2048) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    CONSTRAINT tbroster_address1_check CHECK ((length((address1)::text) <= 50)),
    CONSTRAINT tbroster_address2_check CHECK ((length((address2)::text) <= 50)),
    CONSTRAINT tbroster_birthday_check CHECK ((length((birthday)::text) <= 2)),
    CONSTRAINT tbroster_birthmonth_check CHECK ((length((birthmonth)::text) <= 3)),
    CONSTRAINT tbroster_birthyear_check CHECK ((length((birthyear)::text) <= 4)),
    CONSTRAINT tbroster_city_check CHECK ((length((city)::text) <= 30)),
    CONSTRAINT tbroster_firstname_check CHECK ((length((firstname)::text) <= 20)),
    CONSTRAINT tbroster_initial_check CHECK ((length((initial)::text) <= 3)),
    CONSTRAINT tbroster_lastname_check CHECK ((length((lastname)::text) <= 25)),
    CONSTRAINT tbroster_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbroster_mainpos_check CHECK ((length((mainpos)::text) <= 20)),
    CONSTRAINT tbroster_notes_check CHECK ((length((notes)::text) <= 2048)),
    CONSTRAINT tbroster_number_check CHECK ((length((number)::text) <= 2)),
    CONSTRAINT tbroster_player_check CHECK ((length((player)::text) <= 51)),
    CONSTRAINT tbroster_state_check CHECK ((length((state)::text) <= 30)),
    CONSTRAINT tbroster_team_check CHECK ((length((team)::text) <= 30)),
    CONSTRAINT tbroster_telephone_check CHECK ((length((telephone)::text) <= 10)),
    CONSTRAINT tbroster_zipcode_check CHECK ((length((zipcode)::text) <= 5))
);

ALTER TABLE public.tbroster ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbroster_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbschedule (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    team character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    game character varying(61) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    opponent character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    field character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    year character varying(4) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    month character varying(3) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    day character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    hour character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    minute character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    ampm character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    homevisitors character varying(8) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    date text COLLATE pg_catalog."C",
    "time" text COLLATE pg_catalog."C",
    runsfor character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    runsagainst character varying(2) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    notes character varying(2048) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    notesii character varying(2048) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    CONSTRAINT tbschedule_ampm_check CHECK ((length((ampm)::text) <= 2)),
    CONSTRAINT tbschedule_day_check CHECK ((length((day)::text) <= 2)),
    CONSTRAINT tbschedule_field_check CHECK ((length((field)::text) <= 40)),
    CONSTRAINT tbschedule_game_check CHECK ((length((game)::text) <= 61)),
    CONSTRAINT tbschedule_homevisitors_check CHECK ((length((homevisitors)::text) <= 8)),
    CONSTRAINT tbschedule_hour_check CHECK ((length((hour)::text) <= 2)),
    CONSTRAINT tbschedule_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbschedule_minute_check CHECK ((length((minute)::text) <= 2)),
    CONSTRAINT tbschedule_month_check CHECK ((length((month)::text) <= 3)),
    CONSTRAINT tbschedule_notes_check CHECK ((length((notes)::text) <= 2048)),
    CONSTRAINT tbschedule_notesii_check CHECK ((length((notesii)::text) <= 2048)),
    CONSTRAINT tbschedule_opponent_check CHECK ((length((opponent)::text) <= 30)),
    CONSTRAINT tbschedule_runsagainst_check CHECK ((length((runsagainst)::text) <= 2)),
    CONSTRAINT tbschedule_runsfor_check CHECK ((length((runsfor)::text) <= 2)),
    CONSTRAINT tbschedule_team_check CHECK ((length((team)::text) <= 30)),
    CONSTRAINT tbschedule_year_check CHECK ((length((year)::text) <= 4))
);

ALTER TABLE public.tbschedule ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbschedule_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbstandings (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    team character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    wins integer,
    losses integer,
    gamesbehind double precision,
    pct double precision,
    CONSTRAINT tbstandings_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbstandings_team_check CHECK ((length((team)::text) <= 30))
);

ALTER TABLE public.tbstandings ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbstandings_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbstates (
    rowid bigint NOT NULL,
    state character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    CONSTRAINT tbstates_state_check CHECK ((length((state)::text) <= 30))
);

ALTER TABLE public.tbstates ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbstates_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.tbteam (
    rowid bigint NOT NULL,
    league character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    team character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    manager character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    address1 character varying(50) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    address2 character varying(50) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    city character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    state character varying(30) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    zipcode character varying(5) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    telephone character varying(10) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    sponsor character varying(40) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    notes character varying(2048) DEFAULT ''::character varying NOT NULL COLLATE pg_catalog."C",
    CONSTRAINT tbteam_address1_check CHECK ((length((address1)::text) <= 50)),
    CONSTRAINT tbteam_address2_check CHECK ((length((address2)::text) <= 50)),
    CONSTRAINT tbteam_city_check CHECK ((length((city)::text) <= 30)),
    CONSTRAINT tbteam_league_check CHECK ((length((league)::text) <= 40)),
    CONSTRAINT tbteam_manager_check CHECK ((length((manager)::text) <= 40)),
    CONSTRAINT tbteam_notes_check CHECK ((length((notes)::text) <= 2048)),
    CONSTRAINT tbteam_sponsor_check CHECK ((length((sponsor)::text) <= 40)),
    CONSTRAINT tbteam_state_check CHECK ((length((state)::text) <= 30)),
    CONSTRAINT tbteam_team_check CHECK ((length((team)::text) <= 30)),
    CONSTRAINT tbteam_telephone_check CHECK ((length((telephone)::text) <= 10)),
    CONSTRAINT tbteam_zipcode_check CHECK ((length((zipcode)::text) <= 5))
);

ALTER TABLE public.tbteam ALTER COLUMN rowid ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tbteam_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

CREATE TABLE public.velmora_scorekeepers (
    username text NOT NULL,
    league character varying(40) NOT NULL COLLATE pg_catalog."C",
    team character varying(30) NOT NULL COLLATE pg_catalog."C"
);

INSERT INTO public.tbbatting OVERRIDING SYSTEM VALUE VALUES (1, 'League A', 'Tigers', '2024-May-04,07:00 PM,Lions', 'Able, Ann', NULL, NULL, '', '', '04', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '');
INSERT INTO public.tbbatting OVERRIDING SYSTEM VALUE VALUES (2, 'League A', 'Lions', '2024-May-04,07:00 PM,Tigers', 'Cole, Cy', NULL, NULL, '', '', '03', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '');

INSERT INTO public.tbfields OVERRIDING SYSTEM VALUE VALUES (1, 'League A', 'North Park', '', '', '', '', '');

INSERT INTO public.tbleague OVERRIDING SYSTEM VALUE VALUES (1, 'League A', '', '', '', '', '', '', '', '09', '');

INSERT INTO public.tbroster OVERRIDING SYSTEM VALUE VALUES (1, 'League A', 'Tigers', 'Able, Ann', 'Ann', '', 'Able', '', '', '', '', '', '', '', '', '', '', '', '');
INSERT INTO public.tbroster OVERRIDING SYSTEM VALUE VALUES (2, 'League A', 'Lions', 'Cole, Cy', 'Cy', '', 'Cole', '', '', '', '', '', '', '', '', '', '', '', '');

INSERT INTO public.tbschedule OVERRIDING SYSTEM VALUE VALUES (1, 'League A', 'Tigers', '2024-May-04,07:00 PM,Lions', 'Lions', 'North Park', '2024', 'May', '04', '07', '00', 'PM', 'Home', '2024-05-04', '19:00:00', '05', '03', 'Tigers notes', '');
INSERT INTO public.tbschedule OVERRIDING SYSTEM VALUE VALUES (2, 'League A', 'Lions', '2024-May-04,07:00 PM,Tigers', 'Tigers', 'North Park', '2024', 'May', '04', '07', '00', 'PM', 'Visitors', '2024-05-04', '19:00:00', '03', '05', 'Lions notes', '');

INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (1, 'Alabama');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (2, 'Alaska');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (3, 'Arizona');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (4, 'Arkansas');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (5, 'California');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (6, 'Colorado');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (7, 'Connecticut');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (8, 'Delaware');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (9, 'District of Columbia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (10, 'Florida');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (11, 'Georgia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (12, 'Hawaii');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (13, 'Idaho');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (14, 'Illinois');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (15, 'Indiana');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (16, 'Iowa');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (17, 'Kansas');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (18, 'Kentucky');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (19, 'Louisiana');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (20, 'Maine');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (21, 'Maryland');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (22, 'Massachusetts');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (23, 'Michigan');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (24, 'Minnesota');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (25, 'Mississippi');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (26, 'Missouri');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (27, 'Montana');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (28, 'Nebraska');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (29, 'Nevada');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (30, 'New Hampshire');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (31, 'New Jersey');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (32, 'New Mexico');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (33, 'New York');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (34, 'North Carolina');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (35, 'North Dakota');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (36, 'Ohio');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (37, 'Oklahoma');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (38, 'Oregon');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (39, 'Pennsylvania');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (40, 'Rhode Island');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (41, 'South Carolina');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (42, 'South Dakota');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (43, 'Tennessee');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (44, 'Texas');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (45, 'Utah');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (46, 'Vermont');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (47, 'Virginia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (48, 'Washington');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (49, 'West Virginia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (50, 'Wisconsin');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (51, 'Wyoming');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (52, 'Puerto Rico');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (53, 'Guam');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (54, 'U.S. Virgin Islands');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (55, 'American Samoa');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (56, 'Northern Mariana Islands');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (57, 'Alberta');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (58, 'British Columbia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (59, 'Manitoba');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (60, 'New Brunswick');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (61, 'Newfoundland and Labrador');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (62, 'Nova Scotia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (63, 'Ontario');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (64, 'Prince Edward Island');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (65, 'Quebec');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (66, 'Saskatchewan');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (67, 'Northwest Territories');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (68, 'Nunavut');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (69, 'Yukon');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (70, 'Argentina');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (71, 'Aruba');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (72, 'Australia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (73, 'Austria');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (74, 'Bahamas');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (75, 'Belgium');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (76, 'Brazil');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (77, 'Bulgaria');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (78, 'Canada');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (79, 'Chile');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (80, 'China');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (81, 'Colombia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (82, 'Costa Rica');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (83, 'Croatia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (84, 'Cuba');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (85, 'Curacao');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (86, 'Czech Republic');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (87, 'Denmark');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (88, 'Dominican Republic');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (89, 'Ecuador');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (90, 'Egypt');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (91, 'El Salvador');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (92, 'England');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (93, 'Finland');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (94, 'France');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (95, 'Germany');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (96, 'Greece');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (97, 'Guatemala');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (98, 'Honduras');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (99, 'Hong Kong');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (100, 'Hungary');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (101, 'India');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (102, 'Indonesia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (103, 'Ireland');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (104, 'Israel');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (105, 'Italy');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (106, 'Jamaica');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (107, 'Japan');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (108, 'Kenya');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (109, 'Lithuania');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (110, 'Mexico');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (111, 'Netherlands');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (112, 'New Zealand');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (113, 'Nicaragua');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (114, 'Nigeria');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (115, 'Norway');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (116, 'Pakistan');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (117, 'Panama');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (118, 'Peru');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (119, 'Philippines');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (120, 'Poland');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (121, 'Portugal');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (122, 'Romania');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (123, 'Russia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (124, 'Scotland');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (125, 'Slovakia');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (126, 'South Africa');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (127, 'South Korea');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (128, 'Spain');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (129, 'Sweden');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (130, 'Switzerland');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (131, 'Taiwan');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (132, 'Thailand');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (133, 'Turkey');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (134, 'Ukraine');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (135, 'United Kingdom');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (136, 'United States');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (137, 'Uruguay');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (138, 'Venezuela');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (139, 'Vietnam');
INSERT INTO public.tbstates OVERRIDING SYSTEM VALUE VALUES (140, 'Wales');

INSERT INTO public.tbteam OVERRIDING SYSTEM VALUE VALUES (1, 'League A', 'Tigers', '', '', '', '', '', '', '', '', '');
INSERT INTO public.tbteam OVERRIDING SYSTEM VALUE VALUES (2, 'League A', 'Lions', '', '', '', '', '', '', '', '', '');

INSERT INTO public.velmora_scorekeepers VALUES ('@league@_tom', 'League A', 'Tigers');

SELECT pg_catalog.setval('public.tbbatleaders_rowid_seq', 1, false);

SELECT pg_catalog.setval('public.tbbatting_rowid_seq', 2, true);

SELECT pg_catalog.setval('public.tbfielding_rowid_seq', 1, false);

SELECT pg_catalog.setval('public.tbfieldingleaders_rowid_seq', 1, false);

SELECT pg_catalog.setval('public.tbfields_rowid_seq', 1, true);

SELECT pg_catalog.setval('public.tbleague_rowid_seq', 1, true);

SELECT pg_catalog.setval('public.tbpitching_rowid_seq', 1, false);

SELECT pg_catalog.setval('public.tbpitleaders_rowid_seq', 1, false);

SELECT pg_catalog.setval('public.tbroster_rowid_seq', 2, true);

SELECT pg_catalog.setval('public.tbschedule_rowid_seq', 2, true);

SELECT pg_catalog.setval('public.tbstandings_rowid_seq', 1, false);

SELECT pg_catalog.setval('public.tbstates_rowid_seq', 140, true);

SELECT pg_catalog.setval('public.tbteam_rowid_seq', 2, true);

ALTER TABLE ONLY public.tbbatleaders
    ADD CONSTRAINT tbbatleaders_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbbatting
    ADD CONSTRAINT tbbatting_pkey PRIMARY KEY (league, team, game, player);

ALTER TABLE ONLY public.tbbatting
    ADD CONSTRAINT tbbatting_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbfielding
    ADD CONSTRAINT tbfielding_pkey PRIMARY KEY (league, team, game, player, "position");

ALTER TABLE ONLY public.tbfielding
    ADD CONSTRAINT tbfielding_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbfieldingleaders
    ADD CONSTRAINT tbfieldingleaders_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbfields
    ADD CONSTRAINT tbfields_pkey PRIMARY KEY (league, field);

ALTER TABLE ONLY public.tbfields
    ADD CONSTRAINT tbfields_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbleague
    ADD CONSTRAINT tbleague_pkey PRIMARY KEY (league);

ALTER TABLE ONLY public.tbleague
    ADD CONSTRAINT tbleague_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbpitching
    ADD CONSTRAINT tbpitching_pkey PRIMARY KEY (league, team, game, player);

ALTER TABLE ONLY public.tbpitching
    ADD CONSTRAINT tbpitching_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbpitleaders
    ADD CONSTRAINT tbpitleaders_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbroster
    ADD CONSTRAINT tbroster_pkey PRIMARY KEY (league, team, player);

ALTER TABLE ONLY public.tbroster
    ADD CONSTRAINT tbroster_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbschedule
    ADD CONSTRAINT tbschedule_pkey PRIMARY KEY (league, team, game);

ALTER TABLE ONLY public.tbschedule
    ADD CONSTRAINT tbschedule_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbstandings
    ADD CONSTRAINT tbstandings_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbstates
    ADD CONSTRAINT tbstates_pkey PRIMARY KEY (state);

ALTER TABLE ONLY public.tbstates
    ADD CONSTRAINT tbstates_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.tbteam
    ADD CONSTRAINT tbteam_pkey PRIMARY KEY (league, team);

ALTER TABLE ONLY public.tbteam
    ADD CONSTRAINT tbteam_rowid_key UNIQUE (rowid);

ALTER TABLE ONLY public.velmora_scorekeepers
    ADD CONSTRAINT velmora_scorekeepers_pkey PRIMARY KEY (username);

CREATE INDEX ixtbbatting_1 ON public.tbbatting USING btree (league, team, player);

CREATE INDEX ixtbfielding_1 ON public.tbfielding USING btree (league, team, player);

CREATE INDEX ixtbpitching_1 ON public.tbpitching USING btree (league, team, player);

CREATE INDEX ixtbschedule_1 ON public.tbschedule USING btree (league, field);

CREATE INDEX ixtbschedule_opponent ON public.tbschedule USING btree (league, opponent);

CREATE INDEX ixtbschedule_played ON public.tbschedule USING btree (league, team) WHERE (((runsfor)::text > '00'::text) OR ((runsagainst)::text > '00'::text));

CREATE UNIQUE INDEX uxtbfields_name ON public.tbfields USING btree (league, lower((field)::text));

CREATE UNIQUE INDEX uxtbleague_name ON public.tbleague USING btree (lower((league)::text));

CREATE UNIQUE INDEX uxtbroster_name ON public.tbroster USING btree (league, team, lower((player)::text));

CREATE UNIQUE INDEX uxtbteam_name ON public.tbteam USING btree (league, lower((team)::text));

CREATE TRIGGER velmora_other_team BEFORE DELETE ON public.tbbatting FOR EACH ROW EXECUTE FUNCTION public.velmora_refuse_other_team();

CREATE TRIGGER velmora_other_team BEFORE DELETE ON public.tbfielding FOR EACH ROW EXECUTE FUNCTION public.velmora_refuse_other_team();

CREATE TRIGGER velmora_other_team BEFORE DELETE ON public.tbpitching FOR EACH ROW EXECUTE FUNCTION public.velmora_refuse_other_team();

ALTER TABLE ONLY public.tbbatting
    ADD CONSTRAINT tbbatting_league_team_game_fkey FOREIGN KEY (league, team, game) REFERENCES public.tbschedule(league, team, game) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE ONLY public.tbbatting
    ADD CONSTRAINT tbbatting_league_team_player_fkey FOREIGN KEY (league, team, player) REFERENCES public.tbroster(league, team, player) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE ONLY public.tbfielding
    ADD CONSTRAINT tbfielding_league_team_game_fkey FOREIGN KEY (league, team, game) REFERENCES public.tbschedule(league, team, game) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE ONLY public.tbfielding
    ADD CONSTRAINT tbfielding_league_team_player_fkey FOREIGN KEY (league, team, player) REFERENCES public.tbroster(league, team, player) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE ONLY public.tbfields
    ADD CONSTRAINT tbfields_league_fkey FOREIGN KEY (league) REFERENCES public.tbleague(league) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE ONLY public.tbpitching
    ADD CONSTRAINT tbpitching_league_team_game_fkey FOREIGN KEY (league, team, game) REFERENCES public.tbschedule(league, team, game) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE ONLY public.tbpitching
    ADD CONSTRAINT tbpitching_league_team_player_fkey FOREIGN KEY (league, team, player) REFERENCES public.tbroster(league, team, player) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE ONLY public.tbroster
    ADD CONSTRAINT tbroster_league_team_fkey FOREIGN KEY (league, team) REFERENCES public.tbteam(league, team) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE ONLY public.tbschedule
    ADD CONSTRAINT tbschedule_league_field_fkey FOREIGN KEY (league, field) REFERENCES public.tbfields(league, field) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE ONLY public.tbschedule
    ADD CONSTRAINT tbschedule_league_team_fkey FOREIGN KEY (league, team) REFERENCES public.tbteam(league, team) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE ONLY public.tbteam
    ADD CONSTRAINT tbteam_league_fkey FOREIGN KEY (league) REFERENCES public.tbleague(league) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE ONLY public.velmora_scorekeepers
    ADD CONSTRAINT velmora_scorekeepers_league_team_fkey FOREIGN KEY (league, team) REFERENCES public.tbteam(league, team) ON UPDATE CASCADE ON DELETE CASCADE;

ALTER TABLE public.tbbatting ENABLE ROW LEVEL SECURITY;

ALTER TABLE public.tbfielding ENABLE ROW LEVEL SECURITY;

ALTER TABLE public.tbpitching ENABLE ROW LEVEL SECURITY;

ALTER TABLE public.tbschedule ENABLE ROW LEVEL SECURITY;

CREATE POLICY velmora_add ON public.tbbatting FOR INSERT TO @league@_scorekeeper WITH CHECK (public.velmora_may_write((league)::text, (team)::text));

CREATE POLICY velmora_add ON public.tbfielding FOR INSERT TO @league@_scorekeeper WITH CHECK (public.velmora_may_write((league)::text, (team)::text));

CREATE POLICY velmora_add ON public.tbpitching FOR INSERT TO @league@_scorekeeper WITH CHECK (public.velmora_may_write((league)::text, (team)::text));

CREATE POLICY velmora_change ON public.tbbatting FOR UPDATE TO @league@_scorekeeper USING (true) WITH CHECK (public.velmora_may_write((league)::text, (team)::text));

CREATE POLICY velmora_change ON public.tbfielding FOR UPDATE TO @league@_scorekeeper USING (true) WITH CHECK (public.velmora_may_write((league)::text, (team)::text));

CREATE POLICY velmora_change ON public.tbpitching FOR UPDATE TO @league@_scorekeeper USING (true) WITH CHECK (public.velmora_may_write((league)::text, (team)::text));

CREATE POLICY velmora_read ON public.tbbatting FOR SELECT USING (true);

CREATE POLICY velmora_read ON public.tbfielding FOR SELECT USING (true);

CREATE POLICY velmora_read ON public.tbpitching FOR SELECT USING (true);

CREATE POLICY velmora_read ON public.tbschedule FOR SELECT USING (true);

CREATE POLICY velmora_remove ON public.tbbatting FOR DELETE TO @league@_scorekeeper USING (true);

CREATE POLICY velmora_remove ON public.tbfielding FOR DELETE TO @league@_scorekeeper USING (true);

CREATE POLICY velmora_remove ON public.tbpitching FOR DELETE TO @league@_scorekeeper USING (true);

CREATE POLICY velmora_result ON public.tbschedule FOR UPDATE TO @league@_scorekeeper USING (true) WITH CHECK ((public.velmora_may_write((league)::text, (team)::text) OR public.velmora_may_write((league)::text, (opponent)::text)));

CREATE POLICY velmora_secretary ON public.tbbatting TO @league@_secretary USING (true) WITH CHECK (true);

CREATE POLICY velmora_secretary ON public.tbfielding TO @league@_secretary USING (true) WITH CHECK (true);

CREATE POLICY velmora_secretary ON public.tbpitching TO @league@_secretary USING (true) WITH CHECK (true);

CREATE POLICY velmora_secretary ON public.tbschedule TO @league@_secretary USING (true) WITH CHECK (true);

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbbatleaders TO @league@_secretary;
GRANT SELECT ON TABLE public.tbbatleaders TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbbatleaders_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbbatting TO @league@_secretary;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbbatting TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbbatting_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbfielding TO @league@_secretary;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbfielding TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbfielding_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbfieldingleaders TO @league@_secretary;
GRANT SELECT ON TABLE public.tbfieldingleaders TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbfieldingleaders_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbfields TO @league@_secretary;
GRANT SELECT ON TABLE public.tbfields TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbfields_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbleague TO @league@_secretary;
GRANT SELECT ON TABLE public.tbleague TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbleague_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbpitching TO @league@_secretary;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbpitching TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbpitching_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbpitleaders TO @league@_secretary;
GRANT SELECT ON TABLE public.tbpitleaders TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbpitleaders_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbroster TO @league@_secretary;
GRANT SELECT ON TABLE public.tbroster TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbroster_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbschedule TO @league@_secretary;
GRANT SELECT ON TABLE public.tbschedule TO @league@_scorekeeper;

GRANT UPDATE(runsfor) ON TABLE public.tbschedule TO @league@_scorekeeper;

GRANT UPDATE(runsagainst) ON TABLE public.tbschedule TO @league@_scorekeeper;

GRANT UPDATE(notes) ON TABLE public.tbschedule TO @league@_scorekeeper;

GRANT UPDATE(notesii) ON TABLE public.tbschedule TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbschedule_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbstandings TO @league@_secretary;
GRANT SELECT ON TABLE public.tbstandings TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbstandings_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbstates TO @league@_secretary;
GRANT SELECT ON TABLE public.tbstates TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbstates_rowid_seq TO @league@_secretary;

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tbteam TO @league@_secretary;
GRANT SELECT ON TABLE public.tbteam TO @league@_scorekeeper;

GRANT USAGE ON SEQUENCE public.tbteam_rowid_seq TO @league@_secretary;

GRANT SELECT ON TABLE public.velmora_scorekeepers TO @league@_secretary;
GRANT SELECT ON TABLE public.velmora_scorekeepers TO @league@_scorekeeper;


