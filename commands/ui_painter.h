// Puts the plug-in's commands into the host's frame windows. [UI thread]

#pragma once

#include "platform/sdk/frame.h"

class CUIPainter {
public:
    virtual ~CUIPainter() = default;

    virtual bool BuildRibbon(HostFrame) { return false; }
};

class CRibbonUIPainter : public CUIPainter {
public:
    // Fills the host's category for the plug-in; a frame that has it filled only gets its gallery
    // refilled. The first one also loads the signature folder. Null is the active frame.
    bool BuildRibbon(HostFrame frame) override;
};
