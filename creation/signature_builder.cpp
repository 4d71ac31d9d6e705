#include "creation/signature_builder.h"

#include "plugin/app/app.h"
#include "plugin/base/file_names.h"
#include "plugin/base/files.h"
#include "plugin/base/image_to_pdf.h"
#include "plugin/base/pdf_file.h"
#include "plugin/base/sign_objects.h"
#include "plugin/base/text.h"
#include "store/signature_folder.h"
#include "store/signature_index.h"
#include "store/signature_pages.h"

#include <algorithm>
#include <optional>

namespace {

// The placing size that the host reads as "the size of the picture itself".
constexpr int kSizeModeNatural = 4;

struct Placement {
    std::wstring path;
    int page = -1;
    bool replacedInPlace = false;
};

bool IsProtected(const SignatureTarget& target)
{
    return target.options.requirePassword && !target.options.password.empty();
}

std::string PasswordOf(const SignatureTarget& target)
{
    return IsProtected(target) ? WStringToUtf8(target.options.password) : std::string();
}

// The store deletes the files that it merges, and the caller's source must stay.
std::optional<TempFile> CopyToTemp(const std::wstring& pdfPath)
{
    TempFile copy(MakeRandomPdfName(GetTempFolder(), L"QXSS"));
    if (copy.path().empty() || !CopyPath(pdfPath, copy.path()))
        return std::nullopt;
    return copy;
}

// A file of the signature's own in the list's folder, protected when there is a password.
std::wstring WriteOwnFile(const std::wstring& source, const std::string& password, bool inkora)
{
    const PdfFile file(source);
    const std::wstring path = MakeUserSignTempPath(inkora);
    if (!file || path.empty())
        return {};
    const HostPdfCreatorGuard creator(HostPdfCreatorNew(file.doc()));
    HostPdfCreatorRemoveSecurity(creator.get());
    if (!password.empty() && !HostPdfCreatorSetEncryption(
                                 creator.get(), kPdfAllPermissions, password.c_str(),
                                 static_cast<int>(password.size()), "", 0, kPdfCipherAes, 16, 1)) {
        return {};
    }
    // The name is new, so nothing of value is overwritten; a partial file must not stay.
    TempFile written(path);
    if (!HostPdfCreatorSave(creator.get(), path.c_str(), 0))
        return {};
    return written.release();
}

int PageCountOf(const std::wstring& path, const std::string& password)
{
    const PdfFile file(path, password);
    return file ? file.PageCount() : -1;
}

// The edited item's page of this part, when it lies in `path` without a password.
int EditedPageIn(const SignatureTarget& target, const std::wstring& path)
{
    if (!target.editedItem || path.empty())
        return -1;
    const HostSignObj old = PartOf(*target.editedItem, target.part).signObj.get();
    if (!old || !GetSignObjPassword(old).empty() || ComparePaths(GetSignObjPath(old), path) != 0)
        return -1;
    return HostSignObjGetPageIndex(old);
}

// Adds the page to the shared file of unprotected signatures, or begins that file.
std::optional<Placement> PlaceInCurrentFile(const std::wstring& source,
                                            const SignatureTarget& target)
{
    const std::wstring current = GetCurrentSignFilePath();
    if (current.empty() || !PathExists(current)) {
        const std::wstring path = WriteOwnFile(source, {}, false);
        if (path.empty())
            return std::nullopt;
        SetCurrentSignFilePath(path);
        return Placement{path, 0};
    }
    std::optional<TempFile> copy = CopyToTemp(source);
    const int last = GetPdfLastPageIndex(current);
    if (!copy || last < 0)
        return std::nullopt;
    const int edited = EditedPageIn(target, current);
    if (!MergeIntoSignatureList({current, copy->path()}, {}, edited))
        return std::nullopt;
    copy->release(); // the merge has deleted it
    if (edited >= 0)
        return Placement{current, edited, true};
    if (GetPdfLastPageIndex(current) != last + 1)
        return std::nullopt;
    return Placement{current, last + 1};
}

// Initials join the file that their full signature has to itself.
std::optional<Placement> PlaceBesideFullSignature(const std::wstring& source,
                                                  const SignatureTarget& target)
{
    const std::wstring path = GetSignObjPath(target.fullSignature);
    const std::string password = GetSignObjPassword(target.fullSignature);
    std::optional<TempFile> copy = CopyToTemp(source);
    const int count = PageCountOf(path, password);
    if (!copy || count <= 0 ||
        !MergeIntoSignatureList({path, copy->path()}, Utf8ToWString(password), kAppendPages))
        return std::nullopt;
    copy->release();
    if (PageCountOf(path, password) != count + 1)
        return std::nullopt;
    return Placement{path, count};
}

bool HasFileOfItsOwn(HostSignObj full)
{
    return full && ComparePaths(GetSignObjPath(full), GetCurrentSignFilePath()) != 0;
}

std::optional<Placement> Place(const std::wstring& source, const SignatureTarget& target)
{
    const bool inkora = !target.serviceMode;
    if (target.part == SignaturePart::Initials && HasFileOfItsOwn(target.fullSignature))
        return PlaceBesideFullSignature(source, target);
    if (IsProtected(target) || target.options.discard || inkora) {
        const std::wstring path = WriteOwnFile(source, PasswordOf(target), inkora);
        if (path.empty())
            return std::nullopt;
        if (IsProtected(target) && !AddSignatureToList(path, PasswordOf(target), 0, inkora)) {
            DeletePath(path);
            return std::nullopt;
        }
        return Placement{path, 0};
    }
    return PlaceInCurrentFile(source, target);
}

int OrderFor(const SignatureTarget& target)
{
    if (target.editedItem && target.editedItem->m_pFullSignObj) {
        const int order = HostSignObjGetOrder(target.editedItem->m_pFullSignObj.get());
        if (order > 0)
            return order;
    }
    return std::max(1, theApp.m_SignatureList.Count() + 1);
}

void SetSize(HostSignObj object, bool keepSize)
{
    if (!keepSize) {
        SetSignObjProportions(object);
        return;
    }
    HostSignObjSetWidth(object, static_cast<int>(HostSignObjGetImageWidth(object)));
    HostSignObjSetHeight(object, static_cast<int>(HostSignObjGetImageHeight(object)));
    HostSignObjSetSizeMode(object, kSizeModeNatural);
}

} // namespace

BuiltSignature CreateSignatureObject(const std::wstring& pdfPath, const SignatureTarget& target)
{
    BuiltSignature built;
    if (pdfPath.empty() || PageCountOf(pdfPath, {}) != 1)
        return built;
    const std::optional<Placement> placed = Place(pdfPath, target);
    if (!placed)
        return built;

    HostSignObjGuard object(HostSignObjNew());
    SetSignObjPage(object.get(), placed->path, placed->page);
    const std::string password = target.part == SignaturePart::Initials && target.fullSignature
                                     ? GetSignObjPassword(target.fullSignature)
                                     : PasswordOf(target);
    if (!password.empty())
        SetSignObjPassword(object.get(), password);
    SetSignObjOrigin(object.get(), !target.serviceMode);
    if (target.options.discard)
        HostSignObjSetDeleteOnClose(object.get(), 1);
    HostSignObjSetOrder(object.get(), OrderFor(target));
    HostSignObjPrepare(object.get());
    SetSize(object.get(), target.options.keepSize);
    if (!HostSignObjCommit(object.get()) || !HostSignObjGetBitmap(object.get()))
        return built;

    built.outcome = BuiltSignature::Outcome::Stored;
    built.object = std::move(object);
    built.replacedInPlace = placed->replacedInPlace;
    return built;
}

BuiltSignature CreateSignatureObjectFromImage(const std::wstring& imagePath,
                                              const SignatureTarget& target)
{
    const HostPdfDocGuard page = ImageFileToPdf(imagePath);
    if (!page)
        return {};
    const TempFile pdf(MakeRandomPdfName(GetTempFolder(), L"QXSS"));
    if (pdf.path().empty() || !HostPdfDocSaveAs(page.get(), pdf.path().c_str(), 0, 0))
        return {};
    return CreateSignatureObject(pdf.path(), target);
}
