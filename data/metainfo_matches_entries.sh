#!/bin/sh
# usage: metainfo_matches_entries.sh METAINFO DESKTOP_ENTRY...
# The media types the metainfo says the tool set opens are exactly those its desktop entries claim.
set -eu
metainfo=$1
shift
said=$(sed -n 's#.*<mediatype>\(.*\)</mediatype>.*#\1#p' "$metainfo" | sort -u)
claimed=$(sed -n 's#^MimeType=##p' "$@" | tr ';' '\n' | sed '/^$/d' | sort -u)
[ "$said" = "$claimed" ] || {
  echo "metainfo: $(echo $said); desktop entries: $(echo $claimed)"
  exit 1
}
