# The sandbox of a profile: the e-signature service and the cloud account on loopback.
# docs/service-protocol.md describes it.

# The address file can be left from a sandbox that was killed, so it must name this one.
sandbox_is_ready() { grep -qs "\"pid\":$2}" "$1/sandbox/address.json"; }

# start_sandbox PROFILE http|https [--fault PATH=KIND]...: runs the sandbox until the script ends,
# and points the profile at it. Wine accepts its HTTPS only after trust_sandbox.
start_sandbox() {
    local profile=$1 scheme=$2 pid
    "$ROOT/build/sandbox/velmor-sandbox" --profile "$profile" "${@:3}" </dev/null >&2 &
    pid=$!
    on_exit stop_process "$pid"
    until sandbox_is_ready "$profile" "$pid"; do
        kill -0 "$pid" 2>/dev/null || die "the sandbox did not start"
        sleep 0.02
    done

    # Later lines override earlier ones, and the editor drops those when it next writes the file.
    { echo && cat "$profile/sandbox/preferences-$scheme.ini"; } >>"$profile/preferences.ini"
    SANDBOX_JOURNAL=$profile/sandbox/requests.jsonl
    SANDBOX_EARLIER_REQUESTS=$(wc -l <"$SANDBOX_JOURNAL")
}

# trust_sandbox PROFILE: makes the running prefix trust the sandbox's authority. That goes into the
# machine's half of the registry, which is thrown away with the prefix.
trust_sandbox() {
    local der size thumbprint roots='HKLM\Software\Microsoft\SystemCertificates\Root\Certificates'
    der=$(scratch_file)
    openssl x509 -in "$1/sandbox/ca.pem" -outform der -out "$der"
    size=$(stat -c %s "$der")
    thumbprint=$(sha1sum <"$der" | cut -c1-40 | tr a-f A-F)
    # A stored certificate: its property number (32), a 1 and its size, little-endian; then itself.
    wine reg add "$roots\\$thumbprint" /f /v Blob /t REG_BINARY /d "$(
        printf '2000000001000000%02x%02x0000' $((size % 256)) $((size / 256))
        od -An -v -tx1 "$der" | tr -d ' \n'
    )" </dev/null >/dev/null || die "Wine did not take the sandbox's authority"
}

# Whether the service has recorded an envelope as executed since start_sandbox.
sandbox_executed_envelope() {
    awk -v earlier="$SANDBOX_EARLIER_REQUESTS" \
        'NR > earlier && /"envelopeStatus":"EXECUTED"/ { found = 1 } END { exit !found }' \
        "$SANDBOX_JOURNAL"
}

# sandbox_plain_origin PROFILE: the running sandbox's plain HTTP origin.
sandbox_plain_origin() { sed -n 's/.*"http":"\([^"]*\)".*/\1/p' "$1/sandbox/address.json"; }
