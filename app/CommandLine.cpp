#include "app/CommandLine.h"

#include <charconv>

#include <spdlog/fmt/fmt.h>

CLI::Validator WholeNumber(std::uint64_t lowest, std::uint64_t highest, bool statedHighest) {
    auto check = [=](std::string& text) -> std::string {
        bool digitsOnly = !text.empty();
        for (char c : text) digitsOnly = digitsOnly && c >= '0' && c <= '9';
        std::uint64_t value = 0;
        const bool fits =
            digitsOnly && std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
        // The upper end is named when it is the option's own, or when the value went past what
        // the option can hold; a range ending in a 20-digit number helps nobody otherwise.
        const bool tooBig = (digitsOnly && !fits) || (fits && value > highest);
        if (fits && value >= lowest && value <= highest) return {};
        if (statedHighest || tooBig)
            return fmt::format("expected a whole number from {} to {}, got \"{}\"", lowest, highest, text);
        return fmt::format("expected a whole number from {}, got \"{}\"", lowest, text);
    };
    return CLI::Validator(check, statedHighest ? fmt::format("{} to {}", lowest, highest)
                                               : fmt::format("{} or more", lowest));
}

std::string CommandLineMessage(const CLI::ParseError& error) {
    const std::string what = error.what();
    // "--levels: 1 required INT missing" says it in the parser's words; the option leads the text.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && what.ends_with(" missing")) {
        if (const auto colon = what.find(':'); colon != std::string::npos)
            return what.substr(0, colon) + ": expected a value after it";
    }
    return what;
}
