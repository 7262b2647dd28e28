/*
 * Shortens a double to its leading digits plus a name for its magnitude. The digit count before
 * the point gives both the power of ten to divide by and the name, and the text is built from
 * truncated integers, so digits are cut, not rounded.
 */
#include "kit/utils/LongInt.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Toward zero into 32 bits. Values out of range saturate and NaN gives 0, so that any double,
// infinities included, yields some text rather than undefined behaviour.
int Truncate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string Digits(int value, int minDigits) {
    char buffer[16];
    // Zero padding keeps the place value of a fraction: 5 with two digits gives "05", so 1056
    // reads 1.05 and not 1.5.
    std::snprintf(buffer, sizeof buffer, "%0*d", minDigits, value);
    return buffer;
}

}  // namespace

std::string LongInt::MinifyDouble(double value) {
    return MinifyWithDigitsCount(value, 3);
}

std::string LongInt::MinifyDoubleDollar(double value) {
    return "$" + MinifyDouble(value);
}

std::string LongInt::MinifyWithDigitsCount(double value, int digitsCount) {
    const int length = GetLength(value);
    const int remainder = length % digitsCount;
    const int power = GetPower(digitsCount, length);
    const double scaled = value / std::pow(10.0, power);
    const int whole = Truncate(scaled);
    // For 12345 and three digits the length is 5, the remainder 2 and the power 3, so 12.345 gives
    // whole 12, one fraction digit and "12.3" before the name. A remainder of 0 means the whole
    // part already fills every digit.
    if (length > digitsCount && remainder != 0) {
        const int fractionDigits = digitsCount - remainder;
        const int multiplier = Truncate(std::pow(10.0f, static_cast<float>(fractionDigits)));
        const int fraction = Truncate(scaled * multiplier) - whole * multiplier;
        return std::to_string(whole) + "." + Digits(fraction, fractionDigits == 2 ? 2 : 1) +
               std::string(GetNumberName(length));
    }
    return std::to_string(whole) + std::string(GetNumberName(length));
}

std::string LongInt::Minify6DigitsDouble(double value) {
    const int length = GetLength(value);
    const int power = GetPower(3, length);
    const int whole = Truncate(value / std::pow(10.0, power));
    // Up to three digits the power is 0, so there is no lower group to show.
    if (length < 4) return std::to_string(whole) + std::string(GetNumberName(length));
    // For 1234567 the power is 6 and whole is 1; dividing by 1000 gives 1234, and taking off 1000
    // leaves 234, hence "1.234".
    const int fraction = Truncate(value / std::pow(10.0, power - 3)) - whole * 1000;
    return std::to_string(whole) + "." + Digits(fraction, 3) + std::string(GetNumberName(length));
}

int LongInt::GetLength(double value) {
    if (value == 0) return 1;
    const double digits = std::log10(value);
    // A negative value has no logarithm; a fraction has one digit, the zero, before the point.
    if (std::isnan(digits) || digits < 0) return 1;
    const int whole = Truncate(digits);
    // An infinite value arrives here as the largest int, where adding 1 would overflow.
    return whole == std::numeric_limits<int>::max() ? whole : whole + 1;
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
