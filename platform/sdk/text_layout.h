// The installed fonts, and one line of text laid out with them.
// [any thread; font maps may be shared, a layout belongs to one thread]
//
// A character that the chosen font lacks is taken from another installed font. Layout units have
// y upwards.

#pragma once

#include "platform/sdk/device.h"
#include "platform/sdk/pdf_document.h"
#include "platform/sdk/preferences.h"
#include "platform/sdk/strings.h"

HOST_HANDLE(HostFontMap);
HOST_HANDLE(HostTextEdit);
HOST_HANDLE(HostWordProps);
HOST_HANDLE(HostWordRange);

inline constexpr int kNoFont = -1;
inline constexpr int kFontStyleItalic = 0x40;
inline constexpr int kFontStyleBold = 0x40000;
inline constexpr int kFontCharsetDefault = 1;
// On either axis; 0 is left or top, 2 is right or bottom.
inline constexpr int kTextAlignCentre = 1;

// Families in alphabetical order.
HOST_OPERATION(Util, 120, int, HostUtilGetFontCount, ());
HOST_OPERATION(Util, 121, int, HostUtilGetFontName, (int index, HostWideString* face));

// The fonts in use for a document, by index. The map is the host's until it is released.
HOST_OPERATION(Util, 123, HostFontMap, HostUtilGetDocFontMap, (HostPdfDoc doc));
HOST_OPERATION(Util, 124, void, HostUtilReleaseDocFontMap, (HostPdfDoc doc));
// kNoFont for a face that is not installed. "Helvetica" stands for the system's sans-serif font.
HOST_OPERATION(Util, 125, int, HostUtilFontMapFindFont,
               (HostFontMap map, wchar_t firstCharacter, const wchar_t* face, int style,
                int charset, int, int));
HOST_OPERATION(Util, 126, int, HostUtilFontMapFindFontA,
               (HostFontMap map, wchar_t firstCharacter, const char* face, int style, int charset,
                int, int));
HOST_OPERATION(Util, 127, int, HostUtilFontMapGetCharset, (HostFontMap map, int index));
HOST_OPERATION(Util, 128, int, HostUtilFontMapGetFontStyle,
               (HostFontMap map, int index, int* style, int* charset));
HOST_OPERATION(Util, 129, int, HostUtilFontMapIsFontLoaded, (HostFontMap map, int index));
HOST_OPERATION(Util, 130, int, HostUtilFontMapLoadFont, (HostFontMap map, int index));

// The host reads the font, its size (0: the layout's choice) and its width in percent.
HOST_OPERATION(Util, 131, HostWordProps, HostUtilWordPropsNew,
               (int fontIndex, float fontSize, int, int, int style, float, float horizontalScale,
                float, float, int, int, float, float, int, int));
HOST_OPERATION(Util, 132, void, HostUtilWordPropsDestroy, (HostWordProps props));
HOST_OPERATION(Util, 133, HostWordRange, HostUtilWordRangeNew, ());
HOST_OPERATION(Util, 134, void, HostUtilWordRangeDestroy, (HostWordRange range));

HOST_OPERATION(Util, 135, HostTextEdit, HostUtilEditNew, ());
HOST_OPERATION(Util, 136, void, HostUtilEditDestroy, (HostTextEdit edit, int));
// Forgets the text and every setting.
HOST_OPERATION(Util, 137, void, HostUtilEditInit, (HostTextEdit edit));
// Fails when asked for several lines; a line break in the text shows as a blank.
HOST_OPERATION(Util, 138, int, HostUtilEditSetMultiLine, (HostTextEdit edit, int multiLine, int));
// Without a map, or with kNoFont, the text is set in the sans-serif font.
HOST_OPERATION(Util, 139, void, HostUtilEditSetFontMap,
               (HostTextEdit edit, HostFontMap map, int fontIndex));
HOST_OPERATION(Util, 140, void, HostUtilEditSetBounds,
               (HostTextEdit edit, HostFloatRect bounds, int, int));
HOST_OPERATION(Util, 141, void, HostUtilEditSetHorzAlign, (HostTextEdit edit, int align, int));
HOST_OPERATION(Util, 142, void, HostUtilEditSetVertAlign, (HostTextEdit edit, int align, int));
// The text takes the largest size at which it fits the bounds.
HOST_OPERATION(Util, 143, void, HostUtilEditSetAutoFit, (HostTextEdit edit, int autoFit));
// The properties may be null.
HOST_OPERATION(Util, 144, int, HostUtilEditSetText,
               (HostTextEdit edit, const wchar_t* text, int charset, const void*,
                HostWordProps props));
HOST_OPERATION(Util, 145, void, HostUtilEditGetWholeRange,
               (HostTextEdit edit, HostWordRange range));
// The line's place in the bounds. It holds all the ink, flourishes included.
HOST_OPERATION(Util, 146, HostFloatRect, HostUtilEditGetContentRect, (HostTextEdit edit));
// Draws the range with the top-left corner of its content rectangle at the matrix's origin, then
// moved by the offsets in pixels. Only the fill colour is painted, and nothing is clipped.
HOST_OPERATION(Util, 147, int, HostUtilEditDraw,
               (HostDevice device, const HostMatrix* matrix, HostTextEdit edit, HostArgb fill,
                HostArgb stroke, HostFloatRect clip, float offsetX, float offsetY,
                HostWordRange range));

inline void DestroyHostTextEdit(HostTextEdit edit)
{
    HostUtilEditDestroy(edit, 0);
}

using HostTextEditGuard = HostGuard<HostTextEdit, DestroyHostTextEdit>;
using HostWordPropsGuard = HostGuard<HostWordProps, HostUtilWordPropsDestroy>;
using HostWordRangeGuard = HostGuard<HostWordRange, HostUtilWordRangeDestroy>;
