# Telling Wine's failure to start a program from the program's own failure.

# wine_failed_to_start STATUS NANOSECONDS ERRORS: prints what happened and succeeds when the program
# ended in NANOSECONDS with STATUS as Wine ends one that it could not start, now and then on a busy
# machine: at once and without a word, or with the line of the editor or of a test that Wine
# refused it a window without a reason. No program of ours gets that far so soon, and the refusal
# holds for every window of that process. A program that fails by itself fails the same way the
# second time.
wine_failed_to_start() {
    local status=$1 nanoseconds=$2 errors=$3
    [ "$status" != 0 ] || return 1
    if [ ! -s "$errors" ] && [ "$nanoseconds" -lt 100000000 ]; then
        printf 'the program ended at once with status %s and wrote nothing\n' "$status"
    elif grep -Eq '^(editor|tests): Wine refused a window without a reason' "$errors"; then
        printf 'Wine refused the program its windows\n'
    else
        return 1
    fi
}

# once_more_when_wine_failed TELL ERRORS COMMAND ARGUMENT...: runs COMMAND, which starts a program
# under Wine and leaves its error output in ERRORS, and runs it once more when Wine failed to start
# it. TELL is the caller's way of saying so (a command that takes the text).
once_more_when_wine_failed() {
    local tell=$1 errors=$2 started status=0 what
    shift 2
    started=$(date +%s%N)
    "$@" || status=$?
    if what=$(wine_failed_to_start "$status" $(($(date +%s%N) - started)) "$errors"); then
        "$tell" "$what; once more"
        status=0
        "$@" || status=$?
    fi
    return "$status"
}
