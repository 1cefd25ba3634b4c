#!/usr/bin/env bash
# The preferences tests that only mean something without root's rights (a read-only folder, a
# file without read permission), run as an ordinary user of their own when CI runs as root:
# a skip or a failure there fails the run.
#   tests/engine/unprivileged.sh BUILD_DIR
set -euo pipefail
tests="$1/tests/engine/engine_tests"
filter='PrefsTest.CorruptFileInAReadOnlyFolderIsReportedNotMoved:PrefsTest.FileWithoutReadPermissionIsNeverSavedOver'
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
chmod 1777 "$scratch"
user="$(id -un)"
if [[ $(id -u) -ne 0 ]]; then
  run=(env TMPDIR="$scratch" "$tests")
else
  user=pachinko-tests
  id "$user" > /dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
  run=(setpriv --reuid="$user" --regid="$user" --init-groups --reset-env
       env TMPDIR="$scratch" "$tests")
fi
out="$("${run[@]}" --gtest_filter="$filter" 2>&1)" ||
  { echo "$out"; exit 1; }
if ! grep -q '^\[  PASSED  \] 2 tests' <<< "$out" || grep -q '^\[  SKIPPED \]' <<< "$out"; then
  echo "$out"
  echo "unprivileged: the two tests did not both run and pass"
  exit 1
fi
echo "unprivileged: both preferences tests ran and passed as $user"
