/*
 * Supplies scaled measures, palettes, fonts and themed controls. Measures and the smallest font
 * size go through Scaled, which asks the screen for its DPI each time. Light mode has fixed
 * colours, and any other mode takes those of the system. ThemedControlsScope switches on the
 * library's own manifest for as long as it lives.
 */
#include "platform/toolkit/internal/style.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "platform/toolkit/internal/files.h"

namespace TesselLib {
namespace {

constexpr int kSmallestFontSize = 13;
constexpr int kManifestResource = 2;

constexpr Palette kLightPalette = {
    .window = RGB(0xFF, 0xFF, 0xFF),
    .text = RGB(0x2B, 0x2B, 0x30),
    .disabledText = RGB(0xA8, 0xA8, 0xAE),
    .field = RGB(0xFF, 0xFF, 0xFF),
    .disabledField = RGB(0xF5, 0xF5, 0xF7),
    .border = RGB(0xC4, 0xC4, 0xCA),
    .disabledBorder = RGB(0xE1, 0xE1, 0xE5),
    .accent = RGB(0x98, 0x2E, 0x91),
    .accentText = RGB(0xFF, 0xFF, 0xFF),
    .selection = RGB(0xF3, 0xE6, 0xF2),
    .selectionText = RGB(0x2B, 0x2B, 0x30),
};

Palette ReadSystemPalette()
{
    // Text and background colours are taken in the system's own pairs, such as highlight text on
    // highlight, so that they stay readable together.
    return {
        .window = GetSysColor(COLOR_WINDOW),
        .text = GetSysColor(COLOR_WINDOWTEXT),
        .disabledText = GetSysColor(COLOR_GRAYTEXT),
        .field = GetSysColor(COLOR_WINDOW),
        .disabledField = GetSysColor(COLOR_WINDOW),
        .border = GetSysColor(COLOR_BTNTEXT),
        .disabledBorder = GetSysColor(COLOR_GRAYTEXT),
        .accent = GetSysColor(COLOR_HIGHLIGHT),
        .accentText = GetSysColor(COLOR_HIGHLIGHTTEXT),
        .selection = GetSysColor(COLOR_HIGHLIGHT),
        .selectionText = GetSysColor(COLOR_HIGHLIGHTTEXT),
    };
}

HANDLE CreateManifestContext()
{
    ACTCTXW request{};
    request.cbSize = sizeof request;
    // The flags tell Windows which optional fields of the request are filled in; without them the
    // module and the resource name would be ignored.
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.hModule = GetToolkitModule();
    request.lpResourceName = MAKEINTRESOURCEW(kManifestResource);
    return CreateActCtxW(&request);
}

} // namespace

int GetScreenDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int Scaled(int measure)
{
    // MulDiv rounds to the nearest pixel and does not overflow in between: 13 at 120 DPI is 16.25
    // and becomes 16.
    return MulDiv(measure, GetScreenDpi(), USER_DEFAULT_SCREEN_DPI);
}

const Palette& PaletteOf(SkinMode mode)
{
    if (mode == SkinMode::Light)
        return kLightPalette;
    static Palette system;
    // Read again on each call, so changed system colours are picked up. The object is shared, so
    // references returned earlier see the new values too.
    system = ReadSystemPalette();
    return system;
}

RGBColor Mix(RGBColor from, RGBColor to, double share)
{
    std::uint32_t mixed = 0;
    // Blends each 8-bit channel on its own, so none carries into the next. Half way from 0 to 255
    // is 127.5, which rounds to 128. The top byte stays 0.
    for (const int shift : {0, 8, 16}) {
        const double channel =
            std::lerp((from.value >> shift) & 0xFF, (to.value >> shift) & 0xFF, share);
        mixed |= static_cast<std::uint32_t>(std::lround(channel)) << shift;
    }
    return mixed;
}

FontData GetDefaultFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // A negative lfHeight states the character height in pixels, hence the sign change. At 96 DPI
    // a system font of 12 is raised to 13.
    const int size = std::max<int>(-metrics.lfMessageFont.lfHeight, Scaled(kSmallestFontSize));
    return {metrics.lfMessageFont.lfFaceName, static_cast<double>(size), 0, 0, 0, 0};
}

std::shared_ptr<HFONT__> MakeFont(const FontData& font)
{
    LOGFONTW description{};
    description.lfHeight = -std::lround(font.size);
    description.lfWeight = font.bold > 0 ? FW_BOLD : FW_NORMAL;
    description.lfItalic = font.italic > 0;
    description.lfUnderline = font.underline > 0;
    description.lfStrikeOut = font.strikeOut > 0;
    description.lfCharSet = DEFAULT_CHARSET;
    // Copies at most 31 characters; the zeroed structure supplies the terminator.
    font.faceName.copy(description.lfFaceName, LF_FACESIZE - 1);
    // The last owner deletes the font, so a copy of the pointer must be kept while the handle is
    // in use.
    return {CreateFontIndirectW(&description), DeleteObject};
}

ThemedControlsScope::ThemedControlsScope()
{
    // Created once, on first use, and shared by all later scopes.
    static const HANDLE context = CreateManifestContext();
    // If the context could not be made or activated, m_active stays false, the controls go without
    // this theme and the destructor has nothing to undo.
    m_active = context != INVALID_HANDLE_VALUE && ActivateActCtx(context, &m_cookie);
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
}

ThemedControlsScope::~ThemedControlsScope()
{
    // Activations form a stack on each thread, so a scope must end on the thread it began on, and
    // nested scopes in reverse order.
    if (m_active)
        DeactivateActCtx(0, m_cookie);
}

} // namespace TesselLib
