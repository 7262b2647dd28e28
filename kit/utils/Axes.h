/*
 * Compile-time views of string literals, so a misspelt constant fails to compile, whereas a
 * misspelt raw string would not.
 */
#pragma once
// Axes: the names of the input axes and buttons the project defines.
#include <string_view>

class Axes {
public:
    static constexpr std::string_view Horizontal = "Horizontal";
    static constexpr std::string_view Vertical = "Vertical";
    static constexpr std::string_view Fire1 = "Fire1";
    static constexpr std::string_view Fire2 = "Fire2";
    static constexpr std::string_view Fire3 = "Fire3";
    static constexpr std::string_view Jump = "Jump";
    // The text has a space where the identifier has an underscore, so neither can stand in for the
    // other.
    static constexpr std::string_view Mouse_X = "Mouse X";
    static constexpr std::string_view Mouse_Y = "Mouse Y";
    static constexpr std::string_view Mouse_ScrollWheel = "Mouse ScrollWheel";
    static constexpr std::string_view Submit = "Submit";
    static constexpr std::string_view Cancel = "Cancel";
};
