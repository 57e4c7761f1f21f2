#!/usr/bin/env bash
# Installs what is missing, builds the program with the files that ship
# beside it (no tests, no benchmarks), and starts Karvelo with the given
# arguments.
source "$(dirname "$0")/common.sh"
install_missing_packages
build_program
exec "$BUILD/bin/karvelo" "$@"
