-- An order-processing schema: tables with keys, references and checks,
-- partitioned tables, indexes, views and comments.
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
  CONSTRAINT ck_orders_note CHECK (LENGTH(note) > 0) DISABLE,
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
ALTER TABLE orders MODIFY (total NUMBER(14, 2), CONSTRAINT uq_orders_note UNIQUE (note));
ALTER TABLE orders RENAME COLUMN note TO remark;
ALTER TABLE orders DROP CONSTRAINT ck_orders_note;
ALTER TABLE sales ADD PARTITION (PARTITION p2025 VALUES LESS THAN (TO_DATE('2026-01-01', 'YYYY-MM-DD')));
ALTER TABLE sales TRUNCATE PARTITION p2023;
ALTER TABLE sales TRUNCATE PARTITION p2024 UPDATE INDEXES;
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
