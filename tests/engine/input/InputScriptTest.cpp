/*
 * Feeds script text to the parser and checks the steps or the error message that comes back. A
 * good script yields steps with a frame, an action, a source line and coordinates that are
 * resolved against a screen size later. A bad one yields no script but a message that starts with
 * the given file name and, for a faulty line, its number. Loading from disk goes through a
 * temporary file, which is then deleted so that the same path can serve as the missing one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/input/InputScript.h"

namespace engine {
namespace {

TEST(InputScript, ParsesStepsCommentsAndPercentages) {
    // One text mixes a full-line comment, a blank line, a trailing comment, leading spaces, a tab
    // and a CRLF ending, so just three lines yield steps.
    auto script = InputScript::Parse(
        "# a drag across the board\n"
        "\n"
        "40 press 50% 30%   # near the bottom\n"
        "  41\tmove 300.5 580\r\n"
        "45 release 300 580\n",
        "drag.txt");
    ASSERT_TRUE(script.ok()) << script.message();
    ASSERT_EQ(script->steps().size(), 3u);
    const InputScriptStep& press = script->steps()[0];
    EXPECT_EQ(press.frame, 40);
    EXPECT_EQ(press.action, PointerAction::Press);
    EXPECT_EQ(press.line, 3);
    // Percentages scale with the size passed in: 50% of 540 is 270, and 30% of 960 is 288.
    EXPECT_FLOAT_EQ(press.x.Resolve(540), 270);
    EXPECT_FLOAT_EQ(press.y.Resolve(960), 288);
    EXPECT_FLOAT_EQ(script->steps()[1].x.Resolve(540), 300.5f) << "pixels ignore the screen size";
    EXPECT_EQ(script->lastFrame(), 45);
}

TEST(InputScript, RefusesAMalformedLineNamingFileLineAndFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The rows go from word count to single fields to rules between lines, such as frame order and
    // press and release pairing. Messages are compared whole, so a change of wording must be made
    // here too.
    const Case cases[] = {
        {"1 press 1 2 3", "s.txt:1: expected \"<frame> <press|move|release> <x> <y>\", found 5 words"},
        {"\n1 press 10", "s.txt:2: expected \"<frame> <press|move|release> <x> <y>\", found 3 words"},
        {"0 press 1 1", "s.txt:1: frame \"0\" is not a whole number of 1 or more"},
        {"1.5 press 1 1", "s.txt:1: frame \"1.5\" is not a whole number of 1 or more"},
        {"1 tap 1 1", "s.txt:1: unknown action \"tap\" (expected press, move or release)"},
        {"1 press left 1", "s.txt:1: x \"left\" is not a number of pixels or a percentage like 50%"},
        {"1 press 1 %", "s.txt:1: y \"%\" is not a number of pixels or a percentage like 50%"},
        {"1 press 1 inf", "s.txt:1: y \"inf\" is not a number of pixels or a percentage like 50%"},
        {"1 press 120% 1", "s.txt:1: x \"120%\" lies outside 0% to 100% of the screen"},
        {"5 move 1 1\n4 move 1 1", "s.txt:2: frame 4 comes after frame 5; frames never go backwards"},
        {"1 press 1 1\n2 move 1 1\n3 press 1 1",
         "s.txt:3: press while the pointer is already down (pressed on line 1)"},
        {"1 release 1 1", "s.txt:1: release without a press before it"},
        {"1 press 1 1\n2 release 1 1\n3 release 1 1", "s.txt:3: release without a press before it"},
    };
    for (const Case& c : cases) {
        auto script = InputScript::Parse(c.text, "s.txt");
        ASSERT_FALSE(script.ok()) << c.text;
        EXPECT_EQ(script.message(), c.message);
    }
}

TEST(InputScript, LoadsAFileAndNamesAMissingOne) {
    const std::string path = ::testing::TempDir() + "input_script_test.txt";
    {
        // The inner scope closes the stream, which flushes the text before Load reads it.
        std::ofstream out(path);
        out << "3 press 10 10\n3 release 10 10\n";
    }
    auto script = InputScript::Load(path);
    ASSERT_TRUE(script.ok()) << script.message();
    EXPECT_EQ(script->steps().size(), 2u) << "press and release in one frame is allowed";
    std::remove(path.c_str());

    auto missing = InputScript::Load(path);
    ASSERT_FALSE(missing.ok());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the rest of the message free.
    EXPECT_EQ(missing.message().rfind(path + ": cannot read the input script", 0), 0u) << missing.message();
}

}  // namespace
}  // namespace engine
