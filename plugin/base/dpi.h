// Every screen measure is written for 96 DPI and multiplied by the DPI scale.

#pragma once

// The screen's logical pixels per inch along x, divided by 96.
float GetScreenDpiScale();

// A measure in pixels of this screen, truncated.
int ScaleForDpi(float measure);
