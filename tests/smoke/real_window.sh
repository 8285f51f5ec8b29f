#!/usr/bin/env bash
# Starts the real program in a virtual X display, checks that the window was
# drawn (not a blank screen), then quits it through its own File menu.
#   real_window.sh PROGRAM [ARGUMENT...]
set -euo pipefail
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/session.sh" <<'INNER'
set -euo pipefail
program=$1; work=$2
shift 2
"$program" "$@" > "$work/out.log" 2>&1 &
pid=$!
for _ in $(seq 1 100); do
  if xdotool search --name '^Orvessa$' >/dev/null 2>&1; then break; fi
  sleep 0.1
done
window=$(xdotool search --name '^Orvessa$' | head -n 1)
[[ -n "$window" ]] || { echo "no window appeared"; exit 1; }
sleep 1
import -window root "$work/shot.png"
colours=$(convert "$work/shot.png" -format %k info:)
echo "screenshot has $colours colours"
(( colours > 100 )) || { echo "the screen looks blank"; exit 1; }
# File menu (Alt+F), then its Exit item (X, in either language).
xdotool windowfocus --sync "$window" key alt+f
sleep 0.5
xdotool key x
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not quit"; kill "$pid"; exit 1
fi
status=0
wait "$pid" || status=$?
echo "quit with status $status"
if (( status != 0 )); then cat "$work/out.log"; exit 1; fi
INNER

xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/session.sh" "$program" "$work" "$@"
