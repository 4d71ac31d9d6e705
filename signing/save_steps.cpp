// The service steps of the signed save, each on the save's worker, and what the UI thread does with
// their results.

#include "platform/sdk/bitmap.h"
#include "plugin/app/app.h"
#include "plugin/app/upload_prompt.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/encoding.h"
#include "plugin/base/files.h"
#include "service/esign_api.h"
#include "signing/gallery_choice.h"
#include "signing/save_manager.h"
#include "signing/sign_appearance.h"
#include "signing/sign_manager.h"
#include "signing/sign_placement.h"

namespace {

// Looked for inside the service's error message after a failed upload; a match makes the stored
// record be dropped instead of kept.
constexpr wchar_t kAlreadyExecuted[] = L"is already 'EXECUTED'";

ESignNimbraAPI& Service()
{
    return *ESignNimbraAPI::GetInstance();
}

// The picture that the service turns into the final image, as Base64 of a PNG; empty when the
// document's stored signature has no such part.
std::wstring ImageTextOf(HostDoc doc, int position, bool full)
{
    const SignatureItem* item = theApp.m_SignatureList.ItemAtPosition(position);
    if (!item)
        return {};
    const std::wstring& stored = full ? item->m_strFullImage : item->m_strInitialsImage;
    // An image kept as text wins; the gallery picture is rendered only when there is none.
    if (!stored.empty())
        return NormalizeSignatureImage(stored);
    HostBitmapGuard picture = GetSignStyleItemBitmap(doc, position, full);
    if (!picture)
        return {};
    if (item->m_nCreateMethod == CreateMethod::Imported) {
        // When no transparent copy can be made, the imported picture goes on as it is.
        if (HostBitmapGuard transparent = CreateTransparentBitmapCopy(picture.get()))
            picture = std::move(transparent);
    }
    const HostBitmapGuard cropped = CropBitmapToContent(picture.get());
    // Cropping may give nothing, and then the whole picture is encoded.
    return BitmapToPngBase64(cropped ? cropped.get() : picture.get());
}

// Empty text and text that does not decode both give an empty guard, which is what the callers
// test for.
HostBitmapGuard DecodeImageText(const std::wstring& base64)
{
    const std::string bytes = DecodeBase64(base64);
    return bytes.empty() ? HostBitmapGuard() : DecodeImageBuffer(bytes);
}

} // namespace

bool CreateEnvelope(CVelmorSignSaveMgr& save, const std::wstring& targetPath)
{
    const std::wstring fileName = GetFileNameFromPath(targetPath, true);
    EnvelopeInfo envelope;
    // The worker fills a local, and the save's own members are set after RunWorker has returned.
    if (!save.RunWorker(
            [&] { return Service().CreateEnvelopeforDocBasedSigning(fileName, envelope); }))
        return false;
    save.m_txn = {envelope.documentId, envelope.envelopeId, envelope.saveDocumentOnline};
    if (save.m_txn.envelopeID.empty() || save.m_txn.documentID.empty())
        return false;
    // When the service sends no `saveDocumentOnline`, WriteTxnInfo gives nothing and the record
    // becomes empty, yet the envelope still counts as created.
    save.m_strRecord = WriteTxnInfo(save.m_txn).value_or(std::string());
    return true;
}

bool UpdateHistory(CVelmorSignSaveMgr& save, EnvelopeChangeType type)
{
    // The step works on copies, so the worker does not touch the save's members; a location that
    // it finds is copied back afterwards.
    UserLocationInfo location = save.m_location;
    const std::wstring envelopeId = save.m_txn.envelopeID;
    const std::wstring date = save.m_strSignDate;
    const bool ok = save.RunWorker([&] {
        // A lookup that fails ends the step before any history is written.
        if (location.ip.empty() && !Service().GetUserLocationInfo(location))
            return false;
        return Service().UpdateEnvenlopHistory(location, envelopeId, type, date);
    });
    // The location is looked up once in a process.
    if (save.m_location.ip.empty() && !location.ip.empty())
        save.m_location = location;
    // A location found before a failed history update has been kept by now, so a retry goes
    // straight to the update.
    return ok;
}

bool GetSignAppearanceByESign(CVelmorSignSaveMgr& save, HostDoc doc)
{
    const SignPlacement* placement = FindSignPlacement(doc);
    if (!placement || !theApp.m_pSignMgr)
        return false;
    // The pictures are prepared here, on the calling thread, because that needs the document and
    // its bitmaps; the worker then only talks to the service.
    std::vector<std::pair<std::wstring, bool>> images;
    for (const bool full : {true, false}) {
        if (!theApp.m_pSignMgr->HasCachedAppearance(doc, full))
            continue;
        std::wstring image = ImageTextOf(doc, placement->m_nPosition, full);
        // One missing picture fails the whole call before anything is sent.
        if (image.empty())
            return false;
        // The flag in the pair means initials, the reverse of `full`.
        images.emplace_back(std::move(image), !full);
    }
    std::vector<FinalSignatureInfo> finals;
    const bool ok = save.RunWorker([&] {
        for (const auto& [image, initials] : images) {
            if (!Service().GenerateFinalSignatures(image, initials, finals))
                return false;
        }
        return true;
    });
    // Moved even after a failure, so that the images of an earlier run do not linger; the vector
    // may then hold only some of the kinds, and the result is false.
    save.m_vecFinalImages = std::move(finals);
    // With no cached appearance of either kind the step succeeds without doing anything, so
    // emptiness has to be tested as well.
    return ok && !save.m_vecFinalImages.empty();
}

bool UpdateSignAppearanceByESign(HostDoc doc, std::vector<FinalSignatureInfo>& images)
{
    if (images.empty())
        return false;
    for (FinalSignatureInfo& info : images) {
        // This picture is the one that gets drawn, so the call fails without it; the plain one
        // serves only the height ratio below.
        const HostBitmapGuard detailed = DecodeImageText(info.m_strImageSourceWithDetails);
        if (!detailed)
            return false;
        const HostBitmapGuard plain = DecodeImageText(info.m_strImageSource);
        const int plainHeight = plain ? HostBitmapGetHeight(plain.get()) : 0;
        // A detailed picture 150 high over a plain one 100 high gives 1.5. The cast comes before
        // the division, which would otherwise cut the result to 1. Without a usable plain picture
        // the ratio is 1.
        info.m_fHeightRatio =
            plainHeight > 0 ? static_cast<float>(HostBitmapGetHeight(detailed.get())) / plainHeight
                            : 1.0f;
        // A failure here stops the loop, but kinds handled earlier already show their new picture;
        // RestoreSignAppearances is what draws the gallery pictures again.
        if (!UpdateSignAppearances(doc, detailed.get(), !info.m_bInitials))
            return false;
    }
    return true;
}

// Redraws the forms from the gallery, undoing what UpdateSignAppearanceByESign drew. It works kind
// by kind and passes over a kind that has no cached appearance, no gallery choice or no picture.
void RestoreSignAppearances(HostDoc doc)
{
    const SignPlacement* placement = FindSignPlacement(doc);
    if (!placement || !theApp.m_pSignMgr)
        return;
    for (const bool full : {true, false}) {
        if (!theApp.m_pSignMgr->HasCachedAppearance(doc, full))
            continue;
        const std::optional<GalleryChoice> choice =
            GetGalleryChoiceAt(placement->m_nPosition, full);
        const HostBitmap picture =
            choice ? GetSignaturePicture(*choice->item, PartFor(full)) : nullptr;
        const HostBitmapGuard cropped = picture ? CropBitmapToContent(picture) : HostBitmapGuard();
        // The result is dropped on purpose, so that a failure with one kind does not keep the
        // other from being restored.
        if (cropped)
            (void)UpdateSignAppearances(doc, cropped.get(), full);
    }
}

// Repeats the closing step until it succeeds, the application shuts down or the user declines
// another try. Success forgets the stored record; a failed upload stores it, so that a later save
// can carry on with the envelope.
void UploadSignedFileWithRetry(CVelmorSignSaveMgr& save, const SignUploadRecord& record)
{
    for (;;) {
        bool ok = false;
        if (record.upload) {
            save.SetProgress(86, L"IDS_STRING_UPLOAD_SIGNED_FILE");
            ok = save.RunWorker([&] {
                return Service().UploadSignedDoc(record.targetPath, record.txn.envelopeID,
                                                 record.txn.documentID, record.signatureSource,
                                                 record.location);
            });
            // The message must be read before another RunWorker clears it. Once the record is
            // dropped here, CountTxnFailure finds none and only sets the counter to 0.
            if (!ok && Service().GetErrorMessage().find(kAlreadyExecuted) != std::wstring::npos)
                StoreTxnID(nullptr);
            else if (!ok)
                StoreTxnID(&record.record);
        } else {
            // UpdateHistory takes the envelope from `m_txn`, so the record's identifiers are lent
            // to it for this call and the save's own are put back after it.
            const SignTxnInfo kept = save.m_txn;
            save.m_txn = record.txn;
            ok = UpdateHistory(save, EnvelopeChangeType::Executed);
            save.m_txn = kept;
        }
        // The progress window goes away after the first pass; in later passes SetProgress finds
        // none and does nothing.
        if (save.m_hProgress) {
            HostProgressSetPos(save.m_hProgress.get(), 100);
            save.m_hProgress.reset();
        }
        if (ok) {
            StoreTxnID(nullptr);
            return;
        }
        // A failure during shutdown is not counted and brings up no question.
        if (theApp.m_bShuttingDown)
            return;
        CountTxnFailure();
        if (!AskToRetryUpload())
            return;
    }
}
