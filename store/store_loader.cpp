/*
 * Turns the signature PDFs of the store folder into the application's list. Recovery comes first,
 * since it may put files back or delete them; then the scan drops the files marked for discarding
 * and reads the rest. If two or more can be merged, that happens in a transaction and the folder
 * is scanned again. Last, the items are numbered and a default is chosen.
 */
#include "store/store_loader.h"

#include "plugin/app/app.h"
#include "plugin/base/files.h"
#include "plugin/base/pdf_file.h"
#include "store/signature_file_reader.h"
#include "store/signature_index.h"
#include "store/signature_pages.h"
#include "store/store_transaction.h"

#include <algorithm>

namespace {

using Items = std::vector<std::unique_ptr<SignatureItem>>;

struct SignatureFile {
    std::wstring path;
    std::string password;
};

struct FolderContent {
    Items items;
    // The files without a password that hold our signatures and nothing else.
    std::vector<std::wstring> mergeable;
};

std::vector<SignatureFile> ListSignatureFiles(const std::wstring& folder)
{
    SignaturePasswords passwords = ReadSignatureListPasswords(folder + kIndexFileName);
    std::vector<SignatureFile> files;
    for (const std::wstring& name : ListPdfFiles(folder)) {
        if (name != kIndexFileName)
            files.push_back({folder + name, passwords[name]});
    }
    return files;
}

// A signature to be discarded has a file of its own. Should a file hold other pages as well, those
// are signatures that nobody meant to discard, and the file stays.
bool IsFileMarkedCloseDel(const SignatureFile& file)
{
    const PdfFile pdf(file.path, file.password);
    // A file that does not open counts as having no pages, and the last line then keeps it from
    // being deleted.
    const int pageCount = pdf ? pdf.PageCount() : 0;
    for (int page = 0; page < pageCount; ++page) {
        if (!HostPdfDictGetBoolean(HostSignObjGetPageDataDict(pdf.Page(page), false), "CloseDel"))
            return false;
    }
    return pageCount > 0;
}

void SweepCloseDelFiles(std::vector<SignatureFile>& files)
{
    // The entry goes even if the file could not be deleted, so the signature is not shown; the
    // next load tries again.
    std::erase_if(files, [](const SignatureFile& file) {
        const bool isMarked = IsFileMarkedCloseDel(file);
        if (isMarked)
            DeletePath(file.path);
        return isMarked;
    });
}

FolderContent ScanSignatureFolder(const std::wstring& folder)
{
    std::vector<SignatureFile> files = ListSignatureFiles(folder);
    SweepCloseDelFiles(files);

    FolderContent content;
    for (const SignatureFile& file : files) {
        SignatureFileContent read = LoadSignatureFile(file.path, file.password);
        std::ranges::move(read.items, std::back_inserter(content.items));
        if (read.isWhollyOurs && file.password.empty())
            content.mergeable.push_back(file.path);
    }
    return content;
}

bool MergeUnlistedSignatureFiles(const std::vector<std::wstring>& paths)
{
    if (paths.size() < 2)
        return false;
    // A source that stayed behind would show its signatures twice from then on.
    StoreTransaction transaction;
    // The first path is the target: of A, B and C, both B and C must be gone. Otherwise nothing is
    // committed, and the transaction's destructor puts the files back, so the caller's first scan
    // still holds.
    return transaction.IsOpen() && MergeIntoSignatureList(paths, {}, kAppendPages) &&
           std::none_of(paths.begin() + 1, paths.end(), PathExists) && transaction.Commit();
}

void PutInOrder(Items& items)
{
    const auto orderOf = [](const auto& item) {
        return HostSignObjGetOrder(item->m_pFullSignObj.get());
    };
    // Equal orders keep the sequence in which they were read: 3, 3, 7 become 0, 1, 2.
    std::ranges::stable_sort(items, {}, orderOf);
    for (int i = 0; i < std::ssize(items); ++i) {
        if (orderOf(items[i]) != i)
            HostSignObjSetOrder(items[i]->m_pFullSignObj.get(), i);
    }
}

void ChooseDefault(SignatureList& list)
{
    const auto found = std::ranges::find_if(list.m_items, &SignatureItem::m_bDefault);
    if (found != list.m_items.end())
        list.m_nDefaultSignIndex = static_cast<int>(found - list.m_items.begin());
    else if (!list.m_items.empty())
        list.m_items.front()->m_bCurrent = true;

    // Without a flagged item the index is still that of the previous list: 4 is out of range for
    // three items and becomes 0.
    if (!list.ItemAt(list.m_nDefaultSignIndex))
        list.m_nDefaultSignIndex = 0;
}

} // namespace

void LoadSignatureStore()
{
    const auto lock = LockSignatureStore();
    FolderContent content;
    // Without a base folder the content stays empty, and the steps below then clear the list and
    // the current path.
    if (const std::wstring base = GetServiceSignFolder(); !base.empty()) {
        const std::wstring folder = base + kUserSignFolderName;
        RecoverSignatureFolders();
        content = ScanSignatureFolder(folder);
        // The merge moves pages, so the items are read again from where they now are.
        if (MergeUnlistedSignatureFiles(content.mergeable))
            content = ScanSignatureFolder(folder);
    }

    SetCurrentSignFilePath(content.mergeable.empty() ? L"" : content.mergeable.front());
    PutInOrder(content.items);
    theApp.m_SignatureList.m_items = std::move(content.items);
    ChooseDefault(theApp.m_SignatureList);
}
