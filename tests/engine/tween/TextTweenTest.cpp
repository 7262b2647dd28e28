// Typing text: characters appear in order over the duration, markup tags are invisible and
// always closed, the old text gives way, scrambling fills the untyped part with random letters.
#include "TweenFixture.h"
#include "engine/tween/TextReveal.h"

namespace engine::tween::testing {
namespace {

std::string Reveal(std::string_view start, std::string_view end, float progress, bool rich = true,
                   ScrambleMode scramble = ScrambleMode::None, std::string_view chars = {}) {
    std::string out;
    std::uint32_t rng = 1;
    RevealText(out, start, end, progress, rich, scramble, chars, rng);
    return out;
}

TEST_F(TweenTest, TypingAMessageIntoALabel) {
    std::string label = "";
    Tween typing = tweens.ToText(&label, "Hello", 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_EQ(label, "H");  // 1.25 characters' worth
    Step(0.25f);
    EXPECT_EQ(label, "Hel");
    Step(0.5f);
    EXPECT_EQ(label, "Hello");
    EXPECT_FALSE(typing.IsActive());
}

struct RevealCase {
    const char* start;
    const char* end;
    float progress;
    bool rich;
    const char* shown;
};

const RevealCase kReveals[] = {
    {"", "<color=#fff>Hello</color> world", 0.0f, true, ""},
    {"", "<color=#fff>Hello</color> world", 3.0f / 11, true, "<color=#fff>Hel</color>"},
    {"", "<color=#fff>Hello</color> world", 7.0f / 11, true, "<color=#fff>Hello</color> w"},
    {"", "<color=#fff>Hello</color> world", 1.0f, true, "<color=#fff>Hello</color> world"},
    {"", "<b>a<i>b</i>c</b>", 2.0f / 3, true, "<b>a<i>b</i></b>"},
    {"", "<b>a<i>bc</i></b>", 2.0f / 3, true, "<b>a<i>b</i></b>"},
    {"", "<color=#fff>Hi", 0.5f, false, "<color="},         // rich text off: tags are plain characters
    {"", "a<sprite=1>bc", 2.0f / 3, true, "a<sprite=1>b"},  // a tag that never closes is not closed
    {"", "héllo wörld", 5.0f / 11, true, "héllo"},          // whole UTF-8 characters
    {"abcdef", "XYZ", 0.0f, true, "abcdef"},
    {"abcdef", "XYZ", 2.0f / 3, true, "XYc"},  // what is left of the old text shrinks away
    {"abcdef", "XYZ", 1.0f, true, "XYZ"},
    {"<b>old</b>", "new", 0.0f, true, "old"},
};

TEST_F(TweenTest, RevealTable) {
    for (const RevealCase& c : kReveals) {
        SCOPED_TRACE(std::string(c.end) + " at " + std::to_string(c.progress));
        EXPECT_EQ(Reveal(c.start, c.end, c.progress, c.rich), c.shown);
    }
}

TEST_F(TweenTest, VisibleLengthSkipsTags) {
    EXPECT_EQ(VisibleLength("<color=#fff>Hello</color> world", true), 11);
    EXPECT_EQ(VisibleLength("<color=#fff>Hello</color> world", false), 31);
    EXPECT_EQ(VisibleLength("héllo", true), 5);
    EXPECT_EQ(VisibleLength("a < b", true), 5);  // a lone '<' is a character
}

TEST_F(TweenTest, ScramblingFillsTheUntypedPartFromItsSet) {
    const std::string shown = Reveal("", "<b>Hello</b>", 0.4f, true, ScrambleMode::Numerals);
    ASSERT_EQ(shown.size(), std::string("<b>He</b>").size() + 3);
    EXPECT_EQ(shown.substr(0, 9), "<b>He</b>");
    for (char ch : shown.substr(9)) EXPECT_TRUE(ch >= '0' && ch <= '9') << shown;
    const std::string custom = Reveal("", "abcd", 0.0f, true, ScrambleMode::Custom, "#");
    EXPECT_EQ(custom, "####");
    EXPECT_EQ(Reveal("", "abcd", 1.0f, true, ScrambleMode::All), "abcd");
}

TEST_F(TweenTest, TypingStartsFromTheTextAtItsStartAndEmptyTextIsDoneAtOnce) {
    std::string label = "old!";
    tweens.ToText(&label, "new", 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    label = "gone";  // read when the typing starts, after the delay
    Step(0.5f);
    EXPECT_EQ(label, "gone");
    Step(0.5f);
    EXPECT_EQ(label, "nen");  // "ne" typed over what is left of "gone"
    std::string empty = "x";
    tweens.ToText(&empty, "", 0.0f);
    Step(0.25f);
    EXPECT_EQ(empty, "");
}

TEST_F(TweenTest, KillingTheLabelTargetStopsTheTyping) {
    struct Label {
        std::string text;
    } label;
    tweens.ToText([&] { return label.text; }, [&](std::string_view t) { label.text = t; }, "Hello", 1.0f)
        .SetEase(Ease::Linear)
        .SetTarget(&label);
    Step(0.5f);
    EXPECT_EQ(tweens.Kill(&label), 1);
    Step(0.5f);
    EXPECT_EQ(label.text, "Hel");
}

}  // namespace
}  // namespace engine::tween::testing
