// The editor's side of the host operations.
//
//     HOST_IMPLEMENTATION(int, HostByteStringGetLength, (HostByteString bytes))
//     {
//         return static_cast<int>(Use(bytes).size());
//     }
//
// enters the function under the category and selector that platform/sdk declares for that name;
// a signature that differs does not compile. An exception ends the operation with 0 or null, or
// with the result named in HOST_IMPLEMENTATION_FAILING_WITH, and never reaches the plug-in.

#pragma once

#include "platform/editor/core/ledger.h"
#include "platform/sdk/operation.h"

#include <exception>
#include <type_traits>

namespace editor {

HostTableManager& TableManager();

// Ends the process when the category and selector are taken.
bool EnterOperation(int category, int selector, const char* name, HostFunction function);

// Tells a debugger (WINEDEBUG=+debugstr) why an operation failed.
void TraceFailure(const std::exception& error);

template <auto Function, auto Failure = nullptr>
struct Contained;

// `Call` is `Function` with its exceptions turned into a result.
template <class Result, class... Parameters, Result (*Function)(Parameters...), auto Failure>
struct Contained<Function, Failure> {
    static Result Call(Parameters... arguments)
    {
        try {
            return Function(arguments...);
        } catch (const std::exception& error) {
            TraceFailure(error);
        }
        if constexpr (std::is_null_pointer_v<decltype(Failure)>)
            return Result();
        else
            return Failure;
    }
};

// Enters a function as it is. Only an operation with a variable argument list needs this.
template <class Operation>
bool EnterOperation(Operation, const char* name, typename Operation::Function function)
{
    return EnterOperation(Operation::kCategory, Operation::kSelector, name,
                          reinterpret_cast<HostFunction>(function));
}

} // namespace editor

#define HOST_IMPLEMENTATION_FAILING_WITH(failure, Result, Name, Parameters)                        \
    static Result Name##Body Parameters;                                                           \
    static const bool k##Name##Entered =                                                           \
        editor::EnterOperation(::Name, #Name, editor::Contained<Name##Body, failure>::Call);       \
    static Result Name##Body Parameters

#define HOST_IMPLEMENTATION(Result, Name, Parameters)                                              \
    HOST_IMPLEMENTATION_FAILING_WITH(nullptr, Result, Name, Parameters)
