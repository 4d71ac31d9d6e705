// The create-signature dialog for a new signature of the service's list, run modally while a script
// works in it, over a store of its own.

#pragma once

#include "creation/create_signature_dlg.h"
#include "tests/store/store_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/dialog_script.h"

#include <functional>

class CreateDialogTest : public StoreTest {
protected:
    // What the dialog ended with.
    int Run(const std::function<void(const test::ShownDialog&)>& script)
    {
        CreateSignatureDlg dialog(true, false, -1, nullptr, false);
        int result = -1;
        test::DriveDialogs([&] { result = dialog.DoModal(); },
                           [&] { script(test::WaitForDialog(L"CreateSignatureDlg")); });
        return result;
    }
};
