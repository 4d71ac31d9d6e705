#include "platform/mfc/file.h"

#include <utility>

bool CFile::Open(const wchar_t* path, UINT flags)
{
    Close();
    m_hFile = CreateFileW(path, GENERIC_READ | (flags & modeReadWrite ? GENERIC_WRITE : 0),
                          flags & shareDenyWrite ? FILE_SHARE_READ : 0, nullptr,
                          flags & modeCreate ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
    return m_hFile != INVALID_HANDLE_VALUE;
}

void CFile::Close()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        CloseHandle(std::exchange(m_hFile, INVALID_HANDLE_VALUE));
}

bool CFile::Write(const void* data, size_t size)
{
    DWORD written = 0;
    return WriteFile(m_hFile, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

bool CFile::Flush()
{
    return FlushFileBuffers(m_hFile);
}

void CFile::SeekToEnd()
{
    SetFilePointerEx(m_hFile, {}, nullptr, FILE_END);
}
