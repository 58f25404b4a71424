#!/bin/sh
# The repository's pre-commit hooks, run by the pre-commit tool as a VB6
# repository that lists them would run them: kelmora-check fails on
# unformatted code and writes nothing, kelmora-format formats it in place,
# and files of other kinds are never handed to kelmora.
#   pre_commit_hooks_test.sh SOURCE_DIR KELMORA_BINARY
set -eu
source_dir=$1
kelmora=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kelmora-pre-commit.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Nothing of the user's: a home, caches and git settings of the scratch folder's own.
export HOME="$scratch/home" PRE_COMMIT_HOME="$scratch/pre-commit" XDG_CACHE_HOME="$scratch/cache"
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
export GIT_AUTHOR_NAME=Test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=Test GIT_COMMITTER_EMAIL=test@example.invalid
mkdir -p "$HOME" "$scratch/bin"
ln -s "$kelmora" "$scratch/bin/kelmora"
PATH="$scratch/bin:$PATH"

fail() {
  echo "pre_commit_hooks_test: $*" >&2
  exit 1
}

# The hooks repository holds the hooks file as it is in this repository.
hooks="$scratch/hooks"
mkdir "$hooks"
cp "$source_dir/.pre-commit-hooks.yaml" "$hooks/"
git -C "$hooks" init -q
git -C "$hooks" add .pre-commit-hooks.yaml
git -C "$hooks" commit -qm hooks
rev=$(git -C "$hooks" rev-parse HEAD)

repo="$scratch/vb6"
mkdir -p "$repo/lib"
cd "$repo"
git init -q
printf 'Attribute VB_Name = "Module1"\r\nSub A()\r\nx = 1\r\nEnd Sub\r\n' > Module1.bas
printf 'Attribute VB_Name = "OLD"\r\nSub B()\r\ny = 2\r\nEnd Sub\r\n' > lib/OLD.BAS
printf 'Attribute VB_Name = "Fine"\r\nSub C()\r\n  z = 3\r\nEnd Sub\r\n' > lib/Fine.bas
printf 'Sub NotCode()\r\nleft as it is\r\nEnd Sub\r\n' > notes.txt
cp Module1.bas "$scratch/Module1.before"
cp lib/OLD.BAS "$scratch/OLD.before"
cp notes.txt "$scratch/notes.before"

configure() {
  cat > .pre-commit-config.yaml <<CONFIG
repos:
  - repo: $hooks
    rev: $rev
    hooks:
      - id: $1
CONFIG
  git add -A
}

configure kelmora-check
if pre-commit run --all-files > "$scratch/check.out" 2>&1; then
  cat "$scratch/check.out" >&2
  fail "kelmora-check passed on unformatted code"
fi
grep -q "Module1.bas" "$scratch/check.out" || fail "kelmora-check did not name Module1.bas: $(cat "$scratch/check.out")"
grep -q "lib/OLD.BAS" "$scratch/check.out" || fail "kelmora-check did not name lib/OLD.BAS"
cmp -s Module1.bas "$scratch/Module1.before" || fail "kelmora-check wrote Module1.bas"

configure kelmora-format
if pre-commit run --all-files > "$scratch/format.out" 2>&1; then
  cat "$scratch/format.out" >&2
  fail "kelmora-format changed files but passed"
fi
printf 'Attribute VB_Name = "Module1"\r\nSub A()\r\n  x = 1\r\nEnd Sub\r\n' > "$scratch/Module1.expected"
cmp -s Module1.bas "$scratch/Module1.expected" || fail "kelmora-format did not format Module1.bas: $(cat "$scratch/format.out")"
cmp -s lib/OLD.BAS "$scratch/OLD.before" && fail "kelmora-format did not format lib/OLD.BAS"
cmp -s notes.txt "$scratch/notes.before" || fail "kelmora-format was given notes.txt"
grep -q "not a VB6 file" "$scratch/format.out" && fail "a file of another kind reached kelmora"

git add -A
pre-commit run --all-files > "$scratch/again.out" 2>&1 || { cat "$scratch/again.out" >&2; fail "kelmora-format failed on formatted code"; }
configure kelmora-check
pre-commit run --all-files > "$scratch/recheck.out" 2>&1 || { cat "$scratch/recheck.out" >&2; fail "kelmora-check failed on formatted code"; }
echo "pre-commit hooks: 4 runs as expected"
