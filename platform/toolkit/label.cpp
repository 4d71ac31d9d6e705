#include "platform/toolkit/label.h"

#include <commctrl.h>

#include "platform/toolkit/internal/canvas.h"
#include "platform/toolkit/internal/files.h"
#include "platform/toolkit/internal/image.h"

namespace TesselLib {

Label::Label(BaseGUIObject& parent)
{
    CreateChildWindow(parent, WC_STATICW, SS_OWNERDRAW | SS_NOTIFY | WS_CLIPCHILDREN);
}

void Label::SetWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    InvalidateLayout();
    Invalidate();
}

void Label::SetTextAlignment(Alignment alignment)
{
    m_textAlignment = alignment;
    Invalidate();
}

bool Label::SetImage(const void* png, std::size_t size)
{
    auto image = Image::Decode(png, size);
    if (!image)
        return false;
    TakeImage(std::move(image));
    return true;
}

bool Label::SetImageFile(const std::wstring& path)
{
    const std::string bytes = ReadBytes(path);
    return SetImage(bytes.data(), bytes.size());
}

void Label::ClearImage()
{
    TakeImage(nullptr);
}

void Label::TakeImage(std::shared_ptr<Image> image)
{
    m_image = std::move(image);
    InvalidateLayout();
    Invalidate();
}

BaseGUIObject* Label::GetEmbedded() const
{
    return GetChildren().empty() ? nullptr : GetChildren().back();
}

int Label::ContentWidth() const
{
    const int widest = GetPlacement().maximum.width;
    if (const BaseGUIObject* embedded = GetEmbedded())
        return embedded->PreferredWidth();
    if (m_image)
        return std::min(m_image->GetSize().width, widest);
    if (m_wordWrap && widest == kUnlimited)
        return 0;
    return MeasureText(GetText(), GetFontHandle(), TextFormat(), widest).width;
}

int Label::ContentHeight(int width) const
{
    if (const BaseGUIObject* embedded = GetEmbedded())
        return embedded->PreferredHeight(width);
    if (m_image)
        return std::min(m_image->GetSize().height, GetPlacement().maximum.height);
    const std::wstring text = GetText();
    return text.empty() ? 0 : MeasureText(text, GetFontHandle(), TextFormat(), width).height;
}

void Label::Place(const Rect& rect)
{
    BaseGUIObject::Place(rect);
    if (BaseGUIObject* embedded = GetEmbedded())
        embedded->Place({0, 0, rect.Width(), rect.Height()});
}

UINT Label::TextFormat() const
{
    const UINT flow = (m_wordWrap ? DT_WORDBREAK : 0) | (IsMirrored() ? DT_RTLREADING : 0);
    if (m_textAlignment == Alignment::Center)
        return flow | DT_CENTER;
    return flow | ((m_textAlignment == Alignment::End) != IsMirrored() ? DT_RIGHT : DT_LEFT);
}

void Label::Paint(Canvas& canvas)
{
    Rect area = canvas.GetBounds();
    if (m_image) {
        m_image->Draw(canvas.GetDC(), area);
        return;
    }
    area.top = std::max((area.Height() - ContentHeight(area.Width())) / 2, 0);
    canvas.WriteText(GetText(), area, GetFontHandle(), GetTextColor(), TextFormat());
}

} // namespace TesselLib
