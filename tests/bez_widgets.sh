#!/bin/sh
# Fails when any of the given programs loads the widget library.
vysledek=0
for program in "$@"; do
  if ldd "$program" | grep -q 'libQt6Widgets'; then
    echo "$program načítá libQt6Widgets" >&2
    vysledek=1
  fi
done
exit $vysledek
