#!/usr/bin/env bash
# Builds the SCS interpreter and page engine natively, the Win32 calls of
# the print engine answered by NativeStubs.cpp, with the address and
# undefined-behaviour sanitizers and runs the fuzz table through them.
set -euo pipefail
root=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

${CXX_NATIVE:-g++} -std=c++17 -g -O1 -fsanitize=address,undefined -fno-sanitize-recover=all \
    -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS -I"$here/shim" -I"$root" -I"$root/tests/printer" \
    "$root"/printer/scs/*.cpp "$root"/printer/print/*.cpp \
    "$here/ScsSanitizedMain.cpp" "$here/NativeStubs.cpp" -o "$out/scs_sanitized"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$out/scs_sanitized"
