#include "platform/editor/automation/sign_road.h"

#include "platform/editor/annotations/annotations.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/dialogs/message_box.h"
#include "platform/editor/dialogs/prompts.h"
#include "platform/editor/documents/documents.h"
#include "platform/editor/documents/opening.h"
#include "platform/editor/documents/saving.h"
#include "platform/editor/extensions/login/cloud_account.h"
#include "platform/editor/frame/frame.h"
#include "platform/editor/frame/frames.h"
#include "platform/editor/ribbon/ribbon.h"
#include "platform/editor/view/document_view.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <optional>

namespace editor {
namespace {

constexpr char kSignGallery[] = "Velmor_Sign_Sign_Style";
constexpr char kSignatureGroup[] = "Ribbon_Panel_Group_BTSignature";
constexpr UINT_PTR kDialogTimer = 0x5157;
// How long the plug-in may take to bring the account's signatures.
constexpr auto kSignatureWait = std::chrono::seconds(60);
// A gallery that shows the signature greyed out this long does so for good: the document's
// permissions do not change.
constexpr auto kUnavailableGrace = std::chrono::seconds(1);

void Tell(const std::wstring& text)
{
    std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
    std::fflush(stderr);
}

int GiveUp(const Message& message)
{
    Tell(message.text);
    return message.AnswerThatGivesUp();
}

bool IsToolkitDialog(HWND window)
{
    wchar_t name[64]{};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return wcscmp(name, L"TesselLibWindow") == 0 && GetWindow(window, GW_OWNER) != nullptr &&
           IsWindowVisible(window) && IsWindowEnabled(window);
}

BOOL CALLBACK CloseDialog(HWND window, LPARAM)
{
    if (!IsToolkitDialog(window))
        return TRUE;
    wchar_t title[256]{};
    GetWindowTextW(window, title, static_cast<int>(std::size(title)));
    Tell(std::wstring(L"A dialog was answered with Cancel: ") + title);
    // The close box cancels.
    PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

void CALLBACK CloseDialogs(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), CloseDialog, 0);
}

void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void PumpFor(std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        Pump();
        Sleep(10);
    }
}

void Send(HWND window, UINT message, POINT point, UINT keys)
{
    BYTE state[256]{};
    GetKeyboardState(state);
    state[VK_LBUTTON] = (keys & MK_LBUTTON) ? 0x80 : 0;
    SetKeyboardState(state);
    SendMessageW(window, message, keys, MAKELPARAM(point.x, point.y));
}

// Notes whether a message box is shown while it lives.
class BoxWatch {
public:
    BoxWatch() : m_presenter(The<MessageBoxes>().presenter)
    {
        The<MessageBoxes>().presenter = [this](const Message& message) {
            m_shown = true;
            return m_presenter(message);
        };
    }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;
    ~BoxWatch() { The<MessageBoxes>().presenter = m_presenter; }

    bool Shown() const { return m_shown; }

private:
    std::function<int(const Message&)> m_presenter;
    bool m_shown = false;
};

struct PageSize {
    double width = 0; // points
    double height = 0;
};

// The page, counted from 1, as it is displayed.
PageSize SizeOf(const DocumentView& view, int page)
{
    const RECT rect = view.Page(page - 1).DeviceRect();
    return {(rect.right - rect.left) / view.PixelsPerPoint(),
            (rect.bottom - rect.top) / view.PixelsPerPoint()};
}

std::wstring PointText(double value)
{
    wchar_t text[32];
    swprintf(text, std::size(text), L"%g", value);
    return text;
}

std::wstring SizeText(double width, double height)
{
    return PointText(std::round(width)) + L" by " + PointText(std::round(height)) + L" points";
}

std::wstring PageName(const SignRoad::Click& click)
{
    return L"page " + std::to_wstring(click.page);
}

// How a refusal of the click begins; the reason follows.
std::wstring NotPlacedAt(const SignRoad::Click& click)
{
    return L"No signature could be placed at " + PointText(click.x) + L"," + PointText(click.y) +
           L": ";
}

// A click that lies beyond the page's right or bottom edge misses it.
std::optional<std::wstring> BeyondThePage(const DocumentView& view, const SignRoad::Click& click)
{
    const PageSize size = SizeOf(view, click.page);
    if (click.x <= size.width && click.y <= size.height)
        return std::nullopt;
    return NotPlacedAt(click) + PageName(click) + L" is only " + SizeText(size.width, size.height) +
           L".";
}

// The pixel from `start` to `end` that shows the point. The page holds its edges, but a rectangle
// of pixels does not hold its right and bottom ones, so a point there is shown by the last pixel.
LONG PixelOf(double points, double pixelsPerPoint, LONG start, LONG end)
{
    const LONG pixel = start + static_cast<LONG>(std::lround(points * pixelsPerPoint));
    return std::clamp(pixel, start, std::max(start, end - 1));
}

// The plug-in keeps a placement on its page wherever the signature fits there.
bool LiesOnItsPage(const Annotation& annotation)
{
    // It takes the page's edges from its pixels, which may reach part of a point beyond them.
    constexpr float kSlack = 1;
    const HostFloatRect rect = annotation.Rect();
    const HostFloatRect& page = annotation.Page().Geometry().box;
    return rect.left >= page.left - kSlack && rect.right <= page.right + kSlack &&
           rect.bottom >= page.bottom - kSlack && rect.top <= page.top + kSlack;
}

// As the page is shown, turned by its own rotation and the view's.
PageSize ShownSizeOf(const DocumentView& view, const Annotation& placed)
{
    const HostFloatRect rect = placed.Rect();
    const bool sideways = (placed.Page().Geometry().rotation / 90 + view.Rotation()) % 2 != 0;
    return sideways ? PageSize{rect.Height(), rect.Width()} : PageSize{rect.Width(), rect.Height()};
}

// Why a signature that was placed over the page's edges cannot stay there.
std::wstring OverTheEdges(const DocumentView& view, const SignRoad::Click& click,
                          const Annotation& placed)
{
    const PageSize page = SizeOf(view, click.page);
    const PageSize signature = ShownSizeOf(view, placed);
    if (signature.width <= page.width && signature.height <= page.height)
        return NotPlacedAt(click) + L"it would stand over the edge of " + PageName(click) + L".";
    return L"No signature could be placed: " + PageName(click) + L" is too small for one. It is " +
           SizeText(page.width, page.height) + L", and the signature " +
           SizeText(signature.width, signature.height) + L".";
}

// Where the click falls in the view, which is scrolled to it when it is out of sight.
POINT PointInView(DocumentView& view, const PageView& page, const SignRoad::Click& click)
{
    const auto locate = [&] {
        const RECT rect = page.DeviceRect();
        return POINT{PixelOf(click.x, view.PixelsPerPoint(), rect.left, rect.right),
                     PixelOf(click.y, view.PixelsPerPoint(), rect.top, rect.bottom)};
    };
    const RECT client = view.ClientRect();
    const POINT point = locate();
    if (PtInRect(&client, point))
        return point;
    view.CentreOn(point);
    Pump();
    return locate();
}

// Nothing when the click placed a signature on the page; otherwise why it did not.
std::optional<std::wstring> ClickPage(DocumentView& view, const SignRoad::Click& click)
{
    if (std::optional<std::wstring> beyond = BeyondThePage(view, click))
        return beyond;
    PageView& page = view.Page(click.page - 1);
    const POINT point = PointInView(view, page, click);
    const std::vector<AnnotationRef> before = view.GetAnnotations().On(page);
    Send(view.Hwnd(), WM_MOUSEMOVE, point, 0);
    Send(view.Hwnd(), WM_LBUTTONDOWN, point, MK_LBUTTON);
    Send(view.Hwnd(), WM_LBUTTONUP, point, 0);
    Pump();
    const std::vector<AnnotationRef>& after = view.GetAnnotations().On(page);
    const auto placed = std::ranges::find_if(after, [&](const AnnotationRef& annotation) {
        return !std::ranges::count(before, annotation);
    });
    if (placed == after.end())
        return L"No signature could be placed on " + PageName(click) + L".";
    if (!LiesOnItsPage(**placed))
        return OverTheEdges(view, click, **placed);
    return std::nullopt;
}

// The document in the active frame, with its view; nothing, and the reason told, when it cannot be
// opened. Silently: nobody could give a password.
std::shared_ptr<Document> OpenUnattended(const std::filesystem::path& input)
{
    std::shared_ptr<Document> document = OpenDocument(input, {.silent = true});
    Pump();
    if (document && document->View())
        return document;
    Tell(input.filename().wstring() +
         L" could not be opened. It may be damaged, or locked by a password.");
    return nullptr;
}

// The clicks asked for; without any, one signature low on the last page.
std::vector<SignRoad::Click> ClicksOrDefault(const DocumentView& view,
                                             const std::vector<SignRoad::Click>& clicks)
{
    if (!clicks.empty())
        return clicks;
    const int pages = view.PageCount();
    const PageSize last = SizeOf(view, pages);
    return {{pages, last.width * 0.7, last.height * 0.85, false}};
}

bool EveryPageExists(const DocumentView& view, const std::vector<SignRoad::Click>& clicks)
{
    const int pages = view.PageCount();
    for (const SignRoad::Click& click : clicks) {
        if (click.page > pages) {
            Tell(L"The document has no page " + std::to_wstring(click.page) + L"; it has " +
                 std::to_wstring(pages) + L".");
            return false;
        }
    }
    return true;
}

struct GalleryWait {
    RibbonElement* gallery = nullptr;
    // It showed the signature, but would not take a click for this document.
    bool unavailable = false;
};

// The gallery once it shows a signature and can be clicked.
GalleryWait WaitForSignatures(Frame& frame)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + kSignatureWait;
    std::optional<Clock::time_point> shownUnavailable;
    while (Clock::now() < end) {
        RibbonElement* gallery = frame.GetRibbon().FindElement(kSignGallery);
        if (gallery && gallery->gallery && gallery->gallery->Count(kSignatureGroup) >= 2) {
            gallery->Poll();
            if (gallery->enabled)
                return {gallery};
            if (!shownUnavailable)
                shownUnavailable = Clock::now();
            else if (Clock::now() - *shownUnavailable >= kUnavailableGrace)
                return {nullptr, true};
        }
        PumpFor(std::chrono::milliseconds(50));
    }
    return {};
}

std::wstring WhyGalleryIsUnavailable(const Document& document)
{
    const std::wstring name = Quoted(document.Name());
    if (!document.HasPermission(kPermissionModifyAnnots))
        return name + L" cannot be signed: its security settings do not allow changes to its "
                      L"annotations.";
    return name + L" cannot be signed: the signature gallery is not available for it.";
}

// The gallery's first pair: the full signature, then the initials.
void ChooseInGallery(RibbonElement& gallery, bool initials)
{
    const GalleryItem* item = gallery.gallery->Find(kSignatureGroup, initials ? 1 : 0);
    if (item)
        gallery.Execute(static_cast<size_t>(item - gallery.gallery->Items().data()));
    Pump();
}

// Every click places a signature, or the road ends at the first that does not.
bool PlaceSignatures(RibbonElement& gallery, DocumentView& view,
                     const std::vector<SignRoad::Click>& clicks)
{
    const BoxWatch boxes;
    for (const bool initials : {false, true}) {
        bool chosen = false;
        for (const SignRoad::Click& click : clicks) {
            if (click.initials != initials)
                continue;
            if (!std::exchange(chosen, true))
                ChooseInGallery(gallery, initials);
            if (const std::optional<std::wstring> why = ClickPage(view, click)) {
                // A refusal of the plug-in's comes in a box, which has given its own reason.
                if (!boxes.Shown())
                    Tell(*why);
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool ParseSignClick(std::wstring_view text, bool initials, SignRoad::Click& click)
{
    int page = 0;
    double x = 0, y = 0;
    wchar_t rest = 0;
    const std::wstring copy(text);
    if (swscanf(copy.c_str(), L"%d,%lf,%lf%lc", &page, &x, &y, &rest) != 3 || page < 1 || x < 0 ||
        y < 0)
        return false;
    click = {page, x, y, initials};
    return true;
}

void PrepareUnattended()
{
    The<MessageBoxes>().presenter = GiveUp;
    SetTimer(nullptr, kDialogTimer, 200, CloseDialogs);
}

int RunSignRoad(const SignRoad& road)
{
    Frame* frame = The<Frames>().Active();
    const std::shared_ptr<Document> document = frame ? OpenUnattended(road.input) : nullptr;
    if (!document)
        return 3;
    DocumentView& view = *document->View();
    const std::vector<SignRoad::Click> clicks = ClicksOrDefault(view, road.clicks);
    if (!EveryPageExists(view, clicks))
        return 2;
    const GalleryWait wait = WaitForSignatures(*frame);
    if (!wait.gallery) {
        Tell(wait.unavailable ? WhyGalleryIsUnavailable(*document)
                              : L"The account's signature did not reach the gallery.");
        return 4;
    }
    if (!PlaceSignatures(*wait.gallery, view, clicks)) {
        Tell(L"Nothing was written to " + road.output.filename().wstring() + L".");
        return 6;
    }
    // What Save As does once the user has chosen the place.
    if (!SaveDocument(*document, road.output)) {
        Tell(L"The signing did not go through.");
        return 5;
    }
    Pump();
    return 0;
}

} // namespace editor
