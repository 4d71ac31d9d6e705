// The collector of usage events. It appends each as a line of JSON to usage.jsonl in the profile,
// and sends nothing anywhere.

#include "platform/editor/core/editor.h"
#include "platform/editor/core/strings.h"
#include "platform/sdk/account.h"

#include <json/writer.h>

#include <fstream>

namespace editor {
namespace {

Json::Value TextOrNull(HostWideString text)
{
    return text ? Json::Value(ToUtf8(Use(text))) : Json::Value();
}

} // namespace

HOST_IMPLEMENTATION(void, HostAppSendUsageEvent, (UsageEventRecord record))
{
    Json::Value event;
    event["name"] = TextOrNull(record.name);
    event["kind"] = TextOrNull(record.kind);
    event["properties"] = TextOrNull(record.properties);
    event["sender"] = TextOrNull(record.sender);
    event["senderVersion"] = TextOrNull(record.senderVersion);
    event["session"] = TextOrNull(record.session);
    event["user"] = TextOrNull(record.hashedUserId);

    static std::mutex fileLock;
    const std::lock_guard lock(fileLock);
    std::ofstream(Editor::Current().profile.folder / L"usage.jsonl",
                  std::ios::app | std::ios::binary)
        << Json::FastWriter().write(event);
}

} // namespace editor
