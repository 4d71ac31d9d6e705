// Changes to annotations, and the undo steps that take them back. A step knows its annotation by
// the object number, and does nothing once that has been removed for good. [UI thread]

#pragma once

#include "platform/editor/annotations/annotation.h"

namespace editor {

// All that a change may touch, as it was at one moment.
struct AnnotationState {
    explicit AnnotationState(const Annotation& annotation);

    PageView* page;
    // A copy of the dictionary.
    PdfObjRef entries;
    // The reference to the appearance, if there is one, and that form's matrix.
    PdfObjRef form;
    HostMatrix formMatrix;
};

// Held while a handler is asked for a change, so that the step which it reports covers all of it.
class ChangeScope {
public:
    explicit ChangeScope(Annotation& annotation);
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;
    ~ChangeScope() { m_annotation->beforeChange = nullptr; }

private:
    const AnnotationRef m_annotation;
};

// These ask the handler, and do nothing in a document that may not be changed.
void MoveWithinPage(Annotation& annotation, POINT pixels);
void MoveToOtherPage(Annotation& annotation, PageView& page, const RECT& device);

// Each of these is a step.
void RecordCreation(const Annotation& annotation, std::wstring title);
void Delete(Annotation& annotation);
void ChangeRect(Annotation& annotation, PageView& page, const HostFloatRect& rect);

} // namespace editor
