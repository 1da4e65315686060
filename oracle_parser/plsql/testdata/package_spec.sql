CREATE OR REPLACE PACKAGE emp_pkg IS
  g_count NUMBER := 0;
  e_missing EXCEPTION;
  CURSOR c_emp RETURN emp%ROWTYPE;
  FUNCTION total(p_id NUMBER) RETURN NUMBER;
  PROCEDURE reset_all;
END emp_pkg;
/
