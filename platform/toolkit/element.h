// The base of every control and dialog. An element has a window of its own, belongs to the dialog
// whose layout names it, and is used on the UI thread only.
//
// Sizes and positions are device pixels: a layout file is scaled to the screen's DPI, but what
// code passes here is not. In a right-to-left dialog client x runs from the right edge.

#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/appearance.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/layout_item.h"

namespace TesselLib {

class Canvas;
class Dialog;
struct Palette;

enum class CursorType { Inherited = 0, Custom = 1, Wait = 2, Arrow = 15 };

class TESSEL_API BaseGUIObject : public LayoutItem {
public:
    ~BaseGUIObject() override;

    // Null for a window that is not an element's.
    static BaseGUIObject* FromWindow(HWND window);

    HWND GetPlatformWindow() const { return m_window; }
    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    BaseGUIObject* GetParent() const { return m_parent; }
    const std::vector<BaseGUIObject*>& GetChildren() const { return m_children; }

    void SetEventProcedure(EventProcedure procedure);

    // Children that were hidden stay hidden. A hidden element gives up its room in the layout
    // unless its layout line says `keepspace`.
    virtual void Show(bool visible);
    // Whether it and its parents are shown, or will be once the dialog appears.
    bool IsVisible() const;
    void Enable(bool enabled);
    bool IsEnabled() const;

    virtual void SetText(const std::wstring& text);
    virtual std::wstring GetText() const;
    void SetFont(const FontData& font);
    const FontData& GetFont() const { return m_fontData; }
    void SetTextColor(RGBColor color);
    // Without a colour of its own an element shows its parent's.
    void SetBackgroundColor(RGBColor color);
    void SetToolTip(const std::wstring& text);

    // The cursor over this element and over those children that have none of their own. A mouse
    // move procedure may also call ::SetCursor; that holds until the pointer leaves the element.
    void SetCursorType(CursorType type);
    // Loads the cursor of CursorType::Custom, `size` pixels square, from a .cur file.
    bool LoadCustomCursor(const std::wstring& path, int size);
    static Point GetCursorPosition(); // on the screen

    void SetMinimumSize(Size size);
    void SetMaximumSize(Size size);
    Rect GetWindowRect() const; // on the screen
    Rect GetClientRect() const;
    Point ScreenToClient(Point point) const;
    Rect ScreenToClient(const Rect& rect) const; // left stays below right, also when mirrored
    Point ClientToScreen(Point point) const;
    // Where a client rectangle lies in the picture of a PaintEvent: the same, unless mirrored.
    Rect ClientToPaint(const Rect& rect) const;
    bool IsMirrored() const;

    // Paints the element and its children soon. Does nothing during a Paint event of the element
    // or of one of its children.
    void Update();

    // Sends a Timer event every `milliseconds` until it is killed. Returns `id`.
    int SetTimer(int id, int milliseconds);
    void KillTimer(int id);

    int ContentWidth() const override { return 0; }
    int ContentHeight(int) const override { return 0; }
    bool TakesSpace() const override { return m_shown || GetPlacement().keepSpace; }
    void Place(const Rect& rect) override;

protected:
    BaseGUIObject() = default;

    void CreateChildWindow(BaseGUIObject& parent, const wchar_t* windowClass, DWORD style);
    void AttachWindow(HWND window);
    void DestroyOwnWindow();

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Notifications that the control's window sent to its parent.
    virtual void OnCommand(int) {}
    virtual void OnNotify(const NMHDR&) {}
    virtual void OnScroll(int) {}
    virtual void OnDrawItem(const DRAWITEMSTRUCT&) {}

    // A native control paints itself and chooses its own cursor.
    virtual bool IsNative() const { return false; }
    virtual bool AcceptsFocus() const { return false; }
    // Whether the control needs, just now, a key that would otherwise steer the dialog.
    virtual bool WantsKey(Key) const { return false; }
    virtual void Paint(Canvas&) {}
    virtual void PaintOverlay(Canvas&) {} // after the Paint event
    virtual bool SendEvent(Event& event);

    // True when the message went to the event procedure or the dialog and is done with.
    bool FilterInput(HWND source, UINT message, WPARAM wParam, LPARAM lParam);
    // The answer to a WM_CTLCOLOR message.
    LRESULT ColorNativeWindow(HDC dc, RGBColor background) const;
    void OnPaintMessage();
    // The rounded frame and the background of a text field.
    void PaintFieldFrame(Canvas& canvas) const;
    void Invalidate();
    void InvalidateLayout();
    void SendShowEvents();

    Dialog& GetTopLevel() const;
    virtual const Palette& GetPalette() const;
    virtual RGBColor GetBackgroundColor() const;
    RGBColor GetTextColor() const;
    HFONT GetFontHandle() const { return m_font.get(); }
    bool IsHovered() const { return m_hovered; }
    bool HasFocus() const;
    bool ShowsFocusRing() const;

private:
    friend class Dialog;

    static LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR self);
    void DetachWindow();
    bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam);
    bool SendMouseEvent(EventType type, unsigned buttons, HWND source, LPARAM position);
    void SendDropEvent(WPARAM drop);
    void SetHovered(bool hovered);
    void OnFocusChanged(bool gained);
    bool ChooseCursor(HWND underPointer);
    HCURSOR GetCursorHandle() const;
    void PaintBuffered(HDC target);
    bool IsBeingPainted() const;

    HWND m_window = nullptr;
    HWND m_toolTip = nullptr;
    BaseGUIObject* m_parent = nullptr;
    std::vector<BaseGUIObject*> m_children;
    std::wstring m_name;
    EventProcedure m_procedure;
    FontData m_fontData;
    std::shared_ptr<HFONT__> m_font;
    std::shared_ptr<HICON__> m_customCursor;
    CursorType m_cursorType = CursorType::Inherited;
    RGBColor m_textColor = kNoColor;
    RGBColor m_backgroundColor = kNoColor;
    Size m_size;
    bool m_shown = true;
    bool m_hovered = false;
    bool m_painting = false;
};

} // namespace TesselLib
