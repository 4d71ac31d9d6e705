// The signed save, which turns a document's placed signatures into a signed file. [UI thread]
//
// One save goes: account and company, target path, envelope (a stored one is reused), history,
// final images into the appearances, the placements replaced by signature fields that the host's
// digital-signature component signs with a PKCS#7 from the service, validation information, the
// signed file reopened, and its upload. Until the signed file is written, every failure puts the
// document back as it was: its placements return, no new field stays, and the file on disk is not
// touched. Each failure is told in one message box, which is never blank.

#pragma once

#include "platform/sdk/digital_signature.h"
#include "platform/sdk/document.h"
#include "platform/sdk/progress.h"
#include "service/esign_types.h"
#include "signing/save_record.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CWinThread;

class CVelmorSignSaveMgr {
public:
    static CVelmorSignSaveMgr* GetInstance();

    // 1 once the signed file stands at the target, even when its upload failed; 0 when the save
    // ended before, or another one runs. The document may be closed, or replaced by the signed
    // file, on return.
    int DoSave(HostDoc doc, const wchar_t* savePath, bool showProgress, bool reopen);

    // Runs `step` on the one worker thread, with the service's error text emptied, and dispatches
    // messages with the main window disabled until it has ended. False when the step fails or
    // throws, and when the editor was closed meanwhile: theApp.m_bShuttingDown is then set, and the
    // caller gives up without showing anything.
    bool RunWorker(const std::function<bool()>& step);

    // The signature handler's slots. Sign tells the user of its own failures.
    int SignForHost(const uint8_t* data, uint32_t length, uint8_t** signature,
                    uint32_t* signatureLength);
    static void FreeHostBuffer(uint8_t** signature);
    int RemovePending(HostPdfDict signatureDict);

    bool IsSigning() const { return m_bSigning; }
    // The next save reopens the signed file unless this was set to false before it.
    bool m_bReopen = true;

    // What the save works with; public so that its steps, spread over several files, reach it.
    SignTxnInfo m_txn;
    std::string m_strRecord; // the record as stored, or as written after the envelope came
    UserLocationInfo m_location;
    std::vector<FinalSignatureInfo> m_vecFinalImages;
    std::wstring m_strSignDate;
    std::vector<HostPdfDict> m_vecPendingDicts;
    HostProgressGuard m_hProgress;
    bool m_bSigning = false;
    // The signing failed, and the handler or the component has told the user why.
    bool m_bFailureTold = false;
    // The handler failed the signing call that asked it; the component then says nothing more.
    bool m_bHandlerFailed = false;

    // Shows the text, when there is a dialog, and then the position.
    void SetProgress(int position, const std::wstring& textId);

private:
    CVelmorSignSaveMgr() = default;

    // Tells the user, unless the editor is closing, and answers the component.
    int RefuseSignature(const std::wstring& text);

    bool WaitForWorker();

    // The steps of DoSave. Each ends the save where it gives false or nothing, and has told the
    // user what there is to tell; `watch` sees whether the document is still open.
    void OpenProgress(int from);
    bool SettleAccount(bool showProgress, const HostDocWatch& watch);
    std::wstring ChooseTarget(HostDoc doc, const std::wstring& documentPath,
                              const wchar_t* savePath, const HostDocWatch& watch);
    // The stored envelope of an unfinished signing, or a new one, and its history.
    bool OpenEnvelope(const std::wstring& target, const HostDocWatch& watch);
    // The final images, in the placements' appearances; gives the signature image's source.
    std::optional<std::wstring> PutFinalImages(HostDoc doc, const HostDocWatch& watch);
    // The placements replaced by signature fields, signed into the target.
    bool SignFields(HostDoc doc, const std::wstring& target, bool addValidation,
                    const HostDocWatch& watch);

    // Null between steps.
    const CWinThread* m_pWorker = nullptr;
};

// The steps of the save (save_steps.cpp). Those that name the service report through its error
// text.

bool CreateEnvelope(CVelmorSignSaveMgr& save, const std::wstring& targetPath);
bool UpdateHistory(CVelmorSignSaveMgr& save, EnvelopeChangeType type);
// The final images of the kinds that the document's placements show, from the service.
bool GetSignAppearanceByESign(CVelmorSignSaveMgr& save, HostDoc doc);
// Puts them into the document's appearances, and notes each one's height ratio.
bool UpdateSignAppearanceByESign(HostDoc doc, std::vector<FinalSignatureInfo>& images);
// Gives the appearances back the pictures of the stored signature.
void RestoreSignAppearances(HostDoc doc);

// What the upload needs, copied when the signed file stands.
struct SignUploadRecord {
    bool upload = true;
    std::wstring targetPath;
    SignTxnInfo txn;
    std::wstring signatureSource;
    std::string record;
    UserLocationInfo location;
};
// Whether the signed file reads as a document; with `reopen` it is opened for the user too. One
// that does not is no signed document: the user hears so once, over no progress dialog, and it is
// not handed on.
bool SignedFileOpens(const std::wstring& target, bool reopen, HostProgressGuard& progress);

// Uploads the signed file, or records the envelope as executed, and offers to try again.
void UploadSignedFileWithRetry(CVelmorSignSaveMgr& save, const SignUploadRecord& record);

// The fields (save_fields.cpp). Replaces the document's placements by signature fields that share
// one new signature dictionary, and has the component sign them into the target. On failure the
// placements are back and no new field is left.
bool CreateInVisableSignatureF(CVelmorSignSaveMgr& save, HostDoc doc,
                               const std::wstring& targetPath, bool useSignField);

// The longest target path that the component takes.
inline constexpr size_t kMaxTargetPath = std::size(SignFieldBlock{}.targetPath) - 1;
