// The drawn method: a frame with a caption, a baseline and a Clear link around a canvas that
// records the strokes of the mouse, paints them and turns them into a picture. When a stored drawn
// signature is edited, the canvas shows its picture under the strokes. Embed the frame with
// CreateTabWindowEx. [UI thread]
//
// Strokes are kept as a left-to-right canvas sees them, so a right-to-left host stores them
// mirrored.

#pragma once

#include "creation/sign_preview_page.h"
#include "platform/sdk/device.h"
#include "platform/toolkit/draw_element.h"
#include "platform/toolkit/label.h"
#include "plugin/base/stroke_list.h"

#include <memory>
#include <string>

class CDrawSignWidget;

class CSignDrawView : public CPluginDialog {
public:
    CSignDrawView(CDrawSignWidget& frame, SignPreviewOwner& owner, std::wstring name, HWND parent);

    bool HasInk() const { return m_bHasInk; }
    void Clear();
    // The picture of the ink on a transparent ground; empty without ink.
    HostBitmapGuard RenderPicture() const;
    // A PNG file in the temporary folder, named after the canvas; empty without ink.
    TempFile ExportPng() const;
    std::wstring GetPngBase64() const;
    // Null keeps the picture shown before.
    void SetImageSource(HostSignObj object);
    void SetStrokes(const StrokeList& strokes);
    const StrokeList& GetStrokes() const { return m_strokes; }
    void SetPenColor(COLORREF color);
    COLORREF GetPenColor() const { return m_crPenColor; }

private:
    bool InitializeControls() override;
    bool OnEvent(TesselLib::BaseGUIObject* sender, TesselLib::Event* event);
    void OnPress(const TesselLib::MouseEvent& mouse);
    void OnRelease(const TesselLib::MouseEvent& mouse);
    void OnPaint(const TesselLib::PaintEvent& paint);
    void PaintBaseline(const TesselLib::PaintEvent& paint) const;
    void DrawInk(HostDevice device, TesselLib::Size size, float lineWidth, bool withImage,
                 bool opaqueImage) const;
    POINT Stored(POINT point) const;

    CDrawSignWidget& m_frame;
    SignPreviewOwner& m_owner;
    std::wstring m_strName;
    TesselLib::DrawElement* m_pDrawElement = nullptr;
    Stroke m_currentStroke;
    StrokeList m_strokes;
    HostBitmapGuard m_image;
    bool m_bHasInk = false;
    bool m_bPressed = false;
    COLORREF m_crPenColor = 0;
};

class CDrawSignWidget : public CPluginDialog {
public:
    // `name` names the canvas's PNG file.
    CDrawSignWidget(SignPreviewOwner& owner, bool initials, std::wstring name, HWND parent);
    ~CDrawSignWidget() override;

    CSignDrawView& Canvas() { return *m_pCanvas; }
    const CSignDrawView& Canvas() const { return *m_pCanvas; }
    void UpdateColors();
    // The canvas's ink has changed.
    void OnInkChanged();

private:
    bool InitializeControls() override;
    bool OnEvent(TesselLib::BaseGUIObject* sender, TesselLib::Event* event);

    SignPreviewOwner& m_owner;
    bool m_bInitials;
    std::unique_ptr<CSignDrawView> m_pCanvas;
    TesselLib::Label* m_pCaption = nullptr;
    TesselLib::Label* m_pClearLink = nullptr;
};

// Lists the strokes a left-to-right canvas of that width would have drawn.
Stroke MirrorStroke(const Stroke& stroke, int width, bool rightToLeft);
// One path of all the strokes; a stroke of one point moves the pen and draws nothing.
HostPathGuard StrokesToPath(const StrokeList& strokes);

// The pen over `element`, from the plug-in's cursor file in the host's data folder.
void ShowPenCursor(TesselLib::BaseGUIObject& element);
