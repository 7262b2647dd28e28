/*
 * Pins the texts the kit makes of numbers and the way it reads them back: cut-off short text with
 * a magnitude suffix, whole numbers grouped by locale, and double text that survives a round trip
 * bit for bit. It also covers the largest element of a vector, a few numeric helpers and the move
 * of an int setting to double text. Tests whose text depends on the global locale set it first
 * through WITH_LOCALE, which puts the old one back at scope end and skips the test when the
 * machine lacks it. Expected texts come from tables, or from integer arithmetic done independently
 * of the code under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "LocaleGuard.h"
#include "engine/platform/SettingsStore.h"
#include "kit/utils/LongInt.h"
#include "kit/utils/LongMax.h"
#include "kit/utils/NumberUtils.h"
#include "kit/utils/SettingsStoreUtils.h"

using AmbrelGames::Tools::SettingsStoreUtils;
using AmbrelGames::Tools::Extensions::NumberUtils;

namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN equals nothing, itself included, so checks on it go through std::isnan or compare text.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Counts read as the leading group, cut-off decimals and a magnitude suffix.
TEST(LongInt, ShortTextOfLargeCounts) {
    // One value with both short forms: minified keeps three significant digits from a thousand up,
    // sixDigits keeps three decimals whatever the length of the leading group.
    struct Row {
        double value;
        const char* minified;
        const char* sixDigits;
    };
    // Digits are cut, not rounded: 1999 reads 1.99K and 999999 stays 999K instead of becoming
    // 1.00M. The double nearest 1e23 lies slightly below it, yet must still read 100bb, so cutting
    // the exact binary value would fail here.
    const Row rows[] = {
        {0, "0", "0"},
        {5.7, "5", "5"},
        {999, "999", "999"},
        {1000, "1.00K", "1.000K"},
        {1234, "1.23K", "1.234K"},
        {1999, "1.99K", "1.999K"},
        {10000, "10.0K", "10.000K"},
        {12345, "12.3K", "12.345K"},
        {123456, "123K", "123.456K"},
        {999999, "999K", "999.999K"},
        {1000000, "1.00M", "1.000M"},
        {12345678, "12.3M", "12.345M"},
        {1500000000000, "1.50T", "1.500T"},
        {2500000000000000, "2.50Q", "2.500Q"},
        {1e18, "1.00aa", "1.000aa"},
        {1e21, "1.00bb", "1.000bb"},
        {2.5e95, "250zz", "250.000zz"},
        {1e96, "1.00??", "1.000??"},
        {3e200, "300??", "300.000??"},
        {-1234, "-1234", "-1234"},
        // A fraction has one digit before the point.
        {0.05, "0", "0"},
        {0.0001, "0", "0"},
        {-0.5, "0", "0"},
        {-0.0, "0", "0"},
        // The digits a count has, never one low from binary division.
        {1130, "1.13K", "1.130K"},
        {2010, "2.01K", "2.010K"},
        {4350, "4.35K", "4.350K"},
        {1130000, "1.13M", "1.130M"},
        {3e27, "3.00dd", "3.000dd"},
        {1e23, "100bb", "100.000bb"},
        {999.9999999999999, "999", "999"},
        {1.7976931348623157e308, "179??", "179.769??"},
        // Negative values keep their whole part, however long.
        {-3e9, "-3000000000", "-3000000000"},
        {-2147483649.0, "-2147483649", "-2147483649"},
        // One text each for what is not a count.
        {kNaN, "NaN", "NaN"},
        {kInf, "Infinity", "Infinity"},
        {-kInf, "-Infinity", "-Infinity"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LongInt::MinifyDouble(row.value), row.minified) << row.value;
        EXPECT_EQ(LongInt::Minify6DigitsDouble(row.value), row.sixDigits) << row.value;
    }
    EXPECT_EQ(LongInt::MinifyDoubleDollar(1234), "$1.23K");
    // The index is the number of whole thousands groups: 1e18 has 19 digits, (19 - 1) / 3 = 6.
    // 2.5e95 has 96 digits and lands on 31, the last named suffix; larger counts share entry 32.
    EXPECT_EQ(LongInt::ShortNumbers[6], "aa");
    EXPECT_EQ(LongInt::ShortNumbers[31], "zz");
    EXPECT_EQ(LongInt::ShortNumbers[32], "??");
}

TEST(LongInt, AnyDoubleGivesSomeText) {
    for (double v : {kInf, -kInf, kMaxDouble, -kMaxDouble, std::numeric_limits<double>::denorm_min()}) {
        EXPECT_FALSE(LongInt::MinifyDouble(v).empty()) << v;
        EXPECT_FALSE(LongInt::Minify6DigitsDouble(v).empty()) << v;
    }
    // The whole part of the largest double has 309 digits: 17 significant ones followed by 292
    // zeros, not the exact binary expansion.
    EXPECT_EQ(LongInt::MinifyDouble(-kMaxDouble), "-17976931348623157" + std::string(292, '0'));
}

// Every whole count against integer arithmetic: the leading group and the cut digits.
TEST(LongInt, WholeCountsReadTheirOwnDigits) {
    // Works out the text with integers only, so no floating-point error can creep into the
    // expectation. For 1234567 the length is 7, remainder 1 and power 6, which gives the leading
    // group 1; two decimals are then cut from 234567 as 234567 / 10000 = 23, and the suffix index
    // is 2: 1.23M.
    auto expected = [](std::uint64_t n, bool six) {
        int length = 0;
        for (std::uint64_t m = n; m > 0; m /= 10) ++length;
        if (length < 4) return std::to_string(n);
        const int remainder = length % 3;
        // A remainder of 0 means a full leading group of three digits: length 6 gives power 3, so
        // 123456 leads with 123 and not with 0.
        const int power = length - (remainder != 0 ? remainder : 3);
        std::uint64_t scale = 1;
        for (int i = 0; i < power; ++i) scale *= 10;
        std::string text = std::to_string(n / scale);
        // Fills the leading group up to three digits: lengths 4, 5 and 6 get two, one and no
        // decimals.
        const int decimals = six ? 3 : (remainder != 0 ? 3 - remainder : 0);
        if (decimals > 0) {
            std::uint64_t cut = 1;
            for (int i = 0; i < decimals; ++i) cut *= 10;
            std::string fraction = std::to_string(n % scale / (scale / cut));
            // Division drops leading zeros, so they are put back: 1005 leaves 5, 5 / 10 = 0, and
            // the padded "00" makes 1.00K. With three decimals it is "005".
            text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
        }
        return text + std::string(LongInt::ShortNumbers[static_cast<std::size_t>((length - 1) / 3)]);
    };
    std::vector<std::uint64_t> counts;
    for (std::uint64_t n = 1000; n < 200000; ++n) counts.push_back(n);
    // A fixed seed gives the same counts on every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    // Shifts of 11 to 40 leave at most 53 down to 24 bits, which spreads the counts over many
    // lengths.
    for (int i = 0; i < 20000; ++i) counts.push_back(random() >> (11 + i % 30));  // below 2^53: exact
    for (std::uint64_t n : counts) {
        // A shifted random number can come out below a thousand, where there is no suffix to
        // check.
        if (n < 1000) continue;
        const double value = static_cast<double>(n);
        // ASSERT stops at the first wrong count instead of reporting up to a few hundred thousand
        // of them.
        ASSERT_EQ(LongInt::MinifyDouble(value), expected(n, false)) << n;
        ASSERT_EQ(LongInt::Minify6DigitsDouble(value), expected(n, true)) << n;
    }
}

// What is not a count reads the same in every text the kit makes of a number.
TEST(NumberUtils, NonFiniteValuesReadTheSameEverywhere) {
    WITH_LOCALE("C");
    const std::pair<double, const char*> rows[] = {{kNaN, "NaN"}, {kInf, "Infinity"}, {-kInf, "-Infinity"}};
    for (const auto& [value, text] : rows) {
        EXPECT_EQ(LongInt::MinifyDouble(value), text);
        EXPECT_EQ(LongInt::Minify6DigitsDouble(value), text);
        EXPECT_EQ(LongInt::MinifyDoubleDollar(value), std::string("$") + text);
        EXPECT_EQ(NumberUtils::DToStrMinified(value), text);
        EXPECT_EQ(NumberUtils::DToStr(value), text);
        EXPECT_EQ(NumberUtils::FormatFixed(value, 3), text);
    }
}

TEST(LongMax, LargestElementOrTheStartValue) {
    EXPECT_EQ(LongMax::Max(std::vector<std::int64_t>{3, -9, 7, 2}), 7);
    // An empty vector gives the start value, the lowest finite value of the element type.
    EXPECT_EQ(LongMax::Max(std::vector<std::int64_t>{}), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(LongMax::Max(std::vector<double>{-1.5, -0.5}), -0.5);
    EXPECT_EQ(LongMax::Max(std::vector<double>{}), -kMaxDouble);
    // Comparisons with NaN are false, so a plain "greater than" scan would give a result that
    // depends on where it stands; hence one NaN in the middle and one in front.
    EXPECT_TRUE(std::isnan(LongMax::Max(std::vector<double>{1, kNaN, 2}))) << "NaN wins wherever it stands";
    EXPECT_TRUE(std::isnan(LongMax::Max(std::vector<double>{kNaN, 5})));
}

TEST(NumberUtils, ClampCaptureAndRemap) {
    EXPECT_EQ(NumberUtils::Clamp(-1, 0, 10), 0);
    EXPECT_EQ(NumberUtils::Clamp(11, 0, 10), 10);
    // With the bounds swapped, 5 is below 10 and returns at once; testing the upper bound first
    // would give 0.
    EXPECT_EQ(NumberUtils::Clamp(5, 10, 0), 10) << "the lower bound is tested first";
    EXPECT_EQ(NumberUtils::Capture(kInf), kMaxDouble);
    EXPECT_EQ(NumberUtils::Capture(-kInf), kMaxDouble)
        << "negative infinity also becomes the largest positive";
    EXPECT_EQ(NumberUtils::Capture(-3), -3);
    EXPECT_TRUE(NumberUtils::IsInfinity(-kInf));
    EXPECT_FALSE(NumberUtils::IsInfinity(kMaxDouble));
    EXPECT_FLOAT_EQ(NumberUtils::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(NumberUtils::Remap(20, 0, 10, 0, 1), 2) << "not clamped";
}

// Whole numbers with the locale's thousands separators below a million, short text from there.
struct MinifiedRow {
    double value;
    const char* c;
    const char* english;
    const char* german;
};
// Rounds to whole numbers with halves away from zero: 1234.5 gives 1235 and -1234.5 gives -1235,
// while -0.4 gives 0 without a minus sign. The short text starts at a million and keeps its point
// in German too; negatives stay in full at any size listed.
const MinifiedRow kMinified[] = {
    {999999, "999999", "999,999", "999.999"},
    {1000000, "1.00M", "1.00M", "1.00M"},
    {1234.5, "1235", "1,235", "1.235"},
    {-1234.5, "-1235", "-1,235", "-1.235"},
    {0.5, "1", "1", "1"},
    {-0.4, "0", "0", "0"},
    {999, "999", "999", "999"},
    {-1234567, "-1234567", "-1,234,567", "-1.234.567"},
};

// The member pointer picks the expected column, so one table serves three locales. The caller must
// have set the matching locale already.
void ExpectMinified(const char* locale, const char* MinifiedRow::*column) {
    for (const MinifiedRow& row : kMinified)
        EXPECT_EQ(NumberUtils::DToStrMinified(row.value), row.*column) << locale << " " << row.value;
}

TEST(NumberUtils, MinifiedTextInTheCLocale) {
    WITH_LOCALE("C");
    ExpectMinified("C", &MinifiedRow::c);
}
TEST(NumberUtils, MinifiedTextInEnglish) {
    WITH_LOCALE("en_US.UTF-8");
    ExpectMinified("en_US", &MinifiedRow::english);
}
TEST(NumberUtils, MinifiedTextInGerman) {
    WITH_LOCALE("de_DE.UTF-8");
    ExpectMinified("de_DE", &MinifiedRow::german);
}
TEST(NumberUtils, MinifiedTextGroupsByTheLocalesRules) {
    {
        // The block ends this locale before the next is set, and keeps the macro's fixed variable
        // names from clashing. A skip returns from the whole test, so without en_IN the French
        // check does not run either.
        WITH_LOCALE("en_IN.UTF-8");
        EXPECT_EQ(NumberUtils::DToStrMinified(-987654), "-9,87,654") << "groups of three, then two";
    }
    WITH_LOCALE("fr_FR.UTF-8");
    // U+202F takes three bytes in UTF-8, more than the single char that std::numpunct<char> can
    // return as separator.
    EXPECT_EQ(NumberUtils::DToStrMinified(987654), "987\u202F654") << "a separator beyond one byte";
}

// Compares bytes because == holds -0.0 and 0.0 equal, which would hide a lost sign.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectRoundTrips(const char* locale) {
    const double values[] = {0.1,           1.0 / 3, -2.5,    1234,
                             123456789.123, 1e20,    -1e-300, kMaxDouble,
                             -0.0,          kInf,    -kInf,   std::numeric_limits<double>::denorm_min(),
                             6.02e23,       1e16,    1e17};
    for (double v : values) {
        const std::string text = NumberUtils::DToStr(v);
        EXPECT_TRUE(SameBits(NumberUtils::StrToD(text), v)) << locale << " " << text;
    }
    // Checked apart from the table: only being NaN has to survive, not its exact bits.
    EXPECT_TRUE(std::isnan(NumberUtils::StrToD(NumberUtils::DToStr(kNaN))));
}

TEST(NumberUtils, DoubleTextInTheCLocale) {
    WITH_LOCALE("C");
    EXPECT_EQ(NumberUtils::DToStr(1234), "1234");
    EXPECT_EQ(NumberUtils::DToStr(0.1), "0.10000000000000001");
    EXPECT_EQ(NumberUtils::DToStr(-2.5), "-2.5");
    EXPECT_EQ(NumberUtils::DToStr(1e20), "1E+20");
    // Seventeen significant digits are enough to restore any double, at the price of showing that
    // 1e-7 is not exact in binary.
    EXPECT_EQ(NumberUtils::DToStr(1e-7), "9.9999999999999995E-08");
    EXPECT_EQ(NumberUtils::DToStr(kMaxDouble), "1.7976931348623157E+308");
    EXPECT_EQ(NumberUtils::DToStr(-kInf), "-Infinity");
    ExpectRoundTrips("C");
}

TEST(NumberUtils, DoubleTextInEnglish) {
    WITH_LOCALE("en_US.UTF-8");
    EXPECT_EQ(NumberUtils::DToStr(1234567), "1234567") << "no grouping in lossless text";
    EXPECT_EQ(NumberUtils::DToStr(0.1), "0.10000000000000001");
    // Grouping is accepted on reading although DToStr does not write it.
    EXPECT_EQ(NumberUtils::StrToD("1,234.5"), 1234.5);
    ExpectRoundTrips("en_US");
}

TEST(NumberUtils, DoubleTextInGerman) {
    WITH_LOCALE("de_DE.UTF-8");
    EXPECT_EQ(NumberUtils::DToStr(0.1), "0,10000000000000001");
    EXPECT_EQ(NumberUtils::DToStr(-2.5), "-2,5");
    EXPECT_EQ(NumberUtils::DToStr(1.5e-10), "1,5E-10");
    // The roles of point and comma swap here: the point groups and the comma starts the decimals,
    // so a second comma is refused below.
    EXPECT_EQ(NumberUtils::StrToD("1.234,5"), 1234.5);
    EXPECT_EQ(NumberUtils::StrToD("2,5e3"), 2500);
    EXPECT_THROW(NumberUtils::StrToD("1,5,0"), std::invalid_argument);
    ExpectRoundTrips("de_DE");
}

TEST(NumberUtils, ParsingAcceptsWhatTheLocaleWritesAndRefusesTheRest) {
    WITH_LOCALE("C");
    // Only truly empty text is zero; a lone space is in the refused list below.
    EXPECT_EQ(NumberUtils::StrToD(""), 0) << "empty text is zero";
    EXPECT_EQ(NumberUtils::StrToD("  42 \n"), 42);
    EXPECT_EQ(NumberUtils::StrToD("+7"), 7);
    EXPECT_EQ(NumberUtils::StrToD("-1E-2"), -0.01);
    EXPECT_EQ(NumberUtils::StrToD(".5"), 0.5);
    EXPECT_EQ(NumberUtils::StrToD("1e400"), kInf) << "too large reads as infinity";
    EXPECT_EQ(NumberUtils::StrToD("-1e400"), -kInf);
    EXPECT_EQ(NumberUtils::StrToD("1e-400"), 0) << "too small reads as zero";
    EXPECT_EQ(NumberUtils::StrToD("infinity"), kInf);
    // Each text must be refused whole, even where a valid number starts it, as in "12abc" or "1e".
    // "1,000" fails because the C locale has no thousands separator.
    for (const char* bad : {"abc", " ", "1.2.3", "12abc", "--1", "1e", "0x10", "1,000", "+-2"})
        EXPECT_THROW(NumberUtils::StrToD(bad), std::invalid_argument) << '"' << bad << '"';
    // The loop above already demands the throw for this text; here the message is examined.
    try {
        NumberUtils::StrToD("12abc");
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"12abc\""), std::string::npos)
            << "the message quotes the text";
    }
}

TEST(SettingsStoreUtils, MovesAnIntSettingToDoubleText) {
    engine::SettingsStore store;
    // The conversion takes no store argument, so the local store stands in as the global one. It
    // is declared first and thus outlives the override.
    engine::SettingsStore::GlobalOverride use(store);
    WITH_LOCALE("C");

    SettingsStoreUtils::ConvertIntToDoubleString("Coins", "CoinsD");
    EXPECT_EQ(store.Size(), 0u) << "a missing key changes nothing";

    // A move, not a copy: the int key goes and its value appears as text under the new key.
    store.SetInt("Coins", 42);
    SettingsStoreUtils::ConvertIntToDoubleString("Coins", "CoinsD");
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_EQ(store.GetString("CoinsD"), "42");

    // -1 doubles as the mark for a missing key, so a real -1 is neither converted nor deleted.
    store.SetInt("Gems", -1);
    SettingsStoreUtils::ConvertIntToDoubleString("Gems", "GemsD");
    EXPECT_EQ(store.GetInt("Gems"), -1) << "a stored -1 counts as missing and stays";
    EXPECT_FALSE(store.HasKey("GemsD"));
}

}  // namespace
