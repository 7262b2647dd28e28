// Tooltips: the message bubble's chain and its durations, the emoji bubble's moods and restarts,
// and the text animations they are made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "KitUiFixture.h"
#include "engine/render/EmojiArt.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "engine/serialize/JsonFieldReader.h"
#include "kit/ui/CustomTweenExtensions.h"
#include "kit/ui/EmojiconTooltip.h"
#include "kit/ui/MessageTooltip.h"

namespace kit::testing {
namespace {

// Drives the message bubble and the emoji bubble through their tween chains and compares text,
// scale, colour and active state at chosen moments. Each fixture wires a tooltip on a sleeping
// object and wakes it; the tests then start a chain, step the scene and read the state back. Time
// moves only through those steps, in whole frames of 1/60 s, so values read right after a call
// show what it did synchronously. Most checkpoints sit slightly off a chain's change points for
// that reason. The closing test needs no scene and compares generated face textures pixel by
// pixel.
class MessageTooltipTest : public KitUiTest {
protected:
    MessageTooltipTest() {
        engine::GameObject& o = Sleeping("Bubble");
        label = &scene.CreateGameObject("Text", &o.transform()).AddComponent<engine::TextLabel>();
        tooltip = &o.AddComponent<MessageTooltip>();
        SetField(*tooltip, "_messageText", label);
        // The scale is 1 going into the wake, so the 0 that the first test reads comes from the
        // component itself, not from this setup.
        o.transform().SetLocalScale(engine::Vec3(1));
        Wake(o);
    }
    float Scale() const { return tooltip->transform().localScale().x; }

    engine::TextLabel* label = nullptr;
    MessageTooltip* tooltip = nullptr;
};

TEST_F(MessageTooltipTest, ItStartsInvisibleAndPopsToItsScale) {
    EXPECT_EQ(Scale(), 0.0f);
    int finished = 0;
    // Show and Hide share one counter, so 1 and then 2 prove that each callback ran exactly once
    // by the time its animation was over. Each animation takes 0.2 s, which is 12 frames.
    tooltip->Show([&] { ++finished; });
    StepSeconds(0.1f);
    EXPECT_GT(Scale(), 0.0f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Scale(), 1.3f);
    EXPECT_EQ(finished, 1);
    tooltip->Hide([&] { ++finished; });
    StepSeconds(0.2f);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(tooltip->gameObject().activeSelf()) << "hidden by scale only";
}

TEST_F(MessageTooltipTest, AMessageTypesAtItsRatePerCharacter) {
    label->SetText("old");
    // 25 characters at 0.08 s each give 2 s. Halfway through, about 12 are visible; the bounds of
    // 9 to 16 below leave room for frame rounding.
    engine::tween::Tween typing = tooltip->UpdateMessage("Twenty-five characters!!!");
    EXPECT_EQ(label->text(), "") << "cleared at once";
    EXPECT_FLOAT_EQ(typing.Duration(), 2.0f);
    StepSeconds(1);
    EXPECT_GT(label->text().size(), 8u);
    EXPECT_LT(label->text().size(), 17u);
    StepSeconds(1);
    EXPECT_EQ(label->text(), "Twenty-five characters!!!");

    // Six single-unit characters plus two units for the emoji make 8. Counting UTF-8 bytes would
    // give 11 and counting code points 7, so either mistake changes the duration.
    EXPECT_FLOAT_EQ(tooltip->UpdateMessage("h\xC3\xA9llo \xF0\x9F\x98\x80").Duration(), 0.08f * 8)
        << "counted in UTF-16 units: the emoji is two";
    engine::tween::Tween empty = tooltip->UpdateMessage("");
    Step();
    EXPECT_FALSE(empty.IsActive()) << "an empty message completes at once";
    EXPECT_EQ(label->text(), "");
}

TEST_F(MessageTooltipTest, ASequenceShowsTypesHoldsClearsAndHides) {
    const std::string first = "0123456789";
    const std::string second = "abcdefghijklmnopqrst";
    // Change points on this timeline: popped at 0.2, first text typed from 0.5 to 1.3 and held to
    // 3.0, second typed from 3.0 to 4.6 and held to 6.3, hidden at 6.5. The checks below fall
    // between these times, so a changed duration means moving them too.
    engine::tween::Sequence chain = tooltip->ShowMessageSequence({first, second});
    EXPECT_FLOAT_EQ(chain.Duration(), 6.5f) << "0.2 + 0.3 + (0.8 + 1.7) + (1.6 + 1.7) + 0.2";

    struct Check {
        float at;
        std::string text;
        float scale;  // negative: not checked
    };
    // At 3.1 s the second text has been typing for 0.1 s, which at 0.08 s a character shows just
    // "a". At 6.35 s the text is already cleared while the bubble is still shrinking, so its scale
    // is left unchecked.
    const Check checks[] = {
        {0.45f, "", 1.3f},    {1.4f, first, 1.3f},   {2.98f, first, 1.3f}, {3.1f, "a", 1.3f},
        {4.7f, second, 1.3f}, {6.25f, second, 1.3f}, {6.35f, "", -1.0f},   {6.55f, "", 0.0f},
    };
    float now = 0;
    for (const Check& c : checks) {
        // Each gap is rounded to whole frames on its own, so errors could add up. Here they
        // cancel: 1.58 s becomes 95 frames, 0.12 s becomes 7, and the total is 393 frames, or 6.55
        // s.
        StepSeconds(c.at - now);
        now = c.at;
        EXPECT_EQ(label->text(), c.text) << c.at << " s";
        if (c.scale >= 0) {
            EXPECT_FLOAT_EQ(Scale(), c.scale) << c.at << " s";
        }
    }
    EXPECT_FALSE(chain.IsActive());
}

TEST_F(MessageTooltipTest, AnEmptySequenceShowsWaitsAndHides) {
    engine::tween::Sequence chain = tooltip->ShowMessageSequence({});
    // With no messages only the pop (0.2), the pause (0.3) and the hide (0.2) remain. The first
    // check falls inside the pause, the second just after the end.
    EXPECT_FLOAT_EQ(chain.Duration(), 0.7f);
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(Scale(), 1.3f);
    StepSeconds(0.27f);
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(MessageTooltipTest, NumbersCountInWholeStepsAtASteadyRate) {
    std::set<std::string> seen;
    CustomTweenExtensions::AnimateNumberText(*label, 0, 100, 2).OnUpdate([&] { seen.insert(label->text()); });
    StepSeconds(1);
    EXPECT_NEAR(std::stoi(label->text()), 50, 2);
    StepSeconds(1);
    EXPECT_EQ(label->text(), "100");
    // stoi stops at the first character that is not part of a number, so "12.5" would come back as
    // "12" and fail the comparison.
    for (const std::string& s : seen) EXPECT_EQ(s, std::to_string(std::stoi(s))) << "whole numbers only";

    std::vector<int> heard;
    // Counts downward, and ends well within the 6 frames stepped; the last value heard must be the
    // exact target.
    CustomTweenExtensions::AnimateNumber(10, 7, 0.05f, [&](int v) { heard.push_back(v); });
    StepSeconds(0.1f);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 7);
    EXPECT_LE(heard.front(), 10);
    CustomTweenExtensions::AnimateNumber(0, 5, 0.1f, nullptr);
    StepSeconds(0.2f);  // no callback: runs without one
}

TEST_F(MessageTooltipTest, KillingTheLabelsTweensStopsTheTyping) {
    tooltip->UpdateMessage("a long line of text");
    StepSeconds(0.2f);
    const std::string typed = label->text();
    // The label itself is the key the typing tween is found by. The full line needs 19 x 0.08 =
    // 1.52 s, so the 2 s that follow would finish it if the tween were still running. The text
    // must also stay partial, not jump to its end.
    engine::tween::Tweens::Of(scene).Kill(label);
    StepSeconds(2);
    EXPECT_EQ(label->text(), typed);
}

// ---- the emoji bubble

class EmojiTooltipTest : public KitUiTest {
protected:
    EmojiTooltipTest() {
        engine::TexturePtr texture = engine::Texture::Create(1, 1, {engine::Rgba8{255, 255, 255, 255}});
        // All the sprites share one texture, so the tests tell them apart by pointer, never by
        // picture.
        for (int i = 0; i < 3; ++i) happy.push_back(engine::Sprite::Whole(texture));
        sad = engine::Sprite::Whole(texture);

        engine::GameObject& o = Sleeping("Emoji");
        bubble = &scene.CreateGameObject("Bubble", &o.transform()).AddComponent<engine::SpriteRenderer>();
        icon = &scene.CreateGameObject("Icon", &bubble->transform()).AddComponent<engine::SpriteRenderer>();
        tooltip = &o.AddComponent<EmojiconTooltip>();
        SetField(*tooltip, "_messageBg", bubble);
        SetField(*tooltip, "_icon", icon);
        // Pop, hold and fade add up to 0.2 + 1.0 + 0.5 = 1.7 s, the chain length that the step
        // counts in the tests below are built on.
        SetField(*tooltip, "_showDuration", 0.2f);
        SetField(*tooltip, "_idleDuration", 1.0f);
        SetField(*tooltip, "_hideDuration", 0.5f);
        SetField(*tooltip, "_scaleFactor", 1.2f);
        AddGroups(*tooltip);
        Wake(o);
        Step();  // its first frame builds the lookup and hides it
    }
    void AddGroups(EmojiconTooltip& t);

    std::vector<engine::SpritePtr> happy;
    engine::SpritePtr sad;
    engine::SpriteRenderer* bubble = nullptr;
    engine::SpriteRenderer* icon = nullptr;
    EmojiconTooltip* tooltip = nullptr;
};

// The groups go in as a scene file gives them: moods by name, pictures by asset name.
void EmojiTooltipTest::AddGroups(EmojiconTooltip& t) {
    nlohmann::json groups = nlohmann::json::array();
    nlohmann::json happyGroup = {{"type", "Happy"}, {"sprites", nlohmann::json::array()}};
    for (std::size_t i = 0; i < happy.size(); ++i) {
        const std::string name = "emoji-test-happy-" + std::to_string(i);
        // The JSON carries only names, so each sprite has to be registered under its name for the
        // tooltip to end up with these same objects.
        engine::RenderAssets::Register(name, happy[i]);
        happyGroup["sprites"].push_back({{"asset", name}});
    }
    engine::RenderAssets::Register(std::string("emoji-test-sad"), sad);
    groups.push_back(happyGroup);
    // The nested braces make an array holding one object, the same shape the loop builds for the
    // happy group.
    groups.push_back({{"type", "Sad"}, {"sprites", {{{"asset", "emoji-test-sad"}}}}});
    const nlohmann::json fields = {{"_emojiGroupContainer", groups}};
    std::vector<engine::PendingReference> references;
    engine::JsonFieldReader reader(fields, "/fields", references);
    // ASSERT macros need a function that returns void, so this check cannot move into the
    // constructor. A failure leaves this method only; the constructor carries on and wakes the
    // object.
    ASSERT_TRUE(reader.Read(t)) << reader.error();
}

TEST_F(EmojiTooltipTest, ItStartsHiddenAndTransparent) {
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
    EXPECT_EQ(bubble->transform().localScale(), engine::Vec3(0));
    EXPECT_EQ(bubble->color(), engine::Color::kWhite.WithAlpha(0));
    EXPECT_EQ(icon->color().a, 0.0f);
}

TEST_F(EmojiTooltipTest, AShowPopsHoldsFadesAndDeactivates) {
    engine::tween::Sequence chain = tooltip->Show(EmojiconReactionType::Sad);
    EXPECT_TRUE(tooltip->gameObject().activeSelf());
    EXPECT_EQ(icon->spritePtr(), sad);
    EXPECT_FLOAT_EQ(chain.Duration(), 1.7f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(bubble->color().a, 1.0f);
    EXPECT_FLOAT_EQ(icon->color().a, 1.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(icon->color().a, 1.0f) << "held";
    // This is 1.5 s into the chain, inside the fade that runs from 1.2 to 1.7 s, so alpha must lie
    // strictly between its ends. The last step reaches 103 frames, one past the end.
    StepSeconds(0.3f);
    EXPECT_GT(icon->color().a, 0.0f);
    EXPECT_LT(icon->color().a, 1.0f);
    StepSeconds(0.22f);
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 1.2f) << "the scale stays through the fade";
}

TEST_F(EmojiTooltipTest, AMoodWithoutPicturesStillShowsAndEnds) {
    // No group was added for this mood. The icon ends up without a sprite, yet the chain keeps its
    // usual 1.7 s and still deactivates the object.
    tooltip->Show(EmojiconReactionType::Crying);
    EXPECT_EQ(icon->sprite(), nullptr);
    EXPECT_TRUE(tooltip->gameObject().activeSelf());
    StepSeconds(1.75f);
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
}

TEST_F(EmojiTooltipTest, ANewShowRestartsFromHiddenAndOnlyItEnds) {
    tooltip->Show(EmojiconReactionType::Sad);
    StepSeconds(1.0f);
    // The sad chain is 1.0 s in and would deactivate the object 0.7 s from now. Being active and
    // opaque at 0.8 s shows it was stopped; the happy chain ends by itself at 1.7 s.
    tooltip->Show(EmojiconReactionType::Happy);
    EXPECT_EQ(bubble->transform().localScale(), engine::Vec3(0));
    EXPECT_EQ(bubble->color().a, 0.0f);
    EXPECT_NE(std::find(happy.begin(), happy.end(), icon->spritePtr()), happy.end());
    StepSeconds(0.8f);  // past where the sad chain would have ended
    EXPECT_TRUE(tooltip->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(icon->color().a, 1.0f);
    StepSeconds(0.95f);
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
}

TEST_F(EmojiTooltipTest, EveryPictureOfAMoodIsPicked) {
    std::set<engine::Sprite*> picked;
    // No frames run in between, so each call interrupts the one before. If the three pictures are
    // equally likely, 60 draws miss one with a chance below one in ten billion.
    for (int i = 0; i < 60; ++i) {
        tooltip->Show(EmojiconReactionType::Happy);
        picked.insert(icon->sprite());
    }
    EXPECT_EQ(picked.size(), 3u);
    tooltip->TestSad();
    EXPECT_EQ(icon->spritePtr(), sad);
}

}  // namespace
}  // namespace kit::testing

// The emoji tooltip's pictures: one generated face per mood, each a round face on a clear square,
// no two alike, named as scene files name them.
TEST(EmojiFaces, EveryMoodHasAFaceOfItsOwn) {
    // Must run before the lookup by name in the loop, which expects the faces to be registered.
    engine::ProceduralArt::RegisterDefaults();
    std::vector<std::vector<engine::Rgba8>> seen;
    // Relies on the moods being numbered from 0 without gaps and on Count staying last.
    for (int i = 0; i < static_cast<int>(engine::EmojiFace::Count); ++i) {
        const auto face = static_cast<engine::EmojiFace>(i);
        SCOPED_TRACE(std::string(engine::EmojiArt::Name(face)));
        const engine::TexturePtr texture = engine::EmojiArt::Face(face);
        ASSERT_NE(texture, nullptr);
        // The sample points below assume this width: column 128 is the middle and (4, 4) lies near
        // a corner. They have to move if the size changes.
        ASSERT_EQ(texture->width(), 256);
        EXPECT_EQ(texture->At(128, 40).a, 255) << "the face is opaque inside";
        EXPECT_EQ(texture->At(4, 4).a, 0) << "the corners stay clear";
        EXPECT_NE(engine::RenderAssets::Find<engine::Sprite>(std::string(engine::EmojiArt::Name(face))), nullptr);
        const std::vector<engine::Rgba8> pixels(texture->pixels().begin(), texture->pixels().end());
        // Each face is compared with all earlier ones, so every pair is covered once. A single
        // differing pixel is enough to count as distinct.
        for (const auto& other : seen)
            EXPECT_NE(other, pixels) << "a face like another";
        seen.push_back(pixels);
    }
}
