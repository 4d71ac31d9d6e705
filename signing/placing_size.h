// The placing size that the host keeps in a signature object, in whole page units.

#pragma once

#include "platform/sdk/sign_obj.h"
#include "signing/placing_geometry.h"

// Zero when it was never set.
inline PlacingSize GetPlacingSize(HostSignObj object)
{
    return {static_cast<float>(HostSignObjGetWidth(object)),
            static_cast<float>(HostSignObjGetHeight(object))};
}

// A side is truncated, but never to nothing.
inline void SetPlacingSize(HostSignObj object, PlacingSize size)
{
    constexpr float kLongestSide = 1'000'000;
    HostSignObjSetWidth(object, static_cast<int>(std::clamp(size.width, 1.0f, kLongestSide)));
    HostSignObjSetHeight(object, static_cast<int>(std::clamp(size.height, 1.0f, kLongestSide)));
}
