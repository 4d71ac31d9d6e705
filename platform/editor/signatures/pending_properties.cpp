#include "platform/editor/signatures/pending_properties.h"

#include "platform/editor/pdf/document.h"

namespace editor {

std::unique_lock<std::recursive_mutex> LockSignatureFiles()
{
    static std::recursive_mutex lock;
    return std::unique_lock(lock);
}

PendingProperties::~PendingProperties()
{
    WriteAll();
}

void PendingProperties::Note(const std::wstring& path, const std::string& password,
                             const SignatureProperties& properties)
{
    const std::lock_guard guard(m_lock);
    File& file = m_files[path];
    file.password = password;
    file.byId[properties.id] = properties;
}

SignatureProperties PendingProperties::Latest(const std::wstring& path, SignatureProperties stored)
{
    const std::lock_guard guard(m_lock);
    const auto file = m_files.find(path);
    if (file == m_files.end() || !file->second.byId.contains(stored.id))
        return stored;
    return file->second.byId.at(stored.id);
}

void PendingProperties::WriteAll()
{
    const auto filesLock = LockSignatureFiles();
    const std::lock_guard guard(m_lock);
    for (const auto& [path, file] : std::exchange(m_files, {}))
        Write(path, file);
}

void PendingProperties::Write(const std::wstring& path, const File& file)
{
    const std::shared_ptr<PdfDocument> document =
        PdfDocument::OpenFile(path, file.password).document;
    // Rewriting a file that was damaged would make its repair final.
    if (!document || document->WasRepaired())
        return;
    bool changed = false;
    for (int index = 0; index < HostPdfDocCountPages(document->Handle()); ++index) {
        const HostPdfDict page = HostPdfDocGetPageDict(document->Handle(), index);
        if (const auto found = file.byId.find(ReadProperties(page).id); found != file.byId.end())
            changed |= WriteProperties(page, found->second);
    }
    if (changed)
        (void)document->SaveToFile(path);
}

} // namespace editor
