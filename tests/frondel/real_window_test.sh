#!/bin/sh
# Frondel's real window under Xvfb and twm, driven as a user would with xdotool: click a file,
# type a title, add the tag, tick a second slot, rename the whole folder, close the window. The
# folder then holds the renamed file and corvelle.ini the pattern.
# usage: real_window_test.sh FRONDEL
set -eu

if [ "${1:-}" != "--inside" ]; then
  frondel=$1
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/home/music" "$work/config"
  for name in a b; do
    head -c 1000 /dev/zero | tr '\0' '\200' > "$work/home/music/$name.mp3"
  done
  printf '[Options]\nSavepath=%s\n' "$work/home/music" > "$work/config/corvelle.ini"
  # The X server's own "fixed" font, and twm's delete on F4: it sends the window the close
  # request a window manager's close box sends.
  printf '%s\n' 'TitleFont "fixed"' 'ResizeFont "fixed"' 'MenuFont "fixed"' 'IconFont "fixed"' \
    'IconManagerFont "fixed"' '"F4" = : all : f.delete' > "$work/home/.twmrc"
  HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work \
    xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24" sh "$0" --inside "$frondel" "$work"
  exit $?
fi

frondel=$2
work=$3
music=$work/home/music
fail() {
  echo "FAIL: $*"
  cat "$work/frondel.log"
  exit 1
}
# Waits up to 20 s for a shell condition.
wait_for() {
  i=0
  while ! eval "$1"; do
    i=$((i + 1))
    [ $i -le 200 ] || return 1
    sleep 0.1
  done
}

# The window manager, started again should it miss the new server.
tries=0
while :; do
  LC_ALL=C twm -f "$work/home/.twmrc" >> "$work/twm.log" 2>&1 &
  wm=$!
  sleep 0.5
  kill -0 "$wm" 2>/dev/null && break
  tries=$((tries + 1))
  [ $tries -lt 10 ] || fail "twm does not start"
done
QT_QPA_PLATFORM=xcb "$frondel" > "$work/frondel.log" 2>&1 &  # a real window, whatever the tests around use
pid=$!
# The program never outlives the test, whichever way the test ends.
trap 'kill "$pid" 2>/dev/null || true' EXIT
wait_for '[ -n "$(xdotool search --name "^Frondel 1.1\$" 2>/dev/null | head -1)" ]' ||
  fail "no Frondel window (program $(kill -0 "$pid" 2>/dev/null && echo running || echo ended)," \
    "windows: $(xdotool search --name . getwindowname %@ 2>&1 | tr '\n' ' '))"
wid=$(xdotool search --name "^Frondel 1.1\$" | head -1)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The controls lie in the area below the menu bar, 611 x 500 pixels (15 twips to a pixel).
menu=$((HEIGHT - 500))
[ "$WIDTH" -eq 611 ] || fail "window width $WIDTH"
click() { xdotool mousemove --window "$wid" "$1" $((menu + $2)) click 1; sleep 0.2; }

click 40 335            # the first file of File1 (0,4890 twips), a.mp3
click 460 29            # Text1, the title box
xdotool key ctrl+a
xdotool type --delay 20 "Real Title"
sleep 0.2
click 548 202           # "&Add TAG"
wait_for '[ "$(stat -c %s "$music/a.mp3")" -eq 1128 ]' || fail "no tag added"
tail -c 128 "$music/a.mp3" | grep -q "^TAGReal Title" || fail "the tag holds another title"
click 118 187           # "activate" of slot 1 (Check1(1)), its field "Title"
click 482 282           # "Rename a&ll MP3s"
renamed="$music/Real_-_Title_-_Real_-_Title.mp3"  # "_-_" between and inside the tags
wait_for '[ -f "$renamed" ]' || fail "not renamed: $(ls "$music")"
[ -f "$music/b.mp3" ] || fail "the untagged file was renamed"

xdotool mousemove --window "$wid" 300 100 key F4
wait_for '! kill -0 "$pid" 2>/dev/null' || { kill "$pid"; fail "the window did not close"; }
ini=$work/config/corvelle.ini
grep -qx "ActiveTag1=1" "$ini" || fail "no pattern saved: $(cat "$ini")"
grep -qx "ActiveTag0=1" "$ini" || fail "slot 0 not saved"
grep -qx "Savepath=$music" "$ini" || fail "Savepath changed"
echo "1 passed, 0 failed"
