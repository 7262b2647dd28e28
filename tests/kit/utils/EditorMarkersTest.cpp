// Editor markers: what a component marks (exposed methods, read-only fields, range sliders) is
// listed for tooling, which can also call an exposed method with the marker's arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "kit/utils/Axes.h"
#include "kit/utils/BoundryDrower.h"
#include "kit/utils/EditorMarkers.h"
#include "kit/utils/FloatRange.h"
#include "kit/utils/KitUtilsComponents.h"
#include "kit/utils/Layers.h"

namespace {

// A component with two exposed methods and two marked fields. Its methods only write to a log,
// which lets the test see which of them ran, in what order and with which arguments.
class MarkedComponent : public engine::Behaviour {
    JELLY_COMPONENT(MarkedComponent)
public:
    // Registration describes the type and needs no instance. It has to sit inside the class,
    // because it takes the address of the private Collect. The order of these calls is the order
    // in which the entries are listed later.
    static void RegisterEditorMarkers() {
        EditorMarkers::AddMethod<MarkedComponent>("Collect", ExposeMethodInEditorAttribute(true, true),
                                                  &MarkedComponent::Collect);
        // A method with parameters is registered as a callable that unpacks the marker's values by
        // position and type. Index 0 must hold an int and index 1 a string, so a change to the
        // marker's arguments must be matched in the lambda, or std::get throws.
        EditorMarkers::AddMethod<MarkedComponent>(
            "LoadLevel", ExposeMethodInEditorAttribute(3, "Level_3"),
            [](MarkedComponent& c, std::span<const EditorValue> values) {
                c.calls.push_back("LoadLevel " + std::to_string(std::get<int>(values[0])) + " " +
                                  std::get<std::string>(values[1]));
            });
        EditorMarkers::AddField<MarkedComponent>("progress", ReadonlyFieldAttribute{});
        EditorMarkers::AddField<MarkedComponent>("_height", FloatRangeSliderAttribute(0, 10));
    }
    std::vector<std::string> calls;

private:
    void Collect() { calls.push_back("Collect"); }
    float progress = 0;
    FloatRange _height{2, 4};
};

class EditorMarkersTest : public ::testing::Test {
protected:
    // The marker list is static and outlives a test. It is cleared on both sides so that entries
    // from elsewhere cannot upset the counts below, and none are left behind.
    EditorMarkersTest() { EditorMarkers::Clear(); }
    ~EditorMarkersTest() override { EditorMarkers::Clear(); }
};

TEST_F(EditorMarkersTest, ListsWhatAComponentMarkedAndCallsItsExposedMethods) {
    MarkedComponent::RegisterEditorMarkers();

    const auto entries = EditorMarkers::For("MarkedComponent");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0]->member, "Collect");
    EXPECT_EQ(entries[1]->member, "LoadLevel");
    EXPECT_EQ(entries[2]->member, "progress");
    EXPECT_EQ(entries[3]->member, "_height");
    EXPECT_TRUE(EditorMarkers::For("Other").empty());

    const auto* collect = EditorMarkers::Find<ExposeMethodInEditorAttribute>("MarkedComponent", "Collect");
    ASSERT_NE(collect, nullptr);
    EXPECT_TRUE(collect->IsValueChange());
    EXPECT_TRUE(collect->IsForceExecuteInEditMode());
    EXPECT_NE(EditorMarkers::Find<ReadonlyFieldAttribute>("MarkedComponent", "progress"), nullptr);
    // Find matches the marker's type as well as the two names. Collect is registered, yet asking
    // for it as a read-only field gives null.
    EXPECT_EQ(EditorMarkers::Find<ReadonlyFieldAttribute>("MarkedComponent", "Collect"), nullptr)
        << "a method is not a read-only field";
    const auto* slider = EditorMarkers::Find<FloatRangeSliderAttribute>("MarkedComponent", "_height");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(*slider, FloatRangeSliderAttribute(0, 10));

    engine::Scene scene;
    auto& component = scene.CreateGameObject("marked").AddComponent<MarkedComponent>();
    // The caller passes only the component and the method's name; the arguments come from the
    // marker. An unknown name or a field gives false instead of an exception, and the log compared
    // at the end shows that those two calls ran nothing.
    EXPECT_TRUE(EditorMarkers::Invoke(component, "Collect"));
    EXPECT_TRUE(EditorMarkers::Invoke(component, "LoadLevel"));
    EXPECT_FALSE(EditorMarkers::Invoke(component, "progress")) << "fields are not called";
    EXPECT_FALSE(EditorMarkers::Invoke(component, "Missing"));
    EXPECT_EQ(component.calls, (std::vector<std::string>{"Collect", "LoadLevel 3 Level_3"}));

    // Registering again (a second start-up) replaces, never doubles.
    MarkedComponent::RegisterEditorMarkers();
    // Appending on the second registration would have given 8 entries.
    EXPECT_EQ(EditorMarkers::Entries().size(), 4u);
}

TEST_F(EditorMarkersTest, KitUtilsRegistersItsOwnWithItsComponents) {
    engine::ComponentRegistry registry;
    // One call fills two places: the component types go into the registry passed in, and their
    // markers into the static list that EditorMarkers searches.
    RegisterKitUtilsComponents(registry);
    EXPECT_NE(EditorMarkers::Find<ExposeMethodInEditorAttribute>("BoundryDrower", "InitBounds"), nullptr);
    for (const char* name : {"ScreenCapturer", "TweenManualUpdater", "DrawPath"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
}

TEST(EditorMarkerData, ConstructorsReadLikeTheMarkersTheyStandFor) {
    const ExposeMethodInEditorAttribute plain;
    EXPECT_FALSE(plain.IsValueChange());
    EXPECT_FALSE(plain.IsForceExecuteInEditMode());
    EXPECT_TRUE(plain.ParameterValues().empty());

    // A single bool is read as the first flag and not as a value to pass on.
    const ExposeMethodInEditorAttribute valueChange(true);
    EXPECT_TRUE(valueChange.IsValueChange());
    EXPECT_FALSE(valueChange.IsForceExecuteInEditMode());

    // Two leading bools fill the two flags, and whatever follows becomes the arguments, here a
    // float and a string.
    const ExposeMethodInEditorAttribute both(false, true, 0.5f, std::string("x"));
    EXPECT_FALSE(both.IsValueChange());
    EXPECT_TRUE(both.IsForceExecuteInEditMode());
    ASSERT_EQ(both.ParameterValues().size(), 2u);
    EXPECT_EQ(both.ParameterValues()[0], EditorValue(0.5f));

    // Values alone leave both flags off, even when the first of them is a bool.
    const ExposeMethodInEditorAttribute values(true, 3);
    EXPECT_FALSE(values.IsValueChange());
    ASSERT_EQ(values.ParameterValues().size(), 2u);
    // The bool is kept as a bool in the list, ahead of the int. The second argument decides this:
    // two bools would have been read as flags, but a bool followed by an int is read as two
    // values.
    EXPECT_EQ(values.ParameterValues()[0], EditorValue(true));
    EXPECT_EQ(values.ParameterValues()[1], EditorValue(3));
    // A string literal converts to bool by a built-in conversion, which overload resolution
    // prefers to building a std::string. This check guards against the text ending up as a flag,
    // and shows that it is stored as a string.
    const ExposeMethodInEditorAttribute text("Level_3");
    EXPECT_EQ(text.ParameterValues()[0], EditorValue(std::string("Level_3")));

    // Reversed limits are not swapped: the minimum of 5 stands and the 2 is lost.
    const FloatRangeSliderAttribute slider(5, 2);
    EXPECT_EQ(slider.Min, 5);
    EXPECT_EQ(slider.Max, 5) << "max raised to min";
}

TEST(NamedConstants, LayerMasksAreOneShiftedByTheLayer) {
    // These checks run at compile time, so a wrong constant breaks the build and not the test run.
    // The literal values pin the layer numbers themselves, for example 1 << 4 = 16, which the
    // shifted form alone would not notice changing.
    static_assert(Layers::DefaultMask == 1 << Layers::Default);
    static_assert(Layers::TransparentFXMask == 1 << Layers::TransparentFX);
    static_assert(Layers::Ignore_RaycastMask == 1 << Layers::Ignore_Raycast);
    static_assert(Layers::WaterMask == 16 && Layers::Water == 4);
    static_assert(Layers::UIMask == 32 && Layers::UI == 5);
    static_assert(Axes::Mouse_ScrollWheel == "Mouse ScrollWheel", "axis names keep their spaces");
    SUCCEED();
}

}  // namespace
