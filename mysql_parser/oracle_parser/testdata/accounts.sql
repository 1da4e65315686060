-- Accounts whose names need quotes, stored password hashes and the
-- privileges of a monitoring and replication setup.
CREATE USER IF NOT EXISTS 'web'@'%' IDENTIFIED BY 'w3b!pw', 'ops'@'10.0.0.%';
CREATE USER ''@'';
CREATE USER 'legacy'@'localhost' IDENTIFIED BY PASSWORD '*6C8989366EAF75BB670AD8EA7A7FC1176A95CEF4';
ALTER USER 'web'@'%' IDENTIFIED BY 'n3w!pw';
ALTER USER legacy@localhost IDENTIFIED BY PASSWORD '*2470C0C06DEE42FD1618BB99005ADCA2EC9D1E19';
GRANT PROCESS, REPLICATION SLAVE, BACKUP_ADMIN ON *.* TO 'ops'@'10.0.0.%';
GRANT SELECT ON crm.* TO 'web'@'%', 'report-ro'@'db.example.com';
REVOKE PROCESS ON *.* FROM 'ops'@'10.0.0.%';
DROP USER IF EXISTS ''@'', 'web'@'%';
