// Elements that hold other elements.

#pragma once

#include <memory>

#include "platform/toolkit/element.h"

namespace TesselLib {

class Box;
class Button;

// A surface with a column of elements on it; also a page of a StackedDialog.
class TESSEL_API ChildDialog : public BaseGUIObject {
public:
    explicit ChildDialog(BaseGUIObject& parent);
    ~ChildDialog() override;

    Box& GetContent() { return *m_content; }

    int ContentWidth() const override;
    int ContentHeight(int width) const override;
    void Place(const Rect& rect) override;

protected:
    ChildDialog(); // without a window yet

    static const wchar_t* GetWindowClass();

private:
    std::unique_ptr<Box> m_content;
};

// Shows one of its pages at a time, at first page 0. All pages are laid out, shown or not.
// Mouse and Paint events that a page leaves unhandled go on to the stack's own procedure.
class TESSEL_API StackedDialog : public ChildDialog {
public:
    explicit StackedDialog(BaseGUIObject& parent);

    ChildDialog* GetPage(int index) const; // null when there is none
    void SetCurrentPage(int index);
    int GetCurrentPage() const { return m_currentPage; }

    std::unique_ptr<ChildDialog> CreatePage();

private:
    class Page;

    int m_currentPage = 0;
};

enum class StandardButton { None = 0, Ok = 0x400, Cancel = 0x400000 };

// A row of buttons at the far end of its room.
class TESSEL_API ButtonBox : public ChildDialog {
public:
    explicit ButtonBox(BaseGUIObject& parent);

    Button* GetButton(StandardButton role) const; // null when there is none
};

} // namespace TesselLib
