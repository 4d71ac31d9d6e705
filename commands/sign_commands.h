// The ribbon's commands on the user's own signatures and account, and the three web workflows that
// open a page of the service in the user's browser. Each command sends its usage event on every way
// out. [UI thread]

#pragma once

#include "commands/ribbon_buttons.h"

#include <string>

struct SignatureItem;

// Manage, in the sign panel; its procedures get a command record.
void ManageSignExecuteProc(void* record);
int ManageSignEnableProc(void* record);
// Runs the signature manager over the host's main window, for the list that the record names.
void OpenManageSignatureDialog(const SignatureItem& record);

// Settles the company that the plug-in acts for, with the chooser when the user has several.
void SwitchAccountExecuteProc(void*);

// Request signatures and Agreement status open their pages in a tab of the host; the Home panel
// of the host has them too.
void RequestSignExecuteProc(void*);
int RequestSignEnableProc(void*);
void AgreementStatusExecuteProc(void*);
int AgreementStatusEnableProc(void*);

void SendInBulkExecuteProc(void*);
void CreateOnlineFormExecuteProc(void*);
void AddESignBrandingExecuteProc(void*);

// Whether the address may go to the system's browser: an absolute http or https address, with no
// blank or control character in it.
bool IsWebAddress(const std::wstring& address);
