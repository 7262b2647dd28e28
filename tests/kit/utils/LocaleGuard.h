#pragma once
// Sets the global C++ locale for a test and puts the previous one back; tests skip when the
// machine lacks the locale (Debian: locales-all).
#include <gtest/gtest.h>

#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

namespace kit::testing {

inline std::optional<std::locale> FindLocale(const std::string& name) {
    if (name == "C") return std::locale::classic();
    try {
        return std::locale(name);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

class LocaleGuard {
public:
    explicit LocaleGuard(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    ~LocaleGuard() { std::locale::global(previous_); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    std::locale previous_;
};

}  // namespace kit::testing

// Runs the rest of the test under the named global locale, or skips it.
#define WITH_LOCALE(name)                                                           \
    const auto found_locale_ = ::kit::testing::FindLocale(name);                    \
    if (!found_locale_) GTEST_SKIP() << "locale " << (name) << " is not installed"; \
    ::kit::testing::LocaleGuard locale_guard_(*found_locale_)
