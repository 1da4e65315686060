DECLARE
  v_id NUMBER;
  v_name VARCHAR2(30);
BEGIN
  INSERT INTO emp (id, name) VALUES (1, 'a');
  UPDATE emp SET name = 'b' WHERE id = 1;
  DELETE FROM emp WHERE id = 2;
  SELECT name INTO v_name FROM emp WHERE id = 1;
  savepoint s1;
  EXECUTE IMMEDIATE 'select name from emp where id = :1' INTO v_name USING v_id;
  EXECUTE IMMEDIATE 'delete from emp';
  OPEN c1(1, 2);
  OPEN rc FOR SELECT id FROM emp;
  FETCH rc INTO v_id;
  CLOSE rc;
  dbms_output.put_line('done');
  p_log;
  CALL p_audit(1);
  COMMIT;
  ROLLBACK;
END;
