#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test. Most
# tests need no display; the few that need a window manager run on an Xvfb
# display with openbox that this script starts and stops.
source "$(dirname "$0")/common.sh"
install_missing_packages
build_all

XVFB_PID=""
WM_PID=""
stop_window_manager() {
    local pid
    for pid in $WM_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# Starts Xvfb on a free display and openbox on it; on success the window
# manager tests find the display in KARVELO_WM_DISPLAY.
start_window_manager() {
    local number_file display i
    number_file="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    for i in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.1
    done
    display=":$(tr -d '[:space:]' <"$number_file")"
    rm -f "$number_file"
    if [ "$display" = ":" ]; then
        echo "Xvfb did not start; the window manager tests are skipped." >&2
        return 0
    fi
    DISPLAY="$display" openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    for i in $(seq 100); do
        if DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            export KARVELO_WM_DISPLAY="$display"
            return 0
        fi
        sleep 0.1
    done
    echo "openbox did not start; the window manager tests are skipped." >&2
}

trap stop_window_manager EXIT
start_window_manager

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
cd "$BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
