<<outer>>
DECLARE
  i NUMBER := 0;
BEGIN
  IF i > 1 THEN
    i := 1;
  ELSIF i > 0 THEN
    i := 2;
  ELSE
    i := 3;
  END IF;
  CASE i WHEN 1 THEN NULL; ELSE i := 0; END CASE;
  CASE WHEN i = 2 THEN NULL; END CASE;
  <<l1>>
  LOOP
    i := i + 1;
    EXIT l1 WHEN i > 10;
    CONTINUE WHEN i = 5;
  END LOOP l1;
  WHILE i < 20 LOOP
    i := i + 2;
  END LOOP;
  FOR j IN REVERSE 1..10 BY 2 LOOP
    NULL;
  END LOOP;
  BEGIN
    NULL;
  END;
END outer;
/
