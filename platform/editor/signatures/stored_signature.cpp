/*
 * Ties an object in memory to one page of a signature file on disk: it renders the page's picture,
 * reads its size and properties, and writes, replaces or deletes the page. The paths that need the
 * file go through OpenFile, and the object keeps no document open between calls. Commit and
 * DeletePage take the signature file lock before opening and hold it until they return, so that
 * opening, changing and saving count as one step.
 */
#include "platform/editor/signatures/stored_signature.h"

#include "platform/editor/pdf/render.h"
#include "platform/editor/signatures/pending_properties.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace editor {
namespace {

// One pixel to a point, but never so small that it blurs nor so large that a list of them weighs.
Loan<HostBitmap> RenderPicture(const PdfPage& page)
{
    constexpr float kSmallestSide = 400;
    constexpr float kLargestSide = 1200;
    const PageGeometry geometry = page.Geometry();
    const float longer = std::max(geometry.Width(), geometry.Height());
    // The longer side decides for both: a 200 by 100 page has scale 400 / 200 = 2 and becomes 400
    // by 200, while a longer side of 2400 gives 0.5.
    const float scale = std::clamp(longer, kSmallestSide, kLargestSide) / longer;
    const auto pixels = [&](float points) { return std::max(1, int(std::lround(points * scale))); };
    return Loan<HostBitmap>(std::make_shared<Bitmap>(
        RenderPage(page, pixels(geometry.Width()), pixels(geometry.Height()), Ground::Transparent,
                   AllAnnotations)));
}

std::string NewId()
{
    std::random_device random;
    return std::to_string(random()) + "-" + std::to_string(random());
}

} // namespace

std::shared_ptr<PdfDocument> StoredSignature::OpenFile() const
{
    auto document = PdfDocument::OpenFile(facts.path, facts.password).document;
    // A stale index counts as a failure to open, so callers need only test for null.
    return document && document->PageObject(facts.pageIndex) ? document : nullptr;
}

HostBitmap StoredSignature::Picture()
{
    if (!picture && !facts.inMemory) {
        if (const auto document = OpenFile())
            picture = RenderPicture(PdfPage(*document, facts.pageIndex));
    }
    return picture.get();
}

StoredSignature::NaturalSize StoredSignature::Natural()
{
    if (!facts.naturalSize)
        Prepare();
    // After a failed Prepare the optional stays empty: the caller gets a zero size and the next
    // call tries the file again.
    return facts.naturalSize.value_or(NaturalSize());
}

void StoredSignature::TakeFromPage(const PdfPage& page)
{
    const HostPdfDict dict =
        Engine([&](fz_context*) { return page.Document()->Objects().LendDict(page.Object()); });
    facts.properties = The<PendingProperties>().Latest(facts.path, ReadProperties(dict));
    picture = RenderPicture(page);
}

bool StoredSignature::Prepare()
{
    const auto document = OpenFile();
    if (!document)
        return false;
    const PageGeometry geometry = PdfPage(*document, facts.pageIndex).Geometry();
    // The box goes in as it stands and the turn separately: 90 and 270 set the flag, 0 and 180 do
    // not.
    facts.naturalSize = {geometry.box.Width(), geometry.box.Height(), geometry.rotation % 180 != 0};
    return true;
}

bool StoredSignature::Commit()
{
    const auto lock = LockSignatureFiles();
    // Waiting notes must reach the file before it is opened here, or the save below would put back
    // a state without them.
    The<PendingProperties>().WriteAll();
    const auto document = OpenFile();
    if (!document)
        return false;
    facts.properties.id = NewId();
    if (!WriteProperties(HostPdfDocGetPageDict(document->Handle(), facts.pageIndex),
                         facts.properties) ||
        !document->SaveToFile(facts.path))
        return false;
    picture = RenderPicture(PdfPage(*document, facts.pageIndex));
    return true;
}

bool StoredSignature::DeletePage() const
{
    const auto lock = LockSignatureFiles();
    const auto document = OpenFile();
    if (!document)
        return false;
    // An index that has gone stale must not cost another signature its page.
    const std::string& id = facts.properties.id;
    // Without an id there is nothing to compare, and the index alone decides.
    if (!id.empty() &&
        ReadProperties(HostPdfDocGetPageDict(document->Handle(), facts.pageIndex)).id != id)
        return false;

    // A PDF needs at least one page, so the file goes together with its last one.
    if (document->PageCount() == 1)
        return DeleteFileW(facts.path.c_str());
    // The names go first, because after the deletion the same index means the following page.
    RemovePageNames(document->Handle(), facts.pageIndex);
    document->DeletePage(facts.pageIndex);
    return document->SaveToFile(facts.path);
}

void StoredSignature::KeepProperties() const
{
    if (!facts.properties.id.empty())
        The<PendingProperties>().Note(facts.path, facts.password, facts.properties);
}

} // namespace editor
