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

-- The occ-th match of pat in s from character pos, else NULL. The two-
-- argument REGEXP_INSTR and REGEXP_SUBSTR of MariaDB (and MySQL) find one
-- match at a time; an empty match moves on by one character.
DROP FUNCTION IF EXISTS quorin.quorin_regexp_substr//
CREATE FUNCTION quorin.quorin_regexp_substr(s TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                            pat TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin,
                                            pos INT, occ INT)
  RETURNS TEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE rest TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
  DECLARE m TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
  DECLARE at INT;
  DECLARE n INT DEFAULT 0;
  IF s IS NULL OR pat IS NULL OR pos IS NULL OR occ IS NULL OR pos < 1 OR occ < 1 THEN
    RETURN NULL;
  END IF;
  SET rest = SUBSTRING(s, pos);
  WHILE CHAR_LENGTH(rest) > 0 DO
    SET at = REGEXP_INSTR(rest, pat);
    IF at = 0 THEN
      RETURN NULL;
    END IF;
    SET m = REGEXP_SUBSTR(rest, pat);
    SET n = n + 1;
    IF n = occ THEN
      RETURN IF(CHAR_LENGTH(m) = 0, NULL, m);
    END IF;
    SET rest = SUBSTRING(rest, at + GREATEST(CHAR_LENGTH(m), 1));
  END WHILE;
  RETURN NULL;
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
