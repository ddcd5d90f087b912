#!/usr/bin/env bash
# Starts the real program in a real window: an X server (Xvfb) with a window manager (openbox).
# Checks that the window titled ヌルカタ appears, that Enter in the search field with the pointer
# resting on 閉じる searches and does not end the program, then ends it through its 終　了 button
# and checks that it ended cleanly. Usage: real_window.sh path/to/nurukata
set -uo pipefail
app=$1

for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# 800 x 600 draws the page at its own scale, so the button stands where the layout puts it.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM
# The search typed below is remembered in this run's folder, not in the user's settings.
export XDG_CONFIG_HOME="$work/config"

openbox >/dev/null 2>&1 &
pids+=($!)
# A window mapped while the window manager is still starting may never be shown: wait until it
# answers for the desktops it manages.
for _ in $(seq 50); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
"$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")

# The program's visible window, found by its class (a name pattern of non-ASCII characters
# depends on the locale xdotool runs in), then checked by its title.
window=$(timeout 60 xdotool search --sync --onlyvisible --class nurukata | head -n 1)
[ -n "$window" ] || { echo "no window of the program appeared"; cat "$work/app.log"; exit 1; }
title=$(xdotool getwindowname "$window")
[ "$title" = 'ヌルカタ' ] || { echo "the window is titled '$title', not ヌルカタ"; exit 1; }
echo "window $window titled $title appeared"

# The page is on the screen as the window is mapped, and again once it comes back from being
# minimized: the window is light (the page's white), not the black of a window never painted.
if command -v import >/dev/null && command -v convert >/dev/null; then
  painted() {
    sleep 1
    import -window root "$work/shot.png" 2>/dev/null
    [ "$(convert "$work/shot.png" -format '%[fx:mean > 0.5]' info: 2>/dev/null)" = 1 ]
  }
  painted || { echo "the window shows no page once mapped"; exit 1; }
  xdotool windowminimize "$window"
  sleep 0.5
  xdotool windowactivate "$window" 2>/dev/null || xdotool windowmap "$window"
  painted || { echo "the window shows no page once it comes back from being minimized"; exit 1; }
  echo "the page is shown once mapped, and after being minimized"
fi

# The menu bar's first entry, 閉じる, stands at its left end; the pointer rests on it while a
# year is typed into the search field and Enter pressed.
xdotool mousemove --window "$window" --sync 20 8
sleep 0.3
xdotool key ctrl+f
xdotool type 1600
xdotool key Return
sleep 1
if ! kill -0 "$app_pid" 2>/dev/null; then
  echo "Enter in the search field ran 閉じる under the pointer"; exit 1
fi
echo "Enter in the search field searched, with the pointer on 閉じる"

# 終　了 stands at x 704..769 of the client area, in the first 25 pixels below the menu bar,
# whose height the toolkit decides: click down the button's column, from the top of the window
# (the menu bar is empty there), until the program ends.
for dy in $(seq 2 3 60); do
  kill -0 "$app_pid" 2>/dev/null || break
  xdotool mousemove --window "$window" --sync 736 "$dy" click 1
  sleep 0.3
done

for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "the program did not end through 終　了"; exit 1
fi
wait "$app_pid"; status=$?
echo "the program ended with status $status"
[ "$status" -eq 0 ] || { cat "$work/app.log"; exit 1; }
