/*
 * Changes the records in the pages of a signature's PDF and then replaces the file. Both public
 * functions hand ChangeRecords a callback; it opens the file under the store's lock and runs the
 * callback on each part that the item has. The disk is written in one step at the end, so a
 * failure on either page leaves the file alone.
 */
#include "store/signature_records.h"

#include "plugin/base/file_names.h"
#include "plugin/base/files.h"
#include "plugin/base/pdf_file.h"
#include "store/sign_piece_info.h"
#include "store/signature_folder.h"

#include <functional>

namespace {

using RecordChange = std::function<void(SignPieceInfo& record, SignaturePart part)>;

// Saves to a temporary file and copies that over the path only if the save succeeded.
bool WriteBack(const PdfFile& file, const std::wstring& path)
{
    const TempFile written(MakeRandomFileName(GetTempFolder() + L"QXSign", L".tmp"));
    const HostPdfCreatorGuard creator(HostPdfCreatorNew(file.doc()));
    return HostPdfCreatorSave(creator.get(), written.path().c_str(), kPdfSaveWithoutOriginal) &&
           CopyPath(written.path(), path);
}

bool ChangeRecords(const SignatureItem& item, const RecordChange& change)
{
    if (item.m_bSkipSave)
        return true;
    // The path comes from the full signature, so without one there is no file to open.
    if (!item.m_pFullSignObj)
        return false;
    const auto lock = LockSignatureStore();
    const std::wstring path = GetSignObjPath(item.m_pFullSignObj.get());
    const PdfFile file(path, item.m_strPassword);
    if (!file)
        return false;

    for (const SignaturePart part : {SignaturePart::Initials, SignaturePart::Full}) {
        const HostSignObj object = PartOf(item, part).signObj.get();
        if (!object)
            continue;
        // The index of a page in another file would name somebody else's page in this one.
        if (ComparePaths(GetSignObjPath(object), path) != 0)
            return false;
        const HostPdfDict page = file.Page(HostSignObjGetPageIndex(object));
        SignPieceInfo record(page);
        change(record, part);
        // Changes only the open document so far; returning here drops the other part's change too.
        if (!record.Write(file.doc(), page))
            return false;
    }
    return WriteBack(file, path);
}

// Type, font, text, image and strokes belong to the part; the flags, method and colour are the
// item's and equal in both records.
void DescribePart(SignPieceInfo& record, const SignatureItem& item, SignaturePart part)
{
    const auto members = PartOf(item, part);
    record.m_strType = part == SignaturePart::Full ? kPieceTypeFull : kPieceTypeInitials;
    record.m_bDefault = item.m_bDefault;
    record.m_bTransparent = item.m_bTransparent;
    record.m_nCreateMethod = item.m_nCreateMethod;
    record.m_strFont = members.font;
    record.m_strContent = members.text;
    if (HasInkColor(item.m_nCreateMethod))
        record.m_nTextColor = item.m_crTextColor;
    if (HasPictureText(item.m_nCreateMethod))
        record.m_strImage = members.image;
    if (item.m_nCreateMethod == CreateMethod::Drawn)
        record.SetStrokes(members.strokes);
}

} // namespace

bool SaveSignatureItemToFile(const SignatureItem& item)
{
    // Made once, outside the callback, so that both records get the same key.
    const std::string pairKey = MakeTimeGuidName();
    return ChangeRecords(item, [&](SignPieceInfo& record, SignaturePart part) {
        DescribePart(record, item, part);
        if (item.m_pInitialsSignObj)
            record.m_strPairs = pairKey;
    });
}

bool SaveSignatureDefaultFlag(const SignatureItem& item, bool isDefault)
{
    return ChangeRecords(
        item, [&](SignPieceInfo& record, SignaturePart) { record.m_bDefault = isDefault; });
}
