-- Check the plans of the nightly reports before the swap.
EXPLAIN SELECT id, total FROM orders WHERE status = 'OPEN' ORDER BY id;
explain format = 'json'
  SELECT o.id FROM orders o JOIN customers c ON c.id = o.customer_id;
DESCRIBE WITH late AS (SELECT id FROM orders WHERE due < 10) SELECT id FROM late;
DESC SELECT id FROM orders UNION SELECT id FROM orders_old;
EXPLAIN FORMAT = JSON (SELECT id FROM orders);

-- Paged reads of the table.
SAVEPOINT before_swap;
SELECT id, total FROM orders ORDER BY id LIMIT 100;
SELECT id FROM orders ORDER BY id OFFSET 100 ROWS FETCH NEXT 100 ROWS ONLY;
COMMIT;
