#include "store/signature_file_reader.h"

#include "plugin/base/bitmaps.h"
#include "plugin/base/pdf_file.h"
#include "store/sign_piece_info.h"
#include "store/signature_pictures.h"

#include <map>

namespace {

class SignatureFileReader {
public:
    SignatureFileReader(const std::wstring& path, const std::string& password)
        : m_strPath(path), m_strPassword(password), m_file(path, password)
    {
    }

    SignatureFileContent Read()
    {
        const int pageCount = m_file ? m_file.PageCount() : 0;
        for (int page = 0; page < pageCount; ++page)
            ReadPage(page);
        // Initials whose full signature is missing cannot be placed; the file's other signatures
        // are still the user's.
        m_bSkippedPages |=
            std::erase_if(m_items, [](auto& item) { return !item->m_pFullSignObj; }) > 0;
        for (const auto& item : m_items)
            item->m_bNoInitials = !item->m_pInitialsSignObj;
        return {std::move(m_items), pageCount > 0 && !m_bSkippedPages};
    }

private:
    // A page without a record is passed over, and those after it are read all the same.
    void ReadPage(int page)
    {
        const SignPieceInfo record(m_file.Page(page));
        if (!record.m_bValid) {
            m_bSkippedPages = true;
            return;
        }
        const auto [item, part] = FindPlace(record);
        PartOf(item, part).signObj = MakeSignObjFromPage(page);
        item.m_nCreateMethod = record.m_nCreateMethod;
        if (HasPictureText(record.m_nCreateMethod))
            TakeRecordedPicture(item, part, record);
        else if (record.m_nCreateMethod == CreateMethod::Imported)
            RenderImportedPicture(item, part);

        item.m_bTransparent = record.m_bTransparent;
        item.m_bDefault = record.m_bDefault;
        item.m_bCurrent = record.m_bDefault && !m_bDefaultSeen;
        m_bDefaultSeen |= record.m_bDefault;
        item.m_strPassword = m_strPassword;
    }

    // The second page of a pair is the part that the first was not, whatever its record says.
    // A key is used up by two pages, since the copy of a file repeats the original's keys.
    std::pair<SignatureItem&, SignaturePart> FindPlace(const SignPieceInfo& record)
    {
        if (const auto waiting = m_unpaired.extract(record.m_strPairs)) {
            SignatureItem& item = *waiting.mapped();
            return {item, item.m_pFullSignObj ? SignaturePart::Initials : SignaturePart::Full};
        }
        SignatureItem& item = *m_items.emplace_back(std::make_unique<SignatureItem>());
        if (!record.m_strPairs.empty())
            m_unpaired[record.m_strPairs] = &item;
        return {item, record.m_strType == kPieceTypeInitials ? SignaturePart::Initials
                                                             : SignaturePart::Full};
    }

    HostSignObjGuard MakeSignObjFromPage(int index) const
    {
        const HostPdfPageGuard page(HostPdfPageNew());
        HostPdfPageLoad(page.get(), m_file.doc(), m_file.Page(index), true);

        HostSignObjGuard object(HostSignObjNew());
        SetSignObjPage(object.get(), m_strPath, index);
        SetSignObjPassword(object.get(), m_strPassword);
        HostSignObjSetImageWidth(object.get(), kDefaultSignImageWidth);
        HostSignObjSetImageHeight(object.get(), kDefaultSignImageHeight);
        HostSignObjSetInMemory(object.get(), true);
        HostSignObjSetPage(object.get(), page.get());
        return object;
    }

    static void TakeRecordedPicture(SignatureItem& item, SignaturePart part,
                                    const SignPieceInfo& record)
    {
        const auto members = PartOf(item, part);
        if (HasInkColor(record.m_nCreateMethod))
            item.m_crTextColor = record.m_nTextColor;
        members.strokes = record.GetStrokes();
        members.image = record.m_strImage;
        members.text = record.m_strContent;
        members.font = record.m_strFont;
        members.imageObj = Base64ToSignObj(record.m_strImage, true);
    }

    void RenderImportedPicture(SignatureItem& item, SignaturePart part) const
    {
        const auto members = PartOf(item, part);
        HostBitmapGuard picture = RenderSignObjPage(members.signObj.get(), m_file.doc());
        if (part == SignaturePart::Full)
            picture = CropBitmapToContent(picture.get());
        members.imageObj = BitmapToSignObj(std::move(picture));
    }

    const std::wstring& m_strPath;
    const std::string& m_strPassword;
    const PdfFile m_file;
    std::vector<std::unique_ptr<SignatureItem>> m_items;
    std::map<std::string, SignatureItem*> m_unpaired;
    bool m_bDefaultSeen = false;
    bool m_bSkippedPages = false;
};

} // namespace

SignatureFileContent LoadSignatureFile(const std::wstring& path, const std::string& password)
{
    return SignatureFileReader(path, password).Read();
}
