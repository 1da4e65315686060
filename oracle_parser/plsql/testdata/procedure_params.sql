CREATE OR REPLACE PROCEDURE raise_salary(p_id IN OUT NUMBER, p_pct OUT NUMBER)
IS
BEGIN
  UPDATE emp SET salary = salary * 1.1 WHERE id = p_id;
  p_pct := 10;
  COMMIT;
END;
