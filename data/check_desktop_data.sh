#!/bin/sh
# usage: check_desktop_data.sh METAINFO DESKTOP_ENTRY...
# What the desktop data says of the programs holds together:
# - the media types the metainfo says the tool set opens are exactly those its entries claim;
# - each entry's StartupWMClass is its program's file name, the instance name X gives the
#   program's windows (and the application id a Wayland desktop gets), so that a desktop finds
#   the running program's entry and icon.
set -eu
metainfo=$1
shift
said=$(sed -n 's#.*<mediatype>\(.*\)</mediatype>.*#\1#p' "$metainfo" | sort -u)
claimed=$(sed -n 's#^MimeType=##p' "$@" | tr ';' '\n' | sed '/^$/d' | sort -u)
[ "$said" = "$claimed" ] || {
  echo "metainfo: $(echo $said); desktop entries: $(echo $claimed)"
  exit 1
}
for entry in "$@"; do
  program=$(sed -n 's#^TryExec=##p' "$entry")
  class=$(sed -n 's#^StartupWMClass=##p' "$entry")
  [ -n "$program" ] && [ "$class" = "$program" ] || {
    echo "$entry: StartupWMClass '$class' for the program '$program'"
    exit 1
  }
done
