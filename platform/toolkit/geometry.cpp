/*
 * Creates and combines GDI regions, whose handles are deleted along with their last owner.
 */
#include "platform/toolkit/geometry.h"

namespace TesselLib {

Region::Region(const Rect& bounds, Shape shape)
{
    const auto create = shape == Shape::Ellipse ? CreateEllipticRgn : CreateRectRgn;
    m_region.reset(create(bounds.left, bounds.top, bounds.right, bounds.bottom), DeleteObject);
}

Region Region::Combined(const Region& other, Operation operation) const
{
    // CombineRgn can only write into an existing region, so an empty one is made first.
    Region result{Rect{}};
    CombineRgn(result.GetHandle(), GetHandle(), other.GetHandle(), static_cast<int>(operation));
    return result;
}

} // namespace TesselLib
