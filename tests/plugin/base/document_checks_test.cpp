// The size test that placing a signature and requesting signatures pass first.

#include "plugin/base/document_checks.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"
#include "tests/support/window_driver.h"

namespace {

class DocumentChecks : public test::EditorTest {};

// Grows or cuts the file without writing its bytes, as the editor keeps a copy of its own.
void SetFileSize(const test::Path& file, uint64_t size)
{
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    EXPECT_TRUE(SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle));
    CloseHandle(handle);
}

TEST_F(DocumentChecks, AllowFilesUpToTwentyMebibytesWhateverTheirHighBits)
{
    const test::ShownFrame window;
    const test::Path file = test::WriteTextPdf(m_folder / L"a.pdf", {"A"});
    const HostDoc doc = window.Open(file);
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
        SetFileSize(file, size);
        EXPECT_EQ(IsFileSizeAllowed(doc), allowed);
    }
    std::filesystem::remove(file);
    EXPECT_TRUE(IsFileSizeAllowed(doc));
}

} // namespace
