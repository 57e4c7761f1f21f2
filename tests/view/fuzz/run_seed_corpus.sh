#!/usr/bin/env bash
# Builds the PCX fuzzer with clang and runs its seed corpus once.
# Exit 77 (skipped) when clang or its fuzzer runtime is not installed.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:?build folder}"
mkdir -p "$out"

if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ not installed: fuzzer skipped"
    exit 77
fi
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' > "$out/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$out/probe.cpp" -o "$out/probe" >/dev/null 2>&1; then
    echo "clang++ without -fsanitize=fuzzer: fuzzer skipped"
    exit 77
fi

set -e
cmake -S "$here" -B "$out/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out/build" --parallel 2
export QT_QPA_PLATFORM=offscreen
"$out/build/pcx_fuzzer" -runs=0 "$here/corpus"
