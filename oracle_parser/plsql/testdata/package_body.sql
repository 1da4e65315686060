CREATE OR REPLACE PACKAGE BODY emp_pkg AS
  g_seen NUMBER;
  FUNCTION total(p_id NUMBER) RETURN NUMBER IS
    v NUMBER := 0;
  BEGIN
    SELECT COUNT(*) INTO v FROM emp WHERE id = p_id;
    RETURN v;
  END;
  PROCEDURE reset_all IS
  BEGIN
    g_count := 0;
  END reset_all;
END emp_pkg;
/
