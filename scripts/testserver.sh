# Sourced by ./test: starts a throw-away PostgreSQL server for the tests and
# stops it (removing everything it wrote) when the calling shell exits, however
# it exits. The server listens on loopback only, on a free port, runs as an
# unprivileged user, and asks for a password (SCRAM), which the tests' libpq
# finds in a password file as an office's desktops do.
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$pg_bin" ]; then
  echo "testserver: PostgreSQL server programs not found under /usr/lib/postgresql" >&2
  return 1
fi
pg_dir=$(mktemp -d /tmp/tandrel-pg.XXXXXX)
pg_run=()
if [ "$(id -u)" -eq 0 ]; then
  # The server refuses to run as root.
  chown nobody: "$pg_dir"
  pg_run=(runuser -u nobody --)
fi
stop_test_server() {
  "${pg_run[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate -s stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
trap stop_test_server EXIT
trap 'exit 130' INT TERM

pg_password=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
pg_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
(umask 077 && printf '%s\n' "$pg_password" > "$pg_dir/pwfile")
[ ${#pg_run[@]} -gt 0 ] && chown nobody: "$pg_dir/pwfile"
"${pg_run[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -U tandrel --pwfile="$pg_dir/pwfile" \
  --auth=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$pg_dir/initdb.log" 2>&1 \
  || { cat "$pg_dir/initdb.log" >&2; return 1; }
rm -f "$pg_dir/pwfile"
mkdir -p "$pg_dir/socket"
[ ${#pg_run[@]} -gt 0 ] && chown nobody: "$pg_dir/socket"
"${pg_run[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -s \
  -o "-c listen_addresses=127.0.0.1 -p $pg_port -k $pg_dir/socket -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
  start || { cat "$pg_dir/server.log" >&2; return 1; }

(umask 077 && printf '127.0.0.1:%s:*:tandrel:%s\n' "$pg_port" "$pg_password" > "$pg_dir/pgpass")
unset pg_password PGPASSWORD
export PGPASSFILE="$pg_dir/pgpass"
export TANDREL_TEST_PG_HOST=127.0.0.1 TANDREL_TEST_PG_PORT="$pg_port" TANDREL_TEST_PG_USER=tandrel
echo "Test server: PostgreSQL on 127.0.0.1:$pg_port ($pg_bin)"
