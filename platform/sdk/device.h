// Drawing into a bitmap or a Windows device context, in pixels with y downwards. What is drawn is
// blended over what is there, and has arrived when the operation returns.
// [any thread, one thread to an object]

#pragma once

#include "platform/sdk/bitmap.h"

HOST_HANDLE(HostDevice);
HOST_HANDLE(HostPath);
HOST_HANDLE(HostGraphState);

inline constexpr int kPathLineTo = 2;
// Three in a row: two control points and the end.
inline constexpr int kPathBezierTo = 4;
inline constexpr int kPathMoveTo = 6;

inline constexpr int kLineJoinRound = 1;
inline constexpr int kLineCapRound = 2;
inline constexpr int kFillModeWinding = 2;

HOST_FAMILY(Path, 86);
HOST_OPERATION(Path, 0, HostPath, HostPathNew, ());
HOST_OPERATION(Path, 1, void, HostPathDestroy, (HostPath path));
HOST_OPERATION(Path, 2, int, HostPathSetPointCount, (HostPath path, int count));
HOST_OPERATION(Path, 3, int, HostPathSetPoint,
               (HostPath path, int index, float x, float y, int type));
// The matrix may be null.
HOST_OPERATION(Path, 4, int, HostPathAppend,
               (HostPath target, HostPath source, const HostMatrix* matrix));

// How a path is stroked; at first 1 wide, with mitred joins and flat ends.
HOST_FAMILY(GraphState, 87);
HOST_OPERATION(GraphState, 0, HostGraphState, HostGraphStateNew, ());
HOST_OPERATION(GraphState, 1, void, HostGraphStateDestroy, (HostGraphState state));
HOST_OPERATION(GraphState, 2, void, HostGraphStateSetLineWidth,
               (HostGraphState state, float width));
HOST_OPERATION(GraphState, 3, void, HostGraphStateSetLineJoin, (HostGraphState state, int join));
HOST_OPERATION(GraphState, 4, void, HostGraphStateSetLineCap, (HostGraphState state, int cap));
HOST_OPERATION(GraphState, 5, void, HostGraphStateSetDashPhase,
               (HostGraphState state, float phase));

// Each of the three destroy operations takes any device.
HOST_FAMILY(Device, 88);
// Draws nowhere until a bitmap is attached.
HOST_OPERATION(Device, 0, HostDevice, HostDeviceNew, ());
HOST_OPERATION(Device, 1, void, HostDeviceDestroy, (HostDevice device));
// Stretches the bitmap over the rectangle.
HOST_OPERATION(Device, 3, int, HostDeviceDrawBitmap,
               (HostDevice device, HostBitmap bitmap, int left, int top, int width, int height,
                int flags));
// Fills, then strokes; a colour with alpha 0 leaves that out. Matrix and state may be null.
HOST_OPERATION(Device, 4, int, HostDeviceDrawPath,
               (HostDevice device, HostPath path, const HostMatrix* matrix, HostGraphState state,
                HostArgb fill, HostArgb stroke, int fillMode, int, int, void*));

HOST_FAMILY(BitmapDevice, 89);
HOST_OPERATION(BitmapDevice, 0, HostDevice, HostBitmapDeviceNew, ());
HOST_OPERATION(BitmapDevice, 1, void, HostBitmapDeviceDestroy, (HostDevice device));
// The bitmap stays the caller's.
HOST_OPERATION(BitmapDevice, 2, int, HostBitmapDeviceAttach,
               (HostDevice device, HostBitmap bitmap, int flags));

HOST_FAMILY(WindowDevice, 90);
// The context must outlive the device.
HOST_OPERATION(WindowDevice, 0, HostDevice, HostWindowDeviceNew, (HDC dc));
HOST_OPERATION(WindowDevice, 1, void, HostWindowDeviceDestroy, (HostDevice device));

using HostPathGuard = HostGuard<HostPath, HostPathDestroy>;
using HostGraphStateGuard = HostGuard<HostGraphState, HostGraphStateDestroy>;
using HostDeviceGuard = HostGuard<HostDevice, HostDeviceDestroy>;
using HostBitmapDeviceGuard = HostGuard<HostDevice, HostBitmapDeviceDestroy>;
using HostWindowDeviceGuard = HostGuard<HostDevice, HostWindowDeviceDestroy>;
