// A shown document's interactive form. Its handles belong to the host and end with the document,
// which has them whether or not its catalog has an /AcroForm. [UI thread]

#pragma once

#include "platform/sdk/document.h"

HOST_HANDLE(HostDocForm);
HOST_HANDLE(HostInterForm);

HOST_OPERATION(Doc, 340, HostDocForm, HostDocGetForm, (HostDoc doc));

HOST_FAMILY(DocForm, 230);
HOST_OPERATION(DocForm, 0, HostInterForm, HostDocFormGetInterForm, (HostDocForm form));
// Takes back every field that the digital-signature component has made in the document and has not
// yet written: the fields are deleted, and the pages' /Annots and the catalog's /AcroForm, with all
// its entries, are as they were before the first. What the fields refer to stays in the document.
HOST_OPERATION(DocForm, 1, void, HostDocFormDiscardNewFields, (HostDocForm form));

HOST_FAMILY(InterForm, 231);
// The fields that have this full name, or all that have a name when it is empty. It sees a /T that
// was just written through the dictionary operations.
HOST_OPERATION(InterForm, 0, int, HostInterFormCountFields,
               (HostInterForm form, const wchar_t* fullName));
