// The "login" table: the user's cloud account, as the host's login plug-in publishes it.
//
// A domain is a scheme and a host. An entry that fails leaves its out-text empty unless it says
// otherwise. [dialogs and registering: UI thread; all else: any thread, and may block on the
// network]

#pragma once

#include "platform/mfc/cstring.h"
#include "platform/sdk/tables.h"

class CWnd;

inline constexpr char kLoginPluginName[] = "VelmorInnerPluginLogin";
inline constexpr char kLoginTableName[] = "login";
inline constexpr int kLoginTableVersion = 103;
inline constexpr int kLoginTableSize = 45;

// How the sign-in dialog ended.
inline constexpr int kLoginAbandoned = 0;
inline constexpr int kLoginSignedIn = 1;
inline constexpr int kLoginAlreadySignedIn = 2;

// The domain on which the user is signed in; empty when nobody is.
HOST_TABLE_ENTRY(26, void, LoginExtGetDomain, (CString * domain));
HOST_TABLE_ENTRY(5, int, LoginExtIsLoggedIn, (const CString& domain));
HOST_TABLE_ENTRY(0, void, LoginExtGetUserEmailToken,
                 (const CString& domain, CString* email, CString* token));
HOST_TABLE_ENTRY(9, void, LoginExtGetUserId, (const CString& domain, CString* userId));

// An empty domain stands for the host's default one.
HOST_TABLE_ENTRY(29, int, LoginExtShowLoginDialog, (const CString& domain, CWnd* parent));
// Opens the page on which an account is made, and does not wait for it.
HOST_TABLE_ENTRY(30, void, LoginExtShowSignUp, (CWnd * parent));

// The address of one of the cloud's web services: for anybody, and for the signed-in user.
HOST_TABLE_ENTRY(27, void, LoginExtGetWebServiceUrl,
                 (const CString& domain, const char* key, CString* url));
HOST_TABLE_ENTRY(42, int, LoginExtGetWebServiceUrlForUser,
                 (CString domain, CString email, CString key, CString* url));
// Non-zero when the domain takes the token in an Authorization header. Older hosts lack the entry.
HOST_TABLE_ENTRY(44, int, LoginExtIsBearerSupported, (const CString& domain));

// A ticket that signs the user in to one web page, once. A failure leaves `ticket` alone.
HOST_TABLE_ENTRY(35, void, LoginExtGetUserTicket,
                 (const CString& domain, const CString& token, const CString& email,
                  const CString& returnUrl, CString* ticket));
// Stores Base64 data in the account. `result` is its identifier, or the reason of the failure.
HOST_TABLE_ENTRY(36, int, LoginExtUploadData,
                 (CString domain, CString token, CString contentType, CString data,
                  CString* result));

// Callbacks run on the thread that changes the account, and never once the plug-ins unload.
using LoginCallback = void (*)();
using LoginNotifyCallback = void (*)(const CString* domain);
using LoginQueryCallback = int (*)();

// Before a sign-in, after a sign-out, and after a sign-in that replaced another user's.
HOST_TABLE_ENTRY(6, int, LoginExtRegisterCallback6, (LoginCallback callback));
HOST_TABLE_ENTRY(7, int, LoginExtRegisterCallback7, (LoginCallback callback));
HOST_TABLE_ENTRY(34, int, LoginExtRegisterCallback34, (LoginCallback callback));
// After every completed sign-in.
HOST_TABLE_ENTRY(8, int, LoginExtRegisterLoginNotify, (LoginNotifyCallback callback));
// Asked before a sign-out, which an answer of 0 prevents.
HOST_TABLE_ENTRY(14, int, LoginExtRegisterQueryCallback, (LoginQueryCallback callback));
