// A window laid out from a .ui.qx file (docs/toolkit.md). Derive from it, find the elements and
// connect their signals in InitializeControls, then run it in one of three ways: DoModal,
// DoModeless, or CreateTabWindowEx to embed it in another dialog.
//
// The window and the elements exist from InitializeControls until the destructor. A dialog that
// is not embedded takes the size of its content and follows it when that changes.

#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/toolkit/containers.h"
#include "platform/toolkit/environment.h"

namespace TesselLib {

class GraphicsSession;
class Label;

class TESSEL_API Dialog : public ChildDialog {
public:
    // Added to GetDefaultDialogStyle(), or in the case of the caption taken from it.
    enum Style : unsigned {
        kTopLevelStyle = 1,
        kToolTipStyle = 4,     // never takes the focus
        kRightToLeftStyle = 8, // mirrored, with all that is embedded in it
        kCaptionStyle = 0xC00000,
        kEmbeddedStyle = 0x40000000,
    };

    enum Result : int { kStayOpen = -1, kCancelled = 0, kAccepted = 1 };

    // The dialog covers at most `screenShare` of the screen's width and height. An empty `title`
    // leaves the layout's.
    Dialog(std::wstring layoutPath, HWND parent, unsigned style, double screenShare,
           std::wstring title);
    ~Dialog() override;

    static unsigned GetDefaultDialogStyle();

    // Disables the thread's other windows until Done. Returns Done's result; kCancelled at once
    // when the layout cannot be read or InitializeControls fails. An exception that escapes a
    // handler ends the dialog and is thrown on from here.
    int DoModal();
    bool DoModeless(bool show);
    // Makes this dialog the content of `host`, a label of another dialog.
    bool CreateTabWindowEx(Label* host, bool takeFocus);
    // Ends the dialog unless FilterDone refuses. Escape and the close box click the button with
    // `role=cancel`, then call Done(kCancelled).
    void Done(int result);

    // Looks among the elements of this dialog's own layout; null when there is none.
    BaseGUIObject* GetElementByName(const std::wstring& name) const;
    HWND GetHandle() const { return GetPlatformWindow(); }

    void Show(bool visible) override;
    void SetWindowTitle(const std::wstring& title);
    // Puts the top left corner there, or as near as keeps the dialog on the screen.
    void MoveWindow(Point screenPosition);
    void SetSkinMode(SkinMode mode);
    // The button that Enter clicks; at first the one with `role=ok`.
    void SetDefaultButton(Button* button);
    // May be called before the dialog appears. Null chooses the first control.
    void SetFocusToCtrl(BaseGUIObject* element);

protected:
    virtual bool InitializeControls() { return true; }
    // Returns the result to end with, or kStayOpen.
    virtual int FilterDone(int result) { return result; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintOverlay(Canvas& canvas) override;
    const Palette& GetPalette() const override;

private:
    friend class BaseGUIObject;

    bool Create(Label* host);
    void CreateTopLevelWindow();
    bool LoadLayout();
    void RunModalLoop();
    void End(int result);
    void Abort(std::exception_ptr error);
    void Cancel();
    static void SendThemeEvents(BaseGUIObject& element);

    void RequestLayout();
    void FlushLayout();
    void FitToContent();

    bool HandleKeyPress(BaseGUIObject& focused, Key key);
    bool HandleKeyRelease(BaseGUIObject& focused, Key key);
    void MoveFocus(BaseGUIObject* from, bool backwards);
    void RestoreFocus();
    void KeepFocusUsable();
    static bool SendKeyEvent(BaseGUIObject& focused, EventType type, Key key);
    static std::vector<BaseGUIObject*> GetDescendants(const BaseGUIObject& element);
    static bool CanTakeFocus(const BaseGUIObject* element);
    Button* FindButton(StandardButton role) const;

    std::wstring m_layoutPath;
    HWND m_owner;
    unsigned m_style;
    double m_screenShare;
    std::wstring m_title;
    SkinMode m_skinMode;
    std::unique_ptr<GraphicsSession> m_graphics;
    std::vector<std::unique_ptr<BaseGUIObject>> m_elements;

    Button* m_defaultButton = nullptr;
    HWND m_focusWindow = nullptr; // a handle, because an embedded dialog may go before this one
    std::set<Key> m_keysDown;
    bool m_keyboardUsed = false;

    std::optional<Point> m_position;
    bool m_layoutPending = false;
    bool m_layingOut = false;

    bool m_modal = false;
    bool m_ended = false;
    int m_result = kCancelled;
    std::exception_ptr m_error;
};

} // namespace TesselLib
