#!/bin/sh
# Runs a Windows program under wine: the emulator of the MinGW-w64 cross
# builds (see cmake/toolchains/mingw-w64.cmake).
#
#   wine-run.sh <prefix> <loader> <program.exe> [arguments...]
#
# <loader> is wine's loader for the program's kind: wine64 for a 64-bit
# program (wine, where the 32-bit one is installed, would start and then hand
# over to wine64, a step that now and then fails under load), wine for a
# 32-bit one.
#
# <prefix> is the wine prefix (wine's C: drive and registry), kept inside the
# build tree so that nothing is written into the user's home. It is made on
# first use, once: wineboot takes seconds, so parallel callers wait on a lock
# for the one that makes it. A 64-bit prefix runs both 64- and 32-bit programs.
#
# The first program of a wine session starts the session's services
# (services.exe, winedevice.exe...), which inherit its standard streams and
# hold them open until the session ends: a caller reading that program's
# output to its end would wait for the session, not the program. So, under
# the same lock, a session is started here, where none runs, by a program
# whose streams go nowhere, and kept ten seconds past its last program
# (wineserver -p), so that a run of tests shares one.
#
# A program's standard input is best a file: wine ends a process reading a
# pipe that reached its end only when its server wakes for something else,
# which can be seconds later (see tests/hostile_input.py).
#
# Only the program's own bytes reach its standard output and error: wine's
# debug channels are off, wineboot's messages go to <prefix>.log, and neither
# the .NET and HTML runtimes (which would offer downloads) nor the menu
# builder (which writes desktop entries into the home) are started.
set -eu
prefix=$1
loader=$2
shift 2
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -e "$prefix/.made" ]; then
    if ! WINEARCH=win64 wine wineboot --init >"$prefix.log" 2>&1 9>&-; then
      echo "wine-run.sh: wineboot failed to make $prefix; see $prefix.log" >&2
      exit 1
    fi
    wineserver -w 9>&-
    touch "$prefix/.made"
  fi
  # wineserver -p starts a server only where none runs, and then says 0.
  if wineserver -p10 </dev/null >/dev/null 2>&1 9>&-; then
    "$loader" cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$prefix.lock"
exec "$loader" "$@"
