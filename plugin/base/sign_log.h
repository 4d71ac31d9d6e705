// The diagnostic log, "VelmorSign.Log" on the user's desktop: UTF-16LE, only ever appended to,
// and off unless the preference "VelmorSign"/"Log" is 1. Any thread may write. Never log a token,
// a ticket or a password.

#pragma once

#include "platform/mfc/file.h"
#include "plugin/base/text.h"

#include <memory>
#include <mutex>
#include <string>

// A printf format that only a constant converts to, so text from outside cannot become one.
struct LogFormat {
    consteval LogFormat(const wchar_t* constant) : text(constant) {}

    const wchar_t* text;
};

class SignLog {
public:
    ~SignLog() { Close(); }

    // Reads the preference and, when the log is on, writes the start banner.
    void Open();

    // Appends one time-stamped line to the log, if there is one. Never throws.
    template <class... Values>
    static void Write(SignLog* log, LogFormat format, const Values&... values)
    {
        if (!log || !log->m_bEnabled)
            return;
        try {
            log->WriteMessage(FormatWString(format.text, values...));
        } catch (const std::exception&) {
            log->WriteMessage({});
        }
    }

private:
    // Writes the end banner.
    void Close();
    void OpenFile();
    void WriteMessage(std::wstring_view message) noexcept;
    void Append(const std::wstring& line);

    bool m_bEnabled = false;
    std::wstring m_strPath;
    std::unique_ptr<CFile> m_pFile;
    std::mutex m_lock;
};
