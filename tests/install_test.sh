#!/usr/bin/env bash
# Installs the build into a temporary prefix, builds the example host against
# it with pkg-config alone and runs it.
# Usage: install_test.sh <build dir> <source dir>
set -euo pipefail
build=$1
src=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
pc=$(find "$prefix" -name quorin.pc)
[ -n "$pc" ] || { echo "quorin.pc not installed"; exit 1; }
[ -f "$prefix/include/quorin.h" ] || { echo "quorin.h not installed"; exit 1; }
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
cc -std=gnu11 -o "$prefix/quorin_translate" "$src/examples/quorin_translate.c" \
  -DQUORIN_DEFAULT_CONF_DIR="\"$src/config\"" $(pkg-config --cflags --libs quorin)
cd "$prefix"
out=$(LD_LIBRARY_PATH=$libdir ./quorin_translate -s ORACLE -t ORACLE 'select 1 from dual' 2>/dev/null)
[ "$out" = "select 1 from dual" ] || { echo "unexpected output: '$out'"; exit 1; }
echo "installed copy: $soname, example host ran"
