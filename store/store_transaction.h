// Makes a change of several steps to the signature folders all or nothing.
//
//     StoreTransaction transaction;
//     if (!transaction.IsOpen() || !WriteNewPages(item) || !transaction.Commit())
//         return false;
//     list.m_items.push_back(...);
//
// Unless it is committed, both folders and the current signature file are put back as they were:
// by the destructor or, after a crash, by the next load. The list in memory is not put back, so
// change it only after Commit. A transaction holds the store's lock and does not nest; show no
// dialog and wait for no worker inside one. [any thread]

#pragma once

#include "platform/mfc/file.h"
#include "store/signature_folder.h"

class StoreTransaction {
public:
    StoreTransaction();
    ~StoreTransaction();

    // False when the present state could not be recorded; nothing may be changed then.
    bool IsOpen() const { return m_bOpen; }

    [[nodiscard]] bool Commit();

private:
    std::unique_lock<std::recursive_mutex> m_lock = LockSignatureStore();
    const std::wstring m_strCurSignFile = GetCurrentSignFilePath();
    CFile m_claim;
    bool m_bOpen = false;
};

// Undoes a transaction whose process died, and takes away the files that a dead write was
// staging. False while a transaction is left that could not be undone.
bool RecoverSignatureFolders();
