# What the executable's shell tests share: a failure that lets the rest run, and a scratch folder
# removed at exit. Sourced; each script ends with `exit $failed`.
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
