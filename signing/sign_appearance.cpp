/*
 * Builds and edits the form XObjects that draw a signature's picture. A form's box has the
 * picture's pixel size, its content draws the image over that box, and its /Matrix alone carries
 * the rotation, so picture and angle can be changed separately. Shared forms are remembered in
 * placement slots; turning gives a placement a marked form of its own. A new picture is put into
 * the forms of one kind first, and the images they drew before are deleted after that. An object
 * number of 0 stands for absence or failure.
 */
#include "signing/sign_appearance.h"

#include "platform/sdk/matrix.h"
#include "platform/sdk/pdf_content.h"
#include "plugin/app/app.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/pdf_dicts.h"
#include "plugin/base/sign_objects.h"
#include "plugin/base/text.h"
#include "signing/placing_geometry.h"
#include "signing/sign_annot.h"
#include "signing/sign_placement.h"

#include <numbers>
#include <set>

namespace {

// GetFormImage recognizes a form by this name, so with another name the forms already saved in
// documents would no longer be found.
constexpr char kImageName[] = "ImgSignature";
constexpr char kGraphicsStateName[] = "QXE1";
// Set on the forms that TurnSignAppearance adds. It tells a placement's own form from a shared
// one, which must not be turned in place.
constexpr char kTurnedKey[] = "VelmorSignTurned";

// An image XObject of the document; its number is 0 when there is none.
struct FormImage {
    int number = 0;
    int width = 0;
    int height = 0;
};

HostMatrix RotationMatrix(int degrees)
{
    // Quarter turns are written exactly.
    switch (NormalizeRotation(degrees)) {
    case 0:
        return {};
    case 90:
        // Takes the point (1, 0) to (0, 1), which is a quarter turn counter-clockwise.
        return {0, 1, -1, 0, 0, 0};
    case 180:
        return {-1, 0, 0, -1, 0, 0};
    case 270:
        return {0, -1, 1, 0, 0, 0};
    }
    // Other angles go through floating point, 45 degrees being about 0.785 radians. A quarter turn
    // computed this way would have a tiny cosine instead of 0.
    HostMatrix matrix;
    HostMatrixRotate(&matrix, NormalizeRotation(degrees) * std::numbers::pi_v<float> / 180, false);
    return matrix;
}

HostPdfStream FindForm(HostPdfDoc pdf, int number)
{
    // The number may come from an annotation in any file, so the object's type is checked before
    // the cast.
    const HostPdfObj object = pdf && number > 0 ? HostPdfDocGetIndirect(pdf, number) : nullptr;
    return HostPdfObjGetType(object) == kPdfObjStream ? static_cast<HostPdfStream>(object)
                                                      : nullptr;
}

FormImage GetFormImage(HostPdfStream form)
{
    const HostPdfDict resources = HostPdfDictGetDict(HostPdfObjGetDict(form), "Resources");
    const HostPdfStream image =
        HostPdfDictGetStream(HostPdfDictGetDict(resources, "XObject"), kImageName);
    const HostPdfDict dict = HostPdfObjGetDict(image);
    return {HostPdfObjGetObjNum(image), HostPdfDictGetInteger(dict, "Width"),
            HostPdfDictGetInteger(dict, "Height")};
}

FormImage AddImage(HostPdfDoc pdf, HostBitmap bitmap)
{
    // Null and empty bitmaps end here with number 0, which is why callers can pass the result of a
    // failed crop without testing it.
    if (!pdf || !bitmap || HostBitmapGetWidth(bitmap) <= 0 || HostBitmapGetHeight(bitmap) <= 0)
        return {};
    // A PDF image holds no alpha channel of its own, so the transparency goes along as a separate
    // mask.
    const HostBitmapGuard mask(HostBitmapHasAlpha(bitmap) ? HostBitmapGetAlphaMask(bitmap)
                                                          : nullptr);
    const HostPdfImageGuard image(HostPdfImageNew(pdf));
    if (!HostPdfImageSetBitmap(image.get(), bitmap, true, mask.get()))
        return {};
    return {HostPdfDocAddIndirect(pdf, HostPdfImageGetStream(image.get())),
            HostBitmapGetWidth(bitmap), HostBitmapGetHeight(bitmap)};
}

int AddOpaqueGraphicsState(HostPdfDoc pdf)
{
    HostPdfDictGuard state(HostPdfDictNew());
    // CA is the opacity of strokes and ca that of everything else, images included; both at 1 draw
    // the picture fully opaque.
    HostPdfDictSetNumber(state.get(), "CA", 1);
    HostPdfDictSetNumber(state.get(), "ca", 1);
    return HostPdfDocAddIndirect(pdf, state.release());
}

bool SetResource(HostPdfDoc pdf, HostPdfDict form, const char* type, const char* name, int number)
{
    const HostPdfDict named = GetOrCreatePdfDict(GetOrCreatePdfDict(form, "Resources"), type);
    // A number of 0 is refused, so a failure to add the object carries through to the caller.
    return named && number != 0 && HostPdfDictSetReference(named, name, pdf, number);
}

bool SetBBox(HostPdfDict form, const FormImage& image)
{
    // The box is measured in pixels, [0 0 300 100] for a picture of 300 by 100. Viewers fit the
    // box, turned by /Matrix, into the annotation's /Rect.
    HostPdfArrayGuard box(HostPdfArrayNew());
    for (const int value : {0, 0, image.width, image.height})
        HostPdfArrayAddInteger(box.get(), value);
    return HostPdfDictSetElement(form, "BBox", box.release(), nullptr);
}

// The form's dictionary but its /Matrix.
bool DescribeImageInForm(HostPdfDoc pdf, HostPdfDict dict, const FormImage& image)
{
    // Each call adds another graphics state object to the document, which RedrawImageInForm avoids
    // for a form that has one.
    return SetResource(pdf, dict, "XObject", kImageName, image.number) &&
           SetResource(pdf, dict, "ExtGState", kGraphicsStateName, AddOpaqueGraphicsState(pdf)) &&
           SetBBox(dict, image) && HostPdfDictSetName(dict, "Type", "XObject") &&
           HostPdfDictSetName(dict, "Subtype", "Form");
}

// The image drawn over the whole box.
bool SetFormContent(HostPdfStream form, const FormImage& image)
{
    // PDF draws an image into a unit square, so the matrix scales it to the box: a picture of 300
    // by 100 gives "300 0 0 100 0 0 cm". The q and Q keep the scaling and the graphics state
    // inside this drawing.
    const std::string content = std::string("q\n/") + kGraphicsStateName + " gs\n" +
                                std::to_string(image.width) + " 0 0 " +
                                std::to_string(image.height) + " 0 0 cm\n/" + kImageName + " Do\nQ";
    return HostPdfStreamSetData(form, content.data(), static_cast<uint32_t>(content.size()), false,
                                0);
}

// Everything in the form but its /Matrix.
bool DrawImageInForm(HostPdfDoc pdf, HostPdfStream form, const FormImage& image)
{
    return DescribeImageInForm(pdf, HostPdfStreamGetDict(form), image) &&
           SetFormContent(form, image);
}

// Another image in a form that has drawn one: the graphics state that it has stays in use.
bool RedrawImageInForm(HostPdfDoc pdf, HostPdfStream form, const FormImage& image)
{
    const HostPdfDict dict = HostPdfStreamGetDict(form);
    const HostPdfDict states =
        HostPdfDictGetDict(HostPdfDictGetDict(dict, "Resources"), "ExtGState");
    // A form without that state is described from scratch, since its content names the state.
    if (!HostPdfDictGetDict(states, kGraphicsStateName))
        return DrawImageInForm(pdf, form, image);
    return SetResource(pdf, dict, "XObject", kImageName, image.number) && SetBBox(dict, image) &&
           SetFormContent(form, image);
}

int AddForm(HostPdfDoc pdf, const FormImage& image, int degrees)
{
    // AddImage's failure arrives here as 0 and is passed on, so no form is made without a picture.
    if (image.number == 0)
        return 0;
    HostPdfDictGuard dict(HostPdfDictNew());
    HostPdfDictSetMatrix(dict.get(), "Matrix", RotationMatrix(degrees));
    // The dictionary must be complete before release() gives it to the stream below.
    if (!DescribeImageInForm(pdf, dict.get(), image))
        return 0;
    HostPdfStreamGuard form(HostPdfStreamNew());
    if (!HostPdfStreamInit(form.get(), nullptr, 0, dict.release()) ||
        !SetFormContent(form.get(), image))
        return 0;
    // The form joins the document only once it is whole; a failure before this adds no form.
    return HostPdfDocAddIndirect(pdf, form.release());
}

bool CanReadSignaturePage(HostSignObj signature)
{
    // The parameters hold only a pointer to the password, so the string needs a name that outlives
    // the opening.
    const std::wstring password = Utf8ToWString(GetSignObjPassword(signature));
    const DocOpenParams params{.password = password.c_str()};
    const HostHiddenDoc file(HostDocOpenWithParams(GetSignObjPath(signature).c_str(), &params));
    return file &&
           HostPdfDocGetPageDict(HostDocGetPdfDoc(file.get()), HostSignObjGetPageIndex(signature));
}

// The form keeps its /Matrix; its old image stays in the document.
bool ReplaceImageInForm(HostPdfDoc pdf, HostBitmap image, int number)
{
    const HostPdfStream form = FindForm(pdf, number);
    if (!form)
        return false;
    // The new image is added before the form is changed, so if that fails the form still draws its
    // old one.
    const FormImage added = AddImage(pdf, image);
    return added.number != 0 && DrawImageInForm(pdf, form, added);
}

// With the soft mask that was made for it, which nothing else draws.
void DeleteImage(HostPdfDoc pdf, int number)
{
    const HostPdfDict image = HostPdfObjGetDict(HostPdfDocGetIndirect(pdf, number));
    // The mask's number must be read before the image is deleted, because it is found through the
    // image's dictionary.
    const int mask = HostPdfObjGetObjNum(HostPdfDictGetStream(image, "SMask"));
    HostPdfDocDeleteIndirect(pdf, number);
    if (mask > 0)
        HostPdfDocDeleteIndirect(pdf, mask);
}

std::set<int> CollectAppearances(HostDoc doc, const SignPlacement& placement, bool full)
{
    const std::vector<int> shared = placement.Appearances(full);
    // A set, because a form from a slot is usually shown by placements too and should get its
    // picture only once.
    std::set<int> numbers(shared.begin(), shared.end());
    // What a file calls its annotation's appearance may be any of its streams.
    for (const int number : GetShownAppearances(doc, full)) {
        if (GetFormImage(FindForm(HostDocGetPdfDoc(doc), number)).number != 0)
            numbers.insert(number);
    }
    return numbers;
}

} // namespace

int GetOrCreateSignAppearance(HostDoc doc, int position, HostBitmap image, bool full, int rotation)
{
    // An existing form wins and `image` is not used then; a changed picture goes in through
    // UpdateSignAppearances.
    if (const int shared = GetSignPlacementSlot(doc, full, rotation); shared != kNoAppearance)
        return shared;
    const int number = CreateSignAppearanceFromBitmap(HostDocGetPdfDoc(doc), image, rotation);
    // A failure is not remembered, so the next call tries again.
    if (number != 0)
        SetSignPlacementSlot(doc, position, full, number, rotation);
    return number;
}

int CreateSignAppearanceFromBitmap(HostPdfDoc pdf, HostBitmap image, int rotation)
{
    return AddForm(pdf, AddImage(pdf, image), rotation);
}

int CreateSignAppearanceFromFile(HostPdfDoc pdf, HostSignObj signature, int rotation)
{
    // A file that does not open with its password, or lacks the page, ends here before its picture
    // is asked for.
    if (!pdf || !CanReadSignaturePage(signature))
        return 0;
    const HostBitmapGuard image = CropBitmapToContent(HostSignObjGetBitmap(signature));
    const int number = CreateSignAppearanceFromBitmap(pdf, image.get(), rotation);
    // After a failed creation the number is 0, FindForm gives null and the entries are skipped.
    if (const HostPdfDict form = HostPdfObjGetDict(FindForm(pdf, number))) {
        HostPdfDictSetName(form, "Name", "FRM");
        HostPdfDictSetInteger(form, "FormType", 1);
    }
    return number;
}

int TurnSignAppearance(HostPdfDoc pdf, int own, int source, int degrees)
{
    const FormImage image = GetFormImage(FindForm(pdf, source));
    // `own` is used only when it carries the mark, so a shared form or 0 passed here leads to a
    // new form instead.
    const HostPdfStream form = IsTurnedSignAppearance(pdf, own) ? FindForm(pdf, own) : nullptr;
    if (!form) {
        // The new form draws the same image object as the source, not a copy, which
        // UpdateSignAppearances has to allow for when it deletes images.
        const int number = AddForm(pdf, image, degrees);
        if (const HostPdfDict dict = HostPdfObjGetDict(FindForm(pdf, number)))
            HostPdfDictSetBoolean(dict, kTurnedKey, true);
        return number;
    }
    // When source and own are the same, only the matrix has to change, as when a turned placement
    // is turned further. When they differ, the form first takes over the source's picture, as in
    // AlignSignAnnotToPage.
    if (image.number == 0 || (source != own && !RedrawImageInForm(pdf, form, image)))
        return 0;
    const HostPdfDict dict = HostPdfStreamGetDict(form);
    // Returning the same number tells TurnSignAnnot that the annotation's reference can stay.
    return HostPdfDictSetMatrix(dict, "Matrix", RotationMatrix(degrees)) ? own : 0;
}

bool IsTurnedSignAppearance(HostPdfDoc pdf, int number)
{
    return HostPdfDictGetBoolean(HostPdfObjGetDict(FindForm(pdf, number)), kTurnedKey);
}

bool UpdateSignAppearances(HostDoc doc, HostBitmap image, bool full)
{
    const SignPlacement* placement = FindSignPlacement(doc);
    if (!placement)
        return false;
    const HostPdfDoc pdf = HostDocGetPdfDoc(doc);
    const std::set<int> numbers = CollectAppearances(doc, *placement, full);
    // Finding no form at all counts as a failure.
    bool updated = !numbers.empty();
    // A turned placement's form shares its image with a shared form, so no image is deleted before
    // every form has its new one.
    std::set<int> replaced;
    for (const int number : numbers) {
        // Read before the replacement, which overwrites the form's reference to its old image.
        const int previous = GetFormImage(FindForm(pdf, number)).number;
        if (!ReplaceImageInForm(pdf, image, number)) {
            WriteLog(L"UpdataAppearanceDict failed to update one AP object");
            // One failed form makes the result false, but the others still get the new picture.
            updated = false;
        } else if (previous != 0) {
            // If a shared form and a turned one both draw image 9, each gets a new image and 9 is
            // entered once, so it is deleted once.
            replaced.insert(previous);
        }
    }
    for (const int number : replaced)
        DeleteImage(pdf, number);
    return updated;
}
