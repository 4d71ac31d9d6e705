// The create-signature dialog on the service's list, for a new signature or an edit, run modally
// while a script works in it, over a store of its own.

#pragma once

#include "creation/create_signature_dlg.h"
#include "tests/store/store_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/dialog_script.h"

#include <functional>

class CreateDialogTest : public StoreTest {
protected:
    // What the dialog ended with. With an index it edits that item of the list.
    int Run(const std::function<void(const test::ShownDialog&)>& script, int editedIndex = -1)
    {
        CreateSignatureDlg dialog(true, editedIndex >= 0, editedIndex, nullptr, false);
        int result = -1;
        test::DriveDialogs([&] { result = dialog.DoModal(); },
                           [&] { script(test::WaitForDialog(L"CreateSignatureDlg")); });
        return result;
    }

    // In the running dialog: opens the options over it.
    static test::ShownDialog OpenOptions(const test::ShownDialog& shown)
    {
        shown.Click(L"OptionsButton");
        return test::WaitForDialog(L"optionsdlg");
    }

    // In the running dialog: ticks one box of the options and closes them with OK.
    static void TickOption(const test::ShownDialog& shown, const wchar_t* box)
    {
        const test::ShownDialog options = OpenOptions(shown);
        options.Click(box);
        options.Click(L"okBtn");
    }

    // In the running dialog, on a page that takes files: gives the full signature the file, and
    // waits until the dialog may save what it made of it.
    static void LoadFull(const test::ShownDialog& shown, const std::wstring& path)
    {
        shown.Click(L"signatureLabel/firstPageTextButton");
        test::AnswerFileDialog(path);
        test::WaitUntil([&] { return shown.IsEnabled(L"okButton"); }, "the file to load");
    }
};
