// A frame with the plug-in started, a sandbox, and the editor's digital-signature component with a
// handler that does what the plug-in's does: it takes the digest of what is to be signed and has
// the service make the PKCS#7 over it. The wait for the service is left out of every stopwatch.

#pragma once

#include "bench/measure.h"
#include "platform/sdk/digital_signature.h"
#include "tests/signing/placing_test.h"
#include "tests/support/sandbox.h"

#include <optional>
#include <string>

namespace bench {

class SignedSaveBench : public PlacingTest {
protected:
    SignedSaveBench();
    ~SignedSaveBench() override;

    // Shown in the frame, with one signature placed by a click on each of the first `count`
    // pages, as a person places them, and then under the Hand tool.
    HostDoc OpenAndPlace(const test::Path& file, int count);

    // Signs the shown document into `target`, from the call until the file is in place.
    bool SaveSigned(HostDoc doc, const test::Path& target);

    // What the handler was given last.
    uint32_t m_signedLength = 0;

private:
    // Turns every placement into a field that shows its picture, all sharing one signature, and has
    // the component sign them.
    bool SignPlacements(HostDoc doc, const test::Path& target);

    static int SignSlot(void*, const uint8_t* data, uint32_t length, uint8_t** signature,
                        uint32_t* signatureLength);
    static void FreeSlot(void*, uint8_t** signature);
    std::string AskForPkcs7(const std::string& digest) const;

    static SignedSaveBench* s_current;
    std::optional<test::Sandbox> m_sandbox;
    std::string m_token;
    HostHft m_table = nullptr;
    SignatureHandlerCallbacks m_handler;
};

} // namespace bench
