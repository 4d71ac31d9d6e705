// Arithmetic on PDF matrices. A change comes after what the matrix does already, or before it
// with `prepend`. [any thread]

#pragma once

#include "platform/sdk/geometry.h"
#include "platform/sdk/operation.h"

HOST_FAMILY(Matrix, 30);
HOST_OPERATION(Matrix, 1, void, HostMatrixTranslate, (HostMatrix * matrix, float x, float y));
// A positive angle turns counter-clockwise where y grows upwards.
HOST_OPERATION(Matrix, 2, void, HostMatrixRotate,
               (HostMatrix * matrix, float radians, int prepend));
// The smallest upright rectangle around the transformed one.
HOST_OPERATION(Matrix, 4, HostFloatRect, HostMatrixTransformRect,
               (HostMatrix matrix, HostFloatRect rect));
