#!/bin/sh
# The Windows program under Wine, compared with the Linux program on the same
# inputs: builds both (tools/windows.sh, build/Lorvi), runs a table of
# end-to-end cases in a private Wine prefix (build-windows/wine, kept between
# runs), then installs the NSIS installer silently and converts the README's
# point with the installed program and with the zip's.
#   tools/windows_test.sh           everything
#   LORVI_SKIP_WINDOWS=1 tools/test.sh   skips it (test.sh's switch)
# On Windows every text the program writes ends its lines with CR LF: the
# outputs are compared with the Linux ones once their CRs before a line
# feed are removed, and the CR LF ends themselves are checked.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
PROGRAM=$(tools/windows.sh | tail -1)
LINUX=$ROOT/build/Lorvi
[ -x "$LINUX/Lorvi" ] || tools/build.sh Lorvi >&2
VERSION=$(sed -n 's/^project(Lorvi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

export WINEPREFIX="$ROOT/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
# (a) The unit tests that need no POSIX process, cross-built, under Wine.
cmake --build build-windows/build -j "$(nproc)" --target test_windows >&2
(cd build-windows/build/tests/windows && wine ./test_windows.exe --gtest_brief=1) ||
  { echo "windows_test: unit tests under Wine failed" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Each side has its own copy of the program directory (the caches of the
# grids are written beside them) and its own working directory.
cp -R "$PROGRAM" "$WORK/win"
cp -R "$LINUX" "$WORK/lin"
mkdir -p "$WORK/wrun" "$WORK/lrun"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run NAME STATUS ARGS...: the same request on both sides, from their
# working directories; the Windows side's names of files are given as they
# stand (relative) unless the case builds them itself.
run() {
  name=$1
  shift
  expected=$1
  shift
  lstatus=0
  (cd "$WORK/lrun" && "$WORK/lin/Lorvi" "$@" >"$WORK/$name.lout" 2>"$WORK/$name.lerr") || lstatus=$?
  wstatus=0
  (cd "$WORK/wrun" && wine "$WORK/win/Lorvi.exe" "$@" >"$WORK/$name.wout" 2>"$WORK/$name.werr") ||
    wstatus=$?
  [ "$lstatus" = "$expected" ] || fail "$name: Linux status $lstatus, $expected expected"
  [ "$wstatus" = "$expected" ] || fail "$name: Windows status $wstatus, $expected expected"
  same_text "$WORK/$name.lout" "$WORK/$name.wout" "$name (standard output)"
  # Standard error may name a file of the program directory, each side's own.
  sed "s|$WORK/lin/|@/|g" "$WORK/$name.lerr" >"$WORK/$name.lerr.named"
  tr '\\' / <"$WORK/$name.werr" | sed "s|Z:$WORK/win/|@/|g" >"$WORK/$name.werr.named"
  same_text "$WORK/$name.lerr.named" "$WORK/$name.werr.named" "$name (standard error)"
}

# same_text LINUX WINDOWS WHAT: the Windows text is the Linux one with CR LF
# line ends.
same_text() {
  if ! tr -d '\r' <"$2" | cmp -s - "$(strip_cr "$1")"; then fail "$3 differs"; fi
  if [ -s "$2" ] && [ "$(grep -c "$(printf '\r')\$" "$2")" != "$(wc -l <"$2")" ]; then
    fail "$3: a line without CR LF"
  fi
}

strip_cr() {
  tr -d '\r' <"$1" >"$1.lf"
  echo "$1.lf"
}

POINT="-init LorviANT.ini -mode 0 -type 1 -sys1 643 -sys2 643 -typcoor1 2 2 1 -typcoor2 3 920
-lon -61.18920447 -lat 16.24962344 -he -27.310 -alt 1 6"
FILE="-init LorviANT.ini -mode 1 -type 1 -sys1 915 -sys2 915 -alt 1 6 -typcoor1 2 2 1 -typcoor2 3 920"
EXAMPLE=data/Exemples/TestRGAF09.txt
cp "$EXAMPLE" "$WORK/lrun/in.txt"
cp "$EXAMPLE" "$WORK/wrun/in.txt"

# shellcheck disable=SC2086
{
run readme_point 0 $POINT
# The first run wrote the caches; the second finds them.
run caches_reused 0 $POINT
grep -q "binaire" "$WORK/caches_reused.werr" && fail "caches rebuilt on the second run"
run example_file 3 $FILE -f1 2 in.txt -f2 1 out.txt
same_text "$WORK/lrun/out.txt" "$WORK/wrun/out.txt" "example_file output"
# Over an existing output: replaced whole.
run second_run 3 $FILE -f1 2 in.txt -f2 1 out.txt
same_text "$WORK/lrun/out.txt" "$WORK/wrun/out.txt" "second_run output"
# Accented and non-Latin names, of files and of a folder.
mkdir -p "$WORK/lrun/Dossier_é" "$WORK/wrun/Dossier_é"
run accented_names 3 $FILE -f1 2 in.txt -f2 1 "Dossier_é/Résultat_é.txt"
same_text "$WORK/lrun/Dossier_é/Résultat_é.txt" "$WORK/wrun/Dossier_é/Résultat_é.txt" "accented name"
run greek_name 3 $FILE -f1 2 in.txt -f2 1 "Ωmega.txt"
[ -f "$WORK/wrun/Ωmega.txt" ] || fail "Ωmega.txt not written under its own name"
# Standard input holding a 0x1A byte (the end of a text file for a text-mode
# stream) in a comment line.
printf '* fin de texte \032 ici\r\n' | cat - "$EXAMPLE" >"$WORK/sub.txt"
lstatus=0
(cd "$WORK/lrun" && "$WORK/lin/Lorvi" $FILE -f1 2 - -f2 1 sub_out.txt <"$WORK/sub.txt" 2>/dev/null) || lstatus=$?
wstatus=0
(cd "$WORK/wrun" && wine "$WORK/win/Lorvi.exe" $FILE -f1 2 - -f2 1 sub_out.txt <"$WORK/sub.txt" 2>/dev/null) ||
  wstatus=$?
[ "$lstatus" = "$wstatus" ] || fail "0x1A on standard input: status $wstatus against $lstatus"
same_text "$WORK/lrun/sub_out.txt" "$WORK/wrun/sub_out.txt" "0x1A on standard input"
# Drive-letter paths: Wine's Z: is the root of the Linux file system; the
# Linux side is given the same files by their absolute names.
lstatus=0
(cd "$WORK/lrun" && "$WORK/lin/Lorvi" $FILE -f1 2 "$WORK/lrun/in.txt" -f2 1 "$WORK/lrun/abs.txt" \
  >/dev/null 2>&1) || lstatus=$?
wstatus=0
(cd "$WORK/wrun" && wine "$WORK/win/Lorvi.exe" $FILE -f1 2 "Z:$(echo "$WORK/wrun/in.txt" | tr / '\\')" \
  -f2 1 "Z:$(echo "$WORK/wrun/abs.txt" | tr / '\\')" >/dev/null 2>&1) || wstatus=$?
[ "$lstatus" = 3 ] && [ "$wstatus" = 3 ] || fail "drive letters: statuses $lstatus and $wstatus, 3 expected"
same_text "$WORK/lrun/abs.txt" "$WORK/wrun/abs.txt" "drive-letter output"
run help 0 -h
grep -q "$(printf '\r\r')" "$WORK/help.wout" && fail "help: a line ends with CR CR LF"
# The documentation: its text, its HTML and the copy it pages (what the
# pager shows is each system's own "more").
(cd "$WORK/lrun" && "$WORK/lin/Lorvi" -init LorviANT.ini </dev/null >/dev/null 2>&1) || fail "documentation on Linux"
(cd "$WORK/wrun" && wine "$WORK/win/Lorvi.exe" -init LorviANT.ini </dev/null >/dev/null 2>&1) ||
  fail "documentation on Windows"
for name in DocLorviAntillesGuyaneBatch.txt DocLorviAntillesGuyaneBatch.html doc.txt; do
  same_text "$WORK/lrun/$name" "$WORK/wrun/$name" "documentation $name"
done
# The console. Under script(1) Wine gives the program a console of its own,
# drawn on the pseudo-terminal in UTF-8; cmd sets its code page and clears
# the locale variables (which the program would read when the code page is
# neither 1252 nor 65001). A console shows every accent whatever its code
# page (the OEM page 850 of a French console included); a redirected
# standard error gets the bytes of the code page: folded under 850,
# Windows-1252 under 1252, UTF-8 under 65001, with CR LF line ends.
WIN_EXE="Z:$(echo "$WORK/win/Lorvi.exe" | tr / '\\')"
REFUSED="-init LorviANT.ini -mode 0 -type 1 -sys1 643 -sys2 99999"
in_console() {
  (cd "$WORK/wrun" && LC_ALL=C.UTF-8 script -qc \
    "wine cmd /c \"set LC_ALL=& set LC_CTYPE=& set LANG=& chcp $1 >nul & $2\"" /dev/null)
}
in_console 850 "$WIN_EXE $REFUSED" >"$WORK/console.out" 2>&1 || true
grep -q "Système géodésique en sortie inconnu !" "$WORK/console.out" ||
  fail "console (code page 850): accents not shown"
for page in 850 1252 65001; do
  case $page in
  850) expected='Systeme geodesique en sortie inconnu !\r' ;;
  1252) expected='Syst\350me g\351od\351sique en sortie inconnu !\r' ;;
  *) expected='Syst\303\250me g\303\251od\303\251sique en sortie inconnu !\r' ;;
  esac
  in_console "$page" "$WIN_EXE $REFUSED 2>console_$page.err" >/dev/null 2>&1 || true
  # shellcheck disable=SC2059
  [ "$(tail -n 1 "$WORK/wrun/console_$page.err")" = "$(printf "$expected")" ] ||
    fail "standard error redirected beside a console, code page $page"
done

# Each failing status: a missing initialisation file, a refused request,
# an output that cannot be written.
run missing_init 1 -init Absent.ini -mode 0
run refused 2 -init LorviANT.ini -mode 0 -type 1 -sys1 643 -sys2 99999
# An output that cannot be written: standard output on a full device.
lstatus=0
(cd "$WORK/lrun" && "$WORK/lin/Lorvi" $POINT >/dev/full 2>/dev/null) || lstatus=$?
wstatus=0
(cd "$WORK/wrun" && wine "$WORK/win/Lorvi.exe" $POINT >/dev/full 2>/dev/null) || wstatus=$?
[ "$lstatus" = 4 ] && [ "$wstatus" = 4 ] || fail "full output: statuses $lstatus and $wstatus, 4 expected"
}

# 100,000 points on 2 threads.
{ head -3 "$EXAMPLE"; i=0; while [ $i -lt 6250 ]; do sed -n '4,$p' "$EXAMPLE" | grep -v '^\*'; i=$((i + 1)); done; } >"$WORK/big.txt"
cp "$WORK/big.txt" "$WORK/lrun/big.txt"
cp "$WORK/big.txt" "$WORK/wrun/big.txt"
export LORVI_THREADS=2 WINEDLLOVERRIDES="mscoree,mshtml="
# shellcheck disable=SC2086
run threads 3 $FILE -f1 2 big.txt -f2 1 big_out.txt
same_text "$WORK/lrun/big_out.txt" "$WORK/wrun/big_out.txt" "100,000 points on 2 threads"
unset LORVI_THREADS

# Ctrl-C mid-run: Wine turns SIGINT into the console's Ctrl-C event. The
# input comes through a pipe that stays open, so the run is still writing
# its temporary output when the event comes: that file is removed, the
# previous output kept, and the status is an interrupted program's
# (0xC000013A, of which a Unix parent sees the low byte, 58).
printf 'previous\r\n' >"$WORK/wrun/ctrl_out.txt"
mkfifo "$WORK/feed"
# shellcheck disable=SC2086
(status=0
  (cd "$WORK/wrun" && exec wine "$WORK/win/Lorvi.exe" $FILE -f1 2 - -f2 1 ctrl_out.txt \
    <"$WORK/feed" >/dev/null 2>&1) || status=$?
  echo "$status" >"$WORK/ctrl_status") &
exec 8>"$WORK/feed"
cat "$WORK/big.txt" >&8
waited=0
while ! ls "$WORK/wrun"/.ctrl_out.txt.* >/dev/null 2>&1 && [ $waited -lt 600 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
pkill -INT -f "Lorvi.exe $(echo "$FILE" | cut -c1-20)" || fail "Ctrl-C: no run to interrupt"
waited=0
while [ ! -s "$WORK/ctrl_status" ] && [ $waited -lt 600 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
exec 8>&-
[ "$(cat "$WORK/ctrl_status" 2>/dev/null)" = 58 ] ||
  fail "Ctrl-C: status $(cat "$WORK/ctrl_status" 2>/dev/null), 58 expected"
ls "$WORK/wrun"/.ctrl_out.txt.* >/dev/null 2>&1 && fail "Ctrl-C: the temporary output was left"
[ "$(cat "$WORK/wrun/ctrl_out.txt")" = "$(printf 'previous\r')" ] || fail "Ctrl-C: the previous output lost"

# The installer, silently, then its program; the zip's program too.
wine "$ROOT/build-windows/Lorvi-$VERSION-setup.exe" /S >/dev/null 2>&1 || fail "installer /S"
INSTALLED="$WINEPREFIX/drive_c/Program Files/Lorvi"
[ -f "$INSTALLED/Lorvi.exe" ] || fail "installed program missing"
mkdir -p "$WORK/zip"
(cd "$WORK/zip" && unzip -q "$ROOT/build-windows/Lorvi-$VERSION-windows-x64.zip")
for exe in "C:\\Program Files\\Lorvi\\Lorvi.exe" "$WORK/zip/Lorvi/Lorvi.exe"; do
  # shellcheck disable=SC2086
  got=$(cd "$WORK/wrun" && wine "$exe" $POINT 2>/dev/null | tr -d '\r') || fail "$exe: status $?"
  [ "$got" = "693524.850 1797403.586 -27.310 15.250" ] || fail "$exe: README point gave '$got'"
done

# An installation over the first with /PATH, twice: the folder stands once in
# the user's PATH. The uninstaller removes what was installed and the caches
# the program made beside its grids, takes the folder out of PATH, and leaves
# a file of the user's where it was (and so the folder); without one, the
# folder goes too.
userPath() {
  wine reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' |
    sed -n 's/.*REG_[A-Z_]*SZ[[:space:]]*//p'
}
inPath() { userPath | tr ';' '\n' | grep -c -x -F 'C:\Program Files\Lorvi' || true; }
uninstall() {
  wine "C:\\Program Files\\Lorvi\\Uninstall.exe" /S >/dev/null 2>&1 || fail "uninstaller /S"
  wineserver -w  # the uninstaller runs on from a copy of itself
}
for _ in 1 2; do
  wine "$ROOT/build-windows/Lorvi-$VERSION-setup.exe" /S /PATH >/dev/null 2>&1 ||
    fail "installer /S /PATH"
done
[ "$(inPath)" = 1 ] || fail "installer /PATH: the folder $(inPath) times in PATH '$(userPath)'"
[ -n "$(find "$INSTALLED" -name '*.bin')" ] || fail "no grid cache made in the installed folder"
printf 'mes notes\r\n' >"$INSTALLED/mes_notes.txt"
uninstall
[ "$(ls -A "$INSTALLED" 2>/dev/null)" = mes_notes.txt ] ||
  fail "uninstaller: the folder holds '$(ls -A "$INSTALLED" 2>/dev/null | tr '\n' ' ')'"
[ "$(cat "$INSTALLED/mes_notes.txt" 2>/dev/null)" = "$(printf 'mes notes\r')" ] ||
  fail "uninstaller: the user's file was not kept"
[ "$(inPath)" = 0 ] || fail "uninstaller: the folder still in PATH '$(userPath)'"
rm -f "$INSTALLED/mes_notes.txt"
wine "$ROOT/build-windows/Lorvi-$VERSION-setup.exe" /S >/dev/null 2>&1 || fail "installer /S"
uninstall
[ ! -e "$INSTALLED" ] || fail "uninstaller: the emptied folder was left"

if [ "$failures" -ne 0 ]; then
  echo "windows_test: $failures failure(s)" >&2
  exit 1
fi
echo "windows_test: all cases pass"
