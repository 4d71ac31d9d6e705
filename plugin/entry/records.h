// The callback records through which the host's events reach the sign manager. Every callback
// copes with there being no manager.

#pragma once

#include "platform/sdk/annot_handler.h"
#include "platform/sdk/digital_signature.h"
#include "platform/sdk/document.h"
#include "platform/sdk/frame.h"
#include "platform/sdk/tool.h"

FrameEventCallbacks MakeFrameEventCallbacks();
DocEventCallbacks MakeDocEventCallbacks();
SignToolCallbacks MakeSignToolCallbacks();
AnnotHandlerCallbacks MakeAnnotHandlerCallbacks();

// The slot of the frame callbacks by which the host asks for the plug-in's ribbon in a new frame
// window: 1 when it was built.
int OnFrameWindowCreated(HostFrame frame);

// The entries of the plug-in's own table (own_table.cpp), set once it is published.
void FillOwnTable(HostHft table);
// The handler through which the host's digital-signature component gets the service's signature.
SignatureHandlerCallbacks MakeSignatureHandlerCallbacks();
