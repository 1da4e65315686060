-- Support functions that SQL converted from Oracle for the MySQL-family
-- targets calls, in the schema quorin. Safe to run again: every function is
-- dropped and created anew.
--   mariadb < support/mysql.sql      (or: mysql < support/mysql.sql)
-- quorin.nextval writes its table: with binary logging on, creating it needs
-- log_bin_trust_function_creators = 1 (or the SUPER privilege).

CREATE DATABASE IF NOT EXISTS quorin;

DELIMITER //

-- Text read with a str_to_date format; missing holds the parts the Oracle
-- format lacked (Y, M, D): this year (unless the format reads a year at
-- all), this month, day 1. A two-digit year is one of this century.
DROP FUNCTION IF EXISTS quorin.quorin_to_date//
CREATE FUNCTION quorin.quorin_to_date(txt TEXT CHARACTER SET utf8mb4, fmt TEXT CHARACTER SET utf8mb4,
                                      missing VARCHAR(3)) RETURNS DATETIME
  NOT DETERMINISTIC NO SQL
BEGIN
  DECLARE t TEXT CHARACTER SET utf8mb4 DEFAULT txt;
  DECLARE f TEXT CHARACTER SET utf8mb4 DEFAULT fmt;
  DECLARE r DATETIME(6);
  DECLARE shortYear BOOLEAN DEFAULT INSTR(BINARY fmt, BINARY '%y') > 0;
  IF txt IS NULL OR fmt IS NULL THEN
    RETURN NULL;
  END IF;
  -- Zero parts would read back as NULL, so every part is given a value.
  IF INSTR(missing, 'D') > 0 THEN
    SET t = CONCAT('01|', t), f = CONCAT('%d|', f);
  END IF;
  IF INSTR(missing, 'M') > 0 THEN
    SET t = CONCAT(LPAD(MONTH(CURDATE()), 2, '0'), '|', t), f = CONCAT('%m|', f);
  END IF;
  IF INSTR(missing, 'Y') > 0 AND INSTR(BINARY fmt, BINARY '%Y') = 0 AND NOT shortYear THEN
    SET t = CONCAT(YEAR(CURDATE()), '|', t), f = CONCAT('%Y|', f);
  END IF;
  SET r = STR_TO_DATE(t, f);
  IF r IS NOT NULL AND shortYear AND INSTR(BINARY fmt, BINARY '%Y') = 0 THEN
    SET r = DATE_ADD(r, INTERVAL (YEAR(CURDATE()) DIV 100 * 100 + YEAR(r) MOD 100 - YEAR(r)) YEAR);
  END IF;
  RETURN r;
END//

-- v cut down to the start of the unit the Oracle format word names.
DROP FUNCTION IF EXISTS quorin.quorin_trunc//
CREATE FUNCTION quorin.quorin_trunc(v DATETIME, fmt VARCHAR(16)) RETURNS DATETIME
  DETERMINISTIC NO SQL
BEGIN
  DECLARE u VARCHAR(16) DEFAULT UPPER(fmt);
  DECLARE d DATE DEFAULT DATE(v);
  DECLARE jan4 DATE;
  IF v IS NULL OR fmt IS NULL THEN
    RETURN NULL;
  END IF;
  CASE
    WHEN u IN ('CC', 'SCC') THEN
      RETURN MAKEDATE((YEAR(d) - 1) DIV 100 * 100 + 1, 1);
    WHEN u IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
      RETURN MAKEDATE(YEAR(d), 1);
    WHEN u IN ('IYYY', 'IY', 'I') THEN
      SET jan4 = MAKEDATE(YEARWEEK(d, 3) DIV 100, 4);
      RETURN DATE_SUB(jan4, INTERVAL WEEKDAY(jan4) DAY);
    WHEN u = 'Q' THEN
      RETURN DATE_ADD(MAKEDATE(YEAR(d), 1), INTERVAL (QUARTER(d) - 1) * 3 MONTH);
    WHEN u IN ('MONTH', 'MON', 'MM', 'RM') THEN
      RETURN DATE_SUB(d, INTERVAL DAY(d) - 1 DAY);
    WHEN u = 'WW' THEN
      RETURN DATE_SUB(d, INTERVAL (DAYOFYEAR(d) - 1) MOD 7 DAY);
    WHEN u = 'IW' THEN
      RETURN DATE_SUB(d, INTERVAL WEEKDAY(d) DAY);
    WHEN u = 'W' THEN
      RETURN DATE_SUB(d, INTERVAL (DAY(d) - 1) MOD 7 DAY);
    WHEN u IN ('DDD', 'DD', 'J') THEN
      RETURN d;
    WHEN u IN ('DAY', 'DY', 'D') THEN
      RETURN DATE_SUB(d, INTERVAL DAYOFWEEK(d) - 1 DAY);
    WHEN u IN ('HH', 'HH12', 'HH24') THEN
      RETURN DATE_ADD(d, INTERVAL HOUR(v) HOUR);
    WHEN u = 'MI' THEN
      RETURN DATE_ADD(d, INTERVAL HOUR(v) * 60 + MINUTE(v) MINUTE);
    ELSE
      SIGNAL SQLSTATE '22023' SET MESSAGE_TEXT = 'quorin_trunc: date format not recognized';
  END CASE;
END//

-- The start of the unit nearest v: years round up from 1 July, quarters
-- from the 16th of their second month, months from the 16th, weeks after
-- three and a half days, days from noon, hours and minutes from the half.
DROP FUNCTION IF EXISTS quorin.quorin_round//
CREATE FUNCTION quorin.quorin_round(v DATETIME, fmt VARCHAR(16)) RETURNS DATETIME
  DETERMINISTIC NO SQL
BEGIN
  DECLARE u VARCHAR(16) DEFAULT UPPER(fmt);
  DECLARE t DATETIME DEFAULT quorin.quorin_trunc(v, fmt);
  IF t IS NULL THEN
    RETURN NULL;
  END IF;
  CASE
    WHEN u IN ('CC', 'SCC') THEN
      RETURN IF(v >= DATE_ADD(t, INTERVAL 50 YEAR), DATE_ADD(t, INTERVAL 100 YEAR), t);
    WHEN u IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
      RETURN IF(v >= DATE_ADD(t, INTERVAL 6 MONTH), DATE_ADD(t, INTERVAL 1 YEAR), t);
    WHEN u IN ('IYYY', 'IY', 'I') THEN
      RETURN quorin.quorin_trunc(MAKEDATE(YEAR(v) + IF(MONTH(v) >= 7, 1, 0), 4), 'IYYY');
    WHEN u = 'Q' THEN
      RETURN IF(v >= DATE_ADD(DATE_ADD(t, INTERVAL 1 MONTH), INTERVAL 15 DAY),
                DATE_ADD(t, INTERVAL 3 MONTH), t);
    WHEN u IN ('MONTH', 'MON', 'MM', 'RM') THEN
      RETURN IF(v >= DATE_ADD(t, INTERVAL 15 DAY), DATE_ADD(t, INTERVAL 1 MONTH), t);
    WHEN u IN ('WW', 'IW', 'W', 'DAY', 'DY', 'D') THEN
      RETURN IF(v >= DATE_ADD(t, INTERVAL 84 HOUR), DATE_ADD(t, INTERVAL 7 DAY), t);
    WHEN u IN ('DDD', 'DD', 'J') THEN
      RETURN IF(v >= DATE_ADD(t, INTERVAL 12 HOUR), DATE_ADD(t, INTERVAL 1 DAY), t);
    WHEN u IN ('HH', 'HH12', 'HH24') THEN
      RETURN IF(v >= DATE_ADD(t, INTERVAL 30 MINUTE), DATE_ADD(t, INTERVAL 1 HOUR), t);
    ELSE
      RETURN IF(v >= DATE_ADD(t, INTERVAL 30 SECOND), DATE_ADD(t, INTERVAL 1 MINUTE), t);
  END CASE;
END//

-- d plus FLOOR(n) months, the time of day kept; the last day of a month
-- gives the last day of the result's month, as in Oracle.
DROP FUNCTION IF EXISTS quorin.quorin_add_months//
CREATE FUNCTION quorin.quorin_add_months(d DATETIME, n DOUBLE) RETURNS DATETIME
  DETERMINISTIC NO SQL
BEGIN
  DECLARE r DATETIME;
  IF d IS NULL OR n IS NULL THEN
    RETURN NULL;
  END IF;
  SET r = DATE_ADD(d, INTERVAL FLOOR(n) MONTH);
  IF DATE(d) = LAST_DAY(d) THEN
    SET r = TIMESTAMP(LAST_DAY(r), TIME(d));
  END IF;
  RETURN r;
END//

-- Months from d2 to d1: a whole number when the days of the month are the
-- same or both are last days of their months, else a fraction of a 31-day
-- month that counts the time of day too, as in Oracle.
DROP FUNCTION IF EXISTS quorin.quorin_months_between//
CREATE FUNCTION quorin.quorin_months_between(d1 DATETIME, d2 DATETIME) RETURNS DOUBLE
  DETERMINISTIC NO SQL
BEGIN
  DECLARE m DOUBLE;
  IF d1 IS NULL OR d2 IS NULL THEN
    RETURN NULL;
  END IF;
  SET m = (YEAR(d1) - YEAR(d2)) * 12 + (MONTH(d1) - MONTH(d2));
  IF DAY(d1) = DAY(d2) OR (DATE(d1) = LAST_DAY(d1) AND DATE(d2) = LAST_DAY(d2)) THEN
    RETURN m;
  END IF;
  -- A float divisor: decimal division would keep only a few places.
  RETURN m + ((DAY(d1) - DAY(d2)) * 86400 + (TIME_TO_SEC(TIME(d1)) - TIME_TO_SEC(TIME(d2))))
             / 2678400e0;
END//

-- The first day after d that is the weekday named (English names, full or
-- abbreviated, in any case; letters after the abbreviation are ignored, as
-- in Oracle), the time of day kept. Any other name is an error.
DROP FUNCTION IF EXISTS quorin.quorin_next_day//
CREATE FUNCTION quorin.quorin_next_day(d DATETIME, dayname TEXT CHARACTER SET utf8mb4)
  RETURNS DATETIME
  DETERMINISTIC NO SQL
BEGIN
  DECLARE w INT;
  DECLARE n INT;
  IF d IS NULL OR dayname IS NULL THEN
    RETURN NULL;
  END IF;
  SET w = FIELD(UPPER(LEFT(dayname, 3)), 'SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT');
  IF w = 0 THEN
    SIGNAL SQLSTATE '22023' SET MESSAGE_TEXT = 'quorin.quorin_next_day: not a day of the week';
  END IF;
  SET n = MOD(w - DAYOFWEEK(d) + 7, 7);
  RETURN d + INTERVAL IF(n = 0, 7, n) DAY;
END//

-- n2 less the multiple of n1 nearest it (the even one of two as near), as
-- Oracle's REMAINDER; computed exactly on decimals. A zero n1 is an error.
DROP FUNCTION IF EXISTS quorin.quorin_remainder//
CREATE FUNCTION quorin.quorin_remainder(n2 DECIMAL(65, 30), n1 DECIMAL(65, 30)) RETURNS DOUBLE
  DETERMINISTIC NO SQL
BEGIN
  DECLARE r DECIMAL(65, 30);
  DECLARE t DECIMAL(65, 30);
  IF n2 IS NULL OR n1 IS NULL THEN
    RETURN NULL;
  END IF;
  IF n1 = 0 THEN
    SIGNAL SQLSTATE '22012' SET MESSAGE_TEXT = 'quorin.quorin_remainder: divisor is equal to zero';
  END IF;
  SET r = MOD(n2, n1);
  SET t = (n2 - r) / n1;
  IF ABS(2 * r) > ABS(n1) OR (ABS(2 * r) = ABS(n1) AND MOD(t, 2) <> 0) THEN
    SET r = r - SIGN(r) * ABS(n1);
  END IF;
  RETURN r;
END//

-- A number as Oracle writes it as text: no zero before the point, no
-- trailing zeros after it ('800', '.5', '-1.25'); NULL for NULL. A number
-- the server writes with an exponent is left as the server writes it.
DROP FUNCTION IF EXISTS quorin.quorin_to_char//
CREATE FUNCTION quorin.quorin_to_char(n TEXT CHARACTER SET utf8mb4)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE r TEXT CHARACTER SET utf8mb4 DEFAULT TRIM(n);
  DECLARE sign VARCHAR(1) DEFAULT '';
  IF r IS NULL OR LOCATE('e', LOWER(r)) > 0 THEN
    RETURN r;
  END IF;
  IF LEFT(r, 1) = '-' THEN
    SET sign = '-';
    SET r = SUBSTRING(r, 2);
  END IF;
  IF LOCATE('.', r) > 0 THEN
    SET r = TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM r));
  END IF;
  SET r = TRIM(LEADING '0' FROM r);
  IF r = '' THEN
    RETURN '0';
  END IF;
  RETURN CONCAT(sign, r);
END//

-- A value of no known type as Oracle writes it as text: cs is its CHARSET(),
-- binary for a number (and a date or bytes); a number with a fraction in
-- Oracle's form, anything else as it is.
DROP FUNCTION IF EXISTS quorin.quorin_any_text//
CREATE FUNCTION quorin.quorin_any_text(cs VARCHAR(64), x TEXT CHARACTER SET utf8mb4)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  IF cs = 'binary' AND x REGEXP '^-?[0-9]*[.][0-9]+$' THEN
    RETURN quorin.quorin_to_char(x);
  END IF;
  RETURN x;
END//

-- A BINARY_DOUBLE as Oracle writes it as text: the shortest digits in
-- scientific notation with a three-digit exponent ('1.2345E+003',
-- '-3.75E-001', '1.0E+000'); '0' for zero, NULL for NULL. n is the server's
-- text of the double.
DROP FUNCTION IF EXISTS quorin.quorin_binary_text//
CREATE FUNCTION quorin.quorin_binary_text(n TEXT CHARACTER SET utf8mb4)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE s TEXT CHARACTER SET utf8mb4 DEFAULT LOWER(TRIM(n));
  DECLARE sign VARCHAR(1) DEFAULT '';
  DECLARE m TEXT CHARACTER SET utf8mb4;
  DECLARE digits TEXT CHARACTER SET utf8mb4;
  DECLARE e INT DEFAULT 0;
  IF s IS NULL THEN
    RETURN NULL;
  END IF;
  IF LEFT(s, 1) = '-' THEN
    SET sign = '-';
    SET s = SUBSTRING(s, 2);
  END IF;
  SET m = s;
  IF LOCATE('e', s) > 0 THEN
    SET e = CAST(SUBSTRING(s, LOCATE('e', s) + 1) AS SIGNED);
    SET m = LEFT(s, LOCATE('e', s) - 1);
  END IF;
  -- The exponent of the first digit, then of the first digit that is not 0.
  SET e = e + CHAR_LENGTH(SUBSTRING_INDEX(m, '.', 1)) - 1;
  SET digits = REPLACE(m, '.', '');
  SET e = e - (CHAR_LENGTH(digits) - CHAR_LENGTH(TRIM(LEADING '0' FROM digits)));
  SET digits = TRIM(TRAILING '0' FROM TRIM(LEADING '0' FROM digits));
  IF digits = '' THEN
    RETURN '0';
  END IF;
  RETURN CONCAT(sign, LEFT(digits, 1), '.', IF(CHAR_LENGTH(digits) > 1, SUBSTRING(digits, 2), '0'),
                'E', IF(e < 0, '-', '+'), LPAD(ABS(e), 3, '0'));
END//

-- s without its leading characters that occur in set (compared as bytes,
-- so case counts); NULL for an empty result, as Oracle has no empty text.
DROP FUNCTION IF EXISTS quorin.quorin_ltrim//
CREATE FUNCTION quorin.quorin_ltrim(s TEXT CHARACTER SET utf8mb4, chars TEXT CHARACTER SET utf8mb4)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE r TEXT CHARACTER SET utf8mb4 DEFAULT s;
  IF s IS NULL OR chars IS NULL OR CHAR_LENGTH(chars) = 0 THEN
    RETURN NULL;
  END IF;
  WHILE CHAR_LENGTH(r) > 0 AND LOCATE(BINARY LEFT(r, 1), BINARY chars) > 0 DO
    SET r = SUBSTRING(r, 2);
  END WHILE;
  RETURN IF(CHAR_LENGTH(r) = 0, NULL, r);
END//

DROP FUNCTION IF EXISTS quorin.quorin_rtrim//
CREATE FUNCTION quorin.quorin_rtrim(s TEXT CHARACTER SET utf8mb4, chars TEXT CHARACTER SET utf8mb4)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE r TEXT CHARACTER SET utf8mb4 DEFAULT s;
  IF s IS NULL OR chars IS NULL OR CHAR_LENGTH(chars) = 0 THEN
    RETURN NULL;
  END IF;
  WHILE CHAR_LENGTH(r) > 0 AND LOCATE(BINARY RIGHT(r, 1), BINARY chars) > 0 DO
    SET r = LEFT(r, CHAR_LENGTH(r) - 1);
  END WHILE;
  RETURN IF(CHAR_LENGTH(r) = 0, NULL, r);
END//

-- s with each character found in f replaced by the one at the same place
-- in t, or dropped where t is shorter (the first place in f counts;
-- characters compare as bytes). NULL for an empty result, as Oracle has no
-- empty text.
DROP FUNCTION IF EXISTS quorin.quorin_translate//
CREATE FUNCTION quorin.quorin_translate(s TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                        f TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                        t TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE r TEXT CHARACTER SET utf8mb4 DEFAULT '';
  DECLARE c VARCHAR(1) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
  DECLARE i INT DEFAULT 1;
  DECLARE n INT;
  DECLARE at INT;
  IF s IS NULL OR f IS NULL OR t IS NULL THEN
    RETURN NULL;
  END IF;
  SET n = CHAR_LENGTH(s);
  WHILE i <= n DO
    SET c = SUBSTRING(s, i, 1);
    SET at = LOCATE(c, f);
    IF at = 0 THEN
      SET r = CONCAT(r, c);
    ELSEIF at <= CHAR_LENGTH(t) THEN
      SET r = CONCAT(r, SUBSTRING(t, at, 1));
    END IF;
    SET i = i + 1;
  END WHILE;
  RETURN IF(CHAR_LENGTH(r) = 0, NULL, r);
END//

-- s with the first letter of each word in upper case and the others in
-- lower case; words are runs of letters and digits, as in Oracle.
DROP FUNCTION IF EXISTS quorin.quorin_initcap//
CREATE FUNCTION quorin.quorin_initcap(s TEXT CHARACTER SET utf8mb4)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE r TEXT CHARACTER SET utf8mb4 DEFAULT '';
  DECLARE c VARCHAR(1) CHARACTER SET utf8mb4;
  DECLARE i INT DEFAULT 1;
  DECLARE n INT;
  DECLARE inword BOOLEAN DEFAULT FALSE;
  IF s IS NULL OR CHAR_LENGTH(s) = 0 THEN
    RETURN NULL;
  END IF;
  SET n = CHAR_LENGTH(s);
  WHILE i <= n DO
    SET c = SUBSTRING(s, i, 1);
    SET r = CONCAT(r, IF(inword, LOWER(c), UPPER(c)));
    SET inword = BINARY UPPER(c) <> BINARY LOWER(c) OR c BETWEEN '0' AND '9';
    SET i = i + 1;
  END WHILE;
  RETURN r;
END//

-- The first match of pat in rest that starts after its first k characters
-- (REGEXP_INSTR/REGEXP_SUBSTR of MariaDB and MySQL find one at a time): it
-- searches from the k-th character on, past a look-behind of that one
-- character, so that ^ still means the start of rest alone.
DROP PROCEDURE IF EXISTS quorin.quorin_regexp_next//
CREATE PROCEDURE quorin.quorin_regexp_next(rest TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                           pat TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                           k INT, OUT at INT,
                                           OUT m TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin)
  DETERMINISTIC NO SQL
BEGIN
  DECLARE p TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin DEFAULT pat;
  DECLARE r TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin DEFAULT rest;
  IF k > 0 THEN
    SET r = SUBSTRING(rest, k);
    SET p = CONCAT('(?<=(?s:.))(?:', pat, ')');
  END IF;
  SET at = REGEXP_INSTR(r, p);
  SET m = IF(at = 0, NULL, REGEXP_SUBSTR(r, p));
  IF at > 0 AND k > 0 THEN
    SET at = at + k - 1;
  END IF;
END//

-- The occ-th match of pat in s from character pos: where it starts in s
-- (0 when there is none) and its text; an empty match moves on by one
-- character. The arguments are not NULL, pos and occ at least 1.
DROP PROCEDURE IF EXISTS quorin.quorin_regexp_nth//
CREATE PROCEDURE quorin.quorin_regexp_nth(s TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                          pat TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                          pos INT, occ INT, OUT at INT,
                                          OUT m TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin)
  DETERMINISTIC NO SQL
BEGIN
  DECLARE rest TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin DEFAULT SUBSTRING(s, pos);
  DECLARE k INT DEFAULT 0;
  DECLARE n INT DEFAULT 0;
  SET at = 0, m = NULL;
  scan: WHILE k < CHAR_LENGTH(rest) DO
    CALL quorin.quorin_regexp_next(rest, pat, k, at, m);
    IF at = 0 THEN
      LEAVE scan;
    END IF;
    SET n = n + 1;
    IF n = occ THEN
      SET at = pos - 1 + at;
      LEAVE scan;
    END IF;
    SET k = at - 1 + GREATEST(CHAR_LENGTH(m), 1);
  END WHILE scan;
  IF n < occ THEN
    SET at = 0, m = NULL;
  END IF;
END//

-- The occ-th match of pat in s from character pos, else NULL.
DROP FUNCTION IF EXISTS quorin.quorin_regexp_substr//
CREATE FUNCTION quorin.quorin_regexp_substr(s TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                            pat TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                            pos INT, occ INT)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE m TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
  DECLARE at INT;
  IF s IS NULL OR pat IS NULL OR pos IS NULL OR occ IS NULL OR pos < 1 OR occ < 1 THEN
    RETURN NULL;
  END IF;
  CALL quorin.quorin_regexp_nth(s, pat, pos, occ, at, m);
  RETURN IF(at = 0 OR CHAR_LENGTH(m) = 0, NULL, m);
END//

-- Where the occ-th match of pat in s from character pos starts (ret 0) or
-- ends (the character after it, ret not 0), else 0. NULL when an argument
-- is NULL or out of range.
DROP FUNCTION IF EXISTS quorin.quorin_regexp_instr//
CREATE FUNCTION quorin.quorin_regexp_instr(s TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                           pat TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                           pos INT, occ INT, ret INT)
  RETURNS INT
  DETERMINISTIC NO SQL
BEGIN
  DECLARE m TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
  DECLARE at INT;
  IF s IS NULL OR pat IS NULL OR pos IS NULL OR occ IS NULL OR ret IS NULL
     OR pos < 1 OR occ < 1 OR ret < 0 THEN
    RETURN NULL;
  END IF;
  CALL quorin.quorin_regexp_nth(s, pat, pos, occ, at, m);
  RETURN IF(at = 0, 0, at + IF(ret = 0, 0, CHAR_LENGTH(m)));
END//

-- How many times pat matches in s, counted as quorin_regexp_substr finds
-- them; NULL when s or pat is NULL.
DROP FUNCTION IF EXISTS quorin.quorin_regexp_count//
CREATE FUNCTION quorin.quorin_regexp_count(s TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                           pat TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin)
  RETURNS INT
  DETERMINISTIC NO SQL
BEGIN
  DECLARE m TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
  DECLARE at INT;
  DECLARE k INT DEFAULT 0;
  DECLARE n INT DEFAULT 0;
  IF s IS NULL OR pat IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE k < CHAR_LENGTH(s) DO
    CALL quorin.quorin_regexp_next(s, pat, k, at, m);
    IF at = 0 THEN
      RETURN n;
    END IF;
    SET n = n + 1;
    SET k = at - 1 + GREATEST(CHAR_LENGTH(m), 1);
  END WHILE;
  RETURN n;
END//

DELIMITER ;

-- Sequences: one row per CREATE SEQUENCE, written by the converted
-- statement (CURRENT_VAL = START WITH - INCREMENT BY), keyed by the schema
-- the sequence belongs to and its name. Names compare without case, as
-- unquoted Oracle names do.
CREATE TABLE IF NOT EXISTS quorin.QUORIN_SEQUENCE (
  SEQ_SCHEMA VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci NOT NULL,
  SEQ_CODE VARCHAR(128) CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci NOT NULL,
  CURRENT_VAL BIGINT NOT NULL,
  INCREMENT_VAL BIGINT NOT NULL,
  PRIMARY KEY (SEQ_SCHEMA, SEQ_CODE)
);

DELIMITER //

-- A table of an earlier install, keyed by the name alone, gains the schema
-- column; its rows keep an empty schema.
DROP PROCEDURE IF EXISTS quorin.quorin_sequence_by_schema//
CREATE PROCEDURE quorin.quorin_sequence_by_schema()
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'quorin'
                 AND TABLE_NAME = 'QUORIN_SEQUENCE' AND COLUMN_NAME = 'SEQ_SCHEMA') THEN
    ALTER TABLE quorin.QUORIN_SEQUENCE
      ADD COLUMN SEQ_SCHEMA VARCHAR(64) CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci
        NOT NULL DEFAULT '' FIRST,
      DROP PRIMARY KEY,
      ADD PRIMARY KEY (SEQ_SCHEMA, SEQ_CODE);
  END IF;
END//
CALL quorin.quorin_sequence_by_schema()//
DROP PROCEDURE quorin.quorin_sequence_by_schema//

-- The sequence's next value, taken atomically from its row. The connection's
-- values, by upper-case schema and name, stay in @quorin_currval for
-- quorin.currval.
DROP FUNCTION IF EXISTS quorin.nextval//
CREATE FUNCTION quorin.nextval(sch VARCHAR(64) CHARACTER SET utf8mb4,
                               seq VARCHAR(128) CHARACTER SET utf8mb4) RETURNS BIGINT
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE v BIGINT;
  DECLARE msg VARCHAR(255) CHARACTER SET utf8mb4;
  UPDATE quorin.QUORIN_SEQUENCE SET CURRENT_VAL = LAST_INSERT_ID(CURRENT_VAL + INCREMENT_VAL)
    WHERE SEQ_SCHEMA = sch AND SEQ_CODE = seq;
  IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM quorin.QUORIN_SEQUENCE
                                     WHERE SEQ_SCHEMA = sch AND SEQ_CODE = seq) THEN
    SET msg = CONCAT('quorin.nextval: no sequence ', COALESCE(sch, 'NULL'), '.', COALESCE(seq, 'NULL'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = msg;
  END IF;
  SET v = LAST_INSERT_ID();
  SET @quorin_currval = JSON_SET(COALESCE(@quorin_currval, '{}'),
                                 CONCAT('$."', REPLACE(UPPER(CONCAT(sch, '.', seq)), '"', '\\"'), '"'), v);
  RETURN v;
END//

-- What this connection's last quorin.nextval of the sequence returned.
DROP FUNCTION IF EXISTS quorin.currval//
CREATE FUNCTION quorin.currval(sch VARCHAR(64) CHARACTER SET utf8mb4,
                               seq VARCHAR(128) CHARACTER SET utf8mb4) RETURNS BIGINT
  NOT DETERMINISTIC NO SQL
BEGIN
  DECLARE v TEXT;
  DECLARE msg VARCHAR(255) CHARACTER SET utf8mb4;
  SET v = JSON_EXTRACT(COALESCE(@quorin_currval, '{}'),
                       CONCAT('$."', REPLACE(UPPER(CONCAT(sch, '.', seq)), '"', '\\"'), '"'));
  IF v IS NULL THEN
    SET msg = CONCAT('quorin.currval: no nextval yet for ', COALESCE(sch, 'NULL'), '.',
                     COALESCE(seq, 'NULL'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = msg;
  END IF;
  RETURN CAST(v AS SIGNED);
END//

DELIMITER ;
