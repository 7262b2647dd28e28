#pragma once
// NumberUtils: double helpers for display and storage. Text follows the current global C++
// locale (std::locale()): its decimal separator, and for DToStrMinified its thousands separator
// and grouping. The game sets the global locale from the device's at start-up.
//
//   label.SetText(NumberUtils::DToStrMinified(coins));  // 1250 -> "1.25K"
#include <string>
#include <string_view>

namespace AmbrelGames::Tools::Extensions {

class NumberUtils {
public:
    // min if value < min, else max if value > max, else value (the lower bound is tested first).
    static double Clamp(double value, double min, double max);
    // The largest finite double for either infinity (also for negative infinity); else number.
    static double Capture(double number);
    static bool IsInfinity(double number);

    // Lossless text: 17 significant digits in general form ("G17"), the locale's decimal
    // separator, no grouping; integral values print without a point ("1234"). Non-finite values
    // print "NaN", "Infinity" and "-Infinity", which StrToD reads back.
    static std::string DToStr(double number);
    // 0 for empty text; otherwise the number the text spells in the current locale (leading and
    // trailing white space, a sign, thousands separators before the decimal separator and an
    // exponent are accepted; out-of-range values become infinities or zero).
    // Throws std::invalid_argument, naming the text, for anything else.
    static double StrToD(std::string_view numberStr);
    // LongInt::MinifyDouble from 1000000 on; below it the number rounded to a whole (halves away
    // from zero) with the locale's thousands separators ("N0"): 999999 gives "999,999" in English.
    // "NaN", "Infinity" and "-Infinity" as everywhere else.
    static std::string DToStrMinified(double number);

    // Fixed-point text with exactly `decimals` digits after the locale's decimal separator and no
    // grouping ("F3", "F9"): 0.5 with 3 gives "0.500" in English, "0,500" in German. Non-finite
    // values as DToStr writes them.
    static std::string FormatFixed(double number, int decimals);

    // Maps from1..to1 onto from2..to2 in single precision, not clamped.
    static float Remap(float value, float from1, float to1, float from2, float to2);
};

}  // namespace AmbrelGames::Tools::Extensions
