// Keyed curves and the parameter-driven state machine.
//
//   AnimationCurve speed = AnimationCurve::Linear(0, 0, 1, 1);
//   speed.Evaluate(0.5f);                          // 0.5, and 1 for anything past the last key
//   animator.SetFloat(Animator::StringToHash("Speed"), 2);
//   animator.SetTrigger(Animator::StringToHash("Dancing"));   // used up by the transition it fires
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/serialize/JsonFieldReader.h"

namespace engine {
namespace {

// Fills fields from JSON as a scene file does (no references here).
template <class C>
void Load(C& component, const nlohmann::json& fields) {
    std::vector<PendingReference> refs;
    JsonFieldReader reader(fields, "/fields", refs);
    // A failed ASSERT returns from Load alone, so the calling test goes on with whatever was read
    // up to then.
    ASSERT_TRUE(reader.Read(component)) << reader.error();
    component.OnValidate();
}

// The smallest component with a curve in it, so that a curve can be read through Reflect under the
// key "_curve".
struct CurveHolder final : Component {
    JELLY_COMPONENT(CurveHolder)
public:
    void Reflect(FieldVisitor& v) override { Field(v, "_curve", curve); }
    AnimationCurve curve;
};

TEST(AnimationCurveTest, EvaluationTable) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        AnimationCurve curve;
        float t, expected;
    };
    // The less obvious rows, worked out: smoothstep is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 =
    // 0.15625. The Hermite row has both values 0 and tangents 2 and -2, each weighted by an eighth
    // at the middle: 0.25 + 0.25 = 0.5. An infinite outgoing tangent holds the key's value, so
    // 0.99 still reads 1 just before the key worth 5.
    const Case cases[] = {
        {"empty reads 0", AnimationCurve(), 3, 0},
        {"one key everywhere", AnimationCurve({Keyframe{1, 7}}), -5, 7},
        {"linear middle", AnimationCurve::Linear(0, 0, 1, 1), 0.5f, 0.5f},
        {"linear quarter", AnimationCurve::Linear(0, 2, 2, 4), 0.5f, 2.5f},
        {"clamped before", AnimationCurve::Linear(0, 0, 1, 1), -1, 0},
        {"clamped after", AnimationCurve::Linear(0, 0, 1, 1), 2, 1},
        {"at a key", AnimationCurve::Linear(0, 0, 1, 1), 1, 1},
        {"ease in-out is smoothstep", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"constant", AnimationCurve::Constant(0, 1, 0.8f), 0.3f, 0.8f},
        {"hermite with tangents", AnimationCurve({Keyframe{0, 0, 0, 2}, Keyframe{1, 0, -2, 0}}), 0.5f, 0.5f},
        {"infinite tangent steps", AnimationCurve({Keyframe{0, 1, 0, inf}, Keyframe{1, 5}}), 0.99f, 1},
        {"three keys, second segment",
         AnimationCurve({Keyframe{0, 0, 0, 1}, Keyframe{1, 1, 1, 1}, Keyframe{3, 3, 1, 1}}), 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(AnimationCurveTest, KeysStaySortedAndAddKeyReplacesATime) {
    AnimationCurve c;
    c.AddKey(2, 20);
    c.AddKey(0, 0);
    // AddKey returns the index the key lands on: time 1 goes between 0 and 2, though it was added
    // last.
    EXPECT_EQ(c.AddKey(1, 10), 1);
    // The same time again overwrites the value in place, so the length stays 3 and the index stays
    // 1.
    EXPECT_EQ(c.AddKey(1, 11), 1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[1].value, 11);
    c.RemoveKey(0);
    c.RemoveKey(9);  // out of range: nothing
    EXPECT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys()[0].time, 1);
}

TEST(AnimationCurveTest, LoadsFromAFileInAnyKeyOrder) {
    CurveHolder h;
    // The later key is written first, so the checks below hold only if loading sorts the keys.
    // Both inner tangents are 2, the slope from (0, 0) to (1, 2), which makes the curve a straight
    // line with 1 at its middle.
    Load(h, {{"_curve",
              {{"keys",
                {{{"time", 1}, {"value", 2}, {"inTangent", 2}, {"outTangent", 0}},
                 {{"time", 0}, {"value", 0}, {"inTangent", 0}, {"outTangent", 2}}}}}}});
    ASSERT_EQ(h.curve.length(), 2);
    EXPECT_EQ(h.curve.keys()[0].time, 0);
    EXPECT_NEAR(h.curve.Evaluate(0.5f), 1.0f, 1e-5f);
}

TEST(AnimatorHashTest, StableAndDistinct) {
    // The second name is put together at run time, so equal hashes must come from the characters
    // and not from a shared literal.
    EXPECT_EQ(Animator::StringToHash("Speed"), Animator::StringToHash(std::string("Spe") + "ed"));
    const int ids[] = {Animator::StringToHash("Dancing"), Animator::StringToHash("Death"),
                       Animator::StringToHash("Moving"), Animator::StringToHash("Speed")};
    // Starting j after i compares each pair once: six checks for four names.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(ids[i], ids[j]);
    // The literal is above the largest 32-bit int, so the cast turns it into the negative id that
    // StringToHash returns.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
}

// Holds a scene with an animator built from JSON, and records the states it enters. A test calls
// Make first, then alternates parameter changes with Step, since transitions are taken while
// frames run.
class AnimatorTest : public ::testing::Test {
protected:
    // Time is shared by the whole process, so it is reset on both sides of a test to keep its
    // frames out of the next one.
    AnimatorTest() { Time::Reset(); }
    ~AnimatorTest() override { Time::Reset(); }

    Animator& Make(const nlohmann::json& fields) {
        scene.BeginBuild();
        GameObject& obj = scene.CreateGameObject("Character");
        Animator& a = obj.AddComponent<Animator>();
        // The fields have to be in place before EndBuild, which completes the object with the
        // states and parameters it was given.
        Load(a, fields);
        scene.EndBuild(obj);
        // Subscribed after the build, so `entered` holds only what happens from then on; the
        // starting state is not in it.
        a.StateEnteredEvent.Subscribe([this](const std::string& s) { entered.push_back(s); });
        return a;
    }
    void Step(int frames = 1) {
        // Frames of 0.1 s let the tests count state time in tenths of a second.
        for (int i = 0; i < frames; ++i) scene.Frame(0.1f);
    }

    Scene scene;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, ParametersWithoutStates) {
    Animator& a = Make(nlohmann::json::object());
    const int speed = Animator::StringToHash("Speed"), dance = Animator::StringToHash("Dancing");
    EXPECT_EQ(a.GetFloat(speed), 0.0f) << "unknown parameters read 0";
    EXPECT_FALSE(a.HasParameter(speed));
    // Setting a parameter that was not declared creates it, and the name and its hash then reach
    // the same value.
    a.SetFloat(speed, 2.5f);
    EXPECT_EQ(a.GetFloat(speed), 2.5f);
    EXPECT_EQ(a.GetFloat("Speed"), 2.5f);
    a.SetTrigger(dance);
    Step(3);
    EXPECT_TRUE(a.IsTriggerSet(dance)) << "nothing uses it up without states";
    a.ResetTrigger(dance);
    EXPECT_FALSE(a.IsTriggerSet(dance));
    EXPECT_EQ(a.currentStateName(), "");
}

TEST_F(AnimatorTest, DeclaredParametersStartFromTheirDefaults) {
    // Each type starts from the default field of its own kind. Jump is given a true defaultBool,
    // which a Bool would start from, to show that a trigger ignores it.
    Animator& a = Make({{"_parameters",
                         {{{"name", "Speed"}, {"type", "Float"}, {"defaultFloat", 1.5}},
                          {{"name", "Lives"}, {"type", "Int"}, {"defaultInt", 3}},
                          {{"name", "Armed"}, {"type", "Bool"}, {"defaultBool", true}},
                          {{"name", "Jump"}, {"type", "Trigger"}, {"defaultBool", true}}}}});
    EXPECT_EQ(a.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(a.GetInteger(Animator::StringToHash("Lives")), 3);
    EXPECT_TRUE(a.GetBool(Animator::StringToHash("Armed")));
    EXPECT_FALSE(a.IsTriggerSet(Animator::StringToHash("Jump"))) << "triggers start clear";
}

// The state graph of the tests below. Idle is listed first and is where the animator starts. The
// order of Idle's transitions matters too: Run comes before Dance, so it wins when both may fire.
// Dance leaves by time alone, and Dead has no way out of its own.
const nlohmann::json kHumanoid = {
    {"_parameters",
     {{{"name", "Speed"}, {"type", "Float"}},
      {{"name", "Dancing"}, {"type", "Trigger"}},
      {{"name", "Death"}, {"type", "Trigger"}}}},
    {"_states",
     {{{"name", "Idle"},
       {"transitions",
        {{{"to", "Run"}, {"conditions", {{{"parameter", "Speed"}, {"mode", "Greater"}, {"threshold", 0.1}}}}},
         {{"to", "Dance"}, {"conditions", {{{"parameter", "Dancing"}, {"mode", "If"}}}}}}}},
      {{"name", "Run"},
       {"transitions",
        {{{"to", "Idle"},
          {"conditions", {{{"parameter", "Speed"}, {"mode", "Less"}, {"threshold", 0.1}}}}}}}},
      {{"name", "Dance"}, {"transitions", {{{"to", "Idle"}, {"exitTime", 0.25}}}}},
      {{"name", "Dead"}}}},
    {"_anyStateTransitions", {{{"to", "Dead"}, {"conditions", {{{"parameter", "Death"}, {"mode", "If"}}}}}}},
};

TEST_F(AnimatorTest, TransitionsFollowTheParameters) {
    Animator& a = Make(kHumanoid);
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.SetFloat("Speed", 3);
    Step();
    EXPECT_EQ(a.currentStateName(), "Run");
    // 0 is below the 0.1 threshold of Run's "Less" condition, which leads back to Idle.
    a.SetFloat("Speed", 0);
    Step();
    EXPECT_EQ(a.currentStateName(), "Idle");

    a.SetTrigger("Dancing");
    Step();
    EXPECT_EQ(a.currentStateName(), "Dance");
    EXPECT_FALSE(a.IsTriggerSet(Animator::StringToHash("Dancing"))) << "used up by the transition";
    Step(2);  // 0.2 s: the exit time is not reached yet
    EXPECT_EQ(a.currentStateName(), "Dance");
    // The third frame brings the time in Dance to 0.3 s, past its exit time of 0.25, and no
    // parameter is needed to leave.
    Step();
    EXPECT_EQ(a.currentStateName(), "Idle");

    // No state lists a transition to Dead; it is reached through the any-state list, here from
    // Idle.
    a.SetTrigger("Death");
    Step();
    EXPECT_EQ(a.currentStateName(), "Dead");
    Step(3);
    EXPECT_EQ(a.currentStateName(), "Dead") << "an any-state transition does not restart its own state";
    EXPECT_EQ(entered, (std::vector<std::string>{"Run", "Idle", "Dance", "Idle", "Dead"}));
}

TEST_F(AnimatorTest, OneTransitionPerFrameAndPlayJumps) {
    Animator& a = Make(kHumanoid);
    a.SetFloat("Speed", 3);
    // Both of Idle's transitions may now fire in the same frame. Only the one taken uses up its
    // trigger, so Dancing stays set after the move to Run.
    a.SetTrigger("Dancing");
    Step();
    EXPECT_EQ(a.currentStateName(), "Run") << "the first transition that may fire wins";
    EXPECT_TRUE(a.IsTriggerSet(Animator::StringToHash("Dancing")));
    // Play needs no transition: Run has none to Dance. It also starts the state's time from zero.
    EXPECT_TRUE(a.Play("Dance"));
    EXPECT_EQ(a.stateTime(), 0.0f);
    // An unknown name returns false and leaves the current state as it was.
    EXPECT_FALSE(a.Play("Swim"));
    EXPECT_EQ(a.currentStateName(), "Dance");
}

TEST_F(AnimatorTest, AMisspeltStateIsReportedOnLoad) {
    // The capture must exist before Make, because the message is logged while the animator is
    // being built.
    log::Capture capture;
    Make({{"_states", {{{"name", "Idle"}, {"transitions", {{{"to", "Iddle"}}}}}}}});
    EXPECT_TRUE(capture.Contains("unknown state \"Iddle\""));
}

}  // namespace
}  // namespace engine
