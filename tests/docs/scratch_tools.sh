# Shared by the README checks: counts failures, and makes a scratch folder $work, removed on exit,
# whose bin/ holds the given tools by their names.
#   source scratch_tools.sh TOOL...
failures=0
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in "$@"; do
    ln -s "$tool" "$work/bin/$(basename "$tool")"
done
