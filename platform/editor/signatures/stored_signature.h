// What stands behind a HostSignObj.

#pragma once

#include "platform/editor/graphics/bitmap.h"
#include "platform/editor/pdf/page.h"
#include "platform/editor/signatures/page_data.h"
#include "platform/sdk/sign_obj.h"

#include <optional>

namespace editor {

struct StoredSignature {
    struct NaturalSize {
        float width = 0;
        float height = 0;
        bool rotated = false;
    };

    // Everything but the picture, and so what a copy takes as it is.
    struct Facts {
        std::wstring path;
        int pageIndex = 0;
        std::string password;
        std::wstring guid;
        bool inMemory = false;
        std::optional<NaturalSize> naturalSize;
        SignatureProperties properties;
    };

    // These two read the file when the object does not know yet.
    HostBitmap Picture();
    NaturalSize Natural();

    void TakeFromPage(const PdfPage& page);
    bool Prepare();
    bool Commit();
    bool DeletePage() const;

    // Has a changed property of a committed signature written to its page in due course.
    void KeepProperties() const;

    Facts facts;
    Loan<HostBitmap> picture;

private:
    // Null unless the file opens and has the object's page.
    std::shared_ptr<PdfDocument> OpenFile() const;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostSignObj, editor::StoredSignature);
