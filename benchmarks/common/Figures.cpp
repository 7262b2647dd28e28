/*
 * Builds the line once and sends the same text to both places, so 1.23456 with unit "ms" and 3
 * digits reads "name: 1.235 ms"; a figures file that cannot be opened is skipped silently.
 */
#include "benchmarks/common/Figures.h"

#include <cstdio>
#include <cstdlib>
#include <string>

void bench::Figure(std::string_view name, double value, std::string_view unit, int digits) {
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", digits, value);
    std::string line(name);
    line += ": ";
    line += number;
    if (!unit.empty()) {
        line += ' ';
        line += unit;
    }
    line += '\n';
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    if (const char* file = std::getenv("JELLY_BENCH_FIGURES"); file && *file) {
        if (std::FILE* f = std::fopen(file, "a")) {
            std::fputs(line.c_str(), f);
            std::fclose(f);
        }
    }
}
