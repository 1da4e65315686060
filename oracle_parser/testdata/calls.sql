-- Ranking, running totals and neighbours over the sales ledger.
SELECT region, rep, amount,
       ROW_NUMBER() OVER (PARTITION BY region ORDER BY amount DESC) AS rn,
       RANK() OVER (PARTITION BY region ORDER BY amount DESC) AS rnk,
       DENSE_RANK() OVER (ORDER BY amount DESC NULLS LAST) AS drnk,
       NTILE(4) OVER (ORDER BY amount) AS quartile
  FROM sales;

SELECT id, sale_date, amount,
       SUM(amount) OVER (PARTITION BY region ORDER BY sale_date ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS running_total,
       AVG(amount) OVER (ORDER BY sale_date ROWS 2 PRECEDING) AS moving_avg,
       COUNT(*) OVER () AS total_rows
  FROM sales
 ORDER BY sale_date;

SELECT id,
       LAG(amount) OVER (ORDER BY sale_date) AS prev_amount,
       LAG(amount, 1, 0) OVER (PARTITION BY region ORDER BY sale_date) AS prev_or_zero,
       LEAD(amount, 2) IGNORE NULLS OVER (ORDER BY sale_date) AS next_next,
       FIRST_VALUE(amount) IGNORE NULLS OVER (PARTITION BY region ORDER BY sale_date) AS first_sale,
       LAST_VALUE(amount) OVER (PARTITION BY region ORDER BY sale_date RANGE BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING) AS last_sale,
       NTH_VALUE(amount, 2) FROM LAST IGNORE NULLS OVER (ORDER BY sale_date) AS second_last
  FROM sales;

SELECT dept_id, MAX(sal) AS top, MIN(sal) AS bottom, COUNT(DISTINCT job) AS jobs, MEDIAN(sal) AS mid,
       STDDEV(sal), VARIANCE(sal)
  FROM emp
 GROUP BY dept_id
HAVING COUNT(*) > 3;

SELECT dept_id,
       LISTAGG(ename, ', ') WITHIN GROUP (ORDER BY ename) AS names,
       PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal) AS median_sal,
       RANK(3000) WITHIN GROUP (ORDER BY sal DESC) AS rank_of_3000
  FROM emp
 GROUP BY dept_id;

-- Conversions and null handling.
SELECT NVL(commission, 0) + sal AS pay,
       NVL2(manager_id, 'managed', 'top') AS kind,
       DECODE(status, 'A', 'Active', 'I', 'Inactive', 'Unknown') AS status_text,
       TO_CHAR(hire_date, 'YYYY-MM-DD') AS hired,
       TO_DATE('2024-01-31', 'YYYY-MM-DD') AS cutoff,
       TO_NUMBER(code) * 2 AS code2,
       COALESCE(nickname, first_name, 'n/a') AS called
  FROM emp;

SELECT CASE WHEN sal > 5000 THEN 'high' WHEN sal > 2000 THEN 'mid' ELSE 'low' END AS band,
       CASE deptno WHEN 10 THEN 'ACCOUNTING' WHEN 20 THEN 'RESEARCH' END AS dname,
       CAST(sal AS NUMBER(10, 2)) AS sal2,
       CAST(hire_date AS TIMESTAMP) AS hired_at,
       CAST(ename AS VARCHAR2(30)) AS name30
  FROM emp;

SELECT TRUNC(SYSDATE) - hire_date AS days, ADD_MONTHS(hire_date, 6), MONTHS_BETWEEN(SYSDATE, hire_date),
       EXTRACT(YEAR FROM hire_date) AS yr, SUBSTR(ename, 1, 3), INSTR(ename, 'A'), TRIM(ename),
       TRIM(LEADING '0' FROM code), UPPER(LOWER(ename)), LENGTH(ename), ROUND(sal / 12, 2)
  FROM emp
 WHERE hire_date > DATE '2020-01-01' AND SYSTIMESTAMP > TIMESTAMP '2020-01-01 00:00:00';

SELECT payroll.net_pay(emp_id, 2024), pkg.bonus(emp_id), REPLACE(ename, 'A', 'a'), LEFT(ename, 2)
  FROM emp;

SELECT INTERVAL '1-2' YEAR TO MONTH, INTERVAL '3 04:05:06' DAY(3) TO SECOND(2) FROM dual;

SELECT * FROM quarterly_sales PIVOT (SUM(amount) AS total FOR quarter IN ('Q1' AS q1, 'Q2' AS q2, 'Q3', 'Q4'));

SELECT * FROM wide_sales UNPIVOT (amount FOR quarter IN (q1, q2, q3, q4));

SELECT p.q1, u.amount
  FROM quarterly_sales PIVOT (SUM(amount) FOR quarter IN ('Q1' AS q1, 'Q2' AS q2)) p,
       wide_sales AS OF TIMESTAMP SYSDATE - 1 UNPIVOT (amount FOR quarter IN (q1, q2)) u;

SELECT CONVERT(ename, CHAR(10)) AS c10, CONVERT(ename, VARCHAR(20), CHAR(5)) AS c3,
       CONVERT(ename, 'US7ASCII', 'WE8ISO8859P1') AS ascii_name, CONVERT(ename USING utf8) AS u
  FROM emp;

SELECT dept_id, GROUP_CONCAT(DISTINCT ename ORDER BY ename DESC, emp_id SEPARATOR '; ') AS names,
       GROUP_CONCAT(job, grade) AS jobs
  FROM emp
 GROUP BY dept_id;

SELECT dept_id, PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal) OVER () AS overall_median,
       LISTAGG(ename, ',') WITHIN GROUP (ORDER BY ename) OVER () AS all_names,
       GROUP_CONCAT(ename SEPARATOR '|') OVER (PARTITION BY dept_id) AS dept_names
  FROM emp;

SELECT emp_id, RANK() OVER w AS r, SUM(sal) OVER w AS s FROM emp WINDOW w AS (PARTITION BY dept_id ORDER BY sal DESC);
