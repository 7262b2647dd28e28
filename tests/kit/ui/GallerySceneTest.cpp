// The kit's UI gallery scene: it loads without a fault, runs headless, and its parts move.
#include <gtest/gtest.h>

#include <memory>

#include "KitUiFixture.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "kit/feedback/KitFeedbackComponents.h"
#include "kit/timers/KitTimersComponents.h"
#include "kit/ui/InGameLinearAbstractProgressBar.h"
#include "kit/ui/KitUiComponents.h"
#include "kit/ui/LevelProgressController.h"
#include "kit/ui/ProgressGroupFirstPlaceHandler.h"
#include "kit/ui/RadarManager.h"
#include "kit/ui/ScoreHudDemo.h"
#include "kit/ui/TimerDemo.h"
#include "kit/utils/KitUtilsComponents.h"
#include "kit/utils/NumberUtils.h"

namespace kit::testing {
namespace {

// Loads the UI scene file through an AssetLibrary into a fresh active Scene, steps it at 60 frames
// a second and checks what its components show. The constructor registers the component types
// first, because the library builds the scene's objects from that registry. Each test loads the
// scene itself and then calls Step, so a load error stops that test alone. Settings and haptics go
// to the fixture's own store and recorder, and the clock is reset before and after each test.
class GallerySceneTest : public ::testing::Test {
protected:
    GallerySceneTest() {
        engine::Time::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::ProceduralArt::RegisterDefaults();
        engine::RegisterUiComponents(registry);
        registry.Add<engine::Camera>();
        registry.Add<engine::SpriteRenderer>();
        registry.Add<engine::TextLabel>();
        registry.Add<engine::BoxCollider>();
        RegisterKitUtilsComponents(registry);
        RegisterKitTimersComponents(registry);
        RegisterKitFeedbackComponents(registry);
        RegisterKitUiComponents(registry);
        library = std::make_unique<engine::AssetLibrary>(JELLY_SOURCE_DIR "/assets", registry);
        scene = std::make_unique<engine::Scene>();
        scene->MakeActive();
    }
    ~GallerySceneTest() override {
        // Destroyed by hand so that the scene is gone before the clock is reset, while the
        // library, the registry and the overrides still exist.
        scene.reset();
        engine::Time::Reset();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) scene->Frame(1.0f / 60.0f);
    }
    template <class T>
    T& Find() {
        T* found = scene->FindObjectOfType<T>();
        EXPECT_NE(found, nullptr) << T::StaticType().name;
        return *found;
    }
    // The object must carry an engine::Text. A missing object is recorded as a failure and gives
    // an empty string, so the test runs on; ASSERT_NE would not compile in a function that returns
    // a value.
    std::string TextOf(const char* object) {
        engine::GameObject* o = scene->Find(object);
        EXPECT_NE(o, nullptr) << object;
        return o ? o->GetComponent<engine::Text>()->text() : "";
    }

    // Declared before the override that refers to it, so it is built first and destroyed last; the
    // same holds for the haptics pair.
    engine::SettingsStore store;
    engine::SettingsStore::GlobalOverride storeOverride{store};
    engine::HapticsRecorder haptics;
    engine::Haptics::SinkOverride hapticsOverride{haptics};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::AssetLibrary> library;
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(GallerySceneTest, LoadsAndRunsHeadlessFor120Frames) {
    // Capturing starts before the load, so a warning logged while the scene is read fails the test
    // as well as one from the 120 frames (2 s).
    engine::log::Capture log;
    const engine::LoadResult result = library->Load("scenes/kit/ui.json", *scene);
    ASSERT_TRUE(result) << result.error;
    Step(120);
    for (const engine::log::Line& line : log.Lines())
        EXPECT_EQ(line.level, engine::log::Level::Info) << line.text;

    EXPECT_NE(TextOf("Timer Readout").find("Timer: delay 1.0 s"), std::string::npos)
        << TextOf("Timer Readout");
    EXPECT_GT(Find<TimerDemo>().steps(), 0) << "the timer ticked after its delay";
    EXPECT_FALSE(TextOf("Minified Numbers").empty());
    EXPECT_NE(Find<ProgressGroupFirstPlaceHandler>().currentFirstPlaceIndex(), -1) << "the race has a leader";
    EXPECT_FLOAT_EQ(Find<AmbrelGames::InGameLinearAbstractProgressBar>().GetValue(), 0.6f);
    EXPECT_NE(scene->Find("Text")->GetComponent<engine::TextLabel>()->text(), "") << "the bubble is typing";
}

TEST_F(GallerySceneTest, KeysFillTheBarsAndClicksCollect) {
    const engine::LoadResult result = library->Load("scenes/kit/ui.json", *scene);
    ASSERT_TRUE(result) << result.error;
    Step(2);
    auto& bar = Find<AmbrelGames::InGameLinearAbstractProgressBar>();
    engine::InputService& input = scene->Service<engine::InputService>();
    // The key is held for a single frame, which adds one step of 0.1 to the starting 0.6.
    input.InjectKeyDown(engine::KeyCode::UpArrow);
    Step(1);
    input.InjectKeyUp(engine::KeyCode::UpArrow);
    EXPECT_NEAR(bar.GetValue(), 0.7f, 1e-5f);

    engine::GameObject* coin = scene->Find("Coin");
    ASSERT_NE(coin, nullptr);
    // ClickAt takes a screen point, so the coin's world position is projected through the main
    // camera and its depth dropped.
    const engine::Vec3 onScreen = engine::Camera::Main()->WorldToScreenPoint(coin->transform().position());
    EXPECT_TRUE(Find<ScoreHudDemo>().ClickAt({onScreen.x, onScreen.y}));
    Step(40);
    EXPECT_EQ(scene->Find("Coin"), nullptr) << "landed and gone";
    // The expected text comes from the same formatter, so this pins the amount, 1250, and not how
    // it is abbreviated.
    EXPECT_EQ(TextOf("Label"), AmbrelGames::Tools::Extensions::NumberUtils::DToStrMinified(1250));
}

}  // namespace
}  // namespace kit::testing
