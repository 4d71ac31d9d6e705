#include "plugin/web/sign_html_view_event_handler.h"

#include "plugin/base/host_callback.h"
#include "plugin/base/text.h"

#include <json/json.h>

namespace {

int AnswerYes(void*)
{
    return 1;
}

intptr_t KeepNavigating(void*, intptr_t, const wchar_t*, uint8_t*)
{
    return 0;
}

void IgnoreHideRequest(void*, intptr_t, intptr_t) {}

} // namespace

CSignHtmlViewEventHandler::CSignHtmlViewEventHandler(SignPageOwner& owner) : m_owner(owner)
{
    m_record.owner = this;
    m_record.OnMessage = HostCallback<&CSignHtmlViewEventHandler::OnMessage>;
    m_record.OnBeforeNavigate = &KeepNavigating;
    m_record.OnHideRequest = &IgnoreHideRequest;
    for (HostUnusedSlot& slot : m_record.slots6To8)
        slot = &SharedNoOp;
    m_record.slot9 = &AnswerYes;
    m_record.slot16 = &AnswerYes;
}

CSignHtmlViewEventHandler::~CSignHtmlViewEventHandler()
{
    HostBrowserClose(m_owner.GetPageWindow());
}

void CSignHtmlViewEventHandler::OnMessage(void* self, const wchar_t* channel, const wchar_t* name,
                                          const wchar_t* argument, HostWideString answer)
{
    if (!self || !channel || !name || std::wstring_view(channel) != kChannel)
        return;
    SignPageOwner& owner = static_cast<CSignHtmlViewEventHandler*>(self)->m_owner;
    const std::wstring_view message(name);
    if (message == L"DownLoadImage") {
        Json::Value root;
        if (argument && Json::Reader().parse(WStringToUtf8(argument), root, false) &&
            root.isObject() && root.get("imgUrl", "").isString())
            owner.DownloadImage(Utf8ToWString(root.get("imgUrl", "").asString()));
    } else if (message == L"closeWindow") {
        PostMessageW(owner.GetPageWindow(), WM_CLOSE, 0, 0);
    } else if (message == L"GetThemeStyleParams" && answer) {
        HostWideStringAssignWStr(answer, owner.GetThemeStyleParams().c_str());
    }
}
