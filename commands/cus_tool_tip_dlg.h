// The balloon that points at a ribbon button: dark and translucent, with an arrow at its top edge,
// a text and a close mark. There is one, `theApp.m_pTipDlg`, hidden until it is needed. To show
// it: move it, give it its shape and its text, then ShowWindow.

#pragma once

#include "commands/png_static.h"
#include "platform/mfc/dialog.h"
#include "plugin/base/win_handles.h"

#include <string>

class CusToolTipDlg : public CDialogEx {
public:
    CusToolTipDlg();

    // The arrow's tip lies `arrowOffset` pixels from the right edge.
    void SetBalloonShape(int arrowOffset);
    // An empty text means the template's. The font's size is in points.
    void SetTipText(const std::wstring& text, bool singleLine,
                    int fontSize = CPNGStatic::kKeepFontSize);

private:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(HDC dc) override;
    void OnPaint() override;
    void OnSize(UINT type, int width, int height) override;

    void ApplyTipText();
    void SetUpCloseMark();
    void MirrorControls();
    RECT GetControlRect(const CWnd& control) const;
    int Scaled(float measure) const { return static_cast<int>(measure * m_fScale); }

    CPNGStatic m_ctlText;
    CPNGStatic m_ctlClose;
    std::wstring m_strTipText;
    bool m_bSingleLine = false;
    GdiObject<HRGN> m_hBalloonRgn;
    GdiObject<HBRUSH> m_hBackgroundBrush;
    float m_fScale;
};

// Takes the arguments of a click so that it can serve the close mark; it reads neither.
void HideRibbonBalloon(UINT flags = 0, POINT point = {});
