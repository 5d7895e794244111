#!/usr/bin/env bash
# Installs libyammle's files from a build into a scratch prefix, moves the prefix elsewhere
# (both yammle.pc and the CMake package find their files relative to themselves), builds
# say_to_wav against the installed files through pkg-config and through find_package, and
# checks that each program writes the same file as the build's own say_to_wav, and that the
# installed library exports only yammle_* symbols.
#
# Usage: install_test.sh BUILD_DIR   with CC the C compiler, and SANITIZER_FLAGS the
# -fsanitize options the library was built with, if any.
set -euo pipefail

BUILD=$(realpath "$1")
EXAMPLES=$(dirname "$(dirname "$(realpath "$0")")")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
TEXT="Привет, game!"

# Only the library's install rules (capi/), so that the window need not be built.
cmake -DCMAKE_INSTALL_PREFIX="$WORK/prefix" -P "$BUILD/capi/cmake_install.cmake" >/dev/null
mv "$WORK/prefix" "$WORK/moved"
PREFIX=$WORK/moved
LIBRARY=$(find "$PREFIX" -name libyammle.so)
[[ -n "$LIBRARY" ]] || fail "no libyammle.so was installed"
LIBDIR=$(dirname "$LIBRARY")

foreign=$(nm -D --defined-only "$LIBRARY" | awk '$NF !~ /^yammle_/ {print $NF}')
[[ -z "$foreign" ]] || fail "libyammle.so exports more than yammle_* symbols: $foreign"

"$BUILD/examples/say_to_wav" "$TEXT" robot "$WORK/expected.wav"

# pkg-config, as a Makefile would use it.
export PKG_CONFIG_PATH=$LIBDIR/pkgconfig
includedir=$(realpath "$(pkg-config --variable=includedir yammle)")
[[ "$includedir" == "$PREFIX/include" ]] || fail "pkg-config gave $includedir, not the moved prefix"
flags=$(pkg-config --cflags --libs yammle)
"${CC:-cc}" -std=c11 -Wall -Wextra -pedantic -Werror ${SANITIZER_FLAGS:-} \
  "$EXAMPLES/say_to_wav.c" $flags -o "$WORK/say_to_wav_pkg_config"

# find_package(yammle CONFIG).
cmake -S "$EXAMPLES/cmake-consumer" -B "$WORK/consumer" -DCMAKE_PREFIX_PATH="$PREFIX" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="${SANITIZER_FLAGS:-}" \
  -DCMAKE_EXE_LINKER_FLAGS="${SANITIZER_FLAGS:-}" >/dev/null
cmake --build "$WORK/consumer" -j2 >/dev/null

for program in "$WORK/say_to_wav_pkg_config" "$WORK/consumer/say_to_wav" \
  "$WORK/consumer/say_to_wav_static"; do
  LD_LIBRARY_PATH=$LIBDIR "$program" "$TEXT" robot "$WORK/said.wav"
  cmp "$WORK/expected.wav" "$WORK/said.wav" || fail "$(basename "$program") wrote another file"
  echo "$(basename "$program"): the same file as the build's say_to_wav"
done
# The shared builds use the installed library, the static one none. The lists are kept before
# they are searched: grep -q stops reading early, which fails the pipe under pipefail.
shared_libraries=$(LD_LIBRARY_PATH=$LIBDIR ldd "$WORK/consumer/say_to_wav")
static_libraries=$(ldd "$WORK/consumer/say_to_wav_static")
grep -q "$LIBDIR/libyammle.so" <<<"$shared_libraries" ||
  fail "the CMake build does not load the installed library"
! grep -q libyammle <<<"$static_libraries" ||
  fail "the static build loads libyammle"
