// A dialog whose layout is given by the test.

#pragma once

#include <functional>

#include "platform/toolkit/dialog.h"
#include "tests/support/files.h"

namespace test {

// The folder is a base so that it exists before the dialog is told its path.
class SampleDialog : private ScratchFolder, public TesselLib::Dialog {
public:
    SampleDialog(const std::wstring& name, std::string_view layout, unsigned style = kTopLevelStyle)
        : Dialog(WriteBytes(path() / (name + L".ui.qx"), layout).wstring(), nullptr,
                 GetDefaultDialogStyle() | style, 0.95, {})
    {
    }

    template <class Control = TesselLib::BaseGUIObject>
    Control& Get(const std::wstring& name) const
    {
        return dynamic_cast<Control&>(*GetElementByName(name));
    }

    std::function<void()> onInitialize = [] {};
    bool busy = false;

private:
    bool InitializeControls() override
    {
        onInitialize();
        return true;
    }

    int FilterDone(int result) override { return busy ? kStayOpen : result; }
};

} // namespace test
