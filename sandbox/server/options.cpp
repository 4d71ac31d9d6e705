/*
 * Turns the command line into Options, reading it as pairs of name and value. Only --profile is
 * required. A repeated --fault adds another script, while a repeated name of another kind replaces
 * the earlier value.
 */
#include "sandbox/server/options.h"

#include <stdexcept>

namespace sandbox {
namespace {

constexpr char kUsage[] = "usage: velmor-sandbox --profile DIR [--fault PATH=KIND]... [--authority "
                          "DIR] [--lifeline FILE]";

Script ParseFault(const std::string& text)
{
    // The last equals sign divides the text, so a path may contain others: "/a=b=drop" gives the
    // path "/a=b" and the fault "drop".
    const size_t equals = text.rfind('=');
    if (!text.starts_with('/') || equals == std::string::npos || !IsFault(text.substr(equals + 1)))
        throw std::runtime_error("--fault " + text +
                                 ": expected /PATH=KIND, where KIND is an HTTP status, garbage, "
                                 "types, empty, drop, cut or hold");
    return {.path = text.substr(0, equals),
            .times = Script::kForEver,
            .fault = text.substr(equals + 1)};
}

} // namespace

Options ParseOptions(const std::vector<std::string>& arguments)
{
    // An even count guarantees that each name in the loop has a value after it.
    if (arguments.size() % 2 != 0)
        throw std::runtime_error(kUsage);

    Options options;
    for (size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        const std::string& value = arguments[i + 1];
        if (name == "--profile")
            options.folder = std::filesystem::path(value) / "sandbox";
        else if (name == "--fault")
            options.faults.push_back(ParseFault(value));
        else if (name == "--authority")
            options.authority =
                (std::filesystem::path(value) / "").parent_path(); // without a final slash
        else if (name == "--lifeline")
            options.lifeline = value;
        else
            throw std::runtime_error(kUsage);
    }

    if (options.folder.empty())
        throw std::runtime_error(kUsage);
    // Waits until the loop is over, as the default depends on the folder and --profile may come
    // last.
    if (options.authority.empty())
        options.authority = options.folder / "authority";
    return options;
}

} // namespace sandbox
