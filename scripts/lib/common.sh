# What every script shares: the project's folders, messages, and undoing things on the way out.

set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/velmor-sign

say() { printf '==> %s\n' "$*" >&2; }

die() {
    printf 'error: %s\n' "$*" >&2
    quit 1
}

# quit STATUS: ends the script when what went wrong has been told already.
quit() {
    TOLD=1
    exit "$1"
}

# step TEXT COMMAND...: announces a long step and shows its output only when it fails.
step() {
    local text=$1 log
    shift
    say "$text"
    log=$(scratch_file)
    # In the background, because bash ignores `set -e` in anything that stands in a condition.
    ("$@") >"$log" 2>&1 &
    if ! await $!; then
        tail -n 40 "$log" >&2
        die "this step failed: $text"
    fi
}

# await PID: waits for a child, which is ended with all its offspring if the script ends first.
await() {
    local status=0
    AWAITED=$1
    wait "$1" || status=$?
    AWAITED=
    return "$status"
}

descendants() {
    local child
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null || true); do
        echo "$child"
        descendants "$child"
    done
}

# Whether any of the processes still runs; one that has ended but is not yet waited for does not.
any_running() {
    local IFS=,
    ps -o stat= -p "$*" 2>/dev/null | grep -qv '^Z'
}

end_process_tree() {
    local pids tries
    pids="$1 $(descendants "$1" | tr '\n' ' ')"
    # shellcheck disable=SC2086
    kill $pids 2>/dev/null || true
    # A moment to end their own children, as ninja does with the compilers; then no more.
    for tries in {1..50}; do
        any_running $pids || return 0
        sleep 0.1
    done
    # shellcheck disable=SC2086
    kill -KILL $pids 2>/dev/null || true
}

# locked NAME COMMAND...: keeps two checkouts from filling the same part of the cache at once.
locked() {
    local lock
    mkdir -p "$CACHE"
    exec {lock}>"$CACHE/$1.lock"
    flock "$lock"
    "${@:2}"
    flock -u "$lock"
    exec {lock}>&-
}

# on_exit COMMAND...: runs when the script ends, for whatever reason; the latest first.
on_exit() { EXIT_ACTIONS=("$(printf '%q ' "$@")" "${EXIT_ACTIONS[@]}"); }

run_exit_actions() {
    local status=$? command=$BASH_COMMAND action
    trap '' INT TERM HUP
    # A command that failed where nothing expected it, so that `set -e` ended the script.
    [ "$status" = 0 ] || [ -n "$TOLD" ] || printf 'error: "%s" failed\n' "$command" >&2
    [ -z "$AWAITED" ] || end_process_tree "$AWAITED"
    for action in "${EXIT_ACTIONS[@]}"; do
        eval "$action" || true
    done
}

scratch_file() { mktemp -p "$SCRATCH"; }

AWAITED=
TOLD=
EXIT_ACTIONS=()
trap run_exit_actions EXIT
trap 'quit 130' INT
trap 'quit 143' TERM HUP

SCRATCH=$(mktemp -d -t velmor-sign.XXXXXX)
on_exit rm -rf "$SCRATCH"
