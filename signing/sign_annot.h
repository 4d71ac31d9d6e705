// A placed signature is an annotation of the plug-in's own subtype. Its dictionary holds
//
//     /AP << /N form >>   see sign_appearance.h
//     /Rotate             counter-clockwise degrees; a quarter turn unless the user has turned it
//     /FullName           true for a full signature, false for initials
//     /Index              the signature's gallery position when it was placed
//
// A dictionary may come from any file, so none of these values can be trusted. [UI thread]

#pragma once

#include "platform/sdk/annot.h"

#include <vector>

inline constexpr char kSignAnnotSubtype[] = "VelmorSign";
inline constexpr char kAnnotKeyRotate[] = "Rotate";
inline constexpr char kAnnotKeyFullName[] = "FullName";
inline constexpr char kAnnotKeyIndex[] = "Index";

// These three take a null annotation, and answer null, all zero and false for it.
HostPdfDict GetAnnotDict(HostViewAnnot annot);
HostFloatRect GetAnnotPageRect(HostViewAnnot annot);
bool IsSignAnnot(HostViewAnnot annot);

// The object number of /AP /N, or 0.
int GetAnnotAppearance(HostPdfDict dict);
bool SetAnnotAppearance(HostPdfDict dict, HostPdfDoc pdf, int number);

// The forms that the document's placements of that kind show, one number for each placement.
std::vector<int> GetShownAppearances(HostDoc doc, bool full);

// Whether the user has turned it, so that it shows a form of its own.
bool IsSignAnnotTurned(HostPdfDict dict, HostPdfDoc pdf);
// Turns it to that angle, /Rotate with it, in a form of its own: the one that it has, or a new one
// when it has none. /Rect is the caller's to set.
[[nodiscard]] bool TurnSignAnnot(HostPdfDict dict, HostDoc doc, int degrees);

// For an annotation that was loaded or has moved: it gets the stored signature's picture and stands
// upright on the page as that is displayed. A turned one keeps its /Rotate and its /Rect.
void AlignSignAnnotToPage(HostPdfDict dict, HostViewPage page, int position, bool full,
                          int previousRotation);

// The first signature annotation under the point, or null. `shift` is the host's, from a hover.
HostViewAnnot HitTestSignAnnot(HostPageView view, POINT point, int shift);
// Makes it the only selected annotation, and the focused one.
void SelectSignAnnot(HostPageView view, HostViewAnnot annot);
void AddCreateSignAnnotUndo(HostPageView view, HostViewAnnot annot);
