# Wine and X displays.
#
# The cache holds one full Wine prefix, which nothing runs in. Each run gets a throw-away prefix
# that has its own registry and borrows the Windows folder from it, so runs never share a
# clipboard, a focus or a trusted authority, and ending one leaves the others alone.

source "$ROOT/scripts/lib/wine-start.sh"

export WINEDEBUG=${WINEDEBUG:--all}
# Without the first override a crash waits in a dialog for ever.
export WINEDLLOVERRIDES='winedbg.exe,winemenubuilder.exe=d;mscoree,mshtml='
# Wine needs a UTF-8 locale for file names outside ASCII.
export LC_ALL=C.UTF-8

BASE_PREFIX=$CACHE/wine-$({
    cat "$ROOT/scripts/wine.reg"
    dpkg-query -W wine64 2>/dev/null || true
} | sha256sum | cut -c1-12)

make_base_prefix() {
    export WINEPREFIX=$BASE_PREFIX
    unset DISPLAY
    rm -rf "$WINEPREFIX"
    wine wineboot --init
    wine reg import "$(windows_path "$ROOT/scripts/wine.reg")"
    wineserver -w
    # A new prefix links Desktop, Documents and others to the real home folder.
    find "$WINEPREFIX/drive_c/users" -type l -exec sh -c 'rm "$1" && mkdir "$1"' - {} \;
    touch "$WINEPREFIX/complete"
}

build_base_prefix() {
    [ -e "$BASE_PREFIX/complete" ] || step "Making the Wine prefix" make_base_prefix
}

ensure_base_prefix() { locked wine build_base_prefix; }

# make_prefix FOLDER: a throw-away prefix. Nothing runs in it until start_wine.
make_prefix() {
    mkdir -p "$1"/drive_c/windows/{temp,Fonts} "$1/dosdevices"
    cp "$BASE_PREFIX"/{*.reg,.update-timestamp} "$1"
    cp -r "$BASE_PREFIX"/drive_c/{users,ProgramData} "$1/drive_c"
    find "$BASE_PREFIX/drive_c/windows" -mindepth 1 -maxdepth 1 ! -name temp ! -name Fonts \
        -exec ln -s -t "$1/drive_c/windows" {} +
    # The symbols on caption buttons. Wine does not find this font where Debian puts it.
    ln -s /usr/share/wine/fonts/marlett.ttf "$1/drive_c/windows/Fonts"
    ln -s ../drive_c "$1/dosdevices/c:"
    ln -s / "$1/dosdevices/z:"
}

# configure_screen PREFIX own|user: the DPI, and on our own display Wine's own window frames,
# because no window manager runs there. Appended values override earlier ones.
configure_screen() {
    local managed=Y
    [ "$2" = user ] || managed=N
    printf '\n[%s]\n"LogPixels"=dword:%08x\n\n[%s]\n"Managed"="%s"\n"Decorated"="%s"\n' \
        'Control Panel\\Desktop' "${VELMOR_DPI:-96}" \
        'Software\\Wine\\X11 Driver' "$managed" "$managed" >>"$1/user.reg"
}

stop_process() {
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# Starts a display that nobody sees and exports DISPLAY, and VELMOR_BARE_DISPLAY with the same
# value: no window manager runs there.
start_display() {
    local number pipe dpi=${VELMOR_DPI:-96}
    pipe=$(mktemp -u -p "$SCRATCH")
    mkfifo "$pipe"
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$((15 * dpi))x$((10 * dpi))x24" \
        3>"$pipe" >/dev/null 2>&1 &
    on_exit stop_process $!
    read -r -t 60 number <"$pipe" || die "Xvfb did not start"
    export DISPLAY=:$number VELMOR_BARE_DISPLAY=:$number
}

# own on a display of start_display, user on any other.
screen_of_display() {
    if [ "$DISPLAY" = "${VELMOR_BARE_DISPLAY:-}" ]; then echo own; else echo user; fi
}

stop_wine() {
    WINEPREFIX=$1 wineserver -k 2>/dev/null
    WINEPREFIX=$1 wineserver -w
    # The server's socket folder is named after the prefix's device and inode.
    rm -rf "/tmp/.wine-$(id -u)/server-$(stat -c '%D' "$1")-$(printf %x "$(stat -c %i "$1")")"
}

# start_wine PREFIX: keeps Wine up in the prefix, on DISPLAY, and exports WINEPREFIX.
start_wine() {
    export WINEPREFIX=$1
    on_exit stop_wine "$1"
    wineserver -p </dev/null >/dev/null 2>&1
}

# The first program in a prefix starts Wine's services. Wine fails now and then to start it, as it
# does any program, and it is then started once more, which is said. Its errors are shown when it
# fails for good.
warm_up_wine() {
    local errors status=0
    errors=$(scratch_file)
    once_more_when_wine_failed tell_of_warm_up "$errors" start_wine_services "$errors" || status=$?
    [ "$status" = 0 ] || cat "$errors" >&2
    return "$status"
}

tell_of_warm_up() { say "Wine's first program: $*"; }

# start_wine_services ERRORS: the services keep the first program's output open, so nobody waits
# for it to end: the errors go to a file.
start_wine_services() { wine cmd /c exit </dev/null >/dev/null 2>"$1"; }

# start_desktop FOLDER: a display and a prefix of their own, which FOLDER/env leads back to.
start_desktop() {
    make_prefix "$1/prefix"
    configure_screen "$1/prefix" own
    start_display
    start_wine "$1/prefix"
    declare -p DISPLAY VELMOR_BARE_DISPLAY WINEPREFIX >"$1/env"
}

# start_desktops COUNT: desktops for scripts/in-wine to hand out, one to each running program.
start_desktops() {
    local number warming=()
    export VELMOR_DESKTOPS=$SCRATCH/desktops
    for number in $(seq "$1"); do
        start_desktop "$VELMOR_DESKTOPS/$number"
        warm_up_wine &
        warming+=($!)
    done
    # Each would otherwise be stopped after the other on the way out, which takes seconds.
    on_exit stop_desktops
    wait "${warming[@]}" || die "Wine did not start"
}

stop_desktops() {
    local env stopping=()
    for env in "$VELMOR_DESKTOPS"/*/env; do
        (
            source "$env"
            stop_wine "$WINEPREFIX"
        ) &
        stopping+=($!)
    done
    wait "${stopping[@]}"
}

windows_path() {
    local path
    path=$(realpath -m -- "$1")
    printf 'Z:%s' "${path//\//\\}"
}
