# Gets the machine ready and builds the project.

source "$ROOT/scripts/lib/packages.sh"
source "$ROOT/scripts/lib/libraries.sh"

prepare_machine() {
    ensure_packages
    ensure_libraries
    source "$ROOT/scripts/lib/wine.sh"
    ensure_base_prefix

    export CCACHE_DIR=$CACHE/ccache CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
}

# compile BUILD_FOLDER TARGET: shows progress on a terminal; elsewhere only what went wrong.
compile() {
    local options=(-k 4)
    [ -t 2 ] || options+=(--quiet)
    ninja -C "$1" "${options[@]}" "$2" >&2 &
    await $! || die "the build failed"
}

build_sandbox() {
    local folder=$ROOT/build/sandbox
    [ -e "$ROOT/sandbox/CMakeLists.txt" ] || return 0
    [ -e "$folder/build.ninja" ] ||
        step "Configuring the sandbox" cmake -S "$ROOT/sandbox" -B "$folder" -G Ninja \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
    say "Building the sandbox"
    compile "$folder" all
}

# build_in PRESET TARGET: builds into build/PRESET/bin, and the sandbox.
build_in() {
    local folder=$ROOT/build/$1
    build_sandbox
    if ! { [ -e "$folder/build.ninja" ] && grep -qF "=$LIBRARIES" "$folder/CMakeCache.txt"; }; then
        step "Configuring the $1 build" env VELMOR_LIBRARIES="$LIBRARIES" \
            cmake -S "$ROOT" --preset "$1" --fresh
    fi
    say "Building for Windows (the first time takes a few minutes)"
    compile "$folder" "$2"
}

# build_project PRESET TARGET: builds into build/PRESET/bin and refreshes build/dist from it.
build_project() {
    build_in "$1" "$2"
    step "Filling build/dist" cmake --install "$ROOT/build/$1" --prefix "$ROOT/build/dist"
}
