// A call upward, with which every change of the signature list ends. [UI thread]

#pragma once

// Refills that gallery in every frame. Its selection is lost.
void RefreshSignStyleGalleries(bool fillSign);
