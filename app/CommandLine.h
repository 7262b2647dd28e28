#pragma once
// Checks of the game's command line that answer as a person would write them:
// `--frames: expected a whole number from 0, got "abc"`.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

// A whole number in decimal digits from `lowest` to `highest`. The message names the upper end
// only when it is a real limit of the option or the value went past what the option can hold.
CLI::Validator WholeNumber(std::uint64_t lowest, std::uint64_t highest, bool statedHighest);

// The one line printed for a command line that cannot be used.
std::string CommandLineMessage(const CLI::ParseError& error);
