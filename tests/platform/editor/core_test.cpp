/*
 * Exercises the base that the rest of the editor stands on: the ledger of handles, stored
 * preferences, versioned function tables, file streams with digests, and the wrapper around the
 * PDF engine. The cases are independent and mostly feed in bad or extreme input. They expect a
 * plain answer such as zero, false or an exception, and working state afterwards.
 */
#include "platform/editor/core/strings.h"
#include "platform/editor/core/tables.h"
#include "platform/editor/engine/engine.h"
#include "platform/sdk/crypt.h"
#include "platform/sdk/file_stream.h"
#include "platform/sdk/preferences.h"
#include "tests/support/editor_test.h"

namespace {

using testing::ElementsAre;
using EditorCore = test::EditorTest;

TEST_F(EditorCore, TheLedgerReportsEveryMisuseOfAHandle)
{
    // Each misuse below adds one line to the audit, in this order, and the calls must return
    // rather than crash. The string that is never released comes last.
    const HostByteString released = HostByteStringNewFromCStr("abc", -1);
    HostByteStringDestroy(released);
    EXPECT_EQ(HostByteStringGetLength(released), 0);
    HostByteStringDestroy(released);

    std::wstring text;
    const editor::Loan<HostWideString> lent(text);
    HostWideStringDestroy(lent.get());
    HostByteStringGetLength(reinterpret_cast<HostByteString>(lent.get()));

    HostWideStringNew();

    EXPECT_THAT(editor::ledger::Audit(),
                ElementsAre("HostByteString used after its release",
                            "HostByteString released after its release",
                            "HostWideString released, but not by its owner",
                            "HostWideString used as HostByteString",
                            "HostWideString never released"));
}

TEST_F(EditorCore, PreferencesOfAnyShapeSurviveARestartAndAnotherEditor)
{
    // Section, key and value hold characters that could be taken for the syntax of an ini file or
    // for its escapes. The value's own "%25" must not come back as "%", nor may its outer spaces
    // be trimmed.
    const wchar_t* section = L"A\\b]\n@\u00e9";
    const wchar_t* key = L"[k=%41";
    const wchar_t* value = L" two\r\nlines=%25] ";
    ASSERT_TRUE(HostAppPrefSetString(section, key, value));
    // Writes to the file through a second store while the editor runs. The editor's own write to
    // the same section comes after it and must not drop this number.
    editor::ValueStore(Profile().folder / L"preferences.ini").SetInt(L"Other", L"Number", -5);
    ASSERT_TRUE(HostAppPrefSetInt(L"Other", L"Later", 1));

    RestartEditor();
    HostWideStringGuard read;
    EXPECT_TRUE(HostAppPrefGetString(section, key, read.put()));
    EXPECT_EQ(read.str(), value);
    EXPECT_EQ(HostAppPrefGetInt(L"Other", L"Number"), -5);
}

HOST_TABLE_ENTRY(1, int, Twice, (int number));
HOST_TABLE_ENTRY(2, int, PastTheEnd, ());

int Double(int number)
{
    return 2 * number;
}

TEST_F(EditorCore, ATableIsFoundUpToItsVersionAndAMissingEntryAnswersZero)
{
    // Version 3 with room for two entries, so entry 1 fits and entry 2 lies past the end. A search
    // for version 2 finds the table, one for version 4 does not.
    const HostHft table = editor::PublishTable("table", 3, 2);
    editor::SetTableEntry<Double>(table, Twice);
    EXPECT_EQ(Twice(HostHftFind("table", 2), 21), 42);
    EXPECT_EQ(Twice(HostHftFind("table", 4), 21), 0);
    EXPECT_EQ(PastTheEnd(table), 0);
}

TEST_F(EditorCore, StreamsReadNoFurtherThanTheFileAndDigestsAreSha256)
{
    const test::Path file = test::WriteBytes(m_folder / L"file", "abc");
    const HostFileStreamGuard stream(HostFileStreamOpen(file.c_str()));
    uint8_t bytes[8];
    // In 32 bits 2 + 0xFFFFFFFF wraps round to 1, which would seem to lie within the three bytes
    // of the file. The range has to be refused without relying on that sum.
    EXPECT_FALSE(HostFileStreamReadBlock(stream.get(), bytes, 2, 0xFFFFFFFF));
    ASSERT_EQ(HostFileStreamRead(stream.get(), bytes, sizeof bytes), 3u);

    HostByteStringGuard digest, text;
    int size = 0;
    ASSERT_TRUE(HostDigestCompute(kDigestSha256, bytes, 3, &size, digest.get()));
    HostDigestToText(digest.get(), text.put());
    EXPECT_EQ(text.str(), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
}

TEST(Engine, TurnsErrorsIntoExceptionsAndStaysUsable)
{
    const auto failInside = [](fz_context* ctx) { fz_throw(ctx, FZ_ERROR_GENERIC, "no"); };
    // More rounds than the engine's stack of error handlers is deep.
    for (int i = 0; i < 300; ++i)
        ASSERT_THROW(editor::Engine([&](fz_context*) { editor::Engine(failInside); }),
                     editor::EngineError);
    EXPECT_TRUE(editor::BufferRef(editor::Engine([](auto ctx) { return fz_new_buffer(ctx, 1); })));
}

} // namespace
