#!/usr/bin/env bash
# The project's run command: dependencies, configure, build, start LumoraVideo in a
# window. Arguments are passed on to the program ("passive", "autoStartWithSystem").
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${LUMORA_BUILD_DIR:-$ROOT/build}"

bash "$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target app/LumoraVideo

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    cat >&2 <<'MSG'
run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so LumoraVideo has
no screen to open its window on. On a machine without a display start it under a
virtual X server:

    xvfb-run -a -s "-screen 0 1280x800x24" scripts/run.sh

or without any window at all: QT_QPA_PLATFORM=offscreen scripts/run.sh
MSG
    exit 1
fi
exec "$BUILD_DIR/app/LumoraVideo" "$@"
