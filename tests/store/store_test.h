// The store is judged by what a fresh load finds and by the bytes in its folder.

#pragma once

#include "platform/editor/core/ledger.h"
#include "plugin/app/app.h"
#include "plugin/base/bitmaps.h"
#include "store/signature_item.h"
#include "store/signature_pages.h"
#include "store/store_loader.h"
#include "tests/support/editor_test.h"
#include "tests/support/native.h"
#include "tests/support/stored_signatures.h"

#include <map>
#include <optional>

class StoreTest : public test::EditorTest {
protected:
    using Files = std::map<std::wstring, std::string>;

    ~StoreTest() override { List().m_items.clear(); }

    static SignatureList& List() { return theApp.m_SignatureList; }
    static SignatureItem& Item(int index) { return *List().m_items.at(index); }

    // Both parts of a new signature as new pages of the current signature file, still without
    // records; nothing when a page could not be written.
    static std::optional<SignatureItem> ImportPages(HostArgb ink, int order)
    {
        SignatureItem item;
        for (const SignaturePart part : {SignaturePart::Full, SignaturePart::Initials}) {
            const HostBitmapGuard picture(editor::GiveNew<HostBitmap>(
                test::SignaturePicture(ink, part == SignaturePart::Initials)));
            const auto members = PartOf(item, part);
            members.image = BitmapToPngBase64(picture.get());
            members.signObj.reset(HostSignObjNew());
            HostSignObjSetOrder(members.signObj.get(), order);
            if (!ImportSignatureImage(picture.get(), members.signObj.get()))
                return std::nullopt;
        }
        return item;
    }

    void RestartAndLoad()
    {
        List().m_items.clear();
        RestartEditor();
        LoadSignatureStore();
    }

    // The ink of each item's full signature, read from the page that its object names.
    static std::vector<HostArgb> Inks()
    {
        std::vector<HostArgb> inks;
        for (const auto& item : List().m_items) {
            const HostSignObj full = item->m_pFullSignObj.get();
            const HostSignObjGuard fresh(HostSignObjNew());
            SetSignObjPage(fresh.get(), GetSignObjPath(full), HostSignObjGetPageIndex(full));
            SetSignObjPassword(fresh.get(), item->m_strPassword);
            inks.push_back(test::InkOf(HostSignObjGetBitmap(fresh.get())));
        }
        return inks;
    }

    Files FolderContent() const
    {
        Files files;
        for (const std::wstring& name : test::ListFiles(m_signatures))
            files[name] = test::ReadBytes(m_signatures / name);
        return files;
    }

    static bool PassesQpdf(const test::Path& file, const std::string& password = {})
    {
        return test::QpdfOpens(file, password);
    }

    const test::Path m_signatures = test::SignatureFolder(Profile());
    const test::Path m_index = m_signatures / L"Signature List.pdf";
};
