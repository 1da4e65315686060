-- Loading and correcting order data.
INSERT INTO orders (id, customer_id, total, status)
VALUES (1, 10, 99.5, 'OPEN'), (2, 11, DEFAULT, 'HELD'), (3, 12, -1, NULL);
INSERT INTO orders VALUES (4, 13, 0, 'OPEN');
INSERT INTO orders o VALUE (5, 14, 10, 'NEW');
INSERT INTO audit_log () VALUES ();
INSERT IGNORE INTO sales.orders PARTITION (p2024) (id, total) VALUES (6, 1 + 2 * 3);
INSERT INTO archive (id, total) SELECT id, total FROM orders WHERE status = 'DONE';
INSERT INTO archive (SELECT id, total FROM orders WHERE total > (SELECT AVG(total) FROM orders));
INSERT INTO archive SELECT id, total FROM orders UNION ALL SELECT id, total FROM old_orders;
INSERT INTO archive WITH big AS (SELECT id, total FROM orders WHERE total > 100) SELECT id, total FROM big;
INSERT INTO counters (k, v) VALUES ('hits', 1) ON DUPLICATE KEY UPDATE v = v + 1;
INSERT INTO orders (id, total) VALUES (7, 70) RETURNING id, total INTO :new_id, :new_total;
INSERT /*+ APPEND */ INTO archive SELECT /*+ FULL(o) */ o.id, o.total FROM orders o;

-- Multi-table inserts.
INSERT ALL
  INTO small_orders (id, total) VALUES (id, total)
  INTO all_orders VALUES (id, total, status)
SELECT id, total, status FROM orders;
INSERT ALL
  WHEN total < 100 THEN INTO small_orders VALUES (id, total)
  WHEN total >= 100 AND total < 1000 THEN INTO medium_orders VALUES (id, total) INTO review VALUES (id)
  ELSE INTO large_orders VALUES (id, total)
SELECT id, total FROM orders WHERE status <> 'VOID';
INSERT /*+ PARALLEL(4) */ ALL WHEN status = 'OPEN' THEN INTO open_orders () VALUES (id)
SELECT id, status FROM orders UNION SELECT id, status FROM old_orders;

-- Updates, with subqueries and returning lists.
UPDATE orders SET status = 'DONE', total = total * 1.1 WHERE id IN (SELECT order_id FROM shipments);
UPDATE orders o SET (o.total, o.status) = (SELECT SUM(l.amount), 'SUMMED' FROM order_lines l WHERE l.order_id = o.id)
 WHERE EXISTS (SELECT 1 FROM order_lines l WHERE l.order_id = o.id);
UPDATE IGNORE orders, customers SET orders.flag = 1 WHERE orders.customer_id = customers.id;
UPDATE orders SET total = DEFAULT WHERE total < 0 RETURNING id INTO :ids;
UPDATE /*+ INDEX(orders orders_pk) */ orders SET status = 'HELD' WHERE id = 3;
UPDATE (SELECT status FROM orders WHERE total = 0) v SET v.status = 'ZERO';

-- Deletes.
DELETE FROM orders WHERE status = 'VOID';
DELETE orders WHERE id = 1;
DELETE FROM orders o WHERE o.total IS NULL;
DELETE FROM orders PARTITION (p2023) o WHERE o.id < 100 RETURN o.id INTO :gone;
DELETE FROM orders WHERE total < 1 LIMIT 10;
DELETE /*+ FULL(orders) */ FROM orders WHERE status = 'OLD' RETURNING id INTO :ids;
DELETE orders.*, order_lines FROM orders JOIN order_lines ON orders.id = order_lines.order_id WHERE orders.status = 'VOID';

-- Merges.
MERGE INTO customers c
USING new_customers n ON (c.id = n.id)
WHEN MATCHED THEN UPDATE SET c.name = n.name, c.email = n.email WHERE n.email IS NOT NULL DELETE WHERE n.closed = 1
WHEN NOT MATCHED THEN INSERT (id, name, email) VALUES (n.id, n.name, n.email) WHERE n.id > 0;
MERGE INTO customers c USING (SELECT id, name FROM staging WHERE ok = 1) s ON (c.id = s.id)
WHEN NOT MATCHED THEN INSERT VALUES (s.id, s.name);
MERGE /*+ USE_HASH(c) */ INTO customers USING (VALUES (1, 'a'), (2, 'b')) v (id, name) ON (customers.id = v.id)
WHEN MATCHED THEN UPDATE SET customers.name = v.name;

-- Calls, rollbacks and PL/SQL lists.
CALL refresh_stats;
CALL app.refresh_stats(1, 'full');
ROLLBACK;
ROLLBACK TO before_load;
ROLLBACK TO SAVEPOINT before_load;
SELECT id, total BULK COLLECT INTO ids, totals FROM orders WHERE status = 'OPEN';
SELECT COUNT(*) INTO n FROM orders;
EXPLAIN DELETE FROM orders WHERE id = 1;

-- SQL*Plus lines.
SET DEFINE OFF;
SET SERVEROUTPUT ON;
SPOOL 'load.log';
SPOOL 'it''s.log';
SPOOL load.'log';
SPOOL load.log;
SPOOL OFF;
