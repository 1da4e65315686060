-- Swap the freshly loaded table in for the old one.
SAVEPOINT before_swap;
RENAME orders TO orders_old;
RENAME orders_stage TO orders;
rename "Audit Log" to audit_log_2026;
COMMIT;

-- Paged reads of the new table.
SELECT id, total FROM orders ORDER BY id LIMIT 100;
SELECT id FROM orders ORDER BY id OFFSET 100 ROWS FETCH NEXT 100 ROWS ONLY;
