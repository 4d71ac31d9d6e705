// A frame's ribbon: a bar of categories, which hold panels, which hold elements. All of them belong
// to the host and last as long as the frame. A look-up in a null handle finds nothing, so look-ups
// can be chained. [UI thread]

#pragma once

#include "platform/sdk/frame.h"

HOST_HANDLE(HostRibbonBar);
HOST_HANDLE(HostRibbonCategory);
HOST_HANDLE(HostRibbonPanel);
HOST_HANDLE(HostRibbonElement);

inline constexpr int kRibbonButton = 0;
inline constexpr int kRibbonGallery = 7;
inline constexpr int kRibbonAppend = -1;
// The number of "Ribbon_Category_Velmor_Sign".
inline constexpr int kRibbonCategoryVelmorSign = 253;

// Each gets the element's client data.
using HostRibbonExecuteProc = void (*)(void* clientData);
using HostRibbonStateProc = int (*)(void* clientData);
using HostRibbonReleaseProc = void (*)(void* clientData);

HOST_OPERATION(App, 65, int, HostAppHasRibbon, ());
// A null frame means the one that the user works in.
HOST_OPERATION(App, 66, HostRibbonBar, HostAppGetRibbonBar, (HostFrame frame));

HOST_FAMILY(Ribbon, 140);
HOST_OPERATION(Ribbon, 0, HostRibbonCategory, HostRibbonFindCategory,
               (HostRibbonBar bar, const char* name));
HOST_OPERATION(Ribbon, 1, HostRibbonCategory, HostRibbonGetActiveCategory, (HostRibbonBar bar));
HOST_OPERATION(Ribbon, 2, int, HostRibbonActivateCategory, (HostRibbonBar bar, int number));
HOST_OPERATION(Ribbon, 3, void, HostRibbonCategoryRecalcLayout,
               (HostRibbonCategory category, int repaint));

HOST_OPERATION(Ribbon, 4, HostRibbonPanel, HostRibbonFindPanel,
               (HostRibbonCategory category, const char* name));
HOST_OPERATION(Ribbon, 5, HostRibbonPanel, HostRibbonAddPanel,
               (HostRibbonCategory category, const char* name, const wchar_t* title, int reserved));
// A position past the last panel appends.
HOST_OPERATION(Ribbon, 6, HostRibbonPanel, HostRibbonInsertPanel,
               (HostRibbonCategory category, const char* name, const wchar_t* title, int reserved,
                int position));
// Shows a panel of another category of the same bar in this one too.
HOST_OPERATION(Ribbon, 7, void, HostRibbonAddExistingPanel,
               (HostRibbonCategory category, HostRibbonPanel panel));
HOST_OPERATION(Ribbon, 8, int, HostRibbonPanelIsVisible, (HostRibbonPanel panel));
HOST_OPERATION(Ribbon, 9, void, HostRibbonPanelSetVisible, (HostRibbonPanel panel, int visible));

HOST_OPERATION(Ribbon, 10, HostRibbonElement, HostRibbonFindElement,
               (HostRibbonPanel panel, const char* name));
HOST_OPERATION(Ribbon, 11, HostRibbonElement, HostRibbonAddElement,
               (HostRibbonPanel panel, int kind, const char* name, const wchar_t* title,
                int position));
// Shows an element of another panel of the same bar in this one too.
HOST_OPERATION(Ribbon, 12, void, HostRibbonAddExistingElement,
               (HostRibbonPanel panel, HostRibbonElement element));
// An entry of a gallery's drop-down.
HOST_OPERATION(Ribbon, 13, HostRibbonElement, HostRibbonAddSubElement,
               (HostRibbonElement parent, int kind, const char* name, const wchar_t* title,
                int position, int reserved1, int reserved2, int reserved3));

HOST_FAMILY(RibbonElement, 141);
// The handle for the setters below, which take the element's own handle as well.
HOST_OPERATION(RibbonElement, 0, HostRibbonElement, HostRibbonElementGetButton,
               (HostRibbonElement element));
// In the front category, from the top-left corner of the frame's window rectangle; from its
// top-right corner and leftwards when the UI is right to left. Empty when it is not shown.
HOST_OPERATION(RibbonElement, 1, void, HostRibbonElementGetRect,
               (HostRibbonElement element, RECT* rect));
HOST_OPERATION(RibbonElement, 2, void, HostRibbonElementSetTipTitle,
               (HostRibbonElement element, const wchar_t* title));
HOST_OPERATION(RibbonElement, 3, void, HostRibbonElementSetTipDescription,
               (HostRibbonElement element, const wchar_t* description));
HOST_OPERATION(RibbonElement, 4, void, HostRibbonElementSetKeyTip,
               (HostRibbonElement element, const wchar_t* keys));
// Without these the element shows the icon that has its own name.
HOST_OPERATION(RibbonElement, 5, void, HostRibbonElementSetIconNames,
               (HostRibbonElement element, const wchar_t* largeName, const wchar_t* smallName));
HOST_OPERATION(RibbonElement, 6, void, HostRibbonElementSetLargeMode,
               (HostRibbonElement element, int large));
HOST_OPERATION(RibbonElement, 7, void, HostRibbonElementSetExecuteProc,
               (HostRibbonElement element, HostRibbonExecuteProc execute));
// Polled. Without one the element is enabled when it has an execute procedure.
HOST_OPERATION(RibbonElement, 8, void, HostRibbonElementSetEnableProc,
               (HostRibbonElement element, HostRibbonStateProc isEnabled));
HOST_OPERATION(RibbonElement, 9, void, HostRibbonElementSetCheckProc,
               (HostRibbonElement element, HostRibbonStateProc isChecked));
// `release`, unless null, is called when the data is replaced or the frame closes, and in any case
// before the plug-in unloads.
HOST_OPERATION(RibbonElement, 10, void, HostRibbonElementSetClientData,
               (HostRibbonElement element, void* clientData, HostRibbonReleaseProc release));
