CREATE OR REPLACE FUNCTION get_total(p_id IN NUMBER, p_rate NUMBER DEFAULT 1.5)
RETURN NUMBER
AS
  v_sum NUMBER := 0;
BEGIN
  SELECT SUM(amount) INTO v_sum FROM orders WHERE customer_id = p_id;
  RETURN v_sum * p_rate;
EXCEPTION
  WHEN OTHERS THEN
    RETURN 0;
END get_total;
/
