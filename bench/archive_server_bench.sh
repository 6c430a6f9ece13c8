#!/usr/bin/env bash
# The server archive against the SQLite file (bench/archive_server_bench.cpp) on a throwaway
# PostgreSQL server. Usage: bench/archive_server_bench.sh [CASTS] (default 1000000).
# Generation and queries run under nice -n 19, beside other work on the machine.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZARNIK_BUILD_DIR:-$top/build}"
cmake --build "$build" --target archive_server_bench >/dev/null
source "$top/scripts/test-server"
start_test_server
export TMPDIR="${TMPDIR:-$build/tmp}"
mkdir -p "$TMPDIR"
nice -n 19 "$build/bench/archive_server_bench" "${1:-1000000}" "$ZARNIK_TEST_POSTGRES"
