#!/usr/bin/env bash
# Fetches Debian source packages through a private apt sources list, so the machine's own
# package sources stay untouched. Usage: fetch-sources.sh WORKDIR PACKAGE...
# Each package is unpacked once into WORKDIR/src/<package>/ (the upstream tree, Debian patches
# not applied: the browser build needs upstream's CMake, not Debian's packaging).
set -euo pipefail
work=${1:?usage: fetch-sources.sh WORKDIR PACKAGE...}; shift
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src"
work=$(cd "$work" && pwd)
# The machine's Debian sources, as source-package entries, in a list of our own.
if [[ ! -s $work/apt/parts/src.sources ]]; then
  found=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    sed 's/^Types: deb$/Types: deb-src/' "$f" >>"$work/apt/parts/src.sources"; echo >>"$work/apt/parts/src.sources"; found=1
  done
  if [[ $found = 0 && -f /etc/apt/sources.list ]]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$work/apt/parts/src.list"
  fi
fi
opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/parts"
      -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o Debug::NoLocking=1)
# apt's download user cannot write into a root-owned work folder: fetch as ourselves.
[[ $(id -u) -eq 0 ]] && opts+=(-o APT::Sandbox::User=root)
need=()
for pkg in "$@"; do [[ -f $work/src/$pkg/.unpacked ]] || need+=("$pkg"); done
[[ ${#need[@]} -eq 0 ]] && exit 0
if ! ls "$work/apt/lists/"*Sources* >/dev/null 2>&1; then
  apt-get "${opts[@]}" update -qq
fi
for pkg in "${need[@]}"; do
  rm -rf "$work/src/$pkg" && mkdir -p "$work/src/$pkg/dl"
  (cd "$work/src/$pkg/dl" && apt-get "${opts[@]}" source --download-only -qq "$pkg")
  orig=$(ls "$work/src/$pkg/dl/"*.orig.tar.* | grep -v '\.asc$' | head -1)
  dsc=$(ls "$work/src/$pkg/dl/"*.dsc | head -1)
  tar -xf "$orig" -C "$work/src/$pkg" --strip-components=1
  rm -rf "$work/src/$pkg/dl"
  basename "$dsc" .dsc >"$work/src/$pkg/.unpacked"  # names the version, for the build's cache key
done
