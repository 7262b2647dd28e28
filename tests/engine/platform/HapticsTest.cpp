/*
 * Checks haptics in two halves: what the global switch and the clamping let through to a sink, and
 * how a request becomes a rumble on a controller. The first half puts a recorder in place of the
 * device and compares the requests it collected. The second asks PulseFor for the pulse of a
 * request, then plays requests on a virtual SDL controller whose callback notes the motor values.
 * That controller has to be attached after the SDL subsystem starts and detached before it quits.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/platform/HapticsRecorder.h"
#include "engine/platform/SdlRumbleHaptics.h"

namespace engine {
namespace {

// A recorder stands in for the device: it sees exactly the haptics that would play.
TEST(Haptics, ARecorderSeesWhatPlaysAndTheSwitchSilencesEverything) {
    HapticsRecorder recorder;
    Haptics::SinkOverride use(recorder);
    Haptics::SetActive(true);

    Haptics::Play(HapticKind::SoftImpact);
    // These options differ from the defaults used further down, and the recorder must get them
    // unchanged along with the strengths.
    const HapticOptions secondPad{false, true, 2};
    Haptics::PlayTransient(0.5f, 0.25f, secondPad);
    // Requests made while the switch is off are dropped, not held back: after it is on again the
    // recorder has the first two and the Selection, and neither of the two made in between.
    Haptics::SetActive(false);
    Haptics::Play(HapticKind::HeavyImpact);
    Haptics::PlayTransient(1.0f, 1.0f);
    EXPECT_FALSE(Haptics::Active());
    Haptics::SetActive(true);
    Haptics::Play(HapticKind::Selection);

    EXPECT_EQ(recorder.Requests(),
              (std::vector<HapticRequest>{HapticRequest::Preset(HapticKind::SoftImpact),
                                          HapticRequest::Transient(0.5f, 0.25f, secondPad),
                                          HapticRequest::Preset(HapticKind::Selection)}));
}

TEST(Haptics, TransientStrengthsAreClampedToTheUnitRange) {
    HapticsRecorder recorder;
    Haptics::SinkOverride use(recorder);
    Haptics::PlayTransient(4.0f, -1.0f);
    // NaN compares false with both bounds, so a clamp made of plain comparisons could pass it on;
    // here it must become 0. The line before covers the two ends: 4 becomes 1 and -1 becomes 0.
    Haptics::PlayTransient(std::nanf(""), 0.5f);
    ASSERT_EQ(recorder.Requests().size(), 2u);
    EXPECT_EQ(recorder.Requests()[0].intensity, 1.0f);
    EXPECT_EQ(recorder.Requests()[0].sharpness, 0.0f);
    EXPECT_EQ(recorder.Requests()[1].intensity, 0.0f);
}

TEST(Haptics, EveryPresetButNoneIsAPulseThatFitsItsName) {
    auto pulse = [](HapticKind k) { return SdlRumbleHaptics::PulseFor(HapticRequest::Preset(k)); };
    // The presets that make a pulse have the values 0 to 8. None lies outside that range, or its
    // empty pulse would fail the first check; a new preset needs this bound raised.
    for (int k = 0; k <= 8; ++k) {
        const RumblePulse p = pulse(static_cast<HapticKind>(k));
        EXPECT_GT(p.milliseconds, 0u) << ToString(static_cast<HapticKind>(k));
        EXPECT_GT(p.low + p.high, 0.0f) << ToString(static_cast<HapticKind>(k));
        EXPECT_LE(std::max(p.low, p.high), 1.0f);
    }
    EXPECT_EQ(pulse(HapticKind::None), RumblePulse{});
    // Low and high are added because a preset may divide its strength between the two in any way;
    // the order of the impacts has to hold for the sum.
    auto strength = [&](HapticKind k) { return pulse(k).low + pulse(k).high; };
    EXPECT_LT(strength(HapticKind::LightImpact), strength(HapticKind::MediumImpact));
    EXPECT_LT(strength(HapticKind::MediumImpact), strength(HapticKind::HeavyImpact));
    EXPECT_GT(pulse(HapticKind::RigidImpact).high, pulse(HapticKind::RigidImpact).low);
    EXPECT_GT(pulse(HapticKind::SoftImpact).low, pulse(HapticKind::SoftImpact).high);

    // Sharpness decides how intensity is shared out: at 1 the whole 0.8 goes to high and nothing
    // to low.
    const RumblePulse crisp = SdlRumbleHaptics::PulseFor(HapticRequest::Transient(0.8f, 1.0f));
    EXPECT_FLOAT_EQ(crisp.high, 0.8f);
    EXPECT_FLOAT_EQ(crisp.low, 0.0f);
    // Without intensity the pulse is empty, whatever the sharpness.
    EXPECT_EQ(SdlRumbleHaptics::PulseFor(HapticRequest::Transient(0.0f, 0.5f)), RumblePulse{});
}

// Holds the low and high values of the rumble calls in order. SDL keeps a bare pointer to it as
// userdata, so it must live until the controller is detached.
struct Rumbles {
    std::vector<std::pair<Uint16, Uint16>> calls;
};

// SDL calls this in place of driving a motor; the 0 tells it that the rumble succeeded.
int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<Rumbles*>(userdata)->calls.emplace_back(low, high);
    return 0;
}

// On desktop a connected game controller rumbles for the haptics that ask for it, and stays still
// for the ones that say "no game-controller rumble"; SDL's virtual controller stands in for a real one.
TEST(SdlRumbleHaptics, RumblesTheConnectedControllerOnlyWhenAskedAndNothingWithout) {
    const HapticOptions rumble{false, true, -1};
    SdlRumbleHaptics device;
    device.Play(HapticRequest::Preset(HapticKind::HeavyImpact, rumble));  // SDL not started: no crash

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    device.Play(HapticRequest::Preset(HapticKind::HeavyImpact, rumble));  // no controller: nothing

    Rumbles rumbles;
    SDL_VirtualJoystickDesc desc{};
    // SDL checks this number to know the layout of the description, and refuses to attach one with
    // a wrong value.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.userdata = &rumbles;
    desc.Rumble = RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));

    {
        // This device is made once the controller is attached, and the block ends its life before
        // the controller is detached and the subsystem quits.
        SdlRumbleHaptics pad;
        // What the game's haptics ask for: no rumble, preset or transient.
        pad.Play(HapticRequest::Preset(HapticKind::HeavyImpact, {false, false, -1}));
        pad.Play(HapticRequest::Transient(1.0f, 0.5f, {true, false, -1}));
        EXPECT_TRUE(rumbles.calls.empty());
        pad.Play(HapticRequest::Preset(HapticKind::HeavyImpact, rumble));
        pad.Play(HapticRequest::Preset(HapticKind::None, rumble));
        pad.Play(HapticRequest::Preset(HapticKind::Selection, {false, true, 1}));  // no second pad
        // Three requests asked for rumble and one arrives: None has an empty pulse, and the
        // Selection names a controller that is not there.
        ASSERT_EQ(rumbles.calls.size(), 1u);
        const RumblePulse heavy = SdlRumbleHaptics::PulseFor(HapticRequest::Preset(HapticKind::HeavyImpact));
        // A strength from 0 to 1 is scaled to 16 bits and rounded: 0.5 gives 32767.5 + 0.5 =
        // 32768, and 1.0 gives 65535.5, which is cut to 65535.
        EXPECT_EQ(rumbles.calls[0].first, static_cast<Uint16>(heavy.low * 65535.0f + 0.5f));
        EXPECT_EQ(rumbles.calls[0].second, static_cast<Uint16>(heavy.high * 65535.0f + 0.5f));
    }
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace engine
