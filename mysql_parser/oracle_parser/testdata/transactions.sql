-- Transaction control as a client session sends it.
BEGIN;
START TRANSACTION;
start transaction read write;
START TRANSACTION READ ONLY;
SAVEPOINT before_update;
savepoint `MixedCase`;
SAVEPOINT "quoted";
SAVEPOINT status;
ROLLBACK TO before_update;
ROLLBACK TO SAVEPOINT before_update;
RELEASE SAVEPOINT before_update;
ROLLBACK;
COMMIT;
# a comment between statements
;;
PREPARE stmt1 FROM 'SELECT 1 + ?';
PREPARE p2 FROM 'insert into t values (\'it\'\'s\')';
COMMIT /* trailing comment */
