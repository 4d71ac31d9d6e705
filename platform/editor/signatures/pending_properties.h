// Changes of order and size that have not reached their files yet. A load may renumber hundreds of
// signatures in one file, which is then rewritten once and not once for each. They are written
// before the next commit and when the editor ends. [any thread]

#pragma once

#include "platform/editor/core/editor.h"
#include "platform/editor/signatures/page_data.h"

#include <map>

namespace editor {

class PendingProperties : public Component {
public:
    ~PendingProperties() override;

    void Note(const std::wstring& path, const std::string& password,
              const SignatureProperties& properties);

    // `stored`, or what is waiting to replace it.
    SignatureProperties Latest(const std::wstring& path, SignatureProperties stored);

    // A file that cannot be rewritten keeps its old values, which costs no signature.
    void WriteAll();

private:
    struct File {
        std::string password;
        std::map<std::string, SignatureProperties> byId;
    };

    static void Write(const std::wstring& path, const File& file);

    std::mutex m_lock;
    std::map<std::wstring, File> m_files;
};

// Keeps other threads from rewriting any signature file between a read and the write that follows.
[[nodiscard]] std::unique_lock<std::recursive_mutex> LockSignatureFiles();

} // namespace editor
