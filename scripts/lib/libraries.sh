# Cross-builds the third-party libraries from Debian's source packages into the cache.
# The folder is named after the recipe, so a changed recipe builds afresh.

LIBRARIES=$CACHE/libraries-$(cat "${BASH_SOURCE[0]}" "$ROOT/cmake/mingw-w64.cmake" \
    "$ROOT"/cmake/mupdf/* | sha256sum | cut -c1-12)
SOURCES=$CACHE/sources

# Asks the machine's own repositories for sources, through lists kept apart from its apt set-up.
fetch_sources() {
    local apt=$SCRATCH/apt file
    mkdir -p "$apt/parts" "$apt/lists/partial"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources}; do
        [ -r "$file" ] || continue
        sed -E 's/^deb /deb-src /; s/^Types:.*/Types: deb-src/' "$file" >"$apt/parts/${file##*/}"
    done
    local options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
    apt-get "${options[@]}" update || true

    rm -rf "$SOURCES" "$SOURCES.partial"
    mkdir -p "$SOURCES.partial"
    cd "$SOURCES.partial"
    apt-get "${options[@]}" source mupdf freetype libjpeg-turbo libjsoncpp
    mv "$SOURCES.partial" "$SOURCES"
}

source_of() { find "$SOURCES" -maxdepth 1 -type d -name "$1-*"; }

# cross_build NAME SOURCE_FOLDER CMAKE_OPTION...
cross_build() {
    local build=$SCRATCH/build-$1
    cmake -S "$2" -B "$build" -G Ninja --toolchain "$ROOT/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR:PATH=lib \
        -DCMAKE_INSTALL_PREFIX="$LIBRARIES" -DVELMOR_LIBRARIES="$LIBRARIES" "${@:3}"
    cmake --build "$build" --target install
}

build_libraries() {
    [ ! -e "$LIBRARIES/complete" ] || return 0
    [ -d "$SOURCES" ] || step "Fetching the libraries' sources" fetch_sources

    step "Cross-building FreeType" cross_build freetype "$(source_of freetype)" \
        -DFT_DISABLE_{HARFBUZZ,PNG,BZIP2,BROTLI}=ON -DFT_REQUIRE_ZLIB=ON
    step "Cross-building libjpeg-turbo" cross_build jpeg "$(source_of libjpeg-turbo)" \
        -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DENABLE_SHARED=OFF
    step "Cross-building MuPDF" cross_build mupdf "$ROOT/cmake/mupdf" \
        -DMUPDF_SOURCE="$(source_of mupdf)"
    step "Cross-building JsonCpp" cross_build jsoncpp "$(source_of libjsoncpp)" \
        -DJSONCPP_WITH_{TESTS,POST_BUILD_UNITTEST}=OFF -DBUILD_OBJECT_LIBS=OFF \
        -DCMAKE_CXX_STANDARD=20
    step "Cross-building GoogleTest" cross_build googletest /usr/src/googletest \
        -DCMAKE_CXX_STANDARD=20
    touch "$LIBRARIES/complete"
}

ensure_libraries() { locked libraries build_libraries; }
