-- Tables that converted SQL reads in the PostgreSQL db tests, in a schema of
-- their own. Loading again starts from the same rows.
\set ON_ERROR_STOP on
BEGIN;
DROP SCHEMA IF EXISTS scott CASCADE;
CREATE SCHEMA scott;
CREATE TABLE scott.emp (
  empno integer PRIMARY KEY,
  ename varchar(10),
  mgr integer,
  sal decimal(10, 2),
  deptno integer
);
INSERT INTO scott.emp VALUES
  (1, 'KING', NULL, 5000, 10),
  (2, 'JONES', 1, 3000, 20),
  (3, 'SCOTT', 2, 2500, 20),
  (4, 'BLAKE', 1, 2800, 30);
CREATE TABLE scott.u (
  a integer PRIMARY KEY,
  c varchar(10)
);
INSERT INTO scott.u VALUES (1, ''), (2, 'q'), (3, NULL), (4, 'a\b');
COMMIT;
-- Oracle-only query forms: PIVOT source and a second joined table.
BEGIN;
CREATE TABLE scott.pv (job varchar(10), deptno integer, sal integer);
INSERT INTO scott.pv VALUES ('CLERK', 10, 100), ('CLERK', 20, 200), ('MGR', 10, 300);
CREATE TABLE scott.src (id integer, sal integer);
INSERT INTO scott.src VALUES (2, 250), (3, 300);
COMMIT;
-- Function handler cases: the sequence s1 (NEXTVAL, CURRVAL).
DROP SEQUENCE IF EXISTS scott.s1;
CREATE SEQUENCE scott.s1;
-- Tables and the procedure that the converted DML changes or calls.
CREATE TABLE IF NOT EXISTS scott.tgt (id integer PRIMARY KEY, sal integer);
INSERT INTO scott.tgt VALUES (1, 100), (2, 200) ON CONFLICT DO NOTHING;
-- src comes with the query-form tables above.
CREATE TABLE IF NOT EXISTS scott.rich (id integer);
CREATE TABLE IF NOT EXISTS scott.poor (id integer);
CREATE OR REPLACE PROCEDURE scott.p(n integer, s text)
  LANGUAGE sql AS $$ UPDATE scott.u SET c = s WHERE a = n $$;
