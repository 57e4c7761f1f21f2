#!/usr/bin/env bash
# Installs what is missing, builds, and starts Karvelo with the given arguments.
source "$(dirname "$0")/common.sh"
install_missing_packages
build_program
exec "$BUILD/bin/karvelo" "$@"
