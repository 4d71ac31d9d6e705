// The tests that placing a signature, applying signatures and requesting signatures pass first.

#include "platform/editor/documents/document.h"
#include "platform/sdk/app.h"
#include "plugin/base/document_checks.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"
#include "tests/support/window_driver.h"

#include <functional>

namespace {

class DocumentChecks : public test::EditorTest {};

TEST_F(DocumentChecks, AllowFilesUpToTwentyMebibytesWhateverTheirHighBits)
{
    const test::ShownFrame window;
    const test::Path file = test::WriteTextPdf(m_folder / L"a.pdf", {"A"});
    const HostDoc doc = window.Open(file);
    // 20 MiB is 20,971,520 bytes and is itself allowed; one byte more is not. The low 32 bits of
    // the last two sizes are 1000 and 0, so a check that looked only at them would let both pass.
    const struct {
        uint64_t size;
        bool allowed;
    } cases[] = {
        {20 * 1024 * 1024, true},
        {20 * 1024 * 1024 + 1, false},
        {(uint64_t{1} << 32) + 1000, false},
        {(uint64_t{5} << 32), false},
    };
    for (const auto& [size, allowed] : cases) {
        SCOPED_TRACE(size);
        // The document stays open while its file changes, so the check has to take the size from
        // the disk at each call.
        test::SetFileSize(file, size);
        EXPECT_EQ(IsFileSizeAllowed(doc), allowed);
    }
    std::filesystem::remove(file);
    // A file whose size cannot be read does not count as too large.
    EXPECT_TRUE(IsFileSizeAllowed(doc));
}

TEST_F(DocumentChecks, PlacingWantsAWritableDocumentAndApplyingOnlyTheRightToAnnotate)
{
    const test::ShownFrame window;
    // prepare alters the file before it is opened, change alters the open document; an empty
    // function skips the step. The two answers are independent: read-only stops only annotating,
    // restricted mode only signing, and a ban on annotations both.
    const struct {
        const char* name;
        std::function<void(const test::Path&)> prepare;
        std::function<void(editor::Document&)> change;
        bool annotate, sign;
    } cases[] = {
        {"plain", {}, {}, true, true},
        // Applying only asks whether annotations may be made.
        {"read-only", {}, [](editor::Document& doc) { doc.readOnly = true; }, false, true},
        {"password", [](const test::Path& file) { test::EncryptPdf(file, ""); }, {}, true, true},
        {"no annotations",
         [](const test::Path& file) { test::EncryptPdf(file, "", "--annotate=n"); },
         {},
         false,
         false},
        {"restricted mode",
         {},
         [](editor::Document& doc) { doc.mode = kDocModeFirstRestricted; },
         true,
         false},
    };
    for (const auto& [name, prepare, change, annotate, sign] : cases) {
        SCOPED_TRACE(name);
        // The loop closes no document, so each case writes a file of its own name.
        const test::Path file = test::WriteTextPdf(m_folder / (std::string(name) + ".pdf"), {"A"});
        if (prepare)
            prepare(file);
        const HostDoc doc = window.Open(file);
        ASSERT_TRUE(doc);
        // CanSignActiveDocument takes no argument, so its answer concerns this case only if the
        // document just opened is the active one.
        ASSERT_EQ(HostAppGetActiveDoc(), doc);
        if (change)
            change(editor::Use(doc));
        EXPECT_EQ(CanAnnotateDocument(doc), annotate);
        EXPECT_EQ(CanSignActiveDocument(), sign);
    }
}

} // namespace
