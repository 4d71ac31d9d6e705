// The host's signature objects: those that only hold a picture, and their properties as standard
// strings. [any thread]

#pragma once

#include "platform/sdk/sign_obj.h"

#include <string>

// The natural size of an object that is not told its own.
inline constexpr float kDefaultSignImageWidth = 110;
inline constexpr float kDefaultSignImageHeight = 50;

// An object in memory that holds the picture, at its size in pixels. Empty without a picture.
HostSignObjGuard BitmapToSignObj(HostBitmapGuard picture);

// The same for a Base64 image; without `keepSize` it has the default natural size.
HostSignObjGuard Base64ToSignObj(const std::wstring& base64Image, bool keepSize);

std::wstring GetSignObjPath(HostSignObj object);
void SetSignObjPage(HostSignObj object, const std::wstring& path, int pageIndex);

std::wstring GetSignObjGuid(HostSignObj object);

// UTF-8; empty when the object's file is not protected.
std::string GetSignObjPassword(HostSignObj object);
void SetSignObjPassword(HostSignObj object, const std::string& password);

// Marks an object as one of ours, on the service's list or the fill-and-sign list.
void SetSignObjOrigin(HostSignObj object, bool inkora);

// Gives the placing size as percentages that keep the proportions of the natural size.
void SetSignObjProportions(HostSignObj object);
