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
removed=0
left=0
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  # The folder resolved as the prefix is (a prefix reached through a link),
  # the file itself not: an installed link goes as a link.
  path=$(realpath -m -- "$(dirname -- "$file")")/$(basename -- "$file")
  case $path in
    "$prefix"/*) ;;
    *)
      [ "$left" -gt 0 ] || echo "uninstall: $file is not below $prefix, left alone" >&2
      left=$((left + 1))
      continue
      ;;
  esac
  if [ -e "$path" ] || [ -L "$path" ]; then
    rm -f -- "$path" && removed=$((removed + 1))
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
if [ "$left" -gt 0 ]; then
  echo "uninstall: $left installed files are not below $prefix (left alone): is it the prefix they were installed to?" >&2
  exit 1
fi
echo "uninstall: removed $removed files below $prefix"
