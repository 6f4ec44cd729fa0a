# shellcheck shell=bash
# Shell pieces the database server scripts share; sourced, not run.

# The options every server of ours runs with, whatever its folder, port and
# address (cluster nodes too): the letter case, character set and collation
# the programs expect. Name resolution stays off: an account's host is only
# ever matched against the address a connection comes from.
# A terminal whose network dies mid-save leaves its transaction, and the
# company's lock, on the server: a transaction that wrote is ended once its
# connection has been idle for 10 s (one that only read, after a minute),
# or stuck in the middle of a statement's packets for 15 s, so another
# terminal's save, which waits 15 s for a lock (the programs set that
# wait), still lands. A result the terminal no longer reads is given up
# after 30 s. The programs never leave a transaction open while waiting
# for a person. Tables locked outside a transaction (LOCK TABLES, as a
# restored dump locks them) are let go by the server's own event (see
# watch_table_locks), which needs the scheduler and the view of the locks.
SERVER_OPTIONS=(
  --lower-case-table-names=1
  --character-set-server=utf8mb4 --collation-server=utf8mb4_turkish_ci
  --default-storage-engine=InnoDB --skip-name-resolve --max-connections=500
  --idle-write-transaction-timeout=10 --idle-readonly-transaction-timeout=60
  --net-read-timeout=15 --net-write-timeout=30
  --event-scheduler=ON --plugin-load-add=metadata_lock_info
)

# A connection that holds tables locked (LOCK TABLES) and has sent nothing
# for this long is ended: a terminal cut off in the middle of a restore
# would otherwise keep the tables locked for the 8 hours a connection may
# stay idle. The event looks every 5 s, so the lock is gone within a minute.
# A statement still arriving shows as idle too: the programs' loads send
# their rows in statements short enough to arrive in seconds (DumpScript).
TABLE_LOCK_IDLE_SECONDS=45

# Makes the server's event that ends such connections, through the client
# command "$@" as root. Each server (each node of a cluster) keeps its own:
# the event is not replicated, as it ends only the node's own connections.
watch_table_locks() {
  "$@" <<SQL
SET SESSION wsrep_on = OFF;
DELIMITER //
CREATE OR REPLACE DEFINER = root@localhost EVENT mysql.zevra_idle_table_locks
  ON SCHEDULE EVERY 5 SECOND
  DO BEGIN
    FOR held IN (SELECT DISTINCT p.ID FROM information_schema.PROCESSLIST p
                 JOIN information_schema.METADATA_LOCK_INFO l ON l.THREAD_ID = p.ID
                 WHERE p.COMMAND = 'Sleep' AND p.TIME >= $TABLE_LOCK_IDLE_SECONDS
                   AND l.LOCK_MODE IN ('MDL_SHARED_NO_READ_WRITE', 'MDL_SHARED_READ_ONLY', 'MDL_SHARED_NO_WRITE')) DO
      EXECUTE IMMEDIATE CONCAT('KILL CONNECTION ', held.ID);
    END FOR;
  END //
SQL
}

# Prints $1 TCP ports of 127.0.0.1 that nothing listens on now, all
# different (they are held open together while chosen).
free_ports() {
  python3 - "$1" <<'PY' 2>/dev/null || echo $(for _ in $(seq 1 "$1"); do echo $((20000 + RANDOM % 20000)); done)
import socket, sys
held = [socket.socket() for _ in range(int(sys.argv[1]))]
for s in held:
    s.bind(("127.0.0.1", 0))
print(" ".join(str(s.getsockname()[1]) for s in held))
PY
}

# The client, as root, on the server at port $1.
client() { local port=$1; shift; mariadb --protocol=tcp -h 127.0.0.1 -P "$port" -u root "$@"; }
answers() { client "$1" -e 'select 1' >/dev/null 2>&1; }

# Runs the command every tenth of a second until it succeeds, for at most
# $1 seconds; fails when it never did.
wait_for() {
  local tries=$(($1 * 10)); shift
  for _ in $(seq 1 "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# Makes the system tables in the data folder $1 when it has none; root gets
# an empty password. Further args go to mariadb-install-db (e.g. --user).
install_data() {
  local data=$1; shift
  [ -d "$data/mysql" ] && return 0
  mariadb-install-db --no-defaults "$@" --datadir="$data" \
    --auth-root-authentication-method=normal --skip-test-db >"${data%/*}/install.log" 2>&1 \
    || { cat "${data%/*}/install.log" >&2; return 1; }
}

# Stops the server whose process id is in the file $1: asked first, forced
# after half a minute.
stop_server() {
  local pid
  pid=$(cat "$1" 2>/dev/null) && kill "$pid" 2>/dev/null || return 0
  wait_for 30 gone "$pid" || kill -9 "$pid" 2>/dev/null || true
}

# Whether process $1 has ended (a zombie not yet reaped has).
gone() { ! grep -qs '^State:[[:space:]]*[^Z]' "/proc/$1/status"; }

# The position (cluster id:seqno) of a Galera node's last commit, read
# from its tables by the server run with the node's options ($2...) and
# --wsrep-recover, which logs it to $1; after a crash the group state file
# no longer holds it.
recovered_position() {
  local log=$1; shift
  mariadbd "$@" --log-error="$log" --wsrep-recover >/dev/null 2>&1 \
    || start_failed "the node could not recover its position" "$log"
  sed -n 's/.*WSREP: Recovered position: *//p' "$log" | tail -1
}

# Says that a server did not start, with the end of its log, and fails.
start_failed() {
  echo "$1; see $2" >&2
  tail -30 "$2" >&2 || true
  exit 1
}

# What a test run needs besides its servers: forms offscreen, and a browser
# engine that runs as root.
test_environment() {
  export QT_QPA_PLATFORM=offscreen
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
}
