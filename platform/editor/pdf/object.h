// What stands behind the handles of PDF objects.
//
// The editor's own code works on MuPDF's objects and crosses over in two places:
//
//     HostPdfDict handle = document.Objects().LendDict(annotation);
//     pdf_obj* annotation = Use(handle).Value();
//
// MuPDF ties a dictionary or an array to its document when it is made. So a plug-in's new object
// is loose, with a table of its own; when it is handed over it is copied into its new owner, and
// its handles move on to the copy. Hold LockEngine while working with these classes.

#pragma once

#include "platform/editor/core/ledger.h"
#include "platform/editor/pdf/copier.h"
#include "platform/sdk/pdf_objects.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace editor {
class PdfObject;
}

HOST_HANDLE_OBJECT(HostPdfObj, editor::PdfObject);
HOST_HANDLE_OBJECT(HostPdfArray, editor::PdfObject);
HOST_HANDLE_OBJECT(HostPdfDict, editor::PdfObject);
HOST_HANDLE_OBJECT(HostPdfStream, editor::PdfObject);

namespace editor {

// MuPDF has one value for a reference, the stream it leads to, and that stream's dictionary.
enum class PdfRole { Plain, Stream, Reference };

// The handles lent for the objects of one document, or of one loose object. They end with it.
class PdfObjectTable {
public:
    explicit PdfObjectTable(pdf_document* document) : m_document(document) {}
    PdfObjectTable(const PdfObjectTable&) = delete;
    PdfObjectTable& operator=(const PdfObjectTable&) = delete;

    // Null for a loose object.
    pdf_document* Document() const { return m_document; }

    // The same handle for the same object every time; null when `value` is or leads to nothing,
    // or to another type. Pass an indirect object as its reference.
    HostPdfObj Lend(pdf_obj* value);
    HostPdfArray LendArray(pdf_obj* value);
    // Also a stream's dictionary.
    HostPdfDict LendDict(pdf_obj* value);
    HostPdfStream LendStream(pdf_obj* value);
    // Like Lend, but a reference is not followed.
    HostPdfObj LendRaw(pdf_obj* value);

    // Adopts a loose object that was taken from the plug-in, and returns its value, to be stored
    // in a dictionary or an array of this table.
    PdfObjRef Adopt(Loan<HostPdfObj> loose);
    // The same, but it becomes an indirect object of the document; returns its number.
    int AdoptAsIndirect(Loan<HostPdfObj> loose);

    // A copy that may be stored in a dictionary or an array of this table.
    PdfObjRef Copy(pdf_obj* value) const;

private:
    friend class PdfObject;

    // An indirect object is known by its number and a direct one by its address.
    using Key = std::tuple<PdfRole, int, pdf_obj*>;

    static Key KeyOf(PdfRole role, pdf_obj* value);
    HostPdfObj LendAs(PdfRole role, pdf_obj* value);
    PdfObjRef Copy(pdf_obj* value, PdfCopies& copies) const;
    void TakeHandles(Loan<HostPdfObj> loose, const PdfCopies& copies);
    void Enter(Loan<HostPdfObj> loan, const PdfCopies& copies);

    pdf_document* m_document;
    std::multimap<Key, Loan<HostPdfObj>> m_loans;
};

class PdfObject {
public:
    // A loose object.
    PdfObject(PdfRole role, PdfObjRef value);
    // An object of that table.
    PdfObject(PdfRole role, PdfObjRef value, PdfObjectTable& table);

    // For an indirect object, the reference to it.
    pdf_obj* Value() const { return m_value.get(); }
    PdfObjectTable& Table() const { return *m_table; }

    HostPdfObjType Type() const;
    // 0 for a direct object.
    int Number() const;

    // For a stream.
    HostPdfDict StreamDict();
    void SetStreamData(std::string_view data, bool encoded);
    // For a loose stream.
    void SetStreamDict(Loan<HostPdfObj> dict);

private:
    friend class PdfObjectTable;

    PdfRole m_role;
    PdfObjRef m_value;
    std::unique_ptr<PdfObjectTable> m_ownTable;
    PdfObjectTable* m_table;
    // MuPDF keeps data only for the streams of a document.
    std::string m_looseStreamData;
};

} // namespace editor
