// An owner-drawn static control that shows a PNG resource or a text. Its owner gives it the
// owner-drawn style and sets the public members. Its window must go before GDI+ is shut down.

#pragma once

#include "platform/mfc/gdi.h"
#include "platform/mfc/wnd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Gdiplus {
class Image;
}

class CPNGStatic : public CStatic {
public:
    enum class DrawMode { Text, Image };
    static constexpr int kKeepFontSize = -1;

    CPNGStatic();
    ~CPNGStatic() override;

    void SetFontSize(int points, bool bold);

    // Breaks at the last blank that fits. A word without one, and a script that has no blanks,
    // break at the first character that does not fit.
    static std::vector<std::wstring> WrapTextLines(std::wstring_view text, int width,
                                                   const std::function<int(wchar_t)>& widthOf);
    // The lines drawn one below the other: those of the text's own line breaks, each wrapped as
    // above unless the format breaks words itself.
    static std::vector<std::wstring> TextLines(std::wstring_view text, UINT format, int width,
                                               const std::function<int(wchar_t)>& widthOf);

    DrawMode m_drawMode = DrawMode::Text;
    void (*m_pfnOnClick)(UINT flags, POINT point) = nullptr;
    bool m_bShowHand = false;

    int m_nResourceId = 0;
    // Draws the picture at the control's size rather than its own.
    bool m_bStretch = false;

    std::wstring m_strText;
    UINT m_nFormat = DT_SINGLELINE | DT_VCENTER;
    int m_nLineGap;
    COLORREF m_clrText = 0;

private:
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnDestroy() override;

    void DrawPng(HDC dc, const RECT& rect);
    void DrawTextBlock(HDC dc, RECT rect);
    void SelectOwnFont(HDC dc);
    std::vector<std::wstring> GetLines(HDC dc, int width) const;

    HCURSOR m_hHandCursor = nullptr;
    int m_nFontSize = kKeepFontSize;
    bool m_bBold = false;
    std::optional<CFont> m_font;
    std::unique_ptr<Gdiplus::Image> m_pImage;
};
