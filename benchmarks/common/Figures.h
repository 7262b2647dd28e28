#pragma once
// The figures a benchmark hands to ./bench: one line "<name>: <value> <unit>" on standard output,
// and the same line appended to the file $JELLY_BENCH_FIGURES names (when set), where ./bench
// collects them for its summary.
#include <string_view>

namespace bench {

// `digits` after the decimal point; an empty unit prints the bare value (ratios, counts).
void Figure(std::string_view name, double value, std::string_view unit = {}, int digits = 3);

}  // namespace bench
