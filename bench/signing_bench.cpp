// The signed save of a large document: its time against the least that any signer must do and
// against another program's signing, its memory, and what further placements cost.

#include "bench/documents.h"
#include "bench/signed_save.h"
#include "platform/editor/core/crypt.h"
#include "tests/support/http.h"
#include "tests/support/native.h"

#include <windows.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace bench {
namespace {

std::string ReadWhole(const test::Path& file)
{
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot read the document");
    LARGE_INTEGER size{};
    GetFileSizeEx(handle, &size);
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    const BOOL done =
        ReadFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(handle);
    if (!done || read != bytes.size())
        throw std::runtime_error("cannot read the document");
    return bytes;
}

void WriteWhole(const test::Path& file, const std::string& bytes)
{
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot write the copy");
    DWORD written = 0;
    const BOOL done =
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(handle);
    if (!done || written != bytes.size())
        throw std::runtime_error("cannot write the copy");
}

class LargeDocument : public SignedSaveBench {
protected:
    // One run of the signed save with that many placements; its time goes to `watch`, and the
    // rise in memory over the whole of it, upload included, to `memory`.
    uintmax_t SignOnce(Stopwatch& watch, int placements, size_t* memory = nullptr)
    {
        const test::Path target = m_folder / (L"signed " + std::to_wstring(++m_runs) + L".pdf");
        const HostDoc doc = OpenAndPlace(m_source, placements);
        std::optional<MemoryRise> rise;
        if (memory)
            rise.emplace();
        const bool done = SaveSigned(doc, target, watch);
        if (memory)
            *memory = std::max(*memory, rise->Bytes());
        HostDocClose(doc, 0, 0, 0);
        test::PumpMessages();
        if (!done)
            throw std::runtime_error("the signed save failed");
        return std::filesystem::file_size(target);
    }

    // A certificate and its key in an NSS database, for pdfsig.
    test::Path MakeNssDatabase() const
    {
        test::Path folder = m_folder / L"nss";
        std::filesystem::create_directories(folder);
        const std::string db = test::NativePath(folder);
        const test::NativeResult made = test::RunNative(
            {"sh", "-c",
             "set -e; cd \"$0\"; "
             "openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 "
             "-subj '/CN=Velmor Bench'; "
             "openssl pkcs12 -export -inkey key.pem -in cert.pem -name bench -out id.p12 "
             "-passout pass:; "
             "certutil -N -d \"sql:$0\" --empty-password; "
             "pk12util -i id.p12 -d \"sql:$0\" -W ''",
             db});
        if (made.status != 0)
            throw std::runtime_error("the NSS database was not made: " + made.output);
        return folder;
    }

    const test::Path m_source = WriteLargeDocument(m_folder / L"contract.pdf");
    int m_runs = 0;
};

TEST_F(LargeDocument, SignedSaveAgainstCopyAndDigestAndAgainstPdfsig)
{
    size_t memory = 0;
    // Each side at its fastest of five, which the other programs on a shared machine disturb least.
    const double sign = Fastest(5, [&](Stopwatch& watch) { SignOnce(watch, 1, &memory); });
    // What was measured made a sound signature.
    const test::NativeResult verdict =
        test::RunNative({"pdfsig", "-nocert", test::NativePath(m_folder / L"signed 1.pdf")});
    ASSERT_NE(verdict.output.find("Signature Validation: Signature is Valid."), std::string::npos)
        << verdict.output;

    const test::Path copy = m_folder / L"copy.pdf";
    const double floor = Fastest(5, [&](Stopwatch& watch) {
        watch.Start();
        const std::string bytes = ReadWhole(m_source);
        WriteWhole(copy, bytes);
        const std::string digest = editor::Sha256(bytes);
        watch.Stop();
        ASSERT_EQ(digest.size(), 32u);
    });

    const std::string db = "sql:" + test::NativePath(MakeNssDatabase());
    const std::string source = test::NativePath(m_source);
    const std::string signedByPdfsig = test::NativePath(m_folder.path()) + "/pdfsig.pdf";
    const double pdfsig = Fastest(5, [&](Stopwatch& watch) {
        std::filesystem::remove(m_folder / L"pdfsig.pdf");
        watch.Start();
        const test::NativeResult result = test::RunNative(
            {"pdfsig", "-add-signature", "-nssdir", db, "-nick", "bench", source, signedByPdfsig});
        watch.Stop();
        ASSERT_EQ(result.status, 0) << result.output;
    });

    // What one exchange with the sandbox costs when it has nothing to do, for a reading of the
    // signed save, which makes several.
    const double exchange = Fastest(5, [&](Stopwatch& watch) {
        watch.Start();
        const test::HttpReply reply = test::HttpGet(m_sandbox.Origin() + "/echo/1");
        watch.Stop();
        ASSERT_EQ(reply.status, 200);
    });

    const double size = static_cast<double>(std::filesystem::file_size(m_source));
    std::printf("# signed save %.3f s, copy and digest %.3f s, pdfsig %.3f s, document %.1f MiB; "
                "one bare exchange with the sandbox %.3f s\n",
                sign, floor, pdfsig, size / (1 << 20), exchange);
    Report("sign_vs_floor", sign / floor, 3);
    Report("sign_vs_pdfsig", sign / pdfsig, 1);
    Report("save_memory", static_cast<double>(memory) / size, 4);
}

TEST_F(LargeDocument, HundredPlacementsAgainstOne)
{
    uintmax_t oneSize = 0;
    uintmax_t hundredSize = 0;
    const double one = Fastest(2, [&](Stopwatch& watch) { oneSize = SignOnce(watch, 1); });
    const double hundred =
        Fastest(2, [&](Stopwatch& watch) { hundredSize = SignOnce(watch, 100); });
    std::printf("# signed save with 1 placement %.3f s, %ju bytes; with 100 %.3f s, %ju bytes\n",
                one, oneSize, hundred, hundredSize);
    Report("hundred_placements", hundred / one, 2);
    Report("bytes_per_placement",
           (static_cast<double>(hundredSize) - static_cast<double>(oneSize)) / 99, 1024);
}

} // namespace
} // namespace bench
