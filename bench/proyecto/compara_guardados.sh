#!/bin/sh
# Reads each project file with two builds of the model (their `lectura_modelo`), saves what
# each read, and compares the saved files byte for byte: a change to the reader or to the
# model must leave what a read saves as it was.
#   compara_guardados.sh OLD/lectura_modelo NEW/lectura_modelo FILE...
# Exit status 0 when every file is saved alike by both, 1 otherwise.
set -u
if [ $# -lt 3 ]; then
  echo "usage: $0 OLD/lectura_modelo NEW/lectura_modelo FILE..." >&2
  exit 2
fi
antiguo=$1
nuevo=$2
shift 2
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
mkdir "$carpeta/leidos" "$carpeta/antiguo" "$carpeta/nuevo"
distintos=0
i=0
for f in "$@"; do
  # Files of one name from several folders (each project is "proyecto.xml") kept apart.
  i=$((i + 1))
  n="$i-$(basename "$f")"
  cp "$f" "$carpeta/leidos/$n" || exit 2
  BENCH_VECES=1 BENCH_SOLO_MODELO=1 BENCH_ESCRIBE="$carpeta/antiguo" "$antiguo" "$carpeta/leidos/$n" >/dev/null
  BENCH_VECES=1 BENCH_SOLO_MODELO=1 BENCH_ESCRIBE="$carpeta/nuevo" "$nuevo" "$carpeta/leidos/$n" >/dev/null
  if [ ! -f "$carpeta/antiguo/$n" ] && [ ! -f "$carpeta/nuevo/$n" ]; then
    echo "not saved by either: $f"
  elif cmp -s "$carpeta/antiguo/$n" "$carpeta/nuevo/$n"; then
    echo "same: $f"
  else
    echo "DIFFERENT: $f"
    distintos=$((distintos + 1))
  fi
done
[ "$distintos" -eq 0 ]
