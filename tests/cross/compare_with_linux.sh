#!/bin/sh
# Formats and indexes the same projects with the Linux kelmora and with the
# Windows kelmora.exe under Wine: every file they leave must be the same,
# byte for byte, and so must their exit codes.
#   compare_with_linux.sh SOURCE_DIR WORK_DIR LINUX_KELMORA KELMORA_EXE EMULATOR...
set -eu
source_dir=$1
work=$2
linux=$3
windows=$4
shift 4
# What remains is the emulator command that runs a Windows program.

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# copy FIXTURE_FOLDER NAME: a fresh copy for each side.
copy() {
  fixture=$1
  rm -rf "$work/linux/$2" "$work/windows/$2"
  mkdir -p "$work/linux" "$work/windows"
  cp -R "$1" "$work/linux/$2"
  cp -R "$1" "$work/windows/$2"
}

# side NAME FOLDER ARGS...: runs kelmora on both sides and compares the results.
side() {
  name=$1
  folder=$2
  shift 2
  set +e
  (cd "$work/linux/$name/$folder" && "$linux" "$@" >"$work/$name.linux.out" 2>"$work/$name.linux.err")
  linux_rc=$?
  (cd "$work/windows/$name/$folder" && "$emulator" $emulator_args "$windows" "$@" \
      >"$work/$name.windows.out" 2>"$work/$name.windows.err")
  windows_rc=$?
  set -e
  before=$failures
  [ "$linux_rc" = "$windows_rc" ] || fail "$name: exit code $linux_rc on Linux, $windows_rc under Wine"
  # Identical because neither side did anything would prove nothing.
  diff -rq "$fixture" "$work/linux/$name" >/dev/null && fail "$name: kelmora changed no file"
  diff -r "$work/linux/$name" "$work/windows/$name" >"$work/$name.diff" ||
    fail "$name: the files differ (see $work/$name.diff)"
  [ "$failures" = "$before" ] && echo "$name: exit code $linux_rc on both, the same files"
  true
}

emulator=$1
shift
emulator_args="$*"

copy "$source_dir/samples/project" sample
side sample . format -i Sample.vbp
copy "$source_dir/samples/project" sample-index
side sample-index . index Sample.vbp --header idx.h --config idx.hcnf --text idx.txt \
  --module-name ModMap --module-file ModMap.bas --autoload

copy "$source_dir/tests/ide/fixtures/sample" ide-sample
side ide-sample App format -i Sample.vbp --tab-width 3 --remove-trailing-comments
copy "$source_dir/tests/ide/fixtures/sample" ide-sample-index
side ide-sample-index App index Sample.vbp --header idx.h --config idx.hcnf --text idx.txt \
  --components form,usercontrol,page,document --exclude-controls none

copy "$source_dir/tests/cross/fixtures/edge" edge
side edge App format -i Edge.vbp --remove-empty-lines --remove-comment-lines
copy "$source_dir/tests/cross/fixtures/edge" edge-folder
side edge-folder . format -i .

# The edge project with its modules below a tree deeper than Windows' 260
# characters (MAX_PATH), listed by the project from there and found by a
# folder walk.
deep=$work/deep-fixture
rm -rf "$deep"
branch=
for level in 1 2 3 4 5 6 7 8 9 10; do branch="${branch}a_folder_of_a_rather_long_name_$level/"; done
mkdir -p "$deep/App/$branch"
cp "$source_dir/tests/cross/fixtures/edge/App/"*.bas "$source_dir/tests/cross/fixtures/edge/App/"*.cls "$deep/App/$branch"
member=$(printf '%s' "$branch" | tr / '\\')
printf 'Type=Exe\r\nModule=Cond; %sCond.bas\r\nModule=Tabs; %sTabs.bas\r\nClass=Conflict; %sConflict.cls\r\n' \
  "$member" "$member" "$member" >"$deep/App/Deep.vbp"
copy "$deep" deep
side deep App format -i Deep.vbp --remove-comment-lines
copy "$deep" deep-folder
side deep-folder . format -i . --tab-width 4

# Standard output carries the same bytes (CR LF stays CR LF, LF stays LF).
for module in App/Cond.bas App/lf/Lf.bas; do
  "$linux" format "$source_dir/tests/cross/fixtures/edge/$module" >"$work/printed.linux"
  (cd "$source_dir/tests/cross/fixtures/edge" && "$emulator" $emulator_args "$windows" format "$module" \
      >"$work/printed.windows")
  if cmp -s "$work/printed.linux" "$work/printed.windows"; then
    echo "format $module to standard output: the same bytes"
  else
    fail "format $module to standard output differs"
  fi
done

[ "$failures" = 0 ] || exit 1
