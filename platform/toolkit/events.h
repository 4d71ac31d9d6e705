// What an element's event procedure receives. Look at `type`, then take the record that the
// type names: `event->As<MouseEvent>()`.
//
// An event goes to the element it happens on and not to its parents, with three exceptions:
// a key goes to the nearest element that has a procedure, from the focused one upwards; the wheel
// travels upwards until it is handled; and a stack gets the mouse and Paint events of its pages.

#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/geometry.h"

namespace TesselLib {

class BaseGUIObject;

enum class EventType : std::int32_t {
    Timer = 1,          // TimerEvent
    MousePress = 2,     // MouseEvent; the second press of a double click too
    MouseRelease = 3,   // MouseEvent
    MouseMove = 5,      // MouseEvent
    KeyPress = 6,       // KeyEvent
    KeyRelease = 7,     // KeyEvent; only when the same dialog saw the press
    Focus = 8,          // FocusEvent
    Paint = 12,         // PaintEvent; the only event in which to draw
    Resize = 14,        // ResizeEvent
    Show = 17,          // laid out and about to appear
    Wheel = 31,         // WheelEvent
    ThemeChange = 38,   // the system's colours or theme have changed
    Drop = 63,          // DropEvent; for an element whose layout line says `acceptdrops`
    UpdateRequest = 77, // Update() was called; a Paint event follows
};

enum class Key : std::int32_t {
    Other = 0,
    Tab = 0x14,
    Enter = 0x16,
    Escape = 0x18,
    Up = 0x1C,
    Down = 0x1E
};

inline constexpr unsigned kLeftButton = MK_LBUTTON;
inline constexpr unsigned kRightButton = MK_RBUTTON;

struct Event {
    EventType type;

    template <class Record>
    const Record& As() const
    {
        return static_cast<const Record&>(*this);
    }
};

struct TimerEvent : Event {
    int id;
};

struct MouseEvent : Event {
    int x; // client coordinates of the sender
    int y;
    unsigned buttons; // the one pressed or released; for a move, those held

    Point Position() const { return {x, y}; }
};

struct WheelEvent : Event {
    int delta; // negative towards the user
    Point screenPosition;
};

struct KeyEvent : Event {
    Key key;
};

struct FocusEvent : Event {
    bool gained;
};

struct ResizeEvent : Event {
    Size oldSize;
    Size newSize;
};

// `dc` is an off-screen picture of the whole sender with its background already painted; it is
// copied to the screen in one go afterwards, so draw here and never on the window itself.
// It is not mirrored in a right-to-left dialog (see BaseGUIObject::ClientToPaint).
struct PaintEvent : Event {
    HDC dc;
    Size size;
};

struct DropEvent : Event {
    std::vector<std::wstring> paths;
};

// Returns true to keep a mouse, wheel or key event from the control's own handling.
using EventProcedure = std::function<bool(BaseGUIObject* sender, Event* event)>;

} // namespace TesselLib
