// What the editor calls itself.

#pragma once

namespace editor {

inline constexpr wchar_t kEditorName[] = L"Velmor Editor";
inline constexpr wchar_t kEditorVersion[] = L"2026.2.0.0";

} // namespace editor
