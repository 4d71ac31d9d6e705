// The ribbon's signature galleries: filled from the signature list, two cells for each signature,
// the default one first (plugin/app/signature_list.h). Every change of the list ends with a refill
// of the galleries of all frames (plugin/app/refresh_galleries.h). [UI thread]

#pragma once

#include "platform/sdk/gallery.h"

// One gallery; nothing for null.
void RefreshSignStyleGallery(HostGallery gallery, bool fillSign);

// Leaves the gallery with just the cell that creates a signature. 1 when it made that cell, 0 when
// the gallery is null or shows it already.
int FillEmptySignStyleGallery(HostGallery gallery, bool fillSign);

// The procedures of the gallery element. Its client data is a command record.
void SignStyleGalleryExecuteProc(void* record);
int SignStyleGalleryEnableProc(void* record);

// The drop-down's entry that creates a signature on the service's list; the create cell comes here
// too.
void CreateSignEntryExecuteProc(void*);
// The enable procedure of the drop-down's entry that creates a signature: off while the
// synchronisation may still add one.
int CreateSignEntryEnableProc(void*);

// The release procedure of every command record.
void ReleaseRibbonClientData(void* record);

// The records of the create cells, which live as long as the group that shows them; for the
// unload.
void ReleaseCreateRecords();
