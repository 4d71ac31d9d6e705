// The objects that a PDF document is made of. [any thread]
//
// An object from a ...New operation belongs to the caller until it is handed to a dictionary, an
// array, a stream or a document, which takes it over whether or not the call succeeds. Its handle,
// and the handles of what is in it, then stay valid as long as the new owner. A reference inside
// it can be followed once it is part of the document that the reference names.
//
// Reading follows references and changes nothing. It gives the same handle for the same object
// every time, valid until the document closes; what is absent or of another type reads as null, 0
// or empty. A null handle reads like an empty object, so look-ups can be chained.

#pragma once

#include "platform/sdk/geometry.h"
#include "platform/sdk/strings.h"

HOST_HANDLE(HostPdfDoc);
HOST_BASE_HANDLE(HostPdfObj);
HOST_DERIVED_HANDLE(HostPdfArray, HostPdfObj);
HOST_DERIVED_HANDLE(HostPdfDict, HostPdfObj);
HOST_DERIVED_HANDLE(HostPdfStream, HostPdfObj);
// The stream of a form XObject.
using HostFormXObject = HostPdfStream;

enum HostPdfObjType : int {
    kPdfObjInvalid = 0,
    kPdfObjBoolean = 1,
    kPdfObjNumber = 2,
    kPdfObjString = 3,
    kPdfObjName = 4,
    kPdfObjArray = 5,
    kPdfObjDict = 6,
    kPdfObjStream = 7,
    kPdfObjNull = 8,
    kPdfObjReference = 9,
};

HOST_FAMILY(PdfObj, 60);
// Only for an object that still belongs to the caller.
HOST_OPERATION(PdfObj, 0, void, HostPdfObjRelease, (HostPdfObj object));
HOST_OPERATION(PdfObj, 1, HostPdfObjType, HostPdfObjGetType, (HostPdfObj object));
// 0 for a direct object.
HOST_OPERATION(PdfObj, 2, int, HostPdfObjGetObjNum, (HostPdfObj object));
HOST_OPERATION(PdfObj, 3, int, HostPdfObjGetInteger, (HostPdfObj object));
HOST_OPERATION(PdfObj, 4, HostPdfArray, HostPdfObjGetArray, (HostPdfObj object));
// The dictionary itself, or a stream's.
HOST_OPERATION(PdfObj, 5, HostPdfDict, HostPdfObjGetDict, (HostPdfObj object));

HOST_FAMILY(PdfNumber, 61);
HOST_OPERATION(PdfNumber, 0, HostPdfObj, HostPdfNumberNew, (int value));

HOST_FAMILY(PdfText, 62);
// A string of these bytes. The writer chooses how to spell it, whatever `hexadecimal` asks.
HOST_OPERATION(PdfText, 0, HostPdfObj, HostPdfTextNew, (HostByteString bytes, int hexadecimal));
HOST_OPERATION(PdfText, 1, HostPdfObj, HostPdfTextNewFromUnicode, (const wchar_t* text));
// The bytes that stand for the text in a PDF text string.
HOST_OPERATION(PdfText, 2, void, HostEncodePdfText, (const wchar_t* text, HostByteString* bytes));

HOST_FAMILY(PdfName, 63);
HOST_OPERATION(PdfName, 0, HostPdfObj, HostPdfNameNew, (const char* name));

HOST_FAMILY(PdfReference, 64);
HOST_OPERATION(PdfReference, 0, HostPdfObj, HostPdfReferenceNew, (HostPdfDoc doc, int number));

HOST_FAMILY(PdfArray, 66);
HOST_OPERATION(PdfArray, 0, HostPdfArray, HostPdfArrayNew, ());
HOST_OPERATION(PdfArray, 1, void, HostPdfArrayRelease, (HostPdfArray array));
HOST_OPERATION(PdfArray, 2, int, HostPdfArrayGetCount, (HostPdfArray array));
HOST_OPERATION(PdfArray, 3, HostPdfObj, HostPdfArrayGetElement, (HostPdfArray array, int index));
HOST_OPERATION(PdfArray, 4, HostPdfArray, HostPdfArrayGetArray, (HostPdfArray array, int index));
HOST_OPERATION(PdfArray, 5, float, HostPdfArrayGetNumber, (HostPdfArray array, int index));
// The bytes of a string or a name.
HOST_OPERATION(PdfArray, 6, void, HostPdfArrayGetString,
               (HostPdfArray array, int index, HostByteString* bytes));
// Takes the value over.
HOST_OPERATION(PdfArray, 7, int, HostPdfArrayAdd, (HostPdfArray array, HostPdfObj value));
HOST_OPERATION(PdfArray, 8, int, HostPdfArrayAddInteger, (HostPdfArray array, int value));
HOST_OPERATION(PdfArray, 9, int, HostPdfArrayAddNumber, (HostPdfArray array, float value));

HOST_FAMILY(PdfDict, 67);
HOST_OPERATION(PdfDict, 0, HostPdfDict, HostPdfDictNew, ());
// The entry as it stands: a reference is not followed.
HOST_OPERATION(PdfDict, 1, HostPdfObj, HostPdfDictGetRawElement,
               (HostPdfDict dict, const char* key));
HOST_OPERATION(PdfDict, 2, HostPdfObj, HostPdfDictGetElement, (HostPdfDict dict, const char* key));
// The bytes of a string or a name.
HOST_OPERATION(PdfDict, 3, void, HostPdfDictGetString,
               (HostPdfDict dict, const char* key, HostByteString* bytes));
HOST_OPERATION(PdfDict, 4, void, HostPdfDictGetUnicodeText,
               (HostPdfDict dict, const char* key, HostWideString* text));
HOST_OPERATION(PdfDict, 5, int, HostPdfDictGetInteger, (HostPdfDict dict, const char* key));
HOST_OPERATION(PdfDict, 6, int, HostPdfDictGetBoolean, (HostPdfDict dict, const char* key));
// With each pair of coordinates in ascending order.
HOST_OPERATION(PdfDict, 7, HostFloatRect, HostPdfDictGetRect, (HostPdfDict dict, const char* key));
HOST_OPERATION(PdfDict, 8, HostPdfArray, HostPdfDictGetArray, (HostPdfDict dict, const char* key));
// The dictionary under that key, or that of the stream under it.
HOST_OPERATION(PdfDict, 9, HostPdfDict, HostPdfDictGetDict, (HostPdfDict dict, const char* key));
HOST_OPERATION(PdfDict, 10, HostPdfStream, HostPdfDictGetStream,
               (HostPdfDict dict, const char* key));
HOST_OPERATION(PdfDict, 11, int, HostPdfDictHasKey, (HostPdfDict dict, const char* key));
// Stores a new empty dictionary or array, and returns it.
HOST_OPERATION(PdfDict, 15, HostPdfObj, HostPdfDictSetNewElement,
               (HostPdfDict dict, const char* key, HostPdfObjType type));
// Stores a copy; the value stays with its owner.
HOST_OPERATION(PdfDict, 16, int, HostPdfDictSetElementCopy,
               (HostPdfDict dict, const char* key, HostPdfObj value));
// Takes the value over.
HOST_OPERATION(PdfDict, 17, int, HostPdfDictSetDirectElement,
               (HostPdfDict dict, const char* key, HostPdfObj value));
// The same; but an indirect object of `doc`, which may be null, is stored as a reference.
HOST_OPERATION(PdfDict, 18, int, HostPdfDictSetElement,
               (HostPdfDict dict, const char* key, HostPdfObj value, HostPdfDoc doc));
HOST_OPERATION(PdfDict, 19, int, HostPdfDictSetName,
               (HostPdfDict dict, const char* key, const char* name));
HOST_OPERATION(PdfDict, 20, int, HostPdfDictSetString,
               (HostPdfDict dict, const char* key, HostByteString bytes));
HOST_OPERATION(PdfDict, 21, int, HostPdfDictSetInteger,
               (HostPdfDict dict, const char* key, int value));
HOST_OPERATION(PdfDict, 22, int, HostPdfDictSetNumber,
               (HostPdfDict dict, const char* key, float value));
HOST_OPERATION(PdfDict, 23, int, HostPdfDictSetReference,
               (HostPdfDict dict, const char* key, HostPdfDoc doc, int number));
HOST_OPERATION(PdfDict, 24, int, HostPdfDictSetReferenceToObject,
               (HostPdfDict dict, const char* key, HostPdfDoc doc, HostPdfObj indirectObject));
HOST_OPERATION(PdfDict, 25, int, HostPdfDictSetBoolean,
               (HostPdfDict dict, const char* key, int value));
HOST_OPERATION(PdfDict, 26, int, HostPdfDictSetRect,
               (HostPdfDict dict, const char* key, HostFloatRect rect));
HOST_OPERATION(PdfDict, 27, int, HostPdfDictSetMatrix,
               (HostPdfDict dict, const char* key, HostMatrix matrix));
// Removes the entry, if there is one.
HOST_OPERATION(PdfDict, 28, int, HostPdfDictRemoveKey, (HostPdfDict dict, const char* key));

HOST_FAMILY(PdfStream, 68);
// Empty, with an empty dictionary. Only a document can take a stream over.
HOST_OPERATION(PdfStream, 0, HostPdfStream, HostPdfStreamNew, ());
// Gives a new stream its data, which may be null, and its dictionary, which it takes over.
HOST_OPERATION(PdfStream, 1, int, HostPdfStreamInit,
               (HostPdfStream stream, const void* data, uint32_t size, HostPdfDict dict));
HOST_OPERATION(PdfStream, 2, HostPdfDict, HostPdfStreamGetDict, (HostPdfStream stream));
// Copies the data. Unless it is `encoded` by the stream's filters, the filters are removed.
HOST_OPERATION(PdfStream, 3, int, HostPdfStreamSetData,
               (HostPdfStream stream, const void* data, uint32_t size, int encoded, int reserved));

HOST_FAMILY(FormXObject, 69);
HOST_OPERATION(FormXObject, 0, HostPdfDict, HostFormXObjectGetDict, (HostFormXObject form));

using HostPdfObjGuard = HostGuard<HostPdfObj, HostPdfObjRelease>;
using HostPdfArrayGuard = HostGuard<HostPdfArray, HostPdfArrayRelease>;
using HostPdfDictGuard = HostGuard<HostPdfDict, HostPdfObjRelease>;
using HostPdfStreamGuard = HostGuard<HostPdfStream, HostPdfObjRelease>;
