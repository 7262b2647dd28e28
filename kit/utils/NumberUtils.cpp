#include "kit/utils/NumberUtils.h"

#include <locale.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <stdexcept>
#include <system_error>

#include "kit/utils/LongInt.h"

namespace AmbrelGames::Tools::Extensions {

namespace {

// The same texts as the short forms of LongInt: one text per non-finite value across the kit.
constexpr std::string_view kNaN = LongInt::NaNText;
constexpr std::string_view kInfinity = LongInt::InfinityText;

// Encodes one character as one to four UTF-8 bytes: the lead byte takes the top bits, each later
// byte six more. The narrow no-break space, U+202F, goes through the three-byte branch and gives
// E2 80 AF.
void AppendUtf8(std::string& out, wchar_t c) {
    const auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// The current locale's separators as UTF-8. The wide facet is asked because the narrow one
// cannot hold separators such as the narrow no-break space of French.
struct Separators {
    std::string decimal;
    std::string group;     // empty when the locale does not group
    std::string grouping;  // numpunct::grouping(): group sizes from the right, the last repeating
};

Separators CurrentSeparators() {
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(std::locale());
    Separators s;
    AppendUtf8(s.decimal, punct.decimal_point());
    s.grouping = punct.grouping();
    // By the numpunct rules a first size of zero or less, or CHAR_MAX, means no grouping. `group`
    // then stays empty, which turns grouping off in Group and in StrToD alike.
    if (!s.grouping.empty() && s.grouping[0] > 0 && s.grouping[0] != CHAR_MAX &&
        punct.thousands_sep() != L'\0')
        AppendUtf8(s.group, punct.thousands_sep());
    return s;
}

// Inserts the group separator into a run of digits, by the numpunct grouping rules.
std::string Group(std::string_view digits, const Separators& s) {
    // Also protects the read of grouping[0] below: `group` is filled only when CurrentSeparators
    // found a usable first size.
    if (s.group.empty()) return std::string(digits);
    std::string reversed;
    std::size_t groupIndex = 0;
    int size = s.grouping[0];
    int inGroup = 0;
    // Group sizes count from the right, so the digits are walked backwards and the result is
    // reversed at the end: with size 3 and a comma, 1234567 is collected as "765,432,1" and
    // returned as "1,234,567".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (size > 0 && size != CHAR_MAX && inGroup == size) {
            // Appended back to front, so that the final reversal restores the byte order of a
            // separator of several bytes.
            reversed.append(s.group.rbegin(), s.group.rend());
            inGroup = 0;
            // The last size stays in force for the remaining digits: sizes 3 and 2 turn 1234567
            // into "12,34,567".
            if (groupIndex + 1 < s.grouping.size()) size = s.grouping[++groupIndex];
        }
        reversed += digits[i];
        ++inGroup;
    }
    return {reversed.rbegin(), reversed.rend()};
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Only the space and the five control characters from tab to carriage return; a no-break space is
// not trimmed.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

[[noreturn]] void NotANumber(std::string_view text) {
    throw std::invalid_argument("\"" + std::string(text) + "\" is not a number in the current locale");
}

// Text already brought to the "C" form: digits, '.', exponent. Overflow and underflow give what
// a correctly rounding parser gives (infinity, zero), which from_chars does not report.
double ParseCanonical(const std::string& canonical, std::string_view original) {
    double value = 0;
    const char* begin = canonical.data();
    const char* end = begin + canonical.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of the end
    // and is refused. The message quotes the caller's text, not the canonical form.
    if (ptr != end || ec == std::errc::invalid_argument) NotANumber(original);
    if (ec == std::errc::result_out_of_range) {
        // Created once and kept for the life of the process. With it strtod_l expects '.' whatever
        // the C library's current locale is.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        value = strtod_l(canonical.c_str(), nullptr, cLocale);
    }
    return value;
}

}  // namespace

double NumberUtils::Clamp(double value, double min, double max) {
    // A NaN value fails both comparisons and is returned as it is.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

double NumberUtils::Capture(double number) {
    return IsInfinity(number) ? std::numeric_limits<double>::max() : number;
}

bool NumberUtils::IsInfinity(double number) {
    return std::isinf(number);
}

std::string NumberUtils::DToStr(double number) {
    if (std::isnan(number)) return std::string(kNaN);
    if (std::isinf(number)) return number > 0 ? std::string(kInfinity) : "-" + std::string(kInfinity);
    // At most 24 characters are needed (sign, 17 digits, point and an exponent such as e-308), so
    // the conversion cannot run out of room and ec is not looked at. Seventeen digits identify
    // every double, at the price of texts such as "0.10000000000000001" for 0.1.
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 17);
    const Separators separators = CurrentSeparators();
    std::string text;
    for (const char* p = buffer; p != end; ++p) {
        if (*p == '.') {
            text += separators.decimal;
        } else if (*p == 'e') {
            text += 'E';
        } else {
            text += *p;
        }
    }
    return text;
}

double NumberUtils::StrToD(std::string_view numberStr) {
    // Only truly empty text gives 0. Text of nothing but white space leaves an empty canonical
    // form, which ParseCanonical refuses.
    if (numberStr.empty()) return 0;
    std::string_view text = numberStr;
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);

    // The sign comes off first so that it also works in front of the infinity word and symbol. A
    // second sign, as in "--5", then meets the loop below and is refused.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoringCase(text, kNaN)) return std::numeric_limits<double>::quiet_NaN();
    if (EqualsIgnoringCase(text, kInfinity) || text == "\u221E") {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }

    // Into the "C" form: group separators dropped from the integral part, the locale's decimal
    // separator turned into '.'. A '.' that is not the locale's separator is refused.
    const Separators separators = CurrentSeparators();
    std::string canonical = negative ? "-" : "";
    bool integral = true;
    bool sawDigit = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        // The decimal separator is tested before the plain '.' and ',' are refused, so whichever
        // of them the locale uses gets through, once. With German separators "1.234,5" loses its
        // '.' as a group separator and its ',' becomes '.', giving "1234.5".
        if (integral && rest.starts_with(separators.decimal)) {
            canonical += '.';
            integral = false;
            i += separators.decimal.size();
        } else if (integral && sawDigit && !separators.group.empty() && rest.starts_with(separators.group)) {
            i += separators.group.size();
        } else if (text[i] == '.' || text[i] == ',' || text[i] == '+' || text[i] == '-') {
            // Only an exponent's sign may stand here; from_chars checks its place.
            const bool exponentSign =
                (text[i] == '+' || text[i] == '-') && i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E');
            if (!exponentSign) NotANumber(numberStr);
            // A plus is dropped because the exponent means the same without it: "1E+20" becomes
            // "1E20".
            if (text[i] == '-') canonical += '-';
            ++i;
        } else {
            const char c = text[i];
            // The exponent ends the integral part, so from here on no decimal or group separator
            // is accepted.
            if (c == 'e' || c == 'E') integral = false;
            if (c >= '0' && c <= '9') sawDigit = true;
            canonical += c;
            ++i;
        }
    }
    return ParseCanonical(canonical, numberStr);
}

std::string NumberUtils::DToStrMinified(double number) {
    // Positive infinity leaves here too, which is why the isinf test below can only meet the
    // negative one.
    if (number >= 1000000) return LongInt::MinifyDouble(number);
    if (std::isnan(number)) return std::string(kNaN);
    if (std::isinf(number)) return "-" + std::string(kInfinity);
    // Rounded before to_chars, which would take ties to the even digit: 2.5 has to give "3", not
    // "2". The limit above looks at the unrounded number, so 999999.5 is still written in full, as
    // 1000000 with separators.
    const double whole = std::round(number);
    char buffer[400];  // the longest double in fixed form has 309 digits
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(whole), std::chars_format::fixed, 0);
    const std::string grouped =
        Group(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), CurrentSeparators());
    // A number that rounds to zero reads "0", never "-0".
    return whole < 0 ? "-" + grouped : grouped;
}

std::string NumberUtils::FormatFixed(double number, int decimals) {
    if (std::isnan(number)) return std::string(kNaN);
    if (std::isinf(number)) return number > 0 ? std::string(kInfinity) : "-" + std::string(kInfinity);
    char buffer[400];  // the longest double in fixed form has 309 digits, plus the decimals asked
    // The bounds keep the buffer large enough: sign, 309 digits, point and 60 decimals make 371 of
    // its 400 characters. A negative count is treated as 0.
    const int precision = decimals < 0 ? 0 : (decimals > 60 ? 60 : decimals);
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, precision);
    const Separators separators = CurrentSeparators();
    std::string text;
    for (const char* p = buffer; p != end; ++p) {
        if (*p == '.') {
            text += separators.decimal;
        } else {
            text += *p;
        }
    }
    return text;
}

float NumberUtils::Remap(float value, float from1, float to1, float from2, float to2) {
    // from1 and to1 must differ, as their difference is the divisor. Mapping 0..10 onto 100..200
    // takes 5 to 150, and 15, outside the source range, to 250.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace AmbrelGames::Tools::Extensions
