# A PostgreSQL server of the tests' own: in a temporary folder, on a free port of the loopback address, thrown away afterwards.
# Sourced; the caller calls stop_postgresql at its exit, whatever happened.
# shellcheck shell=bash

postgresql_folder=

# Starts the server and exports ALINHAVO_TEST_POSTGRESQL, the connection string of its superuser.
start_postgresql() {
    local programs password port
    programs=$(postgresql_programs)
    postgresql_folder=$(mktemp -d "${TMPDIR:-$(quick_folder)}/alinhavo-postgresql-XXXXXX")
    password=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    printf '%s' "$password" >"$postgresql_folder/password"
    [ "$(id -u)" != 0 ] || chown -R postgres "$postgresql_folder"

    as_postgres "$programs/initdb" --pgdata data --username alinhavo --pwfile password --auth scram-sha-256 \
        --encoding UTF8 --locale C.UTF-8 --no-sync || return
    cat >>"$postgresql_folder/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$postgresql_folder'
max_connections = 300
fsync = off
synchronous_commit = off
full_page_writes = off
wal_level = minimal
max_wal_senders = 0
CONF
    for _ in 1 2 3 4 5; do
        port=$((20000 + RANDOM % 30000))
        as_postgres "$programs/pg_ctl" start --wait --silent --pgdata data --log server.log --options "-p $port" || continue
        export ALINHAVO_TEST_POSTGRESQL="postgresql://alinhavo:$password@127.0.0.1:$port/postgres"
        return
    done
    cat "$postgresql_folder/server.log"
    return 1
}

# Its sessions are ended, what they have not committed is undone.
restart_postgresql() {
    as_postgres "$(postgresql_programs)/pg_ctl" restart --wait --silent --mode fast --pgdata data --log server.log
}

postgresql_programs() {
    printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n 1
}

# Each roteiro has a database of its own, a thousand files that memory makes ten times as fast as a disk.
quick_folder() {
    local free
    free=$(df --output=avail -B 1G /dev/shm 2>/dev/null | tail -n 1) || free=0
    if [ -w /dev/shm ] && [ "${free:-0}" -ge 4 ]; then
        echo /dev/shm
    else
        echo /tmp
    fi
}

stop_postgresql() {
    [ -n "$postgresql_folder" ] || return 0
    if [ -f "$postgresql_folder/data/postmaster.pid" ]; then
        kill -QUIT "$(head -n 1 "$postgresql_folder/data/postmaster.pid")" 2>/dev/null || true
        for _ in {1..50}; do
            [ -f "$postgresql_folder/data/postmaster.pid" ] || break
            sleep 0.1
        done
    fi
    rm -rf "$postgresql_folder"
    postgresql_folder=
}

# The server refuses to run as root.
as_postgres() {
    if [ "$(id -u)" = 0 ]; then
        (cd "$postgresql_folder" && runuser -u postgres -- "$@")
    else
        (cd "$postgresql_folder" && "$@")
    fi
}
