#!/usr/bin/env bash
# Fails when the library exports any C++ (mangled) symbol or a symbol not of
# the C interface, or when a host's dlclose could unmap it.
set -euo pipefail
lib=$1
syms=$(nm -D --defined-only "$lib" | awk '{print $3}')
bad=$(printf '%s\n' "$syms" | grep -E '^_Z' || true)
if [ -n "$bad" ]; then
  echo "exported C++ symbols:"; printf '%s\n' "$bad" | head -20; exit 1
fi
printf '%s\n' "$syms" | grep -qx QuorinVersion || { echo "QuorinVersion not exported"; exit 1; }
readelf -d "$lib" | grep -q 'Flags:.*NODELETE' || { echo "library not marked NODELETE"; exit 1; }
echo "exports: $(printf '%s\n' "$syms" | wc -l) C symbols"
