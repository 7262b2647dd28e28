/*
 * Checks that UI written as scene text comes out as working widgets, and that a bad value is
 * reported instead of loaded. The text goes through LoadUi into the fixture's scene, one frame is
 * stepped, and the components are then looked up and read. The checks favour state that the
 * widgets derive from their fields, such as a slider's fill or a toggle's graphic, over the plain
 * fields alone.
 */
#include "LoadUi.h"
#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::testing {
namespace {

class UiFileTest : public UiTest {};

// A screen as a scene file writes it: fields by name, enums by value name, references by id.
TEST_F(UiFileTest, AScreenLoadsFromAFile) {
    // The slider and the toggle refer to "fill" and "on", which appear only further down as their
    // children, so references must resolve whatever the order of objects in the text.
    const std::string error = LoadUi(R"({"objects": [
      {"id": "hud", "name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"id": "bar", "components": [
          {"type": "RectTransform", "fields": {"_anchorMin": [0.5, 1], "_anchorMax": [0.5, 1], "_pivot": [0.5, 1],
                                               "_sizeDelta": [800, 60], "_anchoredPosition": [0, -120]}},
          {"type": "Image", "fields": {"_color": "#00000080"}},
          {"type": "Slider", "fields": {"_value": 0.25, "_fillRect": {"ref": "fill"}, "_interactable": false}}],
         "children": [
          {"id": "fill", "components": [
            {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
            {"type": "Image", "fields": {"_type": "Filled", "_fillMethod": "Horizontal", "_fillOrigin": "Left"}}]}]},
        {"id": "haptics", "components": [{"type": "Toggle", "fields": {"_isOn": false, "_graphic": {"ref": "on"}}}],
         "children": [{"id": "on", "components": [{"type": "Image"}]}]},
        {"id": "level", "components": [{"type": "Text", "fields": {"_text": "Lv. 1", "_fontSize": 60}}]}]}]})",
                                     scene);
    ASSERT_EQ(error, "");
    Step();

    GameObject* hud = scene.Find("HUD");
    ASSERT_NE(hud, nullptr);
    Slider* slider = hud->GetComponentInChildren<Slider>();
    ASSERT_NE(slider, nullptr);
    // At scale 0.5 the 800 x 60 bar is 400 x 30 pixels. Centred on x = 270 it starts at 70, and
    // its top is 960 - 60 = 900, so its bottom is at 870.
    ExpectRectNear(slider->rectTransform().screenRect(), Rect(70, 870, 400, 30));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    ASSERT_NE(slider->fillRect(), nullptr);
    // The text gives the image no fill amount; 0.25 can only have come from the slider's value.
    EXPECT_FLOAT_EQ(slider->fillRect()->GetComponent<Image>()->fillAmount(), 0.25f);
    EXPECT_FALSE(slider->interactable());

    Toggle* toggle = hud->GetComponentInChildren<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn());
    ASSERT_NE(toggle->graphic(), nullptr);
    EXPECT_FALSE(toggle->graphic()->enabled()) << "the graphic shows the loaded state";
    EXPECT_NE(toggle->GetComponent<RectTransform>(), nullptr) << "widgets bring their rect";

    Text* text = hud->GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Lv. 1");
    EXPECT_EQ(text->fontSize(), 60);
}

// "Tiled" is not accepted as an image type, and the error must name both the text and the field so
// that an author can find the mistake.
TEST_F(UiFileTest, AMisspelledValueIsRefusedWithItsPlace) {
    const std::string error = LoadUi(
        R"({"objects": [{"components": [{"type": "Canvas"}, {"type": "Image", "fields": {"_type": "Tiled"}}]}]})",
        scene);
    EXPECT_NE(error.find("ui.json"), std::string::npos) << error;
    EXPECT_NE(error.find("_type"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::testing
