-- Account scripts: users, roles, grants and their removal.
CREATE USER IF NOT EXISTS 'app'@'10.0.0.%' IDENTIFIED BY 'secret';
CREATE ROLE app_read, app_write;
GRANT SELECT ON shop.* TO app_read;
GRANT SELECT, INSERT, UPDATE, DELETE ON shop.* TO 'app'@'10.0.0.%';
GRANT app_read TO 'app'@'10.0.0.%';
SET DEFAULT ROLE app_read TO 'app'@'10.0.0.%';
ALTER USER 'app'@'10.0.0.%' ACCOUNT LOCK;
ALTER USER 'app'@'10.0.0.%' PASSWORD EXPIRE NEVER;
GRANT SHOW DATABASES, PROCESS ON *.* TO 'app'@'10.0.0.%';
RENAME USER 'app'@'10.0.0.%' TO 'app2'@'10.0.0.%';
REVOKE app_read FROM 'app2'@'10.0.0.%';
REVOKE SELECT ON shop.* FROM app_read;
DROP ROLE IF EXISTS app_read, app_write;
DROP USER IF EXISTS 'app2'@'10.0.0.%';
