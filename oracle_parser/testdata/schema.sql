-- Installing an order-processing schema: storage, accounts, privileges,
-- sequences, synonyms, tables with keys, references and checks, partitioned
-- tables, indexes, views and comments, data and the first queries.
CREATE TABLESPACE shop_data DATAFILE 'shop_data01.dbf' SIZE 200M
  AUTOEXTEND ON NEXT 20 M MAXSIZE UNLIMITED
  EXTENT MANAGEMENT LOCAL SEGMENT SPACE MANAGEMENT AUTO LOGGING;
CREATE TABLESPACE shop_idx DATAFILE 'shop_idx01.dbf' SIZE 100m AUTOEXTEND OFF NOLOGGING;

CREATE USER shop IDENTIFIED BY shop_pwd DEFAULT TABLESPACE shop_data TEMPORARY TABLESPACE temp;
CREATE USER shop_app IDENTIFIED BY 'App#2024' PASSWORD EXPIRE ACCOUNT UNLOCK;
CREATE USER IF NOT EXISTS shop_report IDENTIFIED BY "Rep0rt" FAILED_LOGIN_ATTEMPTS 5 PASSWORD_LOCK_TIME 1;
CREATE ROLE shop_reader, shop_writer;
SET ROLE ALL;
SET DEFAULT ROLE NONE TO shop_report;
ALTER USER shop_app PASSWORD REUSE INTERVAL 90 DAY PASSWORD_LOCK_TIME UNBOUNDED COMMENT 'application account';
ALTER USER shop_report ACCOUNT LOCK;

GRANT CONNECT, RESOURCE TO shop;
GRANT UNLIMITED TABLESPACE TO shop;
GRANT CREATE ANY TABLE, CREATE ANY INDEX, SELECT ANY TABLE TO shop;
GRANT SELECT ON TABLE shop.orders TO shop_reader;
GRANT SELECT, INSERT, UPDATE (status, total), DELETE ON shop.orders TO shop_writer WITH GRANT OPTION;
GRANT EXECUTE ON PROCEDURE shop.close_order TO shop_app;
GRANT ALL PRIVILEGES ON shop.* TO shop;

CREATE SEQUENCE shop.order_seq START WITH 1 INCREMENT BY 1 NOMAXVALUE CACHE 20 NOCYCLE ORDER;
CREATE SEQUENCE shop.refund_seq INCREMENT BY -1 START WITH 100 MAXVALUE 9999999999999999999999999999 MINVALUE -99999999999999999999 NOCACHE CYCLE;
ALTER SEQUENCE shop.order_seq RESTART INCREMENT BY 2 CACHE 50;

CREATE OR REPLACE PUBLIC SYNONYM orders FOR shop.orders;
CREATE EDITIONABLE SYNONYM shop_app.ord SHARING = NONE FOR shop.orders;
CREATE SYNONYM "Customers" FOR shop."Customers";

-- Tables.
CREATE TABLE customers (
  id NUMBER(10) NOT NULL,
  name VARCHAR2(100) NOT NULL,
  email VARCHAR2(200) CONSTRAINT uq_customers_email UNIQUE,
  status CHAR(1) DEFAULT 'A' NOT NULL CHECK (status IN ('A', 'I')),
  created DATE DEFAULT SYSDATE,
  CONSTRAINT pk_customers PRIMARY KEY (id)
) TABLESPACE users PCTFREE 10 STORAGE (INITIAL 65536 NEXT 65536 MAXEXTENTS 100);
CREATE TABLE orders (
  id NUMBER(12) PRIMARY KEY,
  customer_id NUMBER(10) NOT NULL REFERENCES customers (id) ON DELETE CASCADE,
  total NUMBER(12, 2) DEFAULT 0,
  note VARCHAR2(400),
  CONSTRAINT ck_orders_total CHECK (total >= 0) ENABLE,
  CONSTRAINT fk_orders_customer FOREIGN KEY (customer_id) REFERENCES customers (id)
) NOLOGGING PARALLEL 4;
CREATE GLOBAL TEMPORARY TABLE order_scratch (id NUMBER, total NUMBER) ON COMMIT PRESERVE ROWS;
CREATE TABLE order_copy AS SELECT id, total FROM orders WHERE total > 100;

-- Partitioned tables.
CREATE TABLE sales (
  id NUMBER,
  sold DATE,
  region VARCHAR2(10),
  amount NUMBER
) PARTITION BY RANGE (sold) (
  PARTITION p2023 VALUES LESS THAN (TO_DATE('2024-01-01', 'YYYY-MM-DD')) TABLESPACE ts_old,
  PARTITION p2024 VALUES LESS THAN (TO_DATE('2025-01-01', 'YYYY-MM-DD')),
  PARTITION pmax VALUES LESS THAN (MAXVALUE)
);
CREATE TABLE sales_by_region (id NUMBER, region VARCHAR2(10))
  PARTITION BY LIST (region) (PARTITION p_east VALUES ('EAST', 'NORTH'), PARTITION p_other DEFAULT);
CREATE TABLE events (id NUMBER, kind NUMBER) PARTITION BY HASH (id) PARTITIONS 8;
CREATE TABLE ledger (id NUMBER, booked DATE)
  PARTITION BY RANGE (booked) INTERVAL (NUMTOYMINTERVAL(1, 'MONTH'))
  (PARTITION p0 VALUES LESS THAN (TO_DATE('2024-01-01', 'YYYY-MM-DD')));

-- Indexes.
CREATE INDEX ix_orders_customer ON orders (customer_id);
CREATE UNIQUE INDEX app.ix_customers_name ON app.customers c (name DESC, (UPPER(email))) TABLESPACE idx NOLOGGING;
CREATE BITMAP INDEX ix_sales_region ON sales (region) LOCAL;

-- Changes.
ALTER TABLE orders ADD (shipped DATE, CONSTRAINT ck_orders_note CHECK (note IS NOT NULL));
ALTER TABLE orders MODIFY note VARCHAR2(800);
ALTER TABLE orders RENAME COLUMN note TO remark;
ALTER TABLE orders DROP CONSTRAINT ck_orders_note;
ALTER TABLE sales ADD PARTITION (PARTITION p2025 VALUES LESS THAN (TO_DATE('2026-01-01', 'YYYY-MM-DD')));
ALTER TABLE sales TRUNCATE PARTITION p2023;
ALTER TABLE sales DROP PARTITION p2023;

-- Views and comments.
CREATE OR REPLACE VIEW big_orders (id, total) AS SELECT id, total FROM orders WHERE total > 1000 WITH READ ONLY;
CREATE VIEW customer_totals AS SELECT c.name, SUM(o.total) total FROM customers c JOIN orders o ON o.customer_id = c.id GROUP BY c.name;
COMMENT ON TABLE orders IS 'Customer orders';
COMMENT ON COLUMN orders.total IS 'Order total in euros';

-- Cleaning up.
TRUNCATE TABLE order_scratch;
RENAME order_copy TO order_archive;
DROP INDEX ix_orders_customer;
DROP VIEW big_orders;
DROP TABLE order_archive CASCADE CONSTRAINTS PURGE;

-- Data and queries.
INSERT INTO shop.orders (id, customer_id, total, status) VALUES (1, 10, 99.5, 'OPEN');
INSERT INTO shop.orders (id, customer_id, total, status) VALUES (2, 11, 12, 'HELD');
UPDATE shop.orders SET status = 'DONE' WHERE id = 1;
COMMIT;

LOCK TABLE shop.orders IN ROW EXCLUSIVE MODE NOWAIT;
LOCK TABLE shop.orders, shop.refunds IN SHARE MODE WAIT 10;
SELECT id, total FROM orders WHERE status = 'OPEN' ORDER BY total DESC;
SELECT status, COUNT(*) FROM shop.orders GROUP BY status HAVING COUNT(*) > 1;
UNLOCK TABLES;

ALTER INDEX shop.orders_pk RENAME TO orders_id_pk;
ALTER INDEX shop.orders_status_ix UNUSABLE ONLINE;
ALTER INDEX orders_id_pk VISIBLE;

-- Taking the installation apart again.
REVOKE ALL, GRANT OPTION FROM shop_app;
REVOKE SELECT ON shop.orders FROM shop_reader;
REVOKE RESOURCE FROM shop;
DROP PUBLIC SYNONYM orders FORCE;
DROP SYNONYM shop_app.ord;
DROP TRIGGER shop.orders_bi;
DROP PACKAGE BODY shop.order_api;
DROP PACKAGE shop.order_api;
DROP FUNCTION shop.order_total;
DROP PROCEDURE shop.close_order;
DROP SEQUENCE IF EXISTS shop.order_seq, shop.refund_seq;
DROP ROLE IF EXISTS shop_reader, shop_writer;
DROP USER shop_report, shop_app CASCADE;
DROP TABLESPACE shop_idx INCLUDING CONTENTS AND DATAFILES CASCADE CONSTRAINTS;
