#pragma once
// LongMax: the largest element of an array of 64-bit ints or doubles. An empty array gives the
// start value: the smallest int64, or the most negative finite double. A NaN element makes the
// double result NaN.
#include <cstdint>
#include <span>

class LongMax {
public:
    static std::int64_t Max(std::span<const std::int64_t> numbers);
    static double Max(std::span<const double> numbers);
};
