#!/usr/bin/env bash
# Configures and builds one configuration: release (default), debug or sanitize.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" -j "$jobs"
