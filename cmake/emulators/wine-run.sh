#!/bin/sh
# Runs a Windows program under wine: the emulator of the MinGW-w64 cross
# builds (see cmake/toolchains/mingw-w64.cmake).
#
#   wine-run.sh <prefix> <loader> <program.exe> [arguments...]
#   wine-run.sh <prefix> <loader> --batch <manifest> <program.exe> [arguments...]
#
# <loader> is wine's loader for the program's kind: wine64 for a 64-bit
# program (wine, where the 32-bit one is installed, would start and then hand
# over to wine64, a step that now and then fails under load), wine for a
# 32-bit one.
#
# --batch runs the program once for each line of <manifest>, "<input> TAB
# <output> TAB <error> TAB <status>" (four paths): standard input from the
# first file, standard output and error into the next two, and, once it has
# ended, its exit status written into the fourth; all in the one session
# this script makes sure of (python/suitetools/batch_runs.py).
#
# <prefix> is the wine prefix (wine's C: drive and registry), kept inside the
# build tree so that nothing is written into the user's home. It is made on
# first use, once: wineboot takes seconds, so parallel callers wait on a lock
# for the one that makes it. A 64-bit prefix runs both 64- and 32-bit programs.
#
# The session. A wine server ends its session by itself once no program has
# run for its persistence time: it tells the session's services to quit,
# closes its socket, and, seconds later, exits. A program that connects in
# between is then killed, or just ends when the server goes, with status 0
# and none of its buffered output written: an empty output that passes on a
# second try. So the server here never ends by itself: it is started with
# no time limit, and a watchdog (this script with --watch) ends it once no
# program has run for ten seconds. Every run holds <prefix>.active shared
# from before it looks at the session until its program ends (the program
# inherits the descriptor); the watchdog ends the session only while it
# holds that file exclusively, so never while a run starts or runs.
#
# The first program of a session starts the session's services
# (services.exe, winedevice.exe...), which inherit its standard streams and
# hold them open until the session ends: a caller reading that program's
# output to its end would wait for the session, not the program. So the
# session is started here, by a program whose streams go nowhere.
#
# A program's standard input is best a file: wine ends a process reading a
# pipe that reached its end only when its server wakes for something else,
# which can be seconds later (see python/suitetools/batch_runs.py).
#
# Only the program's own bytes reach its standard output and error: wine's
# debug channels are off (SUITE_WINEDEBUG, a WINEDEBUG, turns them on to
# see why wine fails), wineboot's messages go to <prefix>.log, and neither
# the .NET and HTML runtimes (which would offer downloads) nor the menu
# builder (which writes desktop entries into the home) are started.
set -eu
export WINEDEBUG=${SUITE_WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

if [ "$1" = --watch ]; then
  # The watchdog: ends the session after ten idle seconds, and then itself.
  export WINEPREFIX="$2"
  exec 7>>"$WINEPREFIX.active"
  idle=0
  while sleep 1; do
    if flock -n -x 7; then
      idle=$((idle + 1))
      if [ "$idle" -ge 10 ]; then
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
        rm -f "$WINEPREFIX.watchdog"
        exit 0
      fi
      flock -u 7
    else
      idle=0
    fi
  done
fi

prefix=$1
loader=$2
shift 2
export WINEPREFIX="$prefix"
mkdir -p "$(dirname "$prefix")"
exec 7>>"$prefix.active"
flock -s 7
(
  flock 9
  if [ ! -e "$prefix/.made" ]; then
    if ! WINEARCH=win64 wine wineboot --init >"$prefix.log" 2>&1 7>&- 9>&-; then
      echo "wine-run.sh: wineboot failed to make $prefix; see $prefix.log" >&2
      exit 1
    fi
    wineserver -w 7>&- 9>&-
    touch "$prefix/.made"
  fi
  # wineserver -p starts a server only where none runs, and then says 0.
  if wineserver -p </dev/null >/dev/null 2>&1 7>&- 9>&-; then
    "$loader" cmd.exe /c exit </dev/null >/dev/null 2>&1 7>&- 9>&- || true
  fi
  if ! { [ -e "$prefix.watchdog" ] && kill -0 "$(cat "$prefix.watchdog")" 2>/dev/null; }; then
    setsid "$0" --watch "$prefix" </dev/null >/dev/null 2>&1 7>&- 9>&- &
    echo $! >"$prefix.watchdog"
  fi
) 9>"$prefix.lock"

# Address-space randomisation off where it can be: now and then it puts a
# mapping where wine keeps the shared user data, and the program does not
# start ("failed to map the shared user data", status 1, a message only
# wine's debug channels print).
norandom=""
if setarch -R true 2>/dev/null; then
  norandom="setarch -R"
fi
if [ "$1" != --batch ]; then
  exec $norandom "$loader" "$@"
fi
manifest=$2
shift 2
tab=$(printf '\t')
while IFS=$tab read -r input output error status; do
  code=0
  $norandom "$loader" "$@" <"$input" >"$output" 2>"$error" || code=$?
  echo "$code" >"$status.part"
  mv "$status.part" "$status"
done <"$manifest"
