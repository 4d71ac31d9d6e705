// An unbuffered file that closes with its object. Failures are results, never exceptions.

#pragma once

#include <windows.h>

class CFile {
public:
    enum OpenFlags : UINT {
        modeReadWrite = 0x1,
        // Creates the file, or empties the one that is there.
        modeCreate = 0x2,
        // Others may read the file while it is open; without this they may do nothing.
        shareDenyWrite = 0x4,
    };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile() { Close(); }

    bool Open(const wchar_t* path, UINT flags);
    void Close();

    // True when every byte was written.
    bool Write(const void* data, size_t size);
    // True once everything written is on the disk.
    bool Flush();
    void SeekToEnd();

private:
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
