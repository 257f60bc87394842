#!/usr/bin/env bash
# Runs the bash completion functions of the tools as bash would: sets COMP_WORDS and COMP_CWORD,
# calls the function and compares COMPREPLY, sorted, with the expected words. Each case runs once
# with the functions alone and, where bash-completion is installed, once more on top of it.
#   completion_test.sh COMPLETION_DIR [BASH_COMPLETION_SCRIPT]
set -u
completion_dir=$1
library=${2:-}
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/rides" "$work/rides/old.hrm.d"
touch "$work/rides/easy.hrm" "$work/rides/LONG RUN.HRM" "$work/rides/tempo.Hrm" \
      "$work/rides/notes.txt" "$work/rides/easy.hrm.bak"
cd "$work/rides" || exit 1

# check LABEL "EXPECTED WORDS, ONE PER LINE" FUNCTION WORD...: the last word is the one completed.
check()
{
    local label=$1 expected=$2 function=$3
    shift 3
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$function"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort)
    expected=$(printf '%s\n' "$expected" | LC_ALL=C sort)
    if [[ $got != "$expected" ]]; then
        echo "FAIL ($mode) $label: $*"
        echo "  expected: ${expected//$'\n'/ | }"
        echo "  got:      ${got//$'\n'/ | }"
        failures=$((failures + 1))
    fi
}

run_cases()
{
    # shellcheck source=/dev/null
    source "$completion_dir/hrsmooth"
    # shellcheck source=/dev/null
    source "$completion_dir/finishcalc"
    # shellcheck source=/dev/null
    source "$completion_dir/watchsmooth"

    local all_modes=$'0 (rounded only)\n1 (3 peak)\n2 (3 even)\n3 (5 peak)\n4 (5 even)
5 (7 peak)\n6 (7 soft peak)\n7 (7 even)'
    check "every mode, with its name" "$all_modes" _hrsmooth hrsmooth ""
    check "one mode left: its number alone" "3" _hrsmooth hrsmooth 3
    check "no mode above 7" "" _hrsmooth hrsmooth 8
    check "input: .hrm in any case, and folders" \
        $'easy.hrm\nLONG RUN.HRM\ntempo.Hrm\nold.hrm.d' _hrsmooth hrsmooth 3 ""
    check "input by its start" $'easy.hrm' _hrsmooth hrsmooth 3 e
    check "output: the same choice" $'easy.hrm\nLONG RUN.HRM\ntempo.Hrm\nold.hrm.d' \
        _hrsmooth hrsmooth 3 easy.hrm ""
    check "nothing after the output" "" _hrsmooth hrsmooth 3 easy.hrm out.hrm ""

    local files=$'easy.hrm\nLONG RUN.HRM\ntempo.Hrm\nold.hrm.d'
    check "watchsmooth: every mode first" "$all_modes" _watchsmooth watchsmooth ""
    check "watchsmooth: every option" $'-o\n--output\n--force\n--working-copy\n--help\n--version\n--' \
        _watchsmooth watchsmooth -
    check "watchsmooth: options by their start" $'--force' _watchsmooth watchsmooth --f
    check "watchsmooth: folders after -o" "old.hrm.d" _watchsmooth watchsmooth -o ""
    check "watchsmooth: the mode after options and -o's folder" "3" \
        _watchsmooth watchsmooth --force -o old.hrm.d 3
    check "watchsmooth: files after the mode" "$files" _watchsmooth watchsmooth 3 ""
    check "watchsmooth: and after every file" "$files" _watchsmooth watchsmooth 3 easy.hrm ""
    check "watchsmooth: after --, a dash begins a file" "" _watchsmooth watchsmooth -- 3 -x

    local distances=$'h\nm\n5k\n10k\n15k\n1\n5\n10\n13.1\n26.2'
    check "finishcalc: every distance" "$distances" _hrmtools_race finishcalc ""
    check "pacecalc: every distance" "$distances" _hrmtools_race pacecalc ""
    check "distances by their start" $'1\n10\n10k\n13.1\n15k' _hrmtools_race pacecalc 1
    check "the marathon" "m" _hrmtools_race finishcalc m
    check "no completion of the time" "" _hrmtools_race finishcalc 10 ""

    local name
    for name in hrsmooth finishcalc pacecalc watchsmooth; do
        complete -p "$name" >/dev/null 2>&1 || {
            echo "FAIL ($mode) no completion registered for $name"
            failures=$((failures + 1))
        }
    done
}

mode="functions alone"
run_cases
if [[ -n $library && -f $library ]]; then
    mode="with bash-completion"
    # shellcheck source=/dev/null
    source "$library"
    run_cases
    [[ $(type -t _get_comp_words_by_ref) == function ]] || {
        echo "FAIL bash-completion did not load from $library"
        failures=$((failures + 1))
    }
fi

if ((failures > 0)); then
    echo "$failures completion checks failed"
    exit 1
fi
echo "completion: every check passed"
