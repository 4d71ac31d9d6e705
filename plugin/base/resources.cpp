#include "plugin/base/resources.h"

#include "platform/mfc/win_app.h"

std::string_view GetResourceBytes(const wchar_t* type, int id)
{
    const HINSTANCE module = AfxGetResourceHandle();
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    const void* bytes = resource ? LockResource(LoadResource(module, resource)) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const char*>(bytes), SizeofResource(module, resource)};
}
