#!/usr/bin/env bash
# The project's run command: dependencies, configure, build, start the program.
# Until the main program exists this starts the most useful tool built so far
# (see the README); arguments are passed on to it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${LUMORA_BUILD_DIR:-$ROOT/build}"

bash "$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja
cmake --build "$BUILD_DIR" --parallel "$(nproc)"

for candidate in app/LumoraVideo tools/sysinfo/lumora-sysinfo; do
    if [[ -x "$BUILD_DIR/$candidate" ]]; then
        exec "$BUILD_DIR/$candidate" "$@"
    fi
done
echo "run.sh: nothing runnable has been built yet" >&2
exit 1
