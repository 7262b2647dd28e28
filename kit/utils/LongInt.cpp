#include "kit/utils/LongInt.h"

#include <charconv>
#include <cmath>

// A finite double as its shortest decimal digits: value = 0.d1 d2 d3 ... x 10^(exponent + 1), so
// the first digit stands for 10^exponent. Cutting this text is exact where dividing by powers of
// ten in binary is not (1130 / 1000 * 100 is 112.99999...).
struct LongInt::Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros; "0" for zero
    int exponent = 0;

    explicit Decimal(double value) {
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        const char* p = buffer;
        if (*p == '-') {
            negative = true;
            ++p;
        }
        for (; p != end && *p != 'e'; ++p)
            if (*p != '.') digits += *p;
        if (p == end) return;
        ++p;  // the exponent: a sign, then digits
        if (*p == '+') ++p;
        std::from_chars(p, end, exponent);
    }

    bool IsZero() const { return digits == "0"; }
    // The digit standing for 10^power: digits run out into zeros.
    char DigitAt(int power) const {
        const int index = exponent - power;
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)]
                                                                     : '0';
    }
    // The digits standing for 10^(from - 1) down to 10^to, as text.
    std::string DigitsBetween(int from, int to) const {
        std::string out;
        for (int power = from - 1; power >= to; --power) out += DigitAt(power);
        return out;
    }
    // The whole part, truncated toward zero, with its sign: "0" for fractions of either sign.
    std::string Whole() const {
        if (IsZero() || exponent < 0) return "0";
        return (negative ? "-" : "") + DigitsBetween(exponent + 1, 0);
    }
};

namespace {

// The one text of each value that is not a number, shared with NumberUtils.
bool NonFinite(double value, std::string& text) {
    if (std::isnan(value)) {
        text = LongInt::NaNText;
        return true;
    }
    if (std::isinf(value)) {
        text = (value < 0 ? "-" : "") + std::string(LongInt::InfinityText);
        return true;
    }
    return false;
}

}  // namespace

std::string LongInt::MinifyDouble(double value) {
    return MinifyWithDigitsCount(value, 3);
}

std::string LongInt::MinifyDoubleDollar(double value) {
    return "$" + MinifyDouble(value);
}

std::string LongInt::MinifyWithDigitsCount(double value, int digitsCount) {
    std::string text;
    if (NonFinite(value, text)) return text;
    const Decimal decimal(value);
    const int length = GetLength(decimal);
    const int remainder = length % digitsCount;
    const int power = GetPower(digitsCount, length);
    // Below 10^digitsCount the leading group is the whole part (and so is any negative value).
    if (decimal.negative || length <= digitsCount) return decimal.Whole() + std::string(GetNumberName(length));
    text = decimal.DigitsBetween(length, power);
    if (remainder != 0) text += "." + decimal.DigitsBetween(power, power - (digitsCount - remainder));
    return text + std::string(GetNumberName(length));
}

std::string LongInt::Minify6DigitsDouble(double value) {
    std::string text;
    if (NonFinite(value, text)) return text;
    const Decimal decimal(value);
    const int length = GetLength(decimal);
    if (decimal.negative || length < 4) return decimal.Whole() + std::string(GetNumberName(length));
    const int power = GetPower(3, length);
    return decimal.DigitsBetween(length, power) + "." + decimal.DigitsBetween(power, power - 3) +
           std::string(GetNumberName(length));
}

int LongInt::GetLength(const Decimal& value) {
    if (value.negative || value.IsZero() || value.exponent < 0) return 1;
    return value.exponent + 1;
}

int LongInt::GetPower(int digitsCount, int length) {
    const int remainder = length % digitsCount;
    // A full leading group is kept: with groups of three, length 7 gives 6, but length 6 gives 3,
    // not 6.
    return length - (remainder != 0 ? remainder : digitsCount);
}

std::string_view LongInt::GetNumberName(int length) {
    // Lengths 1 to 3 give index 0 and 4 to 6 give 1; lengths beyond the table share its last name.
    int index = (length - 1) / 3;
    if (index < 0) index = 0;
    if (index > static_cast<int>(ShortNumbers.size()) - 1) index = static_cast<int>(ShortNumbers.size()) - 1;
    return ShortNumbers[static_cast<std::size_t>(index)];
}
