// Sharp pictures of imported signatures, whose pages may hold vector drawings. [any thread]

#pragma once

#include "platform/sdk/sign_obj.h"

#include <string>

// The object's page of that document at twice the size of the object's own picture, as far as
// 2400 pixels a side. Empty on failure.
HostBitmapGuard RenderSignObjPage(HostSignObj object, HostPdfDoc doc);

// The same from the object's file, as an object for display.
HostSignObjGuard RenderSignObjFromFile(HostSignObj object, const std::string& password);
