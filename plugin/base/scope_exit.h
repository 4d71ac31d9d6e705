// Runs a function on every way out of a block, unless it was dismissed.

#pragma once

#include <utility>

template <class Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function function) : m_function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit()
    {
        if (m_bArmed)
            m_function();
    }

    void Dismiss() { m_bArmed = false; }

private:
    Function m_function;
    bool m_bArmed = true;
};
