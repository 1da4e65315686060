-- Transactions and savepoints.
BEGIN;
START TRANSACTION;
start transaction read write;
START TRANSACTION READ ONLY;
SAVEPOINT sp1;
SAVEPOINT `Status`;
ROLLBACK TO sp1;
ROLLBACK TO SAVEPOINT sp1;
rollback to savepoint;
RELEASE SAVEPOINT sp1;
/*!40101 COMMIT */;
# a comment
ROLLBACK;
COMMIT
