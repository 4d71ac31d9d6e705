// Shows a text, or a picture, or a dialog embedded with Dialog::CreateTabWindowEx.

#pragma once

#include <cstddef>
#include <memory>

#include "platform/toolkit/element.h"

namespace TesselLib {

class Image;

class TESSEL_API Label : public BaseGUIObject {
public:
    explicit Label(BaseGUIObject& parent);

    // A label that wraps takes the width it is given and asks for the height its text needs.
    void SetWordWrap(bool wrap);
    void SetTextAlignment(Alignment alignment);

    // The picture is centred, and shrunk when the label is smaller than it. False, and no change,
    // when it cannot be decoded.
    bool SetImage(const void* png, std::size_t size);
    bool SetImageFile(const std::wstring& path);
    void ClearImage();

    int ContentWidth() const override;
    int ContentHeight(int width) const override;
    void Place(const Rect& rect) override;

protected:
    void Paint(Canvas& canvas) override;

private:
    void TakeImage(std::shared_ptr<Image> image);
    BaseGUIObject* GetEmbedded() const;
    UINT TextFormat() const;

    bool m_wordWrap = false;
    Alignment m_textAlignment = Alignment::Start;
    std::shared_ptr<Image> m_image;
};

} // namespace TesselLib
