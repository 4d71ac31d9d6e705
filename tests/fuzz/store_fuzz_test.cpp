// Mutated signature files and index files through the store's loading: a few in ./test, the long
// runs in scripts/fuzz.

#include "store/signature_file_reader.h"
#include "store/signature_index.h"
#include "store/signature_item.h"
#include "tests/fuzz/mutator.h"
#include "tests/store/store_test.h"

namespace {

using namespace test;

// Writes mutated signature files and index files into the signature folder and loads them through
// the store's own functions. A try starts from an emptied folder, so that files which an earlier
// load merged or rewrote do not sway it. It then writes its input, loads it directly and now and
// then has LoadAllNow run the whole store over the folder. Loaded items go through UseItems, which
// asks for their bitmaps; an input that does not load is merely counted.
class StoreFuzz : public StoreTest {
protected:
    // Whatever was loaded is used as the galleries would use it.
    static void UseItems(const std::vector<std::unique_ptr<SignatureItem>>& items)
    {
        for (const auto& item : items) {
            for (const HostSignObjGuard* object :
                 {&item->m_pFullSignObj, &item->m_pInitialsSignObj, &item->m_pFullImageObj}) {
                // An odd file may leave an object empty, so it is tested before its bitmap is
                // asked for.
                if (*object)
                    HostSignObjGetBitmap(object->get());
            }
        }
    }

    void EmptyFolder() const
    {
        for (const std::wstring& name : ListFiles(m_signatures))
            remove(m_signatures / name);
    }

    // Now and then the whole of a load, which also merges, deletes and rewrites.
    void LoadAllNow(Mutator& mutator)
    {
        if (!mutator.Chance(10))
            return;
        LoadSignatureStore();
        UseItems(List().m_items);
        // Emptied so that no item of this try is carried into the next, which removes the files.
        List().m_items.clear();
    }
};

TEST_F(StoreFuzz, MutatedSignatureFilesLoadOrAreLeftAlone)
{
    // One of each method, in different inks and one without initials, so that the mutations start
    // from records that differ.
    const std::vector<StoredSignature> signatures = {
        {.ink = kRedInk, .method = "Type", .isDefault = true},
        {.ink = kGreenInk, .method = "Draw", .order = 1},
        {.ink = kBlueInk, .method = "Import", .hasInitials = false, .order = 2}};
    const Path seedFile = WriteSignaturePages(m_folder / L"seed.pdf", PagesOf(signatures));
    const Path protectedFile =
        WriteSignaturePages(m_folder / L"protected.pdf", PagesOf({signatures[0]}), "pw");
    // The order counts: the plain file is 0 and the protected one 1, as the choice by password
    // below expects.
    const std::vector<std::string> seeds = {ReadBytes(seedFile), ReadBytes(protectedFile)};
    const Path file = m_signatures / L"QXPSshared.pdf";

    Mutator mutator(20);
    FuzzBudget budget(3000, std::chrono::seconds(1200));
    int records = 0, loaded = 0;
    while (budget.Next()) {
        EmptyFolder();
        std::string password;
        if (mutator.Chance(15)) {
            // A page of odd size, which an imported signature is drawn at.
            std::string bytes = seeds[0];
            size_t box = bytes.find("/MediaBox");
            // Moves on by up to four boxes. A skip beyond the last one ends at npos, and the first
            // box is taken instead.
            for (int skip = mutator.Below(5); skip > 0 && box != std::string::npos; --skip)
                box = bytes.find("/MediaBox", box + 1);
            if (box == std::string::npos)
                box = bytes.find("/MediaBox");
            const size_t end = bytes.find(']', box);
            // The new text may differ in length, which shifts the bytes behind it, and the offsets
            // stored in the file are not adjusted to that.
            bytes.replace(box, end + 1 - box, mutator.Mutate("/MediaBox [0 0 300 100]"));
            KeepInput("signature-file.pdf", bytes);
            WriteBytes(file, bytes);
        } else if (mutator.Chance(50)) {
            // A sound file whose records say odd things.
            std::vector<StoredPage> pages = PagesOf(signatures);
            StoredPage& page = pages[static_cast<size_t>(mutator.Below(std::ssize(pages)))];
            // A reference into pages, so the mutated text is what WriteSignaturePages writes.
            std::string& text = mutator.Chance(70) ? page.record : page.privateData;
            text = mutator.Mutate(text);
            KeepInput("record", text);
            try {
                WriteSignaturePages(file, pages);
            } catch (const std::exception&) {
                continue; // not PDF syntax at all, so no file to try
            }
            // Raised only once the file is written, so records leaves out the tries that ended in
            // the catch.
            ++records;
        } else {
            // Now and then a protected one, opened with its password.
            password = mutator.Chance(25) ? "pw" : "";
            // An empty password goes with seed 0 and "pw" with seed 1, so the file is opened with
            // the password that its seed was made with.
            const std::string bytes = mutator.Mutate(seeds[password.empty() ? 0 : 1], seeds);
            KeepInput("signature-file.pdf", bytes);
            WriteBytes(file, bytes);
        }
        const SignatureFileContent content = LoadSignatureFile(file.wstring(), password);
        loaded += content.items.empty() ? 0 : 1;
        UseItems(content.items);
        LoadAllNow(mutator);
    }
    std::printf("signature files tried: %d (%d with odd records), loaded: %d\n", budget.Tried(),
                records, loaded);
}

TEST_F(StoreFuzz, MutatedIndexFilesLoadOrAreLeftAlone)
{
    StoreProtectedSignature(Profile(), {.ink = kRedInk}, "first");
    StoreProtectedSignature(Profile(), {.ink = kGreenInk, .order = 1}, "second");
    const Files sound = FolderContent();
    // Throws when the store wrote no index, so the test cannot run on nothing.
    const std::vector<std::string> seeds = {sound.at(L"Signature List.pdf")};

    Mutator mutator(21);
    FuzzBudget budget(2000, std::chrono::seconds(1200));
    int read = 0;
    while (budget.Next()) {
        EmptyFolder();
        // The sound files are put back for each try, since a full load may have deleted or
        // rewritten them; then the mutated index is written.
        for (const auto& [name, bytes] : sound)
            WriteBytes(m_signatures / name, bytes);
        const std::string index = mutator.Mutate(seeds[0], seeds);
        KeepInput("index.pdf", index);
        WriteBytes(m_index, index);
        // Counts as read when at least one password came out.
        read += ReadSignatureListPasswords(m_index.wstring()).empty() ? 0 : 1;
        LoadAllNow(mutator);
    }
    std::printf("index files tried: %d, read: %d\n", budget.Tried(), read);
}

} // namespace
