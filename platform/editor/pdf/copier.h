// Copying PDF objects, within a document and from one to another. Hold LockEngine meanwhile.

#pragma once

#include "platform/editor/engine/engine.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace editor {

// What a reference becomes in the copy.
using ReferenceMapper = std::function<PdfObjRef(pdf_obj* reference)>;
// For each part of an original, that part of its copy.
using PdfCopies = std::map<pdf_obj*, pdf_obj*>;

// A deep copy that belongs to `target` and follows no reference.
PdfObjRef CopyDirect(pdf_obj* value, pdf_document* target, const ReferenceMapper& mapReference,
                     PdfCopies* copies = nullptr);

// Whether it is the catalog, a page or a node above pages: what one page must not drag along.
bool IsDocumentStructure(pdf_obj* object);

// Copies objects of one document, with all that they refer to, into another. It works through a
// list, so no chain of references is too long for it, and the target changes only in Commit.
class ObjectCopier {
public:
    using Predicate = std::function<bool(pdf_obj* reference)>;

    // The copies are numbered from `firstNumber` on. References to objects that are missing or
    // `leftBehind` become null.
    ObjectCopier(pdf_document* target, int firstNumber, Predicate leftBehind = nullptr);

    // The indirect objects that it refers to follow in Commit.
    PdfObjRef Copy(pdf_obj* value);

    // A new indirect object that is a copy of `content` and stands in for `original`.
    PdfObjRef Substitute(pdf_obj* original, PdfObjRef content);

    void Commit();

private:
    struct Indirect {
        int number;
        PdfObjRef value;
        BufferRef data = nullptr;
    };

    PdfObjRef MapReference(pdf_obj* reference);
    PdfObjRef ReferenceTo(int number) const;
    Indirect CopyIndirect(const Indirect& original);

    pdf_document* m_target;
    int m_nextNumber;
    Predicate m_leftBehind;
    std::map<int, int> m_newNumbers;
    std::deque<Indirect> m_waiting;
};

} // namespace editor
