#!/usr/bin/env bash
# Runs the example sessions of README.md on the built tools and compares what they print with
# what the README shows. In every ```console block, a line "$ COMMAND" is a command, and the lines
# after it, up to the next command or the end of the block, are what it must print (a CR LF
# printed counts as one line end). A command followed by no lines must print nothing.
# Each block runs in a scratch folder holding a copy of examples/, with the tools on PATH by
# name; the commands of a block share one shell, so `echo $?` shows the status of the one before.
#   readme_sessions.sh README EXAMPLES_DIR TOOL...
set -u
readme=$1 examples=$2
shift 2
# shellcheck source=scratch_tools.sh
source "$(dirname "$0")/scratch_tools.sh" "$@"

blocks=0 commands=0
declare -a command expected at

# Runs the n commands gathered from one block and compares their output.
run_block()
{
    local dir=$work/block$blocks i
    mkdir "$dir"
    cp -R "$examples" "$dir/examples"
    for ((i = 1; i <= n; i++)); do
        printf '{ %s\n} >out.%d 2>&1\n' "${command[i]}" "$i"
    done >"$dir/session.sh"
    (cd "$dir" && PATH="$work/bin:$PATH" bash session.sh </dev/null)
    for ((i = 1; i <= n; i++)); do
        printf '%s' "${expected[i]}" >"$dir/expected.$i"
        sed 's/\r$//' "$dir/out.$i" >"$dir/printed.$i"
        if ! cmp -s "$dir/expected.$i" "$dir/printed.$i"; then
            fail "$readme:${at[i]}: \$ ${command[i]}"
            diff -u --label README "$dir/expected.$i" --label printed "$dir/printed.$i"
        fi
        commands=$((commands + 1))
    done
}

in_block=0 n=0 number=0
while IFS= read -r line || [[ -n $line ]]; do
    number=$((number + 1))
    if ((!in_block)); then
        if [[ $line == '```console' ]]; then
            in_block=1 n=0
            blocks=$((blocks + 1))
        fi
    elif [[ $line == '```' ]]; then
        ((n > 0)) || fail "$readme:$number: a console block without a command"
        run_block
        in_block=0
    elif [[ $line == '$ '* ]]; then
        n=$((n + 1))
        command[n]=${line#'$ '} expected[n]='' at[n]=$number
    elif ((n == 0)); then
        fail "$readme:$number: output before the first command of its block: $line"
    else
        expected[n]+=$line$'\n'
    fi
done <"$readme"
((!in_block)) || fail "$readme: the last console block is not closed"
((blocks > 0)) || fail "$readme: no \`\`\`console block found"

if ((failures > 0)); then
    exit 1
fi
echo "$readme: $commands commands in $blocks sessions print what the README shows"
