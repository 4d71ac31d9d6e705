// Owners of Windows handles. Each is a std::unique_ptr, so null means none.

#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

template <auto Close>
struct WinHandleCloser {
    void operator()(auto handle) const { Close(handle); }
};

template <class Handle, auto Close>
using WinHandle = std::unique_ptr<std::remove_pointer_t<Handle>, WinHandleCloser<Close>>;

// An event, a thread or another kernel object.
using KernelHandle = WinHandle<HANDLE, CloseHandle>;

// A brush, a region or another drawing object.
template <class Handle>
using GdiObject = WinHandle<Handle, DeleteObject>;
