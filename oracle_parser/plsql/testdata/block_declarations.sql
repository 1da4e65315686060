DECLARE
  v_total NUMBER(10,2) := 0;
  c_name CONSTANT VARCHAR2(10) NOT NULL DEFAULT 'x';
  e_bad EXCEPTION;
  log NUMBER;
BEGIN
  v_total := v_total + 1;
EXCEPTION
  WHEN no_data_found OR too_many_rows THEN
    NULL;
  WHEN OTHERS THEN
    RAISE;
END;
