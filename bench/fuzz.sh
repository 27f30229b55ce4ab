#!/usr/bin/env bash
# Fuzzes the readers of data packets and INI files with libFuzzer and AddressSanitizer for a
# bounded time each (default 120 s; first argument to change it), in build-fuzz/. Needs clang;
# a crash input is kept in build-fuzz/nalezy/ and ends the script with a failure.
set -euo pipefail
koren="$(cd "$(dirname "$0")/.." && pwd)"
sekund="${1:-120}"
command -v clang++ >/dev/null || { echo "Chybí clang (apt-get install clang)." >&2; exit 2; }
CC=clang CXX=clang++ cmake -S "$koren/bench/fuzz" -B "$koren/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$koren/build-fuzz" -j 2
mkdir -p "$koren/build-fuzz/nalezy"
vysledek=0
for cil in datovy_paket ini_soubor; do
  korpus="$koren/build-fuzz/korpus_$cil"
  mkdir -p "$korpus"
  # Real files as seeds: the shipped packets and settings, and the damaged test fixtures.
  if [ "$cil" = datovy_paket ]; then
    cp "$koren"/templates/*.xml "$koren"/tests/data/firmy/*.xml "$korpus"/ 2>/dev/null || true
  else
    find "$koren/templates" -iname '*.ini' -exec cp {} "$korpus"/ \; || true
  fi
  log="$koren/build-fuzz/$cil.log"
  if "$koren/build-fuzz/fuzz_$cil" -max_total_time="$sekund" -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="$koren/build-fuzz/nalezy/$cil-" "$korpus" >"$log" 2>&1; then
    echo "$cil: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') běhů bez chyby"
  else
    echo "$cil: nalezena chyba, vstup v build-fuzz/nalezy/ (podrobnosti v $log)" >&2
    vysledek=1
  fi
done
exit $vysledek
