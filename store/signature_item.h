// One stored signature: the full signature and its initials, each a page of a signature file.
// An item owns its host objects, so destroying it releases them and leaves the pages alone.

#pragma once

#include "plugin/base/create_method.h"
#include "plugin/base/sign_objects.h"
#include "plugin/base/stroke_list.h"

#include <windows.h>

#include <string>

enum class SignaturePart { Full, Initials };

struct SignatureItem {
    // Grows with every edit, so that placements can tell that their picture is out of date.
    unsigned m_nRevision = 0;
    // Belongs to the fill-and-sign list, not to the service's.
    bool m_bInkora = false;
    // The account's default signature.
    bool m_bDefault = false;
    // The one last chosen for placing.
    bool m_bCurrent = false;
    // Stands for the gallery's "create" cell and is in no list.
    bool m_bCreateEntry = false;
    bool m_bNoInitials = false;
    // To be discarded when the application closes, so no records are written for it.
    bool m_bSkipSave = false;
    bool m_bTransparent = false;

    // The pages. These are what is placed.
    HostSignObjGuard m_pFullSignObj;
    HostSignObjGuard m_pInitialsSignObj;
    // UTF-8; empty when the file is not protected.
    std::string m_strPassword;

    CreateMethod m_nCreateMethod = CreateMethod::Typed;
    std::wstring m_strFullFont;
    std::wstring m_strInitialsFont;
    std::wstring m_strFullText;
    std::wstring m_strInitialsText;
    COLORREF m_crTextColor = 0;
    // Base64 of a PNG.
    std::wstring m_strFullImage;
    std::wstring m_strInitialsImage;
    StrokeList m_fullStrokes;
    StrokeList m_initialsStrokes;

    std::wstring m_strSignatureGuid = L"signature_guid";
    std::wstring m_strInitialGuid = L"initial_guid";

    // Pictures for galleries and dialogs; they have no file.
    HostSignObjGuard m_pFullImageObj;
    HostSignObjGuard m_pInitialsImageObj;
};

// The item's members for one part, so that code for both is written once.
template <class Item>
auto PartOf(Item& item, SignaturePart part)
{
    struct Members {
        decltype((item.m_pFullSignObj)) signObj, imageObj;
        decltype((item.m_strFullFont)) font, text, image, guid;
        decltype((item.m_fullStrokes)) strokes;
    };
    if (part == SignaturePart::Full)
        return Members{item.m_pFullSignObj, item.m_pFullImageObj, item.m_strFullFont,
                       item.m_strFullText,  item.m_strFullImage,  item.m_strSignatureGuid,
                       item.m_fullStrokes};
    return Members{item.m_pInitialsSignObj, item.m_pInitialsImageObj, item.m_strInitialsFont,
                   item.m_strInitialsText,  item.m_strInitialsImage,  item.m_strInitialGuid,
                   item.m_initialsStrokes};
}
