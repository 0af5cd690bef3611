#!/bin/sh
# Builds the fuzz target in build-fuzz (clang, libFuzzer, ASan, UBSan) and runs it for the
# given number of seconds (default 60). Exits non-zero when the fuzzer finds a crash.
set -eu

sekunden=${1:-60}
hier=$(cd "$(dirname "$0")" && pwd)
wurzel=$(cd "$hier/../.." && pwd)
bau="$wurzel/build-fuzz"

generator=
if command -v ninja >/dev/null 2>&1; then
    generator="-G Ninja"
fi
# shellcheck disable=SC2086
cmake -S "$hier" -B "$bau" $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" >/dev/null
cmake --build "$bau" --target fuzz_inidatei -j"$(nproc)"

# New inputs go to a working corpus in the build directory; the seeds stay as they are.
arbeit="$bau/corpus"
mkdir -p "$arbeit" "$bau/funde"
cd "$bau/funde"
# A fixed zone with summer time: date-times meet its gaps, and glibc does not look at
# /etc/localtime again on every conversion (which halves the speed). A smaller quarantine
# keeps ASan's memory and page faults down.
TZ=${FUZZ_TZ:-Europe/Berlin} \
ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=32 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bau/fuzz_inidatei" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 "$arbeit" "$hier/corpus"
