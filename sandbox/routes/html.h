// Markup for the web pages. Only string literals are taken as markup; every other text is escaped
// on its way in.

#pragma once

#include "sandbox/routes/call.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace sandbox {

class Html {
public:
    Html() = default;

    // Each "{}" in the markup stands for the next value: a text, or more Html.
    template <size_t N, class... Values>
    explicit Html(const char (&markup)[N], const Values&... values)
        : m_markup(Fill(markup, {Escape(values)...}))
    {
    }

    Html& operator+=(const Html& more);
    const std::string& Markup() const { return m_markup; }

private:
    static std::string Escape(std::string_view text);
    static std::string Escape(const Html& html) { return html.m_markup; }
    static std::string Fill(std::string_view markup, std::initializer_list<std::string> values);

    std::string m_markup;
};

// A whole page in the sandbox's frame.
Reply Page(std::string_view title, const Html& content, int status = http::kOk);

// What a form's "email" field holds; refuses what is not an address.
std::string EmailField(const Call& call);

} // namespace sandbox
