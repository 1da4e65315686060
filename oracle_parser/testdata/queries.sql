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
