#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests.
#   bash scripts/pg-server.sh start DIR   makes a cluster in DIR (a new one
#                                         each time) and starts it; prints the
#                                         administrator's connection URL
#   bash scripts/pg-server.sh stop DIR    stops it and removes DIR
#   bash scripts/pg-server.sh restart DIR stops it as a crash would (no
#                                         shutdown of its own) and starts it
#                                         again on the same data
# The server listens only on a socket in DIR (no TCP port), runs as an
# unprivileged user (the caller, or "postgres" when the caller is root), and
# trusts local connections: it holds nothing but test data. For speed it
# does not wait for the disk; with PG_DURABLE=1 it does, as a real server
# does (a crash then loses no commit it answered).
set -euo pipefail

action=${1:-}
dir=${2:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop|restart DIR" >&2
  exit 2
fi

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "$0: PostgreSQL server programs not found (package postgresql)" >&2
  exit 1
fi

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  as_owner=(runuser -u postgres --)
fi

start_server() {
  local speed="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  if [ -f "$dir/durable" ]; then speed=""; fi
  "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' $speed -c max_connections=200" \
    start >/dev/null ||
    { cat "$dir/server.log" >&2; exit 1; }
}

case "$action" in
  start)
    if [ -f "$dir/data/postmaster.pid" ]; then
      "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    if [ "${PG_DURABLE:-0}" = 1 ]; then touch "$dir/durable"; fi
    if [ ${#as_owner[@]} -gt 0 ]; then chown postgres: "$dir"; fi
    "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U velmora_admin -A trust \
      --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    # One account must give a password (the program's password prompt is
    # tested with it); every other local account is trusted.
    {
      echo "local all velmora_password scram-sha-256"
      echo "local all all trust"
    } >"$dir/data/pg_hba.conf"
    start_server
    "${as_owner[@]}" "$bin/psql" -q -h "$dir" -U velmora_admin -d postgres \
      -c "CREATE ROLE velmora_password LOGIN PASSWORD 'velmora-test-password'" >/dev/null
    echo "postgresql://velmora_admin@/postgres?host=$dir"
    ;;
  restart)
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    start_server
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
      "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
