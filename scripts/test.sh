#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest.
#   scripts/test.sh              release build, all tests
#   scripts/test.sh --sanitize   address + undefined sanitizer build, all tests
#   scripts/test.sh -L engine    extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."
preset=release
args=()
for a in "$@"; do
  case "$a" in
    --sanitize) preset=sanitize ;;
    --debug) preset=debug ;;
    *) args+=("$a") ;;
  esac
done
bash scripts/deps
bash scripts/build.sh "$preset"
jobs="$(nproc 2>/dev/null || echo 2)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "build/$preset" --output-on-failure -j "$jobs" --timeout 300 "${args[@]}"
