/*
 * Builds signature PDFs from plain descriptions and reads such files back through qpdf's JSON.
 * PagesOf turns each signature into one or two pages of PDF syntax, AddPage draws and tags them,
 * and Save writes the file with or without a password. A protected signature also needs an entry
 * in the index file and the key text in the profile's preferences, and StoreProtectedSignature
 * keeps the three in step. The picture sizes and the bar width are shared by the drawn page, the
 * bitmap and InkOf's sampling point, so they have to change together.
 */
#include "tests/support/stored_signatures.h"

#include "platform/editor/core/strings.h"
#include "platform/editor/graphics/codecs.h"
#include "platform/editor/pdf/document.h"
#include "platform/editor/pdf/values.h"
#include "platform/sdk/crypt.h"
#include "platform/sdk/sign_obj.h"
#include "tests/support/encodings.h"
#include "tests/support/pdf_files.h"

#include <sstream>

namespace test {
namespace {

using editor::Call;

constexpr int kHeight = 100;
constexpr int kBar = 30;
// Bytes after the text are zero. Encrypt uses the whole array as the key, not just the text.
constexpr char kLocalKey[kCryptBlockSize] = "TESTKEYAB";

int WidthOf(bool initials)
{
    return initials ? 100 : 300;
}

editor::PdfObjRef Parse(editor::PdfDocument& document, const std::string& text)
{
    const editor::BufferRef buffer = editor::NewBuffer(text);
    const editor::StreamRef stream(Call(fz_open_buffer, buffer.get()));
    // The large lexer buffer lies inside the struct, so it goes on the heap rather than the stack.
    const auto lexer = std::make_unique<pdf_lexbuf_large>();
    Call(pdf_lexbuf_init, &lexer->base, PDF_LEXBUF_LARGE);
    editor::PdfObjRef object(Call(pdf_parse_stm_obj, document.Raw(), stream.get(), &lexer->base));
    Call(pdf_lexbuf_fin, &lexer->base);
    return object;
}

void AddPage(editor::PdfDocument& document, const StoredPage& page)
{
    const HostArgb ink = page.signature.ink;
    const int width = WidthOf(page.isInitials);
    std::ostringstream drawing;
    // PDF wants each channel from 0 to 1, so 0xFFFF0000 becomes "1 0 0 rg". The origin is the
    // lower left corner, which puts the second rectangle, 30 high, along the bottom.
    drawing << (ink >> 16 & 0xFF) / 255.0 << ' ' << (ink >> 8 & 0xFF) / 255.0 << ' '
            << (ink & 0xFF) / 255.0 << " rg 0 0 " << kBar << ' ' << kHeight << " re 0 0 " << width
            << ' ' << kBar << " re f";
    const fz_rect box{0, 0, static_cast<float>(width), kHeight};
    const editor::PdfObjRef object(Call(pdf_add_page, document.Raw(), box, 0, nullptr,
                                        editor::NewBuffer(drawing.str()).get()));

    // The outer dictionary stays open here and is closed by the ">>" added at the Parse call. With
    // an empty record the /VelmorSign key is left out altogether, which CountSignaturePages
    // reports as a page without a record.
    std::string pieceInfo = "<< /VelmorEditor << /Private << " + page.privateData + " >> >> ";
    if (!page.record.empty())
        pieceInfo += "/VelmorSign << " + page.record + " >> ";
    Call(pdf_dict_puts, object.get(), "PieceInfo", Parse(document, pieceInfo + ">>").get());
    // pdf_add_page only creates the page object; it joins the page tree here, at the end, so the
    // file keeps the order of the vector.
    document.InsertPage(document.PageCount(), object.get());
}

StoredPage PageOf(const StoredSignature& signature, bool initials, const std::string& key)
{
    const std::string picture = editor::EncodePng(SignaturePicture(signature.ink, initials));
    std::ostringstream record;
    // boolalpha makes isDefault come out as the PDF words true and false instead of 1 and 0. Both
    // pages of a pair carry the same key in /Pairs; a signature without initials has an empty
    // string there.
    record << "/Type (" << (initials ? "Initials" : "FullName") << ") /Default " << std::boolalpha
           << signature.isDefault << " /Transparent true /Pairs ("
           << (signature.hasInitials ? key : "") << ") /CreateMethod (" << signature.method
           << ") /SignatureBase64Data (" << ToBase64(picture) << ") /TextColor (0)";
    if (signature.method == "Type")
        record << " /TypeFont << /Font (Dancing Script) /Content ("
               << (initials ? "AM" : "Alex Morgan") << ") >>";
    if (signature.method == "Draw")
        record << " /linePath [[10 10 10 80 90 80]]";
    // With key "key1" and order 0 the full name gets "/Id (key1f) /Order 0" and the initials "/Id
    // (key1i) /Order 0", so the two share an order but not an id.
    return {signature, initials, record.str(),
            "/Id (" + key + (initials ? "i" : "f") + ") /Order " + std::to_string(signature.order)};
}

void Save(editor::PdfDocument& document, const Path& file, const std::string& password)
{
    using Kind = editor::PdfSecurity::Kind;
    WriteBytes(file, document.Save({password.empty() ? Kind::None : Kind::Aes128, password}));
}

std::string Encrypt(std::string password)
{
    // Pads with zero bytes and always adds at least one: a password shorter than a block becomes
    // one block, and one of exactly a block becomes two. The copy is then encrypted in place.
    password.resize((password.size() / kCryptBlockSize + 1) * kCryptBlockSize);
    auto* bytes = reinterpret_cast<uint8_t*>(password.data());
    HostCryptContext context;
    HostCryptSetKey(&context, kCryptBlockSize, reinterpret_cast<const uint8_t*>(kLocalKey),
                    sizeof kLocalKey, kCryptEncrypting);
    HostCryptEncrypt(&context, bytes, bytes, password.size());
    return editor::ToHex(password);
}

// Whether each page has the plug-in's record, which may stand in its own object.
std::vector<bool> RecordsOfPages(const Path& file)
{
    const Json::Value json = QpdfJson(file, {"pages"});
    std::vector<bool> records;
    for (const Json::Value& page : json["pages"]) {
        // The page, its piece info and the record can each be a reference to another object, so
        // each is resolved before its keys are read.
        const Json::Value& pieceInfo = Resolved(json, Resolved(json, page["object"])["/PieceInfo"]);
        records.push_back(Resolved(json, pieceInfo["/VelmorSign"]).isObject());
    }
    return records;
}

std::string NextKey()
{
    // Counts through the whole process, so keys do not repeat between the files that one run
    // writes.
    static int count = 0;
    return "key" + std::to_string(++count);
}

} // namespace

Path SignatureFolder(const editor::Profile& profile)
{
    Path folder = profile.dataFolder / L"VelmorSign" / L"UserSign";
    create_directories(folder);
    return folder;
}

editor::Bitmap SignaturePicture(HostArgb ink, bool initials)
{
    // Starts as fully transparent white, so whatever is outside the bars has alpha 0.
    editor::Bitmap picture(WidthOf(initials), kHeight, kBitmapArgb, 0x00FFFFFF);
    for (int y = 0; y < kHeight; ++y) {
        // Rows count from the top: 0 to 69 get only the 30 pixels of the left bar, 70 to 99 the
        // full width.
        for (int x = 0; x < (y < kHeight - kBar ? kBar : picture.Width()); ++x)
            picture.SetPixel(x, y, ink);
    }
    return picture;
}

HostArgb InkOf(HostBitmap picture)
{
    if (!picture)
        return 0;
    const editor::Bitmap& bitmap = editor::Use(picture);
    // A point inside the left bar and above the bottom one: (15, 50) in a 300 by 100 picture, (5,
    // 50) in a 100 by 100 one. Being relative to the size, it also hits the bar in a scaled
    // picture.
    const HostArgb pixel = bitmap.Pixel(bitmap.Width() / 20, bitmap.Height() / 2);
    return pixel >> 24 ? pixel : 0;
}

std::vector<StoredPage> PagesOf(const std::vector<StoredSignature>& signatures)
{
    std::vector<StoredPage> pages;
    for (const StoredSignature& signature : signatures) {
        const std::string key = NextKey();
        pages.push_back(PageOf(signature, false, key));
        if (signature.hasInitials)
            pages.push_back(PageOf(signature, true, key));
    }
    return pages;
}

Path WriteSignaturePages(const Path& file, const std::vector<StoredPage>& pages,
                         const std::string& password)
{
    const auto document = editor::PdfDocument::New();
    for (const StoredPage& page : pages)
        AddPage(*document, page);
    Save(*document, file, password);
    return file;
}

Path StoreSignatures(const editor::Profile& profile, std::vector<StoredSignature> signatures)
{
    // Replaces whatever order the caller set; the vector is a copy, so the caller's own stays as
    // it was.
    for (int i = 0; i < std::ssize(signatures); ++i)
        signatures[i].order = i;
    return WriteSignaturePages(SignatureFolder(profile) / L"QXPSshared.pdf", PagesOf(signatures));
}

Path StoreProtectedSignature(editor::Profile& profile, const StoredSignature& signature,
                             const std::string& password)
{
    profile.preferences.Set(L"VelmorSign\\Settings", L"LocalKeyText", editor::FromUtf8(kLocalKey));
    // This name ties the index entry to its file. PagesOf draws a further key, so if the name is
    // QXPSkey1, the pages inside have the ids key2f and key2i.
    const std::wstring name = L"QXPS" + editor::FromUtf8(NextKey());

    const Path indexFile = SignatureFolder(profile) / L"Signature List.pdf";
    const auto index = exists(indexFile) ? editor::PdfDocument::OpenFile(indexFile).document
                                         : editor::PdfDocument::New();
    const HostPdfDict entry = HostPdfDocInsertPage(index->Handle(), 0);
    // The index holds the password encrypted with the local key, while the signature's own file is
    // protected with the password itself.
    HostPdfDictSetString(HostSignObjGetPageDataDict(entry, true), "Encode",
                         HostByteStringGuard(Encrypt(password)).get());
    HostSignObjSetPageName(index->Handle(), entry, name.c_str());
    // Saved without a password, because the next call opens an existing index without giving one.
    Save(*index, indexFile, {});

    return WriteSignaturePages(SignatureFolder(profile) / (name + L".pdf"), PagesOf({signature}),
                               password);
}

FolderPages CountSignaturePages(const Path& folder)
{
    FolderPages count;
    for (const std::wstring& name : ListFiles(folder)) {
        const Path file = folder / name;
        // Names with a parent path lie in subfolders and are passed over, as are other file types
        // and the index, whose pages are entries rather than signatures.
        if (Path(name).has_parent_path() || file.extension() != L".pdf" ||
            file.filename() == L"Signature List.pdf")
            continue;
        for (const bool hasRecord : RecordsOfPages(file)) {
            ++count.pages;
            count.withoutRecord += hasRecord ? 0 : 1;
        }
    }
    return count;
}

} // namespace test
