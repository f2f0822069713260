#!/usr/bin/env bash
# Builds Velmora and starts it. A new, empty database file is made beside the
# program when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ ! -f build/bin/VLMRA.mdb ]; then
  build/bin/velmora-createdb build/bin/VLMRA.mdb
fi
exec build/bin/velmora "$@"
