// A ribbon gallery: pictures in named groups, of which one can be selected. A click selects the
// item and then runs the execute procedure of the gallery's element. Sizes are for 96 DPI; a
// picture is shown pixel for pixel when it fits. [UI thread]

#pragma once

#include "platform/sdk/bitmap.h"
#include "platform/sdk/ribbon.h"

HOST_HANDLE(HostGallery);

inline constexpr int kGalleryNoSelection = -1;

// Null for an element that is no gallery.
HOST_OPERATION(RibbonElement, 11, HostGallery, HostRibbonElementGetGallery,
               (HostRibbonElement element));

HOST_FAMILY(Gallery, 142);
// These four take effect with HostGalleryApplyLayout.
HOST_OPERATION(Gallery, 0, void, HostGallerySetColumns, (HostGallery gallery, int columns));
HOST_OPERATION(Gallery, 1, void, HostGallerySetMenuOptions,
               (HostGallery gallery, int hasDropDown, int reserved));
HOST_OPERATION(Gallery, 2, void, HostGallerySetItemSize,
               (HostGallery gallery, int width, int height));
// Around the items of the drop-down.
HOST_OPERATION(Gallery, 3, void, HostGallerySetMargins,
               (HostGallery gallery, int left, int right, int top, int bottom));
HOST_OPERATION(Gallery, 4, void, HostGalleryApplyLayout, (HostGallery gallery));

HOST_OPERATION(Gallery, 5, int, HostGalleryHasGroup, (HostGallery gallery, const char* group));
// The items' data is not touched. A selection in the group is cleared.
HOST_OPERATION(Gallery, 6, void, HostGalleryRemoveGroup, (HostGallery gallery, const char* group));
// Non-zero makes the group a placeholder, which keeps only its first item.
HOST_OPERATION(Gallery, 7, void, HostGallerySetGroupFlag,
               (HostGallery gallery, const char* group, int placeholder));
// 0 for a missing group.
HOST_OPERATION(Gallery, 8, int, HostGalleryGetItemCount, (HostGallery gallery, const char* group));
// Begins the group, anew if it exists. The picture is copied; without one the item is blank.
HOST_OPERATION(Gallery, 9, void, HostGalleryAddFirstItem,
               (HostGallery gallery, const char* group, const wchar_t* title, HostBitmap picture,
                int width));
HOST_OPERATION(Gallery, 10, void, HostGalleryAddItem,
               (HostGallery gallery, const char* group, const wchar_t* title, HostBitmap picture,
                int width));
// The data stays the caller's.
HOST_OPERATION(Gallery, 11, void, HostGallerySetItemData,
               (HostGallery gallery, const char* group, int index, void* data));
// Null for a missing item.
HOST_OPERATION(Gallery, 12, void*, HostGalleryGetItemData,
               (HostGallery gallery, const char* group, int index));
HOST_OPERATION(Gallery, 13, void, HostGallerySetItemTip,
               (HostGallery gallery, const char* group, int index, const wchar_t* tip));
// Leaves both as they are when nothing is selected.
HOST_OPERATION(Gallery, 14, void, HostGalleryGetSelection,
               (HostGallery gallery, HostByteString* group, int* index));
// Runs no procedure. An index that names no item clears the selection.
HOST_OPERATION(Gallery, 15, void, HostGallerySelectItem,
               (HostGallery gallery, const char* group, int index));
