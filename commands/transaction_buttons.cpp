// The buttons of the sign panel, of the panel of web workflows and of the switch-account panel.

#include "commands/apply_all.h"
#include "commands/ribbon_buttons.h"
#include "commands/sign_commands.h"
#include "plugin/base/host_callback.h"
#include "plugin/base/sign_gallery.h"

// AddRibbonButton appends the entries in this order behind the gallery element, whose key tip is
// B1, so these go on with B2 and B3. Neither names an icon, so both use the one that goes by the
// button's name.
std::span<const RibbonButton> SignPanelButtons()
{
    // The array has to be static because the returned span only points to it. With a local array
    // the caller would iterate over destroyed entries.
    static const RibbonButton buttons[] = {
        {
            .name = "Velmor_Sign_Manage_Sign",
            .titleId = L"IDS_VELMOR_SIGN_MANAGE_SIGN_BUTTON_TITLE",
            .descriptionId = L"IDS_VELMOR_SIGN_MANAGE_SIGN_BUTTON_DESCRIPTIONID",
            .keyTip = L"B2",
            .execute = HostCallback<ManageSignExecuteProc>,
            .isEnabled = HostCallback<ManageSignEnableProc>,
        },
        {
            .name = kApplyAllElement,
            .titleId = L"IDS_VELMOR_SIGN_APPLY_ALL_BUTTON_TITLE",
            .descriptionId = L"IDS_VELMOR_SIGN_APPLY_ALL_BUTTON_DES",
            .keyTip = L"B3",
            .execute = HostCallback<ApplyAllExecuteProc>,
            .isEnabled = HostCallback<ApplyAllEnableProc>,
        },
    };
    return buttons;
}

// The order here is the order on the panel, and the key tips E1 to E5 follow it. The two entries
// with an enable procedure use the icon of their own name; the three without one stay enabled at
// all times and name their icon.
std::span<const RibbonButton> TransactionPanelButtons()
{
    // Static for the same reason as in SignPanelButtons: the span does not own the entries.
    static const RibbonButton buttons[] = {
        {
            .name = "Velmor_Sign_Panel_Request",
            .titleId = L"IDS_REQUEST_SIGN_TITLE",
            .descriptionId = L"IDS_VELMOR_SIGN_REQUEST_DESCRIPTIONID",
            .keyTip = L"E1",
            .execute = HostCallback<RequestSignExecuteProc>,
            .isEnabled = HostCallback<RequestSignEnableProc>,
        },
        {
            .name = "Velmor_Sign_Panel_Send_in_Bulk",
            .titleId = L"IDS_VELMOR_SIGN_PANEL_SEND_BULK",
            .descriptionId = L"IDS_VELMOR_SIGN_PANEL_SEND_BULK_DES",
            .keyTip = L"E2",
            .execute = HostCallback<SendInBulkExecuteProc>,
            .icon = L"Ribbon_VelmorSign_send_in_bulk",
        },
        {
            .name = "Velmor_Sign_Panel_Create_Online_Form",
            .titleId = L"IDS_VELMOR_SIGN_PANEL_CREATE_FORM",
            .descriptionId = L"IDS_VELMOR_SIGN_PANEL_CREATE_FORM_DES",
            .keyTip = L"E3",
            .execute = HostCallback<CreateOnlineFormExecuteProc>,
            .icon = L"Ribbon_VelmorSign_create_online_form",
        },
        {
            .name = "Velmor_Sign_Panel_Status",
            .titleId = L"IDS_VELMOR_SIGN_AGREEMENT_STATUS_BUTTON_TITLE",
            .descriptionId = L"IDS_VELMOR_SIGN_AGREEMENT_STATUS_DESCRIPTIONID",
            .keyTip = L"E4",
            .execute = HostCallback<AgreementStatusExecuteProc>,
            .isEnabled = HostCallback<AgreementStatusEnableProc>,
        },
        {
            .name = "Velmor_Sign_Panel_Add_ESign_Branding",
            .titleId = L"IDS_VELMOR_SIGN_PANEL_ADD_BRAND",
            .descriptionId = L"IDS_VELMOR_SIGN_PANEL_ADD_BRAND_DES",
            .keyTip = L"E5",
            .execute = HostCallback<AddESignBrandingExecuteProc>,
            .icon = L"Ribbon_VelmorSign_create_esign_brand",
        },
    };
    // The span takes its length from the array, so an added entry reaches the ribbon without a
    // count to adjust.
    return buttons;
}

// The only button here without a command record: SwitchAccountExecuteProc ignores its argument, so
// the host gets null client data and has nothing to release. It also stays out of the large mode
// that the other panels' buttons ask for.
std::span<const RibbonButton> SwitchAccountPanelButtons()
{
    static const RibbonButton buttons[] = {{
        .name = "Velmor_Sign_Switch_Account",
        .titleId = L"IDS_STR_SWITCH_ACCOUNT_BUTTON_TITLE",
        .descriptionId = L"IDS_STR_SWITCH_ACCOUNT_BUTTON_DESCRIPTIONID",
        .keyTip = L"F1",
        .execute = HostCallback<SwitchAccountExecuteProc>,
        .large = false,
        .hasRecord = false,
    }};
    return buttons;
}
