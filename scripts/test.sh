#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test without a display.
source "$(dirname "$0")/common.sh"
install_missing_packages
build_program
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
cd "$BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
