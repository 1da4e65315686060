#!/usr/bin/env bash
# Installs the build into a temporary prefix, then builds hosts against it as
# a user would: the example host with pkg-config alone (plain C11, warnings as
# errors) and a CMake host with find_package(quorin); both translate from an
# empty directory with no configuration written by hand. Also checks that one
# version is reported everywhere, and that a library-only configure
# (BUILD_TESTING=OFF) asks for none of the test dependencies.
# Usage: install_test.sh <build dir> <source dir>
set -euo pipefail
build=$1
src=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
unset quorin_conf_dir
cmake --install "$build" --prefix "$prefix" >/dev/null
pc=$(find "$prefix" -name quorin.pc)
[ -n "$pc" ] || { echo "quorin.pc not installed"; exit 1; }
[ -f "$prefix/include/quorin.h" ] || { echo "quorin.h not installed"; exit 1; }
[ -f "$prefix/share/quorin/quorin.conf" ] || { echo "quorin.conf not installed"; exit 1; }
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$pc")
libdir=$(pkg-config --variable=libdir quorin)
soname=$(readelf -d "$libdir/libquorin.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
case "$soname" in
  libquorin.so.[0-9]*) ;;
  *) echo "unversioned SONAME: '$soname'"; exit 1 ;;
esac
[ -e "$libdir/$soname" ] || { echo "$soname not installed"; exit 1; }
# shellcheck disable=SC2046
cc -std=c11 -Wall -Wextra -Werror -o "$prefix/quorin_translate" "$src/examples/quorin_translate.c" \
  $(pkg-config --cflags --libs quorin)

# Each host runs in an empty directory: the installed configuration serves.
run_host() {
  local dir
  dir=$(mktemp -d "$prefix/run.XXXXXX")
  (cd "$dir" && LD_LIBRARY_PATH=$libdir "$@")
}
out=$(run_host "$prefix/quorin_translate" -s ORACLE -t ORACLE 'select 1 from dual' 2>/dev/null)
[ "$out" = "select 1 from dual" ] || { echo "pkg-config host answered: '$out'"; exit 1; }

# One version: QuorinVersion's first line, quorin.pc and the CMake package.
mkdir "$prefix/cmake-host"
cat > "$prefix/cmake-host/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(host C)
find_package(quorin REQUIRED)
add_executable(host host.c)
target_link_libraries(host PRIVATE quorin::quorin)
file(WRITE ${CMAKE_BINARY_DIR}/package_version.txt "${quorin_VERSION}")
CMAKE
cat > "$prefix/cmake-host/host.c" <<'C'
#include <stdio.h>
#include <string.h>
#include <quorin.h>
int main(void) {
  char* v = QuorinVersion();
  printf("%.*s\n", (int)strcspn(v, "\n"), v);
  QuorinFree(v);
  char* out = QuorinTransform("select 1 from dual", "ORACLE", "POSTGRESQL");
  printf("%s\n", out);
  QuorinFree(out);
  return 0;
}
C
cmake -S "$prefix/cmake-host" -B "$prefix/cmake-host/b" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_FLAGS="-Wall -Werror" >/dev/null
cmake --build "$prefix/cmake-host/b" >/dev/null
answer=$(run_host "$prefix/cmake-host/b/host" 2>/dev/null)
version=$(echo "$answer" | head -1)
translated=$(echo "$answer" | tail -1)
[ "$translated" = "SELECT 1" ] || { echo "find_package host answered: '$answer'"; exit 1; }
pcversion=$(pkg-config --modversion quorin)
cmversion=$(cat "$prefix/cmake-host/b/package_version.txt")
[ "$version" = "$pcversion" ] && [ "$version" = "$cmversion" ] ||
  { echo "versions differ: library $version, quorin.pc $pcversion, CMake $cmversion"; exit 1; }

# A library-only configure names no test or benchmark dependency.
cmake -S "$src" -B "$prefix/lib-only" -G Ninja -DBUILD_TESTING=OFF >/dev/null
if grep -qE 'libgtest|libgmock|libbenchmark|libsqlite3|_test |_bench ' "$prefix/lib-only/build.ninja"; then
  echo "a library-only configure still builds tests or benchmarks"
  exit 1
fi
echo "installed copy: $soname, version $version, both hosts ran"
