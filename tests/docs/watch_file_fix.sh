#!/usr/bin/env bash
# Checks what README.md tells about files written with two-digit hours: hrsmooth ends such a file
# with status 5 and leaves an output that looks smoothed, and the README's watchsmooth line and
# sed line each make the working copy. The lines are taken from the README itself and run as
# shown, in a scratch folder, on a copy of the shipped example whose Length has two-digit hours.
#   watch_file_fix.sh README HRSMOOTH TWO_DIGIT_FILE ONE_DIGIT_FILE EXPECTED_MODE3_OUTPUT WATCHSMOOTH
set -u
readme=$1 hrsmooth=$2 two_digit=$3 one_digit=$4 expected=$5 watchsmooth=$6
failures=0
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

fix_line=$(grep -m1 "^sed 's/^Length=" "$readme")
[[ -n $fix_line ]] || { echo "FAIL: no line starting with sed 's/^Length= in $readme"; exit 1; }
[[ $fix_line == *" ride.hrm > ride1.hrm" ]] || fail "the README's line does not read ride.hrm into ride1.hrm: $fix_line"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

cp "$two_digit" ride.hrm
"$hrsmooth" 3 ride.hrm smoothed.hrm >console.txt
status=$?
((status == 5)) || fail "hrsmooth on two-digit hours: status $status, expected 5"
# What that failed run leaves looks smoothed: the note is tagged, the samples are as recorded.
sed '/^\[Note\]/{n;s/^/Filtered (mode 3): /}' ride.hrm >left_behind.hrm
cmp -s smoothed.hrm left_behind.hrm ||
    fail "the failed run does not leave the input with a tagged note: $(diff ride.hrm smoothed.hrm)"

copy_line=$(grep -m1 "^watchsmooth --working-copy " "$readme")
[[ $copy_line == "watchsmooth --working-copy 3 ride.hrm" ]] ||
    fail "the README's watchsmooth line is not 'watchsmooth --working-copy 3 ride.hrm': $copy_line"
"$watchsmooth" --working-copy 3 ride.hrm >console.txt ||
    fail "the README's watchsmooth line failed: $(cat console.txt)"
cmp -s ride.working.hrm "$one_digit" ||
    fail "watchsmooth's working copy differs from the file with one-digit hours"

eval "$fix_line" || fail "the README's line failed: $fix_line"
cmp -s ride1.hrm "$one_digit" || fail "the working copy differs from the file with one-digit hours"
"$hrsmooth" 3 ride1.hrm smoothed1.hrm >console.txt
status=$?
((status == 0)) || fail "hrsmooth on the working copy: status $status, expected 0"
cmp -s smoothed1.hrm "$expected" || fail "the working copy does not smooth as the one-digit file"

# Ten hours or more have no one-digit form: the line leaves them alone, and every line but Length.
printf 'Length=12:05:00.0\r\nLength=00:17:51.0\r\nStartTime=07:30:00.0\r\n' >ride.hrm
eval "$fix_line"
[[ $(cat ride1.hrm) == $'Length=12:05:00.0\r\nLength=0:17:51.0\r\nStartTime=07:30:00.0\r' ]] ||
    fail "the line changes more than a leading 0 of the hours: $(od -c ride1.hrm)"

if ((failures > 0)); then
    exit 1
fi
echo "watch files: status 5 on two-digit hours, and the README's two lines make a working copy"
