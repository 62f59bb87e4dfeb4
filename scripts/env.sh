# Shared settings of the project scripts; sourced, never run.

# "SCRIPT --help" (or -h) prints the comment at the top of SCRIPT and ends it.
# A script sourcing this file gets that answer here, before anything below
# writes to the cache or starts a program.
vamire_help() {
  case "${2:-}" in
    -h | --help) sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$1"; exit 0 ;;
  esac
}
[ "${BASH_SOURCE[1]:-}" != "$0" ] || vamire_help "$0" "$@"
# The caches live outside the checkout so a fresh clone (CI) reuses them.
VAMIRE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VAMIRE_CACHE=${VAMIRE_CACHE:-/var/cache/vamire}

# The console is a 32-bit program. A machine whose kernel cannot run 32-bit Linux
# programs cannot run the 32-bit Wine either; there the same sources are built
# for x86_64 and run under the 64-bit Wine.
vamire_can_run_i386() {
  local probe="$VAMIRE_CACHE/probe-i386"
  if [ ! -x "$probe" ]; then
    mkdir -p "$VAMIRE_CACHE"
    printf '.globl _start\n_start: movl $1,%%eax\n movl $0,%%ebx\n int $0x80\n' > "$probe.s"
    as --32 "$probe.s" -o "$probe.o" 2>/dev/null && ld -m elf_i386 "$probe.o" -o "$probe" 2>/dev/null || return 1
  fi
  "$probe" 2>/dev/null
}
if [ -z "${VAMIRE_ARCH:-}" ]; then
  if vamire_can_run_i386; then VAMIRE_ARCH=i686; else VAMIRE_ARCH=x86_64; fi
fi
export VAMIRE_ARCH VAMIRE_CACHE VAMIRE_ROOT

# Compiler cache hits across checkouts (CI builds in a fresh clone each time).
export CCACHE_BASEDIR="$VAMIRE_ROOT" CCACHE_NOHASHDIR=1

if [ "$VAMIRE_ARCH" = i686 ]; then
  VAMIRE_WINE=/usr/lib/wine/wine
  VAMIRE_WINESERVER=/usr/lib/wine/wineserver32
  export WINEARCH=win32
else
  VAMIRE_WINE=/usr/lib/wine/wine64
  VAMIRE_WINESERVER=/usr/lib/wine/wineserver64
  export WINEARCH=win64
fi
export VAMIRE_WINE VAMIRE_WINESERVER
# Prefixes are named after the scripts that make them (make-prefix and the glyph
# order of the Song face), so checkouts with different prefix set-ups (a branch
# changing fonts, say) each get their own and never remake one another's under a
# running test.
# VAMIRE_SLOT gives a checkout prefixes (and so a wineserver, with its own active
# window) of its own, for test runs side by side on one machine.
# A script's answer to --help makes no prefix of its own, so its line is left out.
VAMIRE_PREFIX_KEY=$(cat "$VAMIRE_ROOT/scripts/make-prefix" "$VAMIRE_ROOT/scripts/order-font-glyphs" |
  grep -vF '"--help"' | sha1sum | cut -c1-12)${VAMIRE_SLOT:+-$VAMIRE_SLOT}
VAMIRE_PREFIX_PLAIN="$VAMIRE_CACHE/wine-$VAMIRE_ARCH-$VAMIRE_PREFIX_KEY"
VAMIRE_PREFIX_THEMED="$VAMIRE_CACHE/wine-$VAMIRE_ARCH-$VAMIRE_PREFIX_KEY-themed"
VAMIRE_TOOLCHAIN="$VAMIRE_ROOT/cmake/mingw-$VAMIRE_ARCH.cmake"
VAMIRE_BUILD="${VAMIRE_BUILD:-$VAMIRE_ROOT/build/$VAMIRE_ARCH}"
VAMIRE_BUILD_NATIVE="${VAMIRE_BUILD_NATIVE:-$VAMIRE_ROOT/build/native}"
export VAMIRE_PREFIX_PLAIN VAMIRE_PREFIX_THEMED
# The slot's device peer (tests/support/devicepeer.py): the folder of the links the
# prefixes map COM5..COM8 to, and the ports the programs under Wine reach it on.
# Python comes with bootstrap; until then there is no peer to find.
if command -v python3 >/dev/null; then
  eval "$(python3 "$VAMIRE_ROOT/tests/support/devicepeer.py" env)"
  export VAMIRE_PEER_PORTS VAMIRE_PEER_PORT VAMIRE_BRIDGE_PORT
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# The X display used by tests and the console when none is given.
VAMIRE_XVFB_DISPLAY=${VAMIRE_XVFB_DISPLAY:-:77}

# vamire_start_xvfb [DISPLAY]: DISPLAY (by default the one already set when it
# answers, else VAMIRE_XVFB_DISPLAY) is exported and its Xvfb started unless it runs.
vamire_start_xvfb() {
  if [ -z "${1:-}" ] && [ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then return 0; fi
  export DISPLAY=${1:-$VAMIRE_XVFB_DISPLAY}
  if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 9>&- &
    for _ in $(seq 200); do xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && break; sleep 0.1; done
  fi
}

# The program that holds test NAME (tests of a folder share programs; a test
# run in both prefixes or in parts has an entry for each), for
# `cmake --build "$VAMIRE_BUILD" --target "$(vamire_test_program NAME)"`.
vamire_test_program() {
  (cd "$VAMIRE_BUILD" && ctest --show-only=json-v1 -R "^$1(_plain|_themed)?(_part[0-9]+)?\$") |
    python3 -c 'import json, os, re, sys
# ctest lists the fixtures the test needs (the device peer, the run folder) beside it.
tests = [t for t in json.load(sys.stdin)["tests"] if re.fullmatch(re.escape(sys.argv[1]) + "(_plain|_themed)?(_part[0-9]+)?", t["name"])]
sys.exit("no test " + sys.argv[1]) if not tests else print(os.path.basename(tests[0]["command"][-1]).removesuffix(".exe"))' "$1"
}
# One wineserver per prefix for a whole run, so each program starts fast. It
# ends by itself half a minute after its last client, so runs from several
# checkouts can share it and none pulls it from under another. Its services and
# desktop start here, detached from ctest's output pipes, which they would
# otherwise hold open after the first test ends.
vamire_start_wine() {
  vamire_start_prefix "$VAMIRE_PREFIX_PLAIN" 0
  vamire_start_prefix "$VAMIRE_PREFIX_THEMED" 1
}
# vamire_start_prefix PREFIX THEMED(0|1): its wineserver, services and desktop on
# $DISPLAY, unless its wineserver runs already (they live as long as it does).
vamire_start_prefix() {
  WINEPREFIX=$1 "$VAMIRE_WINESERVER" -p30 >/dev/null 2>&1 </dev/null 9>&- || [ "$?" != 2 ] || return 0
  (VAMIRE_THEMED=$2 vamire_wine_env && "$VAMIRE_WINE" rundll32.exe user32.dll,GetDesktopWindow) >/dev/null 2>&1 </dev/null 9>&- || true
}
# What a program of the build runs with under Wine (scripts/wine-exec says what
# each setting chooses), exported into the calling shell.
vamire_wine_env() {
  if [ "${VAMIRE_THEMED:-0}" = 1 ]; then export WINEPREFIX=$VAMIRE_PREFIX_THEMED; else export WINEPREFIX=$VAMIRE_PREFIX_PLAIN; fi
  # The prefix's own font configuration (see make-prefix).
  [ -f "$WINEPREFIX/fontconfig.conf" ] && export FONTCONFIG_FILE=$WINEPREFIX/fontconfig.conf
  # Wine measures text with FreeType's default hinting and draws it unsmoothed with
  # monochrome hinting; the classic interpreter hints both alike, so text draws as
  # wide as it measures (make-prefix).
  export FREETYPE_PROPERTIES=${FREETYPE_PROPERTIES:-truetype:interpreter-version=35}
  if [ "${VAMIRE_CODEPAGE:-936}" = 1252 ]; then export LANG=en_US.UTF-8; else export LANG=zh_CN.UTF-8; fi
  export LC_ALL=$LANG
  if [ "${VAMIRE_GDIPLUS:-1}" = 0 ]; then export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;gdiplus=d"; fi
  vamire_start_xvfb
}

# Foreground displays. A test that needs the active window, the focus, the
# pointer or the keyboard (FOREGROUND) runs alone on a display of its own, with
# copies of the two prefixes of its own (so a wineserver of its own: the active
# window and the focus belong to a wineserver and its desktop), while other
# tests run beside it. Display N of a checkout whose display is :77 is :77NN.
# VAMIRE_DISPLAYS sets how many there are; by default half the cores, at least
# four: these tests mostly wait for Wine, and four beat two on two cores too.
vamire_display_count() {
  local cores
  cores=$(nproc)
  echo "${VAMIRE_DISPLAYS:-$((cores / 2 < 4 ? 4 : cores / 2))}"
}
vamire_display() {
  printf ':%s%02d' "${VAMIRE_XVFB_DISPLAY#:}" "$1"
}
# vamire_use_display N: DISPLAY and VAMIRE_PREFIX_PLAIN/THEMED become display N's,
# its prefix copies (named after the display) made or refreshed first; its Xvfb
# started unless it runs.
vamire_use_display() {
  local display
  display=$(vamire_display "$1")
  local plain="$VAMIRE_PREFIX_PLAIN-d${display#:}" themed="$VAMIRE_PREFIX_PLAIN-d${display#:}-themed"
  vamire_copy_prefix "$VAMIRE_PREFIX_PLAIN" "$plain" || return 1
  vamire_copy_prefix "$VAMIRE_PREFIX_THEMED" "$themed" || return 1
  # The display becomes this process's own, so a later vamire_start_xvfb that
  # finds it slow to answer (a loaded machine) starts it again rather than
  # falling back to the shared display, where other programs run.
  VAMIRE_PREFIX_PLAIN=$plain VAMIRE_PREFIX_THEMED=$themed VAMIRE_XVFB_DISPLAY=$display
  export VAMIRE_PREFIX_PLAIN VAMIRE_PREFIX_THEMED VAMIRE_XVFB_DISPLAY
  vamire_start_xvfb "$display"
}
# vamire_copy_prefix TEMPLATE COPY: COPY made from TEMPLATE unless it is a copy
# of the template as it is now (a template made again is copied again). Wine's
# own programs and libraries (most of a prefix's 600 MB, never written) are
# shared with the template through hard links; every other file is the copy's own.
vamire_copy_prefix() {
  local template=$1 copy=$2 made
  [ -f "$template/.vamire-ready" ] || { echo "no Wine prefix $template: run scripts/bootstrap" >&2; return 1; }
  made=$(stat -c '%i %.9Y' "$template/.vamire-ready")
  [ "$(cat "$copy/.vamire-copy-of" 2>/dev/null)" != "$made" ] || return 0
  (
    flock 8
    [ "$(cat "$copy/.vamire-copy-of" 2>/dev/null)" != "$made" ] || exit 0
    [ ! -d "$copy" ] || WINEPREFIX=$copy "$VAMIRE_WINESERVER" -k >/dev/null 2>&1 || true
    rm -rf "$copy" "$copy.new"
    cp -al "$template" "$copy.new"
    find "$copy.new" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' \
      -o -iname '*.acm' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.tlb' -o -iname '*.nls' -o -iname '*.ttf' \) \
      -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +
    echo "$made" >"$copy.new/.vamire-copy-of"
    mv "$copy.new" "$copy"
  ) 8>"$copy.lock" 9>&-
}
# vamire_start_displays: every foreground display's Xvfb and wineservers, once
# for a run, as vamire_start_xvfb and vamire_start_wine do for the main one.
vamire_start_displays() {
  local n
  for n in $(seq "$(vamire_display_count)"); do
    (vamire_use_display "$n" && vamire_start_wine) || return 1
  done
}
# vamire_hold_desktops OWNER: while process OWNER lives, a program of each of
# the current two prefixes (VAMIRE_PREFIX_PLAIN and _THEMED) keeps its desktop
# open. Wine closes a desktop a second after the last program on it ends, and
# a program that starts meanwhile may join the desktop that is closing: it
# then can make no window at all (a test started on a foreground display the
# moment the test before it there ended failed every case so). The holder
# (cmd waiting for a key, no window) reads a pipe that ends with OWNER, so
# nothing outlives the run however it ends. A holder that itself joined a
# closing desktop holds nothing: it is seen by the desktop closing after it
# started, and started again.
vamire_hold_desktops() {
  local themed holders=()
  for themed in 0 1; do
    (VAMIRE_THEMED=$themed vamire_wine_env 2>/dev/null && vamire_hold_desktop "$1") &
    holders+=($!)
  done
  for themed in 0 1; do wait "${holders[$themed]}" || return 1; done
}
vamire_hold_desktop() {
  local owner=$1 try line fifo
  for try in 1 2 3; do
    fifo=$(mktemp -u) && mkfifo "$fifo" || return 1
    ({ while kill -0 "$owner" && [ ! -e "$fifo.let-go" ]; do sleep 1; done; rm -f "$fifo.let-go"; } 2>/dev/null |
      "$VAMIRE_WINE" cmd /c "echo ready& pause >nul" >"$fifo") </dev/null >/dev/null 2>&1 9>&- &
    read -r -t 60 line <"$fifo" || true
    rm -f "$fifo"
    # The desktop's window, made unless it is there already.
    "$VAMIRE_WINE" rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 </dev/null 9>&- || true
    sleep 2
    if vamire_desktop_open; then return 0; fi
    touch "$fifo.let-go"
  done
  echo "the desktop of $WINEPREFIX could not be held open" >&2
  return 1
}
# vamire_desktop_open: whether WINEPREFIX's desktop is open (its explorer runs).
vamire_desktop_open() {
  local pid
  for pid in $(pgrep -f 'explorer\.exe'); do
    grep -qzxF "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && return 0
  done
  return 1
}
# vamire_display_spec FILE: ctest's resource file offering the foreground displays.
vamire_display_spec() {
  local n ids=()
  for n in $(seq "$(vamire_display_count)"); do ids+=("{\"id\":\"$n\",\"slots\":1}"); done
  printf '{"version":{"major":1,"minor":0},"local":[{"display":[%s]}]}\n' "$(IFS=,; echo "${ids[*]}")" >"$1"
}
