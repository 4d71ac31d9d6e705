// No exception may leave a function that the host or Windows calls. Every such function is
// handed over as `HostCallback<Function>`, which answers 0, null or nothing when `Function`
// throws, or as `HostCallback<Function, result>` where 0 would mean success.

#pragma once

#include <type_traits>

template <auto Function, auto Failure>
struct ExceptionBarrier;

template <class Result, class... Parameters, Result (*Function)(Parameters...), auto Failure>
struct ExceptionBarrier<Function, Failure> {
    static Result Call(Parameters... arguments)
    {
        try {
            return Function(arguments...);
        } catch (...) {
            if constexpr (std::is_null_pointer_v<decltype(Failure)>)
                return Result();
            else
                return Failure;
        }
    }
};

template <auto Function, auto Failure = nullptr>
inline constexpr auto HostCallback = &ExceptionBarrier<Function, Failure>::Call;
