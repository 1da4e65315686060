-- Reports over orders and their customers.
SELECT o.id, o.total * 1.2 AS gross, c.name
  FROM orders o, customers c
 WHERE o.customer_id = c.id(+)
   AND o.status IN ('OPEN', 'HELD')
   AND o.total BETWEEN 10 AND 1000
 ORDER BY 2 DESC NULLS LAST, c.name;

SELECT * FROM sales.orders WHERE ROWNUM <= 10;
SELECT t.*, 'a' || 'b' label FROM t WHERE NOT t.flag IS NULL OR t.kind LIKE 'x!_%' ESCAPE '!';
SELECT (a + b) * c, -d, ~e FROM t ORDER BY 1;
SELECT 1 FROM dual;
select x from t where a = 1 xor b = 2 and c <> 3;
SELECT region, COUNT FROM sales GROUP BY region HAVING region <> 'X' ORDER BY 1;
SELECT _utf8mb4'x', N'y', 'ab' 'cd' FROM dual;
SELECT e.name, d.name FROM emp e LEFT OUTER JOIN dept d ON e.dept_id = d.id JOIN loc l ON l.id = d.loc_id;
SELECT * FROM a CROSS JOIN b JOIN c ON a.x = c.x, (d NATURAL JOIN e);
SELECT DISTINCT name FROM emp ORDER BY name OFFSET 5 ROWS FETCH NEXT 3 ROWS ONLY;
SELECT ALL id FROM emp FETCH FIRST ROWS ONLY;

-- Subqueries, EXISTS and quantified comparisons.
SELECT e.name, e.salary
  FROM emp e
 WHERE e.dept_id IN (SELECT d.id FROM dept d WHERE d.region = 'EU')
   AND e.salary > ALL (SELECT s.floor FROM grades s WHERE s.grade = e.grade)
   AND NOT EXISTS (SELECT 1 FROM leave l WHERE l.emp_id = e.id AND l.open = 1);
SELECT o.id, (SELECT c.name FROM customers c WHERE c.id = o.customer_id) customer FROM orders o;
SELECT v.region, v.total FROM (SELECT region, total FROM sales WHERE total > 100) v WHERE v.region <> 'X';
SELECT * FROM t WHERE (a, b) IN (SELECT x, y FROM u) OR c = ANY (SELECT z FROM w);

-- ANSI joins with USING and Oracle (+) joins.
SELECT * FROM emp e JOIN dept d USING (dept_id) LEFT JOIN loc l ON l.id = d.loc_id;
SELECT e.name, d.name FROM emp e, dept d WHERE e.dept_id = d.id(+) AND d.kind(+) = 'MAIN';
SELECT * FROM sales PARTITION (p2024) s, regions AS OF TIMESTAMP SYSTIMESTAMP_X r WHERE s.r = r.id;

-- Set operations.
SELECT id FROM a UNION SELECT id FROM b MINUS SELECT id FROM c INTERSECT SELECT id FROM d;
SELECT id, name FROM current_staff UNION ALL SELECT id, name FROM former_staff ORDER BY 2 FETCH FIRST 10 ROWS ONLY;
(SELECT id FROM a) UNION (SELECT id FROM b UNION SELECT id FROM c);
(SELECT id FROM a ORDER BY id) ORDER BY 1;

-- WITH clauses.
WITH totals AS (SELECT region, total FROM sales), best (region) AS (SELECT region FROM totals WHERE total > 10)
SELECT t.region, t.total FROM totals t JOIN best b ON b.region = t.region;
WITH RECURSIVE n (v) AS (SELECT 1 FROM dual) SELECT v FROM n UNION SELECT 2 FROM dual;
WITH c AS (SELECT 1 x FROM dual) (SELECT x FROM c);

-- Hierarchical queries and locks.
SELECT id, parent_id, LEVEL FROM org START WITH parent_id IS NULL CONNECT BY NOCYCLE PRIOR id = parent_id ORDER BY id;
SELECT id FROM org WHERE active = 1 CONNECT BY PRIOR id = parent_id START WITH id = 1;
SELECT * FROM accounts WHERE id = 7 FOR UPDATE OF accounts WAIT 5;
SELECT * FROM accounts FOR UPDATE SKIP LOCKED;
SELECT * FROM jobs ORDER BY created OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY FOR UPDATE NOWAIT;
TABLE archive.orders ORDER BY 1;
