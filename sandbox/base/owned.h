// An owner for an object of a C library: Owned<X509, X509_free>.

#pragma once

#include <memory>

namespace sandbox {

template <auto Free>
struct Freer {
    void operator()(auto* object) const { Free(object); }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, Freer<Free>>;

} // namespace sandbox
