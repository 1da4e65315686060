#!/usr/bin/env bash
# Runs the tests that need real database servers (ctest label "db").
#
# Installs PostgreSQL, MariaDB and the PostgreSQL ODBC driver when missing,
# starts throw-away servers as an unprivileged user, listening only on unix
# sockets under a new temporary directory, creates the test schemas, installs
# the PostgreSQL support objects and fixture, the MySQL-family support
# functions and a database for the MySQL-family converter's cases, runs
# the db tests of the plain build (and, given a ThreadSanitizer build, the
# refresh test there), and stops the servers and removes the directory on
# every exit.
#
# Usage: tests/db/run.sh <build dir> [<thread-sanitizer build dir>]
# The ThreadSanitizer build runs QUORIN_BUILD_JOBS jobs (default: every core).
set -uo pipefail
build=${1:?usage: tests/db/run.sh <build dir> [<tsan build dir>]}
tsan=${2:-}
[ -n "$tsan" ] && tsan=$(cd "$tsan" && pwd)
build=$(cd "$build" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

packages=(postgresql mariadb-server odbc-postgresql)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "db: installing ${missing[*]}"
  $sudo apt-get update -qq
  # Package scripts must not start the system's own servers.
  printf '#!/bin/sh\nexit 101\n' | $sudo tee /usr/sbin/policy-rc.d >/dev/null
  $sudo chmod 755 /usr/sbin/policy-rc.d
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  rc=$?
  $sudo rm -f /usr/sbin/policy-rc.d
  [ $rc -eq 0 ] || { echo "db: install failed"; exit 1; }
fi

tmp=$(mktemp -d /tmp/quorin-db.XXXXXX)
chmod 755 "$tmp"
if [ "$(id -u)" -eq 0 ]; then
  owner=nobody
  chown "$owner" "$tmp"
  # setpriv execs the command itself, so no parent is left to outlive the server.
  as_owner() { setpriv --reuid="$owner" --regid="$(id -g "$owner")" --clear-groups -- "$@"; }
else
  owner=$(id -un)
  as_owner() { "$@"; }
fi

pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
pgdata=$tmp/pg
pgport=55432
mysock=$tmp/mysql.sock
mypid=$tmp/mysql.pid
password='x host=evil'

cleanup() {
  # A test may leave a server stopped with SIGSTOP.
  if [ -f "$pgdata/postmaster.pid" ]; then
    kill -CONT "$(head -1 "$pgdata/postmaster.pid")" 2>/dev/null
    as_owner "$pgbin/pg_ctl" -D "$pgdata" -m immediate -w stop >/dev/null 2>&1
  fi
  if [ -f "$mypid" ]; then
    pid=$(cat "$mypid")
    kill -CONT "$pid" 2>/dev/null
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "db: $*"
  for f in "$tmp"/*.log; do [ -f "$f" ] && { echo "--- $f"; tail -20 "$f"; }; done
  exit 1
}

# ---- PostgreSQL ---------------------------------------------------------------------------
printf '%s\n' "$password" > "$tmp/pw"
chown "$owner" "$tmp/pw" 2>/dev/null
as_owner "$pgbin/initdb" -D "$pgdata" -U quorin --pwfile="$tmp/pw" -A scram-sha-256 -E UTF8 \
  --locale=C.UTF-8 > "$tmp/initdb.log" 2>&1 || fail "initdb failed"
as_owner "$pgbin/pg_ctl" -D "$pgdata" -l "$tmp/postgres.log" -w -t 60 \
  -o "-k $tmp -c listen_addresses= -p $pgport" start > /dev/null || fail "postgres did not start"

export PGPASSWORD=$password
psql_run() { psql -X -q -v ON_ERROR_STOP=1 -h "$tmp" -p "$pgport" -U quorin "$@"; }
psql_run -d postgres -c "create database quorin_test" || fail "create database failed"
psql_run -d quorin_test <<'SQL' || fail "postgres schema failed"
create schema app;
create table app.t1 (
  a int not null,
  b int not null,
  c varchar(20) default ' x ',
  d serial,
  e text,
  primary key (a, b),
  constraint u unique (c),
  constraint u2 unique (b, c)
);
create table app."BIN$t" (x int primary key);
create schema hr;
create table hr.emp (id int primary key, name varchar(10), code char(3));
SQL
# The support objects, twice: a second install must succeed too.
for _ in 1 2; do
  psql_run -d quorin_test -f "$root/support/postgresql.sql" >> "$tmp/support.log" 2>&1 \
    || fail "support objects failed"
done
psql_run -d quorin_test -f "$root/tests/db/postgres_fixture.sql" >> "$tmp/support.log" 2>&1 \
  || fail "postgres fixture failed"
unset PGPASSWORD

# ---- MariaDB ------------------------------------------------------------------------------
client=$(id -un)
as_owner mariadb-install-db --no-defaults --datadir="$tmp/mysql" --auth-root-authentication-method=socket \
  --auth-root-socket-user="$client" --skip-test-db > "$tmp/mariadb-install.log" 2>&1 \
  || fail "mariadb-install-db failed"
as_owner mariadbd --no-defaults --datadir="$tmp/mysql" --socket="$mysock" --skip-networking \
  --pid-file="$mypid" --log-error="$tmp/mariadb.log" --innodb-buffer-pool-size=16M > /dev/null 2>&1 &
for _ in $(seq 100); do
  [ -S "$mysock" ] && mariadb-admin --no-defaults -S "$mysock" -u root ping > /dev/null 2>&1 && break
  sleep 0.2
done
mariadb-admin --no-defaults -S "$mysock" -u root ping > /dev/null 2>&1 || fail "mariadb did not start"
mariadb --no-defaults -S "$mysock" -u root <<SQL || fail "mariadb schema failed"
create user 'quorin'@'localhost' identified by '$password';
create database app;
create database hr;
create database ora2mysql;
create database MigApp;
create database quorin_bench;
grant all on app.* to 'quorin'@'localhost';
grant all on MigApp.* to 'quorin'@'localhost';
grant all on quorin_bench.* to 'quorin'@'localhost';
grant all on ora2mysql.* to 'quorin'@'localhost';
grant all on hr.* to 'quorin'@'localhost';
-- The public sample schemas: HR and CO translated, sakila and employees as
-- their scripts name them (the employees script flushes the logs).
grant all on sample_hr.* to 'quorin'@'localhost';
grant all on sample_co.* to 'quorin'@'localhost';
grant all on sakila.* to 'quorin'@'localhost';
grant all on employees.* to 'quorin'@'localhost';
grant reload on *.* to 'quorin'@'localhost';
create table app.t1 (
  a int not null,
  b int not null,
  c varchar(20) default ' x ',
  d int not null auto_increment,
  e text,
  primary key (a, b),
  unique key u (c),
  unique key u2 (b, c),
  key (d)
);
create table app.\`BIN\$t\` (x int primary key);
create table hr.emp (id int primary key, name varchar(10), code char(3));
SQL
# The MySQL-family support functions, twice: a second install must succeed too.
for _ in 1 2; do
  mariadb --no-defaults -S "$mysock" -u root < "$root/support/mysql.sql" >> "$tmp/support.log" 2>&1 \
    || fail "mysql support objects failed"
done
mariadb --no-defaults -S "$mysock" -u root -e "grant execute on quorin.* to 'quorin'@'localhost'" \
  || fail "mysql support grant failed"
# The converted CREATE SEQUENCE writes the sequence table; cases clear their rows.
mariadb --no-defaults -S "$mysock" -u root \
  -e "grant select, insert, delete on quorin.QUORIN_SEQUENCE to 'quorin'@'localhost'" \
  || fail "mysql sequence grant failed"

# ---- tests --------------------------------------------------------------------------------
export QUORIN_TEST_PG_HOST=$tmp QUORIN_TEST_PG_PORT=$pgport QUORIN_TEST_PG_USER=quorin
export QUORIN_TEST_PG_DB=quorin_test QUORIN_TEST_PG_PIDFILE=$pgdata/postmaster.pid
export QUORIN_TEST_MY_SOCKET=$mysock QUORIN_TEST_MY_USER=quorin QUORIN_TEST_MY_PIDFILE=$mypid
# The converter cases' own database, emptied before each case.
export QUORIN_TEST_MY_CASES_DB=ora2mysql
# A database whose name has capitals, for the metadata loads a migration makes.
export QUORIN_TEST_MY_MIGRATION_DB=MigApp
# The catalogue benchmark's database; a few tables keep the stage short (its
# figures come from a run with the default of 2000).
export QUORIN_TEST_MY_BENCH_DB=quorin_bench QUORIN_BENCH_TABLES=${QUORIN_BENCH_TABLES:-200}
export QUORIN_TEST_DB_PASSWORD=$password
export QUORIN_TEST_ODBC_PG_DRIVER="PostgreSQL Unicode"

# The sample-schema host's summary lines, printed after the tests.
export QUORIN_TEST_SAMPLES_SUMMARY=$tmp/samples-summary.txt

status=0
ctest --test-dir "$build" -L db --output-on-failure || status=1
[ -f "$QUORIN_TEST_SAMPLES_SUMMARY" ] && cat "$QUORIN_TEST_SAMPLES_SUMMARY"
if [ -n "$tsan" ]; then
  echo "db: refresh beside readers under ThreadSanitizer"
  if cmake --build "$tsan" -j "${QUORIN_BUILD_JOBS:-$(nproc)}" --target common_rewrite_metas_db_test > "$tmp/tsan-build.log" 2>&1; then
    (cd "$root/common/rewrite" && "$tsan/common/rewrite/common_rewrite_metas_db_test" \
      --gtest_filter='*StoppedServer*') || status=1
  else
    tail -30 "$tmp/tsan-build.log"
    status=1
  fi
fi
exit $status
