// The record of a transaction is the folder "Undo", which holds every signature file as it was.
// Files are only ever replaced, never written in place, so a hard link is enough to keep one.
// The folder gets and loses its name by one rename, and that is what opens and commits.

#include "store/store_transaction.h"

#include "plugin/base/file_names.h"
#include "plugin/base/files.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr bool kBothLists[] = {false, true};
// Stands for a file that was there but could not be read, and so cannot have been changed.
constexpr wchar_t kUnreadableMark[] = L".unread";

std::wstring UndoFolder()
{
    return GetSignDataFolder(false) + L"Undo";
}

// Where the record is built before it counts, and taken apart after it has stopped counting.
std::wstring WorkFolder()
{
    return UndoFolder() + L".tmp";
}

std::wstring ListFolderIn(const std::wstring& record, bool inkora)
{
    return record + (inkora ? L"\\Inkora\\" : L"\\VelmorSign\\");
}

// Keeps another process from taking a running transaction for a dead one.
bool Claim(CFile& claim)
{
    return !GetSignDataFolder(false).empty() &&
           claim.Open((UndoFolder() + L".lock").c_str(), CFile::modeCreate | CFile::modeReadWrite);
}

bool RemoveWorkFolder()
{
    std::error_code error;
    fs::remove_all(WorkFolder(), error);
    return !PathExists(WorkFolder());
}

bool LinkOrCopy(const std::wstring& source, const std::wstring& target)
{
    return CreateHardLinkW(target.c_str(), source.c_str(), nullptr) || CopyPath(source, target);
}

bool RecordFile(const std::wstring& path, const std::wstring& kept)
{
    if (LinkOrCopy(path, kept))
        return true;
    CFile file;
    return !file.Open(path.c_str(), CFile::shareDenyWrite) &&
           file.Open((kept + kUnreadableMark).c_str(), CFile::modeCreate | CFile::modeReadWrite);
}

bool WriteRecord()
{
    if (!RemoveWorkFolder())
        return false;
    for (const bool inkora : kBothLists) {
        const std::wstring folder = GetUserSignFolder(inkora);
        const std::wstring kept = ListFolderIn(WorkFolder(), inkora);
        std::error_code error;
        if (folder.empty() || !fs::create_directories(kept, error))
            return false;
        for (const std::wstring& name : ListPdfFiles(folder)) {
            if (!RecordFile(folder + name, kept + name))
                return false;
        }
    }
    return MoveFileExW(WorkFolder().c_str(), UndoFolder().c_str(), MOVEFILE_WRITE_THROUGH);
}

bool DropRecord()
{
    if (!RemoveWorkFolder() ||
        !MoveFileExW(UndoFolder().c_str(), WorkFolder().c_str(), MOVEFILE_WRITE_THROUGH))
        return false;
    RemoveWorkFolder();
    return true;
}

bool IsUnchanged(const std::wstring& kept, const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA then{}, now{};
    return GetFileAttributesExW(kept.c_str(), GetFileExInfoStandard, &then) &&
           GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &now) &&
           then.nFileSizeLow == now.nFileSizeLow &&
           CompareFileTime(&then.ftLastWriteTime, &now.ftLastWriteTime) == 0;
}

// Leaves the record whole, so that an undoing which is cut short can be done again.
bool RestoreFile(const std::wstring& kept, const std::wstring& path)
{
    const TempFile staged(MakeRandomFileName(kept, L".tmp"));
    if (LinkOrCopy(kept, staged.path()) &&
        MoveFileExW(staged.path().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    // A file that somebody holds open cannot be replaced, but usually has not been either.
    return IsUnchanged(kept, path);
}

bool RestoreFolder(const std::wstring& kept, const std::wstring& folder)
{
    if (folder.empty())
        return false;
    bool restored = true;
    for (const std::wstring& name : ListPdfFiles(folder)) {
        const bool isOurs = name == kIndexFileName || IsSignatureFileNameOfOurs(name);
        if (isOurs && !PathExists(kept + name) && !PathExists(kept + name + kUnreadableMark))
            restored &= DeletePath(folder + name);
    }
    for (const std::wstring& name : ListPdfFiles(kept))
        restored &= RestoreFile(kept + name, folder + name);
    return restored;
}

bool UndoRecord()
{
    if (!PathExists(UndoFolder()))
        return true;
    bool restored = true;
    for (const bool inkora : kBothLists)
        restored &= RestoreFolder(ListFolderIn(UndoFolder(), inkora), GetUserSignFolder(inkora));
    return restored && DropRecord();
}

// Files are staged as "~NAME.tmp" beside the one that they replace; a process that died while
// writing one leaves it behind, and nothing else would ever take it away.
void RemoveStagedFiles()
{
    for (const bool inkora : kBothLists) {
        const std::wstring folder = GetUserSignFolder(inkora);
        if (folder.empty())
            continue;
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW((folder + L"~*.tmp").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeletePath(folder + found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
}

} // namespace

StoreTransaction::StoreTransaction() : m_bOpen(Claim(m_claim) && UndoRecord() && WriteRecord()) {}

StoreTransaction::~StoreTransaction()
{
    if (!m_bOpen)
        return;
    UndoRecord();
    SetCurrentSignFilePath(m_strCurSignFile);
}

bool StoreTransaction::Commit()
{
    if (!m_bOpen || !DropRecord())
        return false;
    m_bOpen = false;
    return true;
}

bool RecoverSignatureFolders()
{
    const auto lock = LockSignatureStore();
    CFile claim;
    // Without the claim another process may be writing, and its staged files are its own.
    if (!Claim(claim))
        return !PathExists(UndoFolder());
    RemoveStagedFiles();
    return UndoRecord();
}
