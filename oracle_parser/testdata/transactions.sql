-- Nightly batch: each step is wrapped in its own transaction.
BEGIN;
SAVEPOINT before_load;
/* load the staging rows here */
SAVEPOINT "after load";
RELEASE SAVEPOINT before_load;
COMMIT;

START TRANSACTION;
SAVEPOINT step_1;
SAVEPOINT Step_2;
RELEASE SAVEPOINT Step_2;
COMMIT;

-- Reports read a stable snapshot.
start transaction read only;
commit;
START TRANSACTION READ WRITE;
SAVEPOINT comment;
SAVEPOINT value;
SAVEPOINT "Mixed Case Name";
COMMIT;
;

-- A report over yesterday's snapshot.
START TRANSACTION READ ONLY AS OF TIMESTAMP '2026-12-14 00:00:00';
COMMIT;
