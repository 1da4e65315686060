-- An application install script: accounts, grants, the schema, seed data,
-- checks, and the role settings an installer makes.
CREATE DATABASE IF NOT EXISTS crm DEFAULT CHARACTER SET utf8mb4;
USE crm;
CREATE USER IF NOT EXISTS 'crm_app'@'localhost' IDENTIFIED BY 'S3cr3t!pw', 'crm_report'@'reports' IDENTIFIED BY 'r3port'
  PASSWORD EXPIRE INTERVAL 90 DAY ACCOUNT UNLOCK COMMENT 'application accounts';
CREATE USER crm_batch@localhost ACCOUNT LOCK;
CREATE TABLE accounts (
  id BIGINT NOT NULL AUTO_INCREMENT,
  name VARCHAR(120) NOT NULL,
  tier TINYINT NOT NULL DEFAULT 1,
  created DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id),
  UNIQUE KEY uk_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COMMENT='customers';
CREATE TABLE contacts (
  id BIGINT NOT NULL AUTO_INCREMENT,
  account_id BIGINT NOT NULL,
  email VARCHAR(200) DEFAULT NULL,
  phone VARCHAR(40) DEFAULT NULL,
  PRIMARY KEY (id),
  KEY idx_account (account_id),
  CONSTRAINT fk_contact_account FOREIGN KEY (account_id) REFERENCES accounts (id) ON DELETE CASCADE
) ENGINE=InnoDB;
CREATE INDEX idx_email ON contacts (email);
CREATE VIEW active_accounts AS SELECT id, name FROM accounts WHERE tier > 0;
GRANT SELECT, INSERT, UPDATE, DELETE ON crm.* TO 'crm_app'@'localhost';
GRANT ALL PRIVILEGES ON crm.* TO crm_batch@localhost WITH GRANT OPTION;
GRANT SELECT (id, name), UPDATE (name) ON TABLE crm.accounts TO 'crm_report'@'reports';
GRANT EXECUTE ON PROCEDURE crm.refresh_stats TO crm_batch@localhost;
GRANT EXECUTE ON FUNCTION crm.tier_name TO 'crm_report'@'reports';
GRANT CREATE TEMPORARY TABLES, LOCK TABLES, SHOW VIEW ON crm.* TO crm_batch@localhost;
GRANT BACKUP_ADMIN ON *.* TO crm_batch@localhost;
GRANT USAGE ON * TO 'crm_report'@'reports';
SET DEFAULT ROLE ALL TO 'crm_app'@'localhost', crm_batch@localhost;
SET DEFAULT ROLE NONE TO 'crm_report'@'reports';
SET ROLE ALL;
INSERT INTO accounts (name, tier) VALUES ('Acme', 2), ('Globex', 1), ('Initech', 0);
INSERT INTO contacts (account_id, email, phone)
  SELECT id, CONCAT(LOWER(name), '@example.com'), NULL FROM accounts WHERE tier > 0;
UPDATE accounts SET tier = tier + 1 WHERE name = 'Globex';
SELECT a.name, COUNT(c.id) AS contacts FROM accounts a LEFT JOIN contacts c ON c.account_id = a.id
  GROUP BY a.name HAVING COUNT(c.id) >= 0 ORDER BY a.name;
ALTER USER 'crm_report'@'reports' PASSWORD EXPIRE;
ALTER USER IF EXISTS crm_batch@localhost ACCOUNT UNLOCK;
ALTER USER USER() IDENTIFIED BY 'n3w!pw';
REVOKE DELETE ON crm.* FROM 'crm_app'@'localhost';
REVOKE ALL PRIVILEGES, GRANT OPTION FROM crm_batch@localhost;
DROP USER IF EXISTS 'crm_old'@'localhost', CURRENT_USER;
LOCK TABLES accounts READ, contacts WRITE;
UPDATE accounts SET tier = 0 WHERE tier IS NULL;
UNLOCK TABLES;
SET ROLE DEFAULT;
COMMIT
