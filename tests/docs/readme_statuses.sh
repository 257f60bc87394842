#!/usr/bin/env bash
# Checks the exit status tables of README.md on the built tools. Each case below is a run and a
# phrase: the run's status must have a row in the tool's table (under "## Exit statuses") whose
# meaning holds the phrase and whose message is what the run printed. So a cause listed under the
# wrong status, or a message that is not the one printed, fails.
#   readme_statuses.sh README TOOL...
set -u
readme=$(realpath "$1")
shift
# shellcheck source=scratch_tools.sh
source "$(dirname "$0")/scratch_tools.sh" "$@"
cd "$work" || exit 1
PATH="$work/bin:$PATH"

# The rows "| STATUS | MEANING | MESSAGE |" of the table under "### $1" in "## Exit statuses".
table()
{
    awk -v heading="### $1" '
        $0 == "## Exit statuses" { in_part = 1; next }
        in_part && /^## / { in_part = 0 }
        in_part && $0 == heading { in_table = 1; next }
        /^#/ { in_table = 0 }
        in_part && in_table && /^\| [0-9]+ \|/' "$readme"
}

# A ride of seven samples whose header has the given lines, then [HRData].
ride()
{
    local file=$1
    shift
    printf '%s\r\n' "$@" '[HRData]' 110 167 103 81 93 122 63 >"$file"
}
ride ok.hrm '[Params]' 'Length=0:00:30.0' 'Interval=5' '[Note]' 'Easy'
ride no_length.hrm '[Params]' 'Interval=5' '[Note]' 'Easy'
ride zero_length.hrm '[Params]' 'Length=0:00:00.0' 'Interval=5' '[Note]' 'Easy'
ride two_digit_hours.hrm '[Params]' 'Length=00:00:30.0' 'Interval=5' '[Note]' 'Easy'
ride no_note.hrm '[Params]' 'Length=0:00:30.0' 'Interval=5'
ride no_interval.hrm '[Params]' 'Length=0:00:30.0' '[Note]' 'Easy'
ride zero_interval.hrm '[Params]' 'Length=0:00:30.0' 'Interval=0' '[Note]' 'Easy'
ride interval_first.hrm '[Params]' 'Interval=5' 'Length=0:00:30.0' '[Note]' 'Easy'
ride no_params.hrm 'Length=0:00:30.0' 'Interval=5' '[Note]' 'Easy'
ride six_samples.hrm '[Params]' 'Length=0:00:29.9' 'Interval=5' '[Note]' 'Easy'
ride huge_count.hrm '[Params]' 'Length=9:59:59.9' 'Interval=0.000001' '[Note]' 'Easy'
printf '%s\r\n' '[Params]' 'Length=0:00:30.0' 'Interval=5' '[Note]' 'Easy' '[HRData]' \
    110 167 103 81 93 122 >missing_sample.hrm
printf '%s\r\n' '[Params]' 'Length=0:00:30.0' 'Interval=5' '[Note]' 'Easy' '[HRData]' \
    110 167 103 eighty 93 122 63 >word_sample.hrm
printf '%s\r\n' '[Params]' 'Length=0:00:30.0' 'Interval=5' '[Note]' 'Easy' '[HRData]' \
    110 167 103 1e999 93 122 63 >huge_sample.hrm
ln ok.hrm ok_link.hrm
mkdir folder.hrm

# TABLE|PHRASE|COMMAND: the command's status and message must match a row of TABLE whose
# meaning holds PHRASE.
cases=(
    'hrsmooth|the smoothed file was written|hrsmooth 3 ok.hrm out.hrm'
    'hrsmooth|fewer than three arguments|hrsmooth 3 ok.hrm'
    'hrsmooth|names equal but for letter case|hrsmooth 3 ok.hrm OK.HRM'
    'hrsmooth|one file by another path or link|hrsmooth 3 ok.hrm ok_link.hrm'
    'hrsmooth|the input cannot be opened|hrsmooth 3 missing.hrm out.hrm'
    'hrsmooth|or is a folder|hrsmooth 3 folder.hrm out.hrm'
    'hrsmooth|the output cannot be created|hrsmooth 3 ok.hrm no/such/folder/out.hrm'
    'hrsmooth|a missing or zero `Length`|hrsmooth 3 no_length.hrm out.hrm'
    'hrsmooth|a missing or zero `Length`|hrsmooth 3 zero_length.hrm out.hrm'
    'hrsmooth|two-digit hours|hrsmooth 3 two_digit_hours.hrm out.hrm'
    'hrsmooth|a missing `[Note]`|hrsmooth 3 no_note.hrm out.hrm'
    'hrsmooth|`Interval` is missing or zero|hrsmooth 3 no_interval.hrm out.hrm'
    'hrsmooth|`Interval` is missing or zero|hrsmooth 3 zero_interval.hrm out.hrm'
    'hrsmooth|stands before `Length`|hrsmooth 3 interval_first.hrm out.hrm'
    'hrsmooth|no `[Params]` line|hrsmooth 3 no_params.hrm out.hrm'
    'hrsmooth|fewer than 7 samples|hrsmooth 3 six_samples.hrm out.hrm'
    'hrsmooth|too large to hold|hrsmooth 3 huge_count.hrm out.hrm'
    'hrsmooth|a sample is missing|hrsmooth 3 missing_sample.hrm out.hrm'
    'hrsmooth|not a number|hrsmooth 3 word_sample.hrm out.hrm'
    'hrsmooth|too large,|hrsmooth 3 huge_sample.hrm out.hrm'
    'hrsmooth|a full disk|hrsmooth 3 ok.hrm /dev/full'
    'finishcalc and pacecalc|the result was printed|finishcalc 10 7:30'
    'finishcalc and pacecalc|the result was printed|pacecalc 10 1:06:00'
    'finishcalc and pacecalc|fewer than two arguments|finishcalc 10'
    'finishcalc and pacecalc|fewer than two arguments|pacecalc 10'
    'finishcalc and pacecalc|not a digit, `h` or `m`|finishcalc x 7:30'
    'finishcalc and pacecalc|not a digit, `h` or `m`|pacecalc k 20:00'
    'finishcalc and pacecalc|a distance of zero or less|finishcalc 0 7:30'
    'finishcalc and pacecalc|text without a number|pacecalc abc 20:00'
    'finishcalc and pacecalc|`finishcalc`: under 2 characters|finishcalc 10 7'
    'finishcalc and pacecalc|`pacecalc`: under 3|pacecalc 10 66'
    'finishcalc and pacecalc|`finishcalc`: more than one|finishcalc 10 7:30:00'
    'finishcalc and pacecalc|`pacecalc`: more than two|pacecalc 10 1:2:3:4'
    'finishcalc and pacecalc|the total time (`finishcalc`)|finishcalc 1e308 1e308'
    'finishcalc and pacecalc|the pace (`pacecalc`)|pacecalc 1e-320 1:00'
)

# Whether a row's message column describes what a run printed.
message_matches()
{
    local message=$1 printed=$2 command=$3
    case $message in
    '') [[ -z $printed ]] ;;
    'the usage text') [[ $printed == *$'\nUsage: '* ]] ;;
    'the result line') [[ $printed == $'\nFinish time is '* || $printed == $'\nPace is '* ]] ;;
    '`'*'`')
        local words=($command)
        message=${message#\`} message=${message%\`}
        message=${message//INFILE/${words[2]-}} message=${message//OUTFILE/${words[3]-}}
        [[ $printed == "$message" ]]
        ;;
    *) false ;;
    esac
}

rows=0
for c in "${cases[@]}"; do
    IFS='|' read -r tool_table phrase command <<<"$c"
    rm -f out.hrm
    eval "$command" </dev/null >console 2>&1
    status=$?
    printed=$(tr -d '\r' <console)
    found=0
    while IFS='|' read -r _ row_status meaning message _; do
        row_status=${row_status// /} meaning=${meaning# } meaning=${meaning% }
        message=${message# } message=${message% }
        if ((row_status == status)) && [[ $meaning == *"$phrase"* ]] &&
            message_matches "$message" "$printed" "$command"; then
            found=1
        fi
    done < <(table "$tool_table")
    ((found)) || fail "$command: status $status, printed \"$printed\"; no row $status of the" \
        "$tool_table table says \"$phrase\" with that message"
    rows=$((rows + 1))
done
for t in hrsmooth 'finishcalc and pacecalc'; do
    [[ -n $(table "$t") ]] || fail "no table under ### $t in ## Exit statuses of $readme"
done

if ((failures > 0)); then
    exit 1
fi
echo "$readme: $rows runs end with the status and message its tables give for them"
