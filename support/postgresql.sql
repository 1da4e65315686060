-- Support objects that SQL converted from Oracle calls on PostgreSQL (15 or later).
--
-- Install with psql; the schema defaults to quorin and must match the
-- translator's quorin.schema setting:
--   psql -d mydb -f support/postgresql.sql
--   psql -d mydb -v schema=ora -f support/postgresql.sql
-- Installing again replaces the objects in place.
--
-- Every helper answers as Oracle would: the empty text is NULL, a NULL
-- argument gives NULL, and positions and lengths outside the text give NULL
-- (or 0 where Oracle answers 0) instead of an error. What Oracle refuses
-- (an occurrence below 1, a regular-expression position below 1, an unknown
-- match parameter) fails here too.

\set ON_ERROR_STOP on
\if :{?schema}
\else
\set schema quorin
\endif

BEGIN;

CREATE SCHEMA IF NOT EXISTS :"schema";
GRANT USAGE ON SCHEMA :"schema" TO PUBLIC;

-- ---- empty texts -------------------------------------------------------------------------

-- NULL for the empty text; a bare NULL takes this form.
CREATE OR REPLACE FUNCTION :"schema".emptystr2null(x text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN nullif(x, '');

-- A blank-padded text keeps its type and padding.
CREATE OR REPLACE FUNCTION :"schema".emptystr2null(x bpchar) RETURNS bpchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE WHEN x::text = '' THEN NULL ELSE x END;

-- Values of other types are never empty.
CREATE OR REPLACE FUNCTION :"schema".emptystr2null(x anyelement) RETURNS anyelement
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS 'SELECT $1';

-- ---- DECODE comparison -------------------------------------------------------------------

-- NULL matches NULL; other values compare as values.
CREATE OR REPLACE FUNCTION :"schema".decode_eq(x anycompatible, y anycompatible) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS 'SELECT $1 IS NOT DISTINCT FROM $2';

CREATE OR REPLACE FUNCTION :"schema".decode_eq(x text, y text) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN nullif(x, '') IS NOT DISTINCT FROM nullif(y, '');

-- A text searched for a number compares as a number; a text that reads as no
-- number matches nothing but NULL.
CREATE OR REPLACE FUNCTION :"schema".decode_eq(x text, y numeric) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE
    WHEN nullif(x, '') IS NULL THEN y IS NULL
    WHEN y IS NULL THEN false
    WHEN x ~ '^[[:space:]]*[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]{1,3})?[[:space:]]*$'
      THEN x::numeric = y
    ELSE false
  END;

-- A number searched for a text compares as Oracle's text of the number: no
-- trailing zeros of the fraction and no zero before the point (0.5 is '.5').
CREATE OR REPLACE FUNCTION :"schema".decode_eq(x numeric, y text) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE
    WHEN x IS NULL THEN nullif(y, '') IS NULL
    WHEN nullif(y, '') IS NULL THEN false
    ELSE pg_catalog.regexp_replace(pg_catalog.trim_scale(x)::text, '^(-?)0[.]', E'\\1.') = y
  END;

-- ---- SUBSTR, SUBSTRB ---------------------------------------------------------------------

-- Position 0 counts as 1, a negative one counts from the end; fractions are
-- truncated; a length below 1, a start outside the text or an empty result
-- give NULL.
CREATE OR REPLACE FUNCTION :"schema".substr(str text, pos numeric, len numeric) RETURNS text
  LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  n integer := pg_catalog.length(str);
  p numeric := pg_catalog.trunc(pos);
  l numeric := pg_catalog.trunc(len);
BEGIN
  IF l < 1 OR l = 'NaN' OR p = 'NaN' THEN
    RETURN NULL;
  END IF;
  IF p = 0 THEN
    p := 1;
  ELSIF p < 0 THEN
    p := n + 1 + p;
  END IF;
  IF p < 1 OR p > n THEN
    RETURN NULL;
  END IF;
  RETURN nullif(pg_catalog.substr(str, p::integer, least(l, n)::integer), '');
END
$$;

CREATE OR REPLACE FUNCTION :"schema".substr(str text, pos numeric) RETURNS text
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN :"schema".substr(str, pos, pg_catalog.length(str));

-- The same over the UTF-8 bytes; each byte of a character cut at either end
-- becomes a blank.
CREATE OR REPLACE FUNCTION :"schema".substrb(str text, pos numeric, len numeric) RETURNS text
  LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  b bytea := pg_catalog.convert_to(str, 'UTF8');
  n integer := pg_catalog.length(b);
  p numeric := pg_catalog.trunc(pos);
  l numeric := pg_catalog.trunc(len);
  m integer;
  i integer;
  lead integer;
  need integer;
BEGIN
  IF l < 1 OR l = 'NaN' OR p = 'NaN' THEN
    RETURN NULL;
  END IF;
  IF p = 0 THEN
    p := 1;
  ELSIF p < 0 THEN
    p := n + 1 + p;
  END IF;
  IF p < 1 OR p > n THEN
    RETURN NULL;
  END IF;
  b := pg_catalog.substring(b, p::integer, least(l, n)::integer);
  m := pg_catalog.length(b);
  -- Continuation bytes at the start belong to a character cut in front.
  i := 0;
  WHILE i < m AND pg_catalog.get_byte(b, i) & 192 = 128 LOOP
    b := pg_catalog.set_byte(b, i, 32);
    i := i + 1;
  END LOOP;
  -- The last character start, and whether all of its bytes are there.
  i := m - 1;
  WHILE i >= 0 AND pg_catalog.get_byte(b, i) & 192 = 128 LOOP
    i := i - 1;
  END LOOP;
  IF i >= 0 THEN
    lead := pg_catalog.get_byte(b, i);
    need := CASE WHEN lead < 128 THEN 1 WHEN lead >= 240 THEN 4 WHEN lead >= 224 THEN 3 ELSE 2 END;
    IF i + need > m THEN
      WHILE i < m LOOP
        b := pg_catalog.set_byte(b, i, 32);
        i := i + 1;
      END LOOP;
    END IF;
  END IF;
  RETURN nullif(pg_catalog.convert_from(b, 'UTF8'), '');
END
$$;

CREATE OR REPLACE FUNCTION :"schema".substrb(str text, pos numeric) RETURNS text
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN :"schema".substrb(str, pos, pg_catalog.octet_length(str));

-- ---- INSTR -------------------------------------------------------------------------------

-- The occ-th occurrence of sub starting at pos or later; from a negative pos
-- (counted from the end) the search runs backwards. 0 when there is none,
-- NULL for an empty text. As in Oracle, an occurrence below 1 is an error.
CREATE OR REPLACE FUNCTION :"schema".instr(str text, sub text, pos numeric, occ numeric DEFAULT 1)
  RETURNS integer
  LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  n integer;
  m integer;
  p numeric := pg_catalog.trunc(pos);
  k numeric := pg_catalog.trunc(occ);
  i integer;
  j integer;
  found numeric := 0;
BEGIN
  IF str = '' OR sub = '' THEN
    RETURN NULL;
  END IF;
  IF k < 1 THEN
    RAISE EXCEPTION 'argument ''%'' is out of range', k USING ERRCODE = '22003';
  END IF;
  n := pg_catalog.length(str);
  m := pg_catalog.length(sub);
  IF p = 0 OR p = 'NaN' OR p > n THEN
    RETURN 0;
  END IF;
  IF p > 0 THEN
    i := p::integer;
    LOOP
      j := pg_catalog.strpos(pg_catalog.substr(str, i), sub);
      IF j = 0 THEN
        RETURN 0;
      END IF;
      i := i + j - 1;
      found := found + 1;
      IF found = k THEN
        RETURN i;
      END IF;
      i := i + 1;
    END LOOP;
  END IF;
  p := n + 1 + p;
  IF p < 1 THEN
    RETURN 0;
  END IF;
  i := least(p, n - m + 1)::integer;
  WHILE i >= 1 LOOP
    IF pg_catalog.substr(str, i, m) = sub THEN
      found := found + 1;
      IF found = k THEN
        RETURN i;
      END IF;
    END IF;
    i := i - 1;
  END LOOP;
  RETURN 0;
END
$$;

-- ---- LAST_DAY, MONTHS_BETWEEN ------------------------------------------------------------

-- The last day of the month, at the same time of day. Like Oracle's DATE, the
-- answer carries no time zone: a timestamptz is read in the session's zone.
CREATE OR REPLACE FUNCTION :"schema".last_day(d timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN pg_catalog.date_trunc('month', d) + interval '1 month - 1 day'
    + (d - pg_catalog.date_trunc('day', d));

CREATE OR REPLACE FUNCTION :"schema".last_day(d timestamptz) RETURNS timestamp
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN :"schema".last_day(d::timestamp);

CREATE OR REPLACE FUNCTION :"schema".last_day(d date) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN :"schema".last_day(d::timestamp);

-- Whole months when the days of the month match or both are last days of
-- their months; else the rest counts in 31-day months, time of day included.
CREATE OR REPLACE FUNCTION :"schema".months_between(a timestamp, b timestamp) RETURNS numeric
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN (pg_catalog.date_part('year', a)::numeric - pg_catalog.date_part('year', b)::numeric) * 12
    + (pg_catalog.date_part('month', a)::numeric - pg_catalog.date_part('month', b)::numeric)
    + CASE
        WHEN pg_catalog.date_part('day', a) = pg_catalog.date_part('day', b)
          OR (pg_catalog.date_trunc('day', a) = pg_catalog.date_trunc('month', a) + interval '1 month - 1 day'
              AND pg_catalog.date_trunc('day', b) = pg_catalog.date_trunc('month', b) + interval '1 month - 1 day')
          THEN 0
        ELSE pg_catalog.trim_scale(
          ((pg_catalog.date_part('day', a)::numeric - pg_catalog.date_part('day', b)::numeric) * 86400
           + extract(epoch FROM a - pg_catalog.date_trunc('day', a))
           - extract(epoch FROM b - pg_catalog.date_trunc('day', b)))::numeric(60, 40)
          / 2678400)
      END;

CREATE OR REPLACE FUNCTION :"schema".months_between(a timestamptz, b timestamptz) RETURNS numeric
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN :"schema".months_between(a::timestamp, b::timestamp);

CREATE OR REPLACE FUNCTION :"schema".months_between(a date, b date) RETURNS numeric
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN :"schema".months_between(a::timestamp, b::timestamp);

-- ---- ADD_MONTHS -------------------------------------------------------------------------

-- trunc(n) months later, at the same time of day; the last day of a month, or
-- a day the result month lacks, gives the result month's last day.
CREATE OR REPLACE FUNCTION :"schema".add_months(d timestamp, n numeric) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN CASE
    WHEN pg_catalog.date_trunc('day', d) = pg_catalog.date_trunc('month', d) + interval '1 month - 1 day'
      THEN :"schema".last_day(d + pg_catalog.make_interval(months => pg_catalog.trunc(n)::integer))
    ELSE d + pg_catalog.make_interval(months => pg_catalog.trunc(n)::integer)
  END;

CREATE OR REPLACE FUNCTION :"schema".add_months(d timestamptz, n numeric) RETURNS timestamp
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN :"schema".add_months(d::timestamp, n);

CREATE OR REPLACE FUNCTION :"schema".add_months(d date, n numeric) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN :"schema".add_months(d::timestamp, n);

-- ---- regular expressions -----------------------------------------------------------------

-- PostgreSQL flags for Oracle's match parameter: i and c (the last one wins),
-- n (. matches a newline), m (^ and $ match at every line), x (blanks in the
-- pattern are ignored). By default . matches no newline. NULL is the default.
CREATE OR REPLACE FUNCTION :"schema".regexp_flags(param text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  c text;
  icase text := '';
  dotall boolean := false;
  multiline boolean := false;
  expanded text := '';
BEGIN
  FOREACH c IN ARRAY pg_catalog.string_to_array(coalesce(param, ''), NULL) LOOP
    CASE c
      WHEN 'i', 'c' THEN icase := c;
      WHEN 'n' THEN dotall := true;
      WHEN 'm' THEN multiline := true;
      WHEN 'x' THEN expanded := 'x';
      ELSE RAISE EXCEPTION 'illegal argument for function: match parameter %', pg_catalog.quote_literal(param)
        USING ERRCODE = '22023';
    END CASE;
  END LOOP;
  RETURN icase || expanded || CASE
    WHEN dotall AND multiline THEN 'w'
    WHEN dotall THEN 's'
    WHEN multiline THEN 'n'
    ELSE 'p'
  END;
END
$$;

-- Position arguments as the built-ins take them: truncated, and clamped so
-- that a huge value reads as past the end instead of overflowing.
CREATE OR REPLACE FUNCTION :"schema".regexp_int(x numeric) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN greatest(least(pg_catalog.trunc(x), 2147483647), -2147483648)::integer;

-- The occ-th match from pos, or its subexpression sub; NULL when there is none
-- or it is empty.
CREATE OR REPLACE FUNCTION :"schema".regexp_substr(str text, pattern text, pos numeric DEFAULT 1,
    occ numeric DEFAULT 1, param text DEFAULT NULL, sub numeric DEFAULT 0) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN nullif(pg_catalog.regexp_substr(nullif(str, ''),
    nullif(pattern, ''), :"schema".regexp_int(pos), :"schema".regexp_int(occ),
    :"schema".regexp_flags(param), :"schema".regexp_int(sub)), '');

CREATE OR REPLACE FUNCTION :"schema".regexp_like(str text, pattern text, param text DEFAULT NULL)
  RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN pg_catalog.regexp_like(nullif(str, ''), nullif(pattern, ''),
    :"schema".regexp_flags(param));

-- The position of the occ-th match from pos (after it when ret is 1); 0 when
-- there is none.
CREATE OR REPLACE FUNCTION :"schema".regexp_instr(str text, pattern text, pos numeric DEFAULT 1,
    occ numeric DEFAULT 1, ret numeric DEFAULT 0, param text DEFAULT NULL, sub numeric DEFAULT 0)
  RETURNS integer
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN pg_catalog.regexp_instr(nullif(str, ''), nullif(pattern, ''),
    :"schema".regexp_int(pos), :"schema".regexp_int(occ),
    pg_catalog.sign(pg_catalog.trunc(ret))::integer, :"schema".regexp_flags(param),
    :"schema".regexp_int(sub));

-- ---- SUBSTRING_INDEX ---------------------------------------------------------------------

-- The text before the n-th delimiter, or after the n-th one from the right
-- for a negative n; the whole text when there are fewer delimiters.
CREATE OR REPLACE FUNCTION :"schema".substring_index(str text, delim text, n integer) RETURNS text
  LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  parts text[];
  k integer;
BEGIN
  IF str = '' OR delim = '' OR n = 0 THEN
    RETURN NULL;
  END IF;
  parts := pg_catalog.string_to_array(str, delim);
  k := pg_catalog.cardinality(parts);
  IF n > 0 THEN
    RETURN nullif(pg_catalog.array_to_string(parts[1:n], delim), '');
  END IF;
  RETURN nullif(pg_catalog.array_to_string(parts[greatest(k + n + 1, 1):k], delim), '');
END
$$;

-- ---- dictionary views --------------------------------------------------------------------

-- Oracle's table lists: every table, and the tables the current user may use.
-- Names are upper-cased; a partitioned table has no tablespace, and
-- partitions and temporary tables are not listed.
CREATE OR REPLACE FUNCTION :"schema".dictionary_tables(usable_only boolean)
  RETURNS TABLE (owner text, table_name text, tablespace_name text)
  LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT pg_catalog.upper(n.nspname::text),
         pg_catalog.upper(c.relname::text),
         CASE WHEN c.relkind = 'r' THEN pg_catalog.upper(coalesce(
           (SELECT s.spcname FROM pg_catalog.pg_tablespace s WHERE s.oid = c.reltablespace),
           (SELECT s.spcname FROM pg_catalog.pg_database db
              JOIN pg_catalog.pg_tablespace s ON s.oid = db.dattablespace
             WHERE db.datname = pg_catalog.current_database()))::text)
         END
    FROM pg_catalog.pg_class c
    JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
   WHERE c.relkind IN ('r', 'p')
     AND NOT c.relispartition
     AND c.relpersistence <> 't'
     AND n.nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast')
     AND (NOT usable_only OR pg_catalog.has_table_privilege(c.oid,
       'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER'))
$$;

CREATE OR REPLACE VIEW :"schema".dba_tables AS
  SELECT t.owner, t.table_name, t.tablespace_name FROM :"schema".dictionary_tables(false) t;

CREATE OR REPLACE VIEW :"schema".all_tables AS
  SELECT t.owner, t.table_name, t.tablespace_name FROM :"schema".dictionary_tables(true) t;

GRANT SELECT ON :"schema".dba_tables, :"schema".all_tables TO PUBLIC;

COMMIT;

-- The cycle check of hierarchical queries: a row that closes a loop ends the
-- query with Oracle's error; every other row reads false.
BEGIN;
CREATE OR REPLACE FUNCTION :"schema".connect_by_loop(is_cycle boolean)
  RETURNS boolean LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  IF is_cycle THEN
    RAISE EXCEPTION 'CONNECT BY loop in user data';
  END IF;
  RETURN false;
END
$$;
COMMIT;

-- ---- numbers and texts -------------------------------------------------------------------

BEGIN;

-- A value as Oracle writes it as text: a number in its shortest form (no
-- trailing zeros of the fraction, no zero before the point: 0.5 is '.5'), a
-- CHAR value with its padding, the empty text as NULL.
-- A number takes at most 40 characters. When its shortest form is longer it
-- is rounded, in fixed notation or in scientific notation with a mantissa
-- of fixed width (1.0000000000000000000000000000000000E+40), whichever
-- keeps more significant digits; fixed notation on a tie.
CREATE OR REPLACE FUNCTION :"schema".number_text(x numeric) RETURNS text
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$
DECLARE
  s text := pg_catalog.regexp_replace(pg_catalog.trim_scale(x)::text, '^(-?)0[.]', E'\\1.');
  neg int;
  a numeric;
  digits text;
  e int;
  k int;
  m int;
  mant numeric;
BEGIN
  IF x IS NULL OR pg_catalog.length(s) <= 40 THEN
    RETURN s;
  END IF;
  neg := CASE WHEN x < 0 THEN 1 ELSE 0 END;
  a := pg_catalog.abs(pg_catalog.trim_scale(x));
  -- e: the power of ten of the first significant digit.
  IF a >= 1 THEN
    e := pg_catalog.length(pg_catalog.split_part(a::text, '.', 1)) - 1;
  ELSE
    digits := pg_catalog.split_part(a::text, '.', 2);
    e := pg_catalog.length(pg_catalog.ltrim(digits, '0')) - pg_catalog.length(digits) - 1;
  END IF;
  -- Fixed notation keeps e + 1 + k significant digits with k decimals.
  k := 40 - neg - GREATEST(e + 1, 0) - 1;
  IF e >= 0 AND k = -1 THEN k := 0; END IF;
  m := 40 - neg - 4 - GREATEST(pg_catalog.length(pg_catalog.abs(e)::text), 2);
  IF k >= 0 AND e + 1 + k >= m + 1 THEN
    s := pg_catalog.regexp_replace(pg_catalog.trim_scale(pg_catalog.round(x, k))::text,
                                   '^(-?)0[.]', E'\\1.');
    IF pg_catalog.length(s) <= 40 THEN RETURN s; END IF;
  END IF;
  digits := pg_catalog.ltrim(pg_catalog.replace(a::text, '.', ''), '0');
  mant := pg_catalog.round(
    (pg_catalog.substr(digits, 1, 1) || '.' || pg_catalog.substr(digits, 2) || '0')::numeric, m);
  IF mant >= 10 THEN
    e := e + 1;
    m := 40 - neg - 4 - GREATEST(pg_catalog.length(pg_catalog.abs(e)::text), 2);
    mant := pg_catalog.round(mant / 10, m);
  END IF;
  RETURN CASE WHEN neg = 1 THEN '-' ELSE '' END || mant::text || 'E'
    || CASE WHEN e < 0 THEN '-' ELSE '+' END
    || CASE WHEN pg_catalog.abs(e) < 10 THEN '0' ELSE '' END || pg_catalog.abs(e)::text;
END
$$;

-- The shortest form takes one expression, which the planner inlines; a
-- longer text goes through number_text.
CREATE OR REPLACE FUNCTION :"schema".to_char(x numeric) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE
    WHEN pg_catalog.length(pg_catalog.trim_scale(x)::text) <= 40
      THEN pg_catalog.regexp_replace(pg_catalog.trim_scale(x)::text, '^(-?)0[.]', E'\\1.')
    ELSE :"schema".number_text(x)
  END;

CREATE OR REPLACE FUNCTION :"schema".to_char(x smallint) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN x::text;

CREATE OR REPLACE FUNCTION :"schema".to_char(x integer) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN x::text;

CREATE OR REPLACE FUNCTION :"schema".to_char(x bigint) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN x::text;


-- A BINARY_DOUBLE or BINARY_FLOAT value as Oracle writes it as text: the
-- shortest digits that read back as the value, in scientific notation with
-- one digit before the point, at least one after it and a signed exponent of
-- at least three digits (1234.5 is '1.2345E+003', 1 is '1.0E+000'); zero is
-- '0', the infinities 'Inf' and '-Inf', NaN 'Nan'.
CREATE OR REPLACE FUNCTION :"schema".binary_text(x double precision) RETURNS text
  LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
AS $$
DECLARE
  s text;
  m text;
  digits text;
  e int;
  n int;
BEGIN
  IF x = 'NaN'::double precision THEN RETURN 'Nan'; END IF;
  IF x = 'Infinity'::double precision THEN RETURN 'Inf'; END IF;
  IF x = '-Infinity'::double precision THEN RETURN '-Inf'; END IF;
  IF x = 0 THEN RETURN '0'; END IF;
  -- The shortest text: 1234.5, 0.001, 1.5e-07 or 1e+100.
  s := pg_catalog.abs(x)::text;
  m := pg_catalog.split_part(s, 'e', 1);
  e := COALESCE(NULLIF(pg_catalog.split_part(s, 'e', 2), '')::int, 0)
       + pg_catalog.length(pg_catalog.split_part(m, '.', 1)) - 1;
  digits := pg_catalog.replace(m, '.', '');
  n := pg_catalog.length(digits) - pg_catalog.length(pg_catalog.ltrim(digits, '0'));
  e := e - n;
  digits := pg_catalog.rtrim(pg_catalog.ltrim(digits, '0'), '0');
  RETURN CASE WHEN x < 0 THEN '-' ELSE '' END || pg_catalog.substr(digits, 1, 1) || '.'
    || COALESCE(NULLIF(pg_catalog.substr(digits, 2), ''), '0') || 'E'
    || CASE WHEN e < 0 THEN '-' ELSE '+' END || pg_catalog.lpad(pg_catalog.abs(e)::text, 3, '0');
END
$$;

-- A BINARY_FLOAT keeps the shortest digits of its own precision.
CREATE OR REPLACE FUNCTION :"schema".binary_text(x real) RETURNS text
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN :"schema".binary_text(x::text::double precision);

-- real holds an Oracle BINARY_FLOAT; double precision an Oracle FLOAT or
-- REAL, which are NUMBERs (a BINARY_DOUBLE by its form goes through
-- binary_text).
CREATE OR REPLACE FUNCTION :"schema".to_char(x real) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN :"schema".binary_text(x);

CREATE OR REPLACE FUNCTION :"schema".to_char(x double precision) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN :"schema".to_char(x::numeric);

CREATE OR REPLACE FUNCTION :"schema".to_char(x text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN nullif(x, '');

CREATE OR REPLACE FUNCTION :"schema".to_char(x bpchar) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN nullif(pg_catalog.concat(x), '');

CREATE OR REPLACE FUNCTION :"schema".to_char(x anyelement) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS 'SELECT nullif(pg_catalog.concat($1), '''')';

-- REPLACE: a NULL or empty replacement removes the searched text, a NULL or
-- empty searched text leaves the text as it is; an empty result is NULL.
CREATE OR REPLACE FUNCTION :"schema".replace(x text, s text, r text DEFAULT NULL) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE
    WHEN nullif(s, '') IS NULL THEN nullif(x, '')
    ELSE nullif(pg_catalog.replace(x, s, coalesce(r, '')), '')
  END;

-- GREATEST and LEAST are NULL when any argument is NULL.
CREATE OR REPLACE FUNCTION :"schema".greatest(VARIADIC a anycompatiblearray)
  RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS 'SELECT CASE WHEN pg_catalog.array_position($1, NULL) IS NULL
                  THEN (SELECT pg_catalog.max(x) FROM pg_catalog.unnest($1) AS u(x)) END';

CREATE OR REPLACE FUNCTION :"schema".least(VARIADIC a anycompatiblearray)
  RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS 'SELECT CASE WHEN pg_catalog.array_position($1, NULL) IS NULL
                  THEN (SELECT pg_catalog.min(x) FROM pg_catalog.unnest($1) AS u(x)) END';

-- n in the type of a, as GREATEST and LEAST read their other arguments:
-- Oracle's text of n beside a text, n itself beside a number.
CREATE OR REPLACE FUNCTION :"schema".as_type_of(a text, n numeric) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN :"schema".to_char(n);

CREATE OR REPLACE FUNCTION :"schema".as_type_of(a anycompatible, n anycompatible)
  RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS 'SELECT $2';

-- MOD(n, 0) is n; otherwise the sign follows n.
CREATE OR REPLACE FUNCTION :"schema".mod(n numeric, m numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE WHEN m = 0 THEN n ELSE pg_catalog.mod(n, m) END;

CREATE OR REPLACE FUNCTION :"schema".mod(n double precision, m double precision)
  RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE WHEN m = 0 THEN n ELSE n - m * pg_catalog.trunc(n / m) END;

-- REMAINDER(n, m): n - m * k for the integer k nearest n / m, the even one
-- on a tie; m = 0 fails as a division by zero.
CREATE OR REPLACE FUNCTION :"schema".remainder(n numeric, m numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN n - m * (
    SELECT CASE
      WHEN q - pg_catalog.floor(q) = 0.5
        THEN pg_catalog.floor(q) + pg_catalog.abs(pg_catalog.mod(pg_catalog.floor(q), 2))
      ELSE pg_catalog.round(q)
    END
    FROM (SELECT n / m AS q) AS d);

COMMIT;

-- ---- dates from texts --------------------------------------------------------------------

BEGIN;

-- TO_DATE and TO_TIMESTAMP with Oracle's short years: YY, YYY and Y take the
-- leading digits of the current year, RR and RRRR given two digits take the
-- century that puts the year nearest the current one (RR 81 is 1981 in 2026,
-- YY 81 is 2081). FF and FF7 to FF9 read as FF6, more digits rounded to the
-- microsecond. Other elements read as PostgreSQL reads them.
CREATE OR REPLACE FUNCTION :"schema".to_timestamp(s text, fmt text) RETURNS timestamp
  LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  f text := '';
  rest text;
  kind text;
  i integer := 1;
  j integer;
  n integer := pg_catalog.length(fmt);
  t timestamp;
  y integer;
  now_y integer := pg_catalog.date_part('year', localtimestamp)::integer;
  frac text;
  up interval := interval '0';
BEGIN
  IF nullif(s, '') IS NULL OR nullif(fmt, '') IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE i <= n LOOP
    rest := pg_catalog.upper(pg_catalog.substr(fmt, i));
    IF pg_catalog.left(rest, 1) = '"' THEN
      j := pg_catalog.strpos(pg_catalog.substr(fmt, i + 1), '"');
      IF j = 0 THEN j := n - i; END IF;
      f := f || pg_catalog.substr(fmt, i, j + 1);
      i := i + j + 1;
    ELSIF rest ~ '^(SYYYY|SYEAR|YEAR|Y,YYY|YYYY|IYYY|IYY|IY|DAY|DY)' THEN
      j := pg_catalog.length(pg_catalog.substring(rest, '^(SYYYY|SYEAR|YEAR|Y,YYY|YYYY|IYYY|IYY|IY|DAY|DY)'));
      f := f || pg_catalog.substr(fmt, i, j);
      i := i + j;
    ELSIF rest ~ '^(RRRR|RR|YYY|YY|Y)' THEN
      kind := pg_catalog.substring(rest, '^(RRRR|RR|YYY|YY|Y)');
      f := f || 'YYYY';
      i := i + pg_catalog.length(kind);
    ELSIF rest ~ '^FF[1-6]' THEN
      f := f || pg_catalog.substr(fmt, i, 3);
      i := i + 3;
    ELSIF rest ~ '^FF' THEN
      f := f || 'FF6';
      i := i + CASE WHEN rest ~ '^FF[7-9]' THEN 3 ELSE 2 END;
      -- FF and FF7 to FF9 read up to nine digits: the first run of more
      -- than six after a radix is rounded to the microsecond, as a
      -- timestamp column stores it.
      IF s ~ '[.,][0-9]{7}' THEN
        frac := pg_catalog.substring(s, '[.,][0-9]{6}([0-9])');
        s := pg_catalog.regexp_replace(s, '([.,][0-9]{6})[0-9]+', '\1');
        IF frac >= '5' THEN up := interval '1 microsecond'; END IF;
      END IF;
    ELSE
      f := f || pg_catalog.substr(fmt, i, 1);
      i := i + 1;
    END IF;
  END LOOP;
  t := pg_catalog.to_timestamp(s, f)::timestamp + up;
  IF kind IS NULL THEN
    RETURN t;
  END IF;
  y := pg_catalog.date_part('year', t)::integer;
  IF kind IN ('RR', 'RRRR') AND y < 100 THEN
    y := y + now_y / 100 * 100
         + CASE WHEN y >= 50 AND now_y % 100 < 50 THEN -100
                WHEN y < 50 AND now_y % 100 >= 50 THEN 100
                ELSE 0 END;
  ELSIF kind = 'YY' AND y < 100 THEN
    y := y + now_y / 100 * 100;
  ELSIF kind = 'YYY' AND y < 1000 THEN
    y := y + now_y / 1000 * 1000;
  ELSIF kind = 'Y' AND y < 10 THEN
    y := y + now_y / 10 * 10;
  ELSE
    RETURN t;
  END IF;
  RETURN t + pg_catalog.make_interval(years => y - pg_catalog.date_part('year', t)::integer);
END
$$;

COMMIT;

-- MERGE: a target row that more than one source row matches ends the
-- statement with Oracle's error; otherwise true.
BEGIN;
CREATE OR REPLACE FUNCTION :"schema".merge_matched_once(matches bigint)
  RETURNS boolean LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  IF matches > 1 THEN
    RAISE EXCEPTION 'ORA-30926: unable to get a stable set of rows in the source tables'
      USING ERRCODE = 'cardinality_violation';
  END IF;
  RETURN true;
END
$$;
COMMIT;

-- ---- NEXT_DAY ----------------------------------------------------------------------------

-- The first day after d named by the day (English names or their first
-- three letters), at the same time of day; an unknown name fails as Oracle's
-- ORA-01846.
BEGIN;
CREATE OR REPLACE FUNCTION :"schema".next_day(d timestamp, day text) RETURNS timestamp
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  name text := pg_catalog.upper(pg_catalog.btrim(day));
  target integer;
BEGIN
  IF d IS NULL OR nullif(name, '') IS NULL THEN
    RETURN NULL;
  END IF;
  target := pg_catalog.array_position(
    ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'],
    (SELECT n FROM pg_catalog.unnest(
       ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY']) AS u(n)
     WHERE pg_catalog.length(name) >= 3 AND pg_catalog.starts_with(n, name)));
  IF target IS NULL THEN
    RAISE EXCEPTION 'ORA-01846: not a valid day of the week' USING ERRCODE = 'invalid_parameter_value';
  END IF;
  RETURN d + pg_catalog.make_interval(
    days => (target - 1 - pg_catalog.date_part('dow', d)::integer + 6) % 7 + 1);
END
$$;

CREATE OR REPLACE FUNCTION :"schema".next_day(d timestamptz, day text) RETURNS timestamp
  LANGUAGE sql STABLE PARALLEL SAFE
  RETURN :"schema".next_day(d::timestamp, day);

CREATE OR REPLACE FUNCTION :"schema".next_day(d date, day text) RETURNS timestamp
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN :"schema".next_day(d::timestamp, day);
COMMIT;

-- ---- date arithmetic ---------------------------------------------------------------------

-- d + n, n + d and d - n with a day count n (a fraction is that part of a
-- day) or an interval; a - b of two dates is the days between them. Like
-- Oracle's DATE, the answer carries no time zone: a timestamptz is read in
-- the session's zone. A DATE reads as a timestamp at midnight. Two numbers
-- (or intervals) give the operator's value, so a sum or difference whose
-- operands' types the translator cannot see takes Oracle's meaning from the
-- types they have here.
BEGIN;
CREATE OR REPLACE FUNCTION :"schema".date_plus(d timestamp, n numeric) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN d + n * interval '1 day';

CREATE OR REPLACE FUNCTION :"schema".date_plus(d timestamptz, n numeric) RETURNS timestamp
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN :"schema".date_plus(d::timestamp, n);

CREATE OR REPLACE FUNCTION :"schema".date_plus(d timestamp, i interval) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN d + i;

CREATE OR REPLACE FUNCTION :"schema".date_plus(d timestamptz, i interval) RETURNS timestamp
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN d::timestamp + i;

CREATE OR REPLACE FUNCTION :"schema".date_plus(n numeric, d timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN d + n * interval '1 day';

CREATE OR REPLACE FUNCTION :"schema".date_plus(n numeric, d timestamptz) RETURNS timestamp
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN :"schema".date_plus(d::timestamp, n);

CREATE OR REPLACE FUNCTION :"schema".date_plus(i interval, d timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN d + i;

CREATE OR REPLACE FUNCTION :"schema".date_plus(i interval, d timestamptz) RETURNS timestamp
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN d::timestamp + i;

CREATE OR REPLACE FUNCTION :"schema".date_plus(a anycompatible, b anycompatible)
  RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS 'SELECT $1 + $2';

CREATE OR REPLACE FUNCTION :"schema".date_minus(d timestamp, n numeric) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN d - n * interval '1 day';

CREATE OR REPLACE FUNCTION :"schema".date_minus(d timestamptz, n numeric) RETURNS timestamp
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN :"schema".date_minus(d::timestamp, n);

CREATE OR REPLACE FUNCTION :"schema".date_minus(d timestamp, i interval) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN d - i;

CREATE OR REPLACE FUNCTION :"schema".date_minus(d timestamptz, i interval) RETURNS timestamp
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN d::timestamp - i;

CREATE OR REPLACE FUNCTION :"schema".date_minus(a timestamp, b timestamp) RETURNS numeric
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN pg_catalog.trim_scale(extract(epoch FROM a - b) / 86400);

CREATE OR REPLACE FUNCTION :"schema".date_minus(a timestamptz, b timestamptz) RETURNS numeric
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN :"schema".date_minus(a::timestamp, b::timestamp);

CREATE OR REPLACE FUNCTION :"schema".date_minus(a anycompatible, b anycompatible)
  RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS 'SELECT $1 - $2';

-- TRUNC(x) and ROUND(x) of one value: a date to its day (ROUND from noon
-- up), a number to an integer (ROUND half away from zero). The integer
-- types have overloads of their own, which the other numeric ones would
-- otherwise take through double precision.
CREATE OR REPLACE FUNCTION :"schema".trunc(d timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN pg_catalog.date_trunc('day', d);

CREATE OR REPLACE FUNCTION :"schema".trunc(d timestamptz) RETURNS timestamp
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN pg_catalog.date_trunc('day', d::timestamp);

CREATE OR REPLACE FUNCTION :"schema".trunc(d date) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN d::timestamp;

CREATE OR REPLACE FUNCTION :"schema".trunc(n numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN pg_catalog.trunc(n);

CREATE OR REPLACE FUNCTION :"schema".trunc(n double precision) RETURNS double precision
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN pg_catalog.trunc(n);

CREATE OR REPLACE FUNCTION :"schema".trunc(n smallint) RETURNS smallint
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN n;

CREATE OR REPLACE FUNCTION :"schema".trunc(n integer) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN n;

CREATE OR REPLACE FUNCTION :"schema".trunc(n bigint) RETURNS bigint
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN n;

CREATE OR REPLACE FUNCTION :"schema".round(d timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN pg_catalog.date_trunc('day', d + interval '12 hours');

CREATE OR REPLACE FUNCTION :"schema".round(d timestamptz) RETURNS timestamp
  LANGUAGE sql STABLE STRICT PARALLEL SAFE
  RETURN pg_catalog.date_trunc('day', d::timestamp + interval '12 hours');

CREATE OR REPLACE FUNCTION :"schema".round(d date) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN d::timestamp;

CREATE OR REPLACE FUNCTION :"schema".round(n numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN pg_catalog.round(n);

CREATE OR REPLACE FUNCTION :"schema".round(n double precision) RETURNS double precision
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN pg_catalog.round(n::numeric)::double precision;

CREATE OR REPLACE FUNCTION :"schema".round(n smallint) RETURNS smallint
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN n;

CREATE OR REPLACE FUNCTION :"schema".round(n integer) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN n;

CREATE OR REPLACE FUNCTION :"schema".round(n bigint) RETURNS bigint
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN n;
COMMIT;

-- ---- windows -----------------------------------------------------------------------------

-- The key of a RANGE frame with an offset: a date as its seconds, a number as
-- that many days' seconds. With the offset n taken as range_key(n), the frame
-- spans n days over a date key and n over a number key, as Oracle's does.
BEGIN;
CREATE OR REPLACE FUNCTION :"schema".range_key(n numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN n * 86400;

CREATE OR REPLACE FUNCTION :"schema".range_key(d timestamp) RETURNS numeric
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN extract(epoch FROM d);

CREATE OR REPLACE FUNCTION :"schema".range_key(d timestamptz) RETURNS numeric
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN extract(epoch FROM d);

CREATE OR REPLACE FUNCTION :"schema".range_key(d date) RETURNS numeric
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN extract(epoch FROM d);
COMMIT;

-- ---- identity columns --------------------------------------------------------------------

-- A BEFORE INSERT row trigger of a table whose identity column takes its next
-- value where NULL is written (Oracle's GENERATED BY DEFAULT ON NULL). The
-- column is found by its identity mark, so a renamed column keeps working;
-- a partition reads the identity of its partitioned table.
BEGIN;
CREATE OR REPLACE FUNCTION :"schema".identity_on_null() RETURNS trigger
  LANGUAGE plpgsql AS $$
DECLARE
  tbl regclass := coalesce(pg_catalog.pg_partition_root(TG_RELID), TG_RELID);
  col name;
BEGIN
  SELECT a.attname INTO col FROM pg_catalog.pg_attribute a
    WHERE a.attrelid = tbl AND a.attidentity <> '' AND a.attnum > 0 AND NOT a.attisdropped;
  IF col IS NOT NULL AND pg_catalog.to_jsonb(NEW) ->> col IS NULL THEN
    NEW := pg_catalog.jsonb_populate_record(NEW, pg_catalog.jsonb_build_object(col,
      pg_catalog.nextval(pg_catalog.pg_get_serial_sequence(tbl::text, col))));
  END IF;
  RETURN NEW;
END
$$;
COMMIT;
