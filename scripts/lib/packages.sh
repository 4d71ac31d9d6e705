# Installs the Debian packages of scripts/packages.txt, or those named, that are missing.

# missing_packages [PACKAGE...]
missing_packages() {
    local wanted
    if [ $# -gt 0 ]; then
        wanted=$(printf '%s\n' "$@" | sort)
    else
        wanted=$(grep -v '^#' "$ROOT/scripts/packages.txt" | grep . | sort)
    fi
    # shellcheck disable=SC2086
    comm -23 <(echo "$wanted") <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted \
        2>/dev/null | sed -n 's/^installed //p' | sort)
}

install_packages() {
    # One unreachable repository must not stop the installation from the others.
    "${AS_ROOT[@]}" apt-get update || true
    "${AS_ROOT[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "$@"
}

# ensure_packages [PACKAGE...]: all of scripts/packages.txt when none is named.
ensure_packages() {
    local missing
    command -v dpkg-query >/dev/null || die "these scripts need Debian 12 (no dpkg-query here)"
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -gt 0 ] || return 0

    AS_ROOT=()
    if [ "$(id -u)" != 0 ]; then
        { command -v sudo >/dev/null && sudo -v; } ||
            die "root or sudo is needed to install: ${missing[*]}"
        AS_ROOT=(sudo)
    fi
    step "Installing ${missing[*]}" install_packages "${missing[@]}"
}
