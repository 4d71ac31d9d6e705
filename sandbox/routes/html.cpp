#include "sandbox/routes/html.h"

#include <regex>

namespace sandbox {
namespace {

// The names of the colour variables are those of the editor's theme, which the signature page sets.
constexpr char kStyle[] = R"(
:root {
  --accentRestBackgroundColor: #2457c5; --accentHoverBackgroundColor: #1b449c;
  --accentRestBorderColor: #2457c5; --accentRestColor: #fff;
  --standardRestBackgroundColor: #fff; --standardRestBorderColor: #c4cad4;
  --standardHoverBorderColor: #2457c5; --standardRestColor: #1d2433;
}
body { margin: 0; background: #f3f5f8; color: #1d2433; font: 15px/1.5 system-ui, sans-serif; }
header { padding: 14px 24px; background: #1d2433; color: #fff; font-weight: 600; }
header span { margin-left: 10px; padding: 2px 8px; border-radius: 10px; background: #f5c451; color: #1d2433;
  font-size: 12px; }
main { max-width: 820px; margin: 28px auto; padding: 24px 32px 32px; border: 1px solid #dde1e8; border-radius: 8px;
  background: #fff; }
h1 { margin: 0 0 4px; font-size: 22px; }
a { color: #2457c5; }
.note { margin: 0 0 20px; color: #5b6577; }
table { width: 100%; border-collapse: collapse; }
th, td { padding: 9px 12px 9px 0; border-bottom: 1px solid #dde1e8; text-align: left; }
td:first-child { overflow-wrap: anywhere; }
th { color: #5b6577; font-size: 13px; }
label { display: block; max-width: 360px; margin: 14px 0; }
input { display: block; box-sizing: border-box; width: 100%; margin-top: 4px; padding: 8px 10px;
  border: 1px solid #c4cad4; border-radius: 4px; font: inherit; }
button { padding: 8px 20px; border: 1px solid var(--standardRestBorderColor); border-radius: 4px;
  background: var(--standardRestBackgroundColor); color: var(--standardRestColor); font: inherit; cursor: pointer; }
button:hover { border-color: var(--standardHoverBorderColor); }
button.accent { border-color: var(--accentRestBorderColor); background: var(--accentRestBackgroundColor);
  color: var(--accentRestColor); }
button.accent:hover { background: var(--accentHoverBackgroundColor); }
.images { display: flex; flex-wrap: wrap; gap: 16px; margin-bottom: 20px; }
.images img { display: block; width: 200px; height: 90px; margin-bottom: 6px; background: #fff; object-fit: contain; }
)";

constexpr char kFrame[] = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{} - Velmor Sign</title>
<link rel="icon" href="data:,">
<style>{}</style>
</head>
<body>
<header>Velmor Sign<span>Sandbox</span></header>
<main>
<h1>{}</h1>
{}
</main>
</body>
</html>
)";

} // namespace

Html& Html::operator+=(const Html& more)
{
    m_markup += more.m_markup;
    return *this;
}

std::string Html::Escape(std::string_view text)
{
    static const std::map<char, std::string> entities = {
        {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
    std::string escaped;
    for (const char character : text) {
        const auto entity = entities.find(character);
        escaped += entity == entities.end() ? std::string(1, character) : entity->second;
    }
    return escaped;
}

std::string Html::Fill(std::string_view markup, std::initializer_list<std::string> values)
{
    constexpr std::string_view kPlace = "{}";
    std::string filled;
    for (const std::string& value : values) {
        const size_t place = markup.find(kPlace);
        if (place == std::string_view::npos)
            throw std::logic_error("the markup has fewer places than values");
        filled.append(markup.substr(0, place)).append(value);
        markup.remove_prefix(place + kPlace.size());
    }
    return filled.append(markup);
}

Reply Page(std::string_view title, const Html& content, int status)
{
    return {Html(kFrame, title, Html(kStyle), title, content).Markup(),
            "text/html; charset=utf-8",
            status,
            {{"Referrer-Policy", "origin"}}};
}

std::string EmailField(const Call& call)
{
    static const std::regex address(R"([\w.+-]{1,64}@[\w.-]{1,190})");
    std::string email = call.Query("email");
    if (!std::regex_match(email, address))
        throw Refusal("That is not an e-mail address.", http::kBadRequest);
    return email;
}

} // namespace sandbox
