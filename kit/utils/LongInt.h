#pragma once
// LongInt: short display text for large counts (coins, scores, distances): the leading group of
// three digits, cut-off decimals and a magnitude suffix, "12.3K", "1.50T", "1.00aa". Decimals
// are cut off, never rounded, so a count never reads as more than it is.
//
// The digits cut are the value's own decimal digits (its shortest text that reads back to the same
// double), so 1130 reads "1.13K", never a digit low from binary rounding. Negative values are not
// shortened: they read as their whole part in full ("-1234", "-3000000000"). Values that are not
// numbers read "NaN", and infinities "Infinity" and "-Infinity", the texts NumberUtils uses too.
#include <array>
#include <string>
#include <string_view>

class LongInt {
public:
    // Suffix of each magnitude group: group g covers 3g + 1 to 3g + 3 digits before the point.
    static constexpr std::array<std::string_view, 33> ShortNumbers = {
        "",   "K",  "M",  "B",  "T",  "Q",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk",
        "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz", "??"};

    static constexpr std::string_view NaNText = "NaN";
    static constexpr std::string_view InfinityText = "Infinity";  // "-Infinity" below zero

    // Leading group with decimals up to three digits in all: "1.23K", "12.3K", "123K".
    static std::string MinifyDouble(double value);
    // Leading group with always three decimals once past 999: "1.234K", "123.456K".
    static std::string Minify6DigitsDouble(double value);
    // "$" and MinifyDouble.
    static std::string MinifyDoubleDollar(double value);

private:
    struct Decimal;

    static std::string MinifyWithDigitsCount(double value, int digitsCount);
    // Digits before the decimal point: at least 1 (0, fractions and negative values give 1).
    static int GetLength(const Decimal& value);
    // Power of ten of the leading group.
    static int GetPower(int digitsCount, int length);
    static std::string_view GetNumberName(int length);
};
