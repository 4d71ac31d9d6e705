#include "plugin/base/sign_objects.h"

#include "plugin/base/bitmaps.h"
#include "plugin/base/encoding.h"

#include <utility>

HostSignObjGuard BitmapToSignObj(HostBitmapGuard picture)
{
    if (!picture || HostBitmapGetWidth(picture.get()) == 0)
        return {};
    HostSignObjGuard object(HostSignObjNew());
    HostSignObjSetImageWidth(object.get(), static_cast<float>(HostBitmapGetWidth(picture.get())));
    HostSignObjSetImageHeight(object.get(), static_cast<float>(HostBitmapGetHeight(picture.get())));
    HostSignObjSetInMemory(object.get(), true);
    HostSignObjSetBitmap(object.get(), picture.release());
    return object;
}

HostSignObjGuard Base64ToSignObj(const std::wstring& base64Image, bool keepSize)
{
    HostSignObjGuard object = BitmapToSignObj(DecodeImageBuffer(DecodeBase64(base64Image)));
    if (object && !keepSize) {
        HostSignObjSetImageWidth(object.get(), kDefaultSignImageWidth);
        HostSignObjSetImageHeight(object.get(), kDefaultSignImageHeight);
    }
    return object;
}

std::wstring GetSignObjPath(HostSignObj object)
{
    HostWideStringGuard path;
    HostSignObjGetFilePath(object, path.put());
    return path.str();
}

std::wstring GetSignObjGuid(HostSignObj object)
{
    HostWideStringGuard guid;
    HostSignObjGetGuid(object, guid.put());
    return guid.str();
}

std::string GetSignObjPassword(HostSignObj object)
{
    HostByteStringGuard password;
    HostSignObjGetPassword(object, password.put());
    return password.str();
}

void SetSignObjPage(HostSignObj object, const std::wstring& path, int pageIndex)
{
    HostSignObjSetPageIndex(object, pageIndex);
    HostSignObjSetFilePath(object, HostWideStringGuard(path).put());
}

void SetSignObjPassword(HostSignObj object, const std::string& password)
{
    const char* text = password.c_str();
    HostSignObjSetPassword(object, &text);
}

void SetSignObjOrigin(HostSignObj object, bool inkora)
{
    HostSignObjSetKind(object, 0);
    HostSignObjSetCreator(object, HostByteStringGuard(inkora ? "Inkora" : "VelmorSign").put());
    HostSignObjSetName(object, HostWideStringGuard(L"VelmorSign").put());
}

void SetSignObjProportions(HostSignObj object)
{
    float width = HostSignObjGetImageWidth(object);
    float height = HostSignObjGetImageHeight(object);
    if (HostSignObjIsRotated(object))
        std::swap(width, height);
    HostSignObjSetHeightPercent(object, width >= 1 ? static_cast<int>(height * 100 / width) : 100);
    HostSignObjSetWidthPercent(object, 100);
}
