#!/usr/bin/env bash
# Removes an installation made with "cmake --install BUILD --prefix PREFIX":
# every file listed in BUILD/install_manifest.txt, then each folder that held
# them and is left empty, up to and including PREFIX (a folder that still
# holds something else is kept). The data folder (lessons, settings, logs) is
# the user's and is not touched.
#   tools/uninstall.sh build /opt/vantrel
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD-FOLDER PREFIX" >&2
  exit 2
fi
manifest=$1/install_manifest.txt
prefix=$(realpath -m -- "$2")
if [ ! -f "$manifest" ]; then
  echo "uninstall: no $manifest (install from this build folder first)" >&2
  exit 1
fi
folders=()
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  path=$(realpath -m -s -- "$file")
  case $path in
    "$prefix"/*) ;;
    *) echo "uninstall: $file is not below $prefix, left alone" >&2; continue ;;
  esac
  if [ -e "$path" ] || [ -L "$path" ]; then
    rm -f -- "$path"
  fi
  folders+=("$(dirname -- "$path")")
done < "$manifest"
# Longest paths first; each emptied folder takes its emptied parents with it.
printf '%s\n' "${folders[@]}" | sort -u | awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f 2- |
  while IFS= read -r dir; do
    while [ "${#dir}" -ge "${#prefix}" ] && [ -d "$dir" ] && rmdir -- "$dir" 2>/dev/null; do
      [ "$dir" = "$prefix" ] && break
      dir=$(dirname -- "$dir")
    done
  done
echo "uninstall: removed the installation below $prefix"
