/*
 * Each overload makes one pass and keeps the largest value seen so far; only the double one has to
 * deal with NaN.
 */
#include "kit/utils/LongMax.h"

#include <cmath>
#include <limits>

std::int64_t LongMax::Max(std::span<const std::int64_t> numbers) {
    std::int64_t max = std::numeric_limits<std::int64_t>::min();
    for (std::int64_t n : numbers)
        if (n > max) max = n;
    return max;
}

double LongMax::Max(std::span<const double> numbers) {
    // lowest(), not min(): for double, min() is the smallest positive normal value and would beat
    // an array of negatives.
    double max = std::numeric_limits<double>::lowest();
    for (double n : numbers) {
        // NaN wins and stays: no comparison would ever replace it.
        if (std::isnan(n) || std::isnan(max)) {
            max = std::numeric_limits<double>::quiet_NaN();
        } else if (n > max) {
            max = n;
        }
    }
    return max;
}
