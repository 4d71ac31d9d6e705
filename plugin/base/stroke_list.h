// The ink of a drawn signature, in the order drawn. Points are pixels of the canvas, from its
// top-left corner, as the mouse delivered them; a right-to-left canvas stores them mirrored.

#pragma once

#include <windows.h>

#include <vector>

using Stroke = std::vector<POINT>;
using StrokeList = std::vector<Stroke>;
