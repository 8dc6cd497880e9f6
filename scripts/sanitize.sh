#!/usr/bin/env bash
# The whole suite under a sanitizer, in a build tree of its own:
#   scripts/sanitize.sh address   AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)
#   scripts/sanitize.sh thread    ThreadSanitizer (build-tsan/)
# Further arguments go to ctest. LUMORA_JOBS limits the parallel jobs (default: all cores).
set -euo pipefail
KIND="${1:?usage: scripts/sanitize.sh address|thread [ctest arguments]}"
shift
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SUPPRESSIONS="$ROOT/scripts/sanitizers"
JOBS="${LUMORA_JOBS:-$(nproc)}"
case "$KIND" in
address) BUILD_DIR="${LUMORA_SANITIZE_BUILD_DIR:-$ROOT/build-asan}" ;;
thread) BUILD_DIR="${LUMORA_SANITIZE_BUILD_DIR:-$ROOT/build-tsan}" ;;
*) echo "unknown sanitizer: $KIND (address or thread)" >&2; exit 2 ;;
esac

# The build runs our own tools too, so the settings hold from here on.
# PoCL's kernel compiler puts its own signal stack on the threads that build a kernel,
# and the sanitizer then fails to release its own one when such a thread ends.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:use_sigaltstack=0:suppressions=$SUPPRESSIONS/asan.supp"
export LSAN_OPTIONS="suppressions=$SUPPRESSIONS/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$SUPPRESSIONS/ubsan.supp:print_stacktrace=1:halt_on_error=1"
# Tests start ffprobe and peers from threaded processes, and Qt's glib event loop
# synchronises where the sanitizer cannot see it; Qt's own loop it can.
export TSAN_OPTIONS="suppressions=$SUPPRESSIONS/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1:die_after_fork=0"
if [ "$KIND" = thread ]; then
    export QT_NO_GLIB=1
fi

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DLUMORA_SANITIZE="$KIND" -DLUMORA_BUILD_BENCHMARKS=OFF
cmake --build "$BUILD_DIR" --parallel "$JOBS"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$JOBS" "$@"
