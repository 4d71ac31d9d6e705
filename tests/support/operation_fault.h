// Makes one host operation fail while the object lives, as a host does whose disk is full or whose
// memory has run out. Only for tests that link the plug-in, once it has started:
//
//     const test::OperationFault fault(HostPdfCreatorSave, test::FaultKind::Fails);
//     ...
//     EXPECT_GT(fault.Strikes(), 0);
//
// A failing call gives 0, null or nothing; a throwing one throws std::bad_alloc. One fault at a
// time. Other threads may call the operation meanwhile, but none may start the plug-in again.

#pragma once

#include "platform/sdk/operation.h"

#include <type_traits>

namespace test {

enum class FaultKind { Fails, Throws };

enum class FaultThreads {
    All,
    // Those other than the thread that made the fault, such as the plug-in's workers.
    Others,
};

class OperationFault {
public:
    template <class Operation>
    OperationFault(const Operation&, FaultKind kind, FaultThreads threads = FaultThreads::All)
        : OperationFault(Operation::kCategory, Operation::kSelector,
                         reinterpret_cast<HostFunction>(&Stub<Operation>::Call), kind, threads)
    {
    }
    OperationFault(const OperationFault&) = delete;
    OperationFault& operator=(const OperationFault&) = delete;
    ~OperationFault();

    // How many calls it has made fail so far.
    int Strikes() const;

private:
    OperationFault(int category, int selector, HostFunction stub, FaultKind kind,
                   FaultThreads threads);

    // True when this call is to fail; throws instead for FaultKind::Throws.
    static bool Strike();
    static HostFunction Original(int category, int selector);

    template <class Operation>
    struct Stub;

    template <int Category, int Selector, class Result, class... Parameters>
    struct Stub<HostOperation<Category, Selector, Result(Parameters...)>> {
        static Result Call(Parameters... arguments)
        {
            if (Strike())
                return Result();
            return reinterpret_cast<Result (*)(Parameters...)>(Original(Category, Selector))(
                arguments...);
        }
    };
};

} // namespace test
