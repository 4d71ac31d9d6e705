// Where the plug-in's things stand in the host's ribbon. [UI thread]

#pragma once

#include "platform/sdk/gallery.h"

inline constexpr char kSignCategory[] = "Ribbon_Category_Velmor_Sign";
inline constexpr char kSignPanel[] = "Velmor_Sign_Panel_Sign";
inline constexpr char kSignGalleryElement[] = "Velmor_Sign_Sign_Style";
inline constexpr char kApplyAllElement[] = "Velmor_Sign_Apply_All_Sign";
inline constexpr char kSignatureGroup[] = "Ribbon_Panel_Group_BTSignature";

inline constexpr char kFillSignCategory[] = "Ribbon_Category_FillSign";
inline constexpr char kFillSignPanel[] = "Sign_Panel_ZuzArur";
inline constexpr char kFillSignGalleryElement[] = "Sign_ZuzArur_Style";

// The plug-in's own gallery of signatures or, with `fillSign`, the host's. A null frame means the
// one that the user works in. Null when the frame has no such gallery.
HostGallery GetSignStyleGallery(HostFrame frame = nullptr, bool fillSign = false);
