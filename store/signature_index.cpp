#include "store/signature_index.h"

#include "plugin/base/file_names.h"
#include "plugin/base/local_cipher.h"
#include "plugin/base/pdf_file.h"
#include "plugin/base/pdf_strings.h"
#include "plugin/base/sign_objects.h"
#include "plugin/base/text.h"
#include "store/file_rewrite.h"
#include "store/signature_folder.h"

namespace {

constexpr char kPasswordKey[] = "Encode";

bool IsOutOfReach(const PdfFile& index, const std::wstring& path)
{
    return index.status() == kPdfUnreadable && PathExists(path);
}

// It may hold the only copy of other signatures' passwords, so it is never deleted.
bool SetDamagedIndexAside(const std::wstring& folder)
{
    const std::wstring kept = MakeRandomFileName(folder + L"Signature List.", L".damaged");
    return MoveFileExW((folder + kIndexFileName).c_str(), kept.c_str(), 0);
}

bool WriteListPageEntry(HostPdfDoc index, const std::wstring& signatureFile, int pageIndex,
                        const std::string& password)
{
    const std::string encrypted = CryptLocalData(kLocalEncrypt, password);
    if (encrypted.empty())
        return false;
    const HostPdfDict page = HostPdfDocInsertPage(index, pageIndex);
    const HostPdfDict data = page ? HostSignObjGetPageDataDict(page, true) : nullptr;
    return data && SetPdfString(data, kPasswordKey, encrypted) &&
           HostSignObjSetPageName(index, page, GetFileNameFromPath(signatureFile, false).c_str());
}

std::string PasswordInPage(HostPdfObj entry)
{
    if (HostPdfObjGetType(entry) != kPdfObjDict)
        return {};
    const HostPdfDict data = HostSignObjGetPageDataDict(HostPdfObjGetDict(entry), false);
    return CryptLocalData(kLocalDecrypt, GetPdfString(data, kPasswordKey));
}

} // namespace

SignaturePasswords ReadSignatureListPasswords(const std::wstring& indexPath)
{
    SignaturePasswords passwords;
    const PdfFile index(indexPath);
    if (!index)
        return passwords;

    const HostPdfDict trees = HostPdfDictGetDict(HostPdfDocGetRoot(index.doc()), "Names");
    const HostPdfArray entries = HostPdfDictGetArray(HostPdfDictGetDict(trees, "Pages"), "Names");
    const int count = HostPdfArrayGetCount(entries);
    for (int i = 0; i + 1 < count; ++i) {
        HostByteStringGuard name;
        HostPdfArrayGetString(entries, i, name.put());
        if (name.view().empty())
            continue;
        const std::string password = PasswordInPage(HostPdfArrayGetElement(entries, i + 1));
        if (!password.empty())
            passwords.emplace(Utf8ToWString(name.view()) + L".pdf", password);
    }
    return passwords;
}

bool AddSignatureToList(const std::wstring& signatureFile, const std::string& password,
                        int pageIndex, bool inkora)
{
    const auto lock = LockSignatureStore();
    const std::wstring folder = GetUserSignFolder(inkora);
    if (folder.empty())
        return false;
    const std::wstring path = folder + kIndexFileName;
    const PdfFile existing(path);
    if (IsOutOfReach(existing, path))
        return false;

    const HostPdfDocGuard fresh(existing ? nullptr : HostPdfDocNew());
    const HostPdfDoc index = existing ? existing.doc() : fresh.get();
    const bool isDamaged = !existing && PathExists(path);
    return WriteListPageEntry(index, signatureFile, pageIndex, password) &&
           (!isDamaged || SetDamagedIndexAside(folder)) && RewriteStoreFile(index, path);
}

bool RemoveSignatureFromList(HostSignObj object, bool inkora)
{
    const auto lock = LockSignatureStore();
    const std::wstring folder = GetUserSignFolder(inkora);
    if (folder.empty())
        return false;
    const std::wstring path = folder + kIndexFileName;
    const PdfFile index(path);
    if (!index)
        return !IsOutOfReach(index, path);

    const std::wstring name = GetFileNameFromPath(GetSignObjPath(object), false);
    const int page = HostSignObjFindNamedPage(index.doc(), name.c_str());
    if (page < 0 || page >= index.PageCount())
        return true;
    const HostSignObjGuard entry(HostSignObjNew());
    SetSignObjPage(entry.get(), path, page);
    HostSignObjSetName(entry.get(), HostWideStringGuard(name).put());
    return HostSignObjDelete(entry.get());
}
