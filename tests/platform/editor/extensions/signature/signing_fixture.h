// A shown document, the digital-signature table, and a signature handler whose PKCS#7 comes from
// openssl with a key and certificate made for the test.

#pragma once

#include "platform/sdk/digital_signature.h"
#include "tests/support/editor_test.h"
#include "tests/support/message_boxes.h"
#include "tests/support/window_driver.h"

#include <string>
#include <vector>

namespace test {

class SigningTest : public EditorTest {
protected:
    SigningTest();
    ~SigningTest() override;

    // Shows the file, with a password when it needs one.
    HostDoc Open(const Path& file, const char* password = "");
    // A dictionary as the plug-in makes one: /Type /Sig with a placeholder for /ByteRange.
    int NewSignature(HostDoc doc);
    HostPdfDict AddField(HostDoc doc, int page, HostFloatRect rect, int signature);
    // Each field but the last is accepted, and the last signs them all; the result of that call.
    bool Sign(HostDoc doc, const std::vector<std::pair<HostPdfDict, int>>& fields,
              const Path& target);
    // Adds a field on the first page and signs the document into `target`; its signature's number
    // stays in m_signature.
    bool SignOnce(HostDoc doc, const Path& target);

    // pdfsig's verdicts, one for each signature.
    std::vector<std::string> Verdicts(const Path& file, const std::string& password = {});

    ShownFrame m_window;
    MessageBoxRecorder m_messages;
    HostHft m_table = nullptr;
    Path m_key;
    Path m_certificate;

    // What the handler does.
    // CloseDocument signs after closing m_closing, as a user may while the handler waits.
    enum class Answer { Sign, Fail, Oversized, CloseDocument };
    HostDoc m_closing = nullptr;
    Answer m_answer = Answer::Sign;
    // Further certificates that the PKCS#7 carries, such as those of the chain; none when empty.
    Path m_chain;
    int m_signCalls = 0;
    int m_signature = 0;
    // The handle of the last dictionary that NewSignature made.
    HostPdfDict m_signatureDict = nullptr;
    std::vector<HostPdfDict> m_released;
    // The bytes that the handler was asked to sign last.
    std::string m_signed;

private:
    static int SignSlot(void*, const uint8_t* data, uint32_t length, uint8_t** signature,
                        uint32_t* signatureLength);
    static void FreeSlot(void*, uint8_t** signature);
    static int RemovePendingSlot(void*, HostPdfDict dict);

    static SigningTest* s_current;
    SignatureHandlerCallbacks m_handler;
};

} // namespace test
