// The numbers of the plug-in's resources. Macros, because the resource compiler reads this too.

#pragma once

#define IDC_CURSOR_HAND 1044
#define IDC_CURSOR_RESIZE 1046

// Of the type "CUSTOMCURSOR": the bytes of a whole .cur file.
#define IDR_PEN_CURSOR 1202
// Of the type "PDF": one blank page.
#define IDR_BLANK_PDF 1129
// Of the type "PNG".
#define IDB_BALLOON_CLOSE 1178

#define IDR_SIGN_POPUP 1136
#define ID_SET_DEFAULT_SIZE 0x8009

#define IDD_SIGN_ONLINE 1124

#define IDD_BALLOON 1165
#define IDC_BALLOON_TEXT 1050
#define IDC_BALLOON_CLOSE 1055
