#!/bin/sh
# usage: package_test.sh CPACK BUILD_DIR SOURCE_DIR CONFIGURED_DATA_DIR CALL_TABCTL32 PROGRAM...
# Builds the .deb, checks its contents and dependencies, unpacks it with dpkg -x into a
# temporary root and runs every installed program's --version from there.
set -eu
cpack=$1 build=$2 source=$3 configured_data=$4 call=$5
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6 libmp3lame0 libtwolame0; do
  echo "$depends" | grep -q "$library" || fail "Depends lacks $library"
done

dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's#^\./#/#' >"$work/contents"
libdir=$(grep '/libtabctl32\.so$' "$work/contents") || fail "no libtabctl32.so"
for file in /usr/share/applications/org.corvelle.Corvelle.desktop \
            /usr/share/icons/hicolor/scalable/apps/org.corvelle.Corvelle.svg \
            /usr/share/metainfo/org.corvelle.Corvelle.metainfo.xml \
            /usr/share/doc/corvelle/index.html; do
  grep -qx "$file" "$work/contents" || fail "$file is not in the package"
done
for program in "$@"; do
  grep -qx "/usr/bin/$program" "$work/contents" || fail "/usr/bin/$program is not in the package"
done
if printf '%s\n' "$@" | grep -qx frondel; then
  grep -qx /usr/share/applications/org.corvelle.Frondel.desktop "$work/contents" || fail "no Frondel entry"
fi

root="$work/root"
dpkg -x "$deb" "$root"
for program in "$@"; do
  out=$("$root/usr/bin/$program" --version) || fail "$program --version"
  echo "$out"
  case "$out" in "$program "*"Corvelle tool set"*) ;; *) fail "$program --version said: $out" ;; esac
done

# Nothing installed names the folders it was built from, nor the configured prefix's data folder
# (the package lives under /usr whatever the build was configured for).
for file in $(find "$root" -type f); do
  for folder in "$source/" "$build/" "$configured_data/"; do
    [ "$configured_data" != /usr/share ] || [ "$folder" != "$configured_data/" ] || continue
    if strings -a "$file" | grep -qF "$folder"; then
      fail "${file#$root} names $folder: $(strings -a "$file" | grep -F "$folder" | head -3 | tr '\n' ' ')"
    fi
  done
done

# Ostrel finds the library through its own run path, relative to the installed bin folder.
runpath=$(readelf -d "$root/usr/bin/ostrel" | sed -n 's/.*\(RUNPATH\|RPATH\).*\[\(.*\)\]/\2/p')
libfolder=$(dirname "$libdir")
case "$runpath" in '$ORIGIN/'*) ;; *) fail "ostrel's run path is '$runpath'" ;; esac
[ "$(cd "$root/usr/bin/${runpath#\$ORIGIN/}" && pwd)" = "$(cd "$root$libfolder" && pwd)" ] ||
  fail "ostrel's run path '$runpath' misses $libfolder"

# The installed library names the installed programs by their full paths.
XDG_DATA_HOME="$work/data" "$call" "$root$libdir" register >/dev/null || fail "registering"
entry="$work/data/applications/org.corvelle.Corvelle.desktop"
grep -qx "Exec=$(cd "$root/usr/bin" && pwd -P)/corvelle" "$entry" || { cat "$entry"; fail "Exec line"; }
XDG_DATA_HOME="$work/data" "$call" "$root$libdir" unregister >/dev/null || fail "unregistering"
[ ! -e "$entry" ] || fail "the entry stayed"
echo "package test passed"
