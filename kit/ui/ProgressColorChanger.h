#pragma once
// ProgressColorChanger: one race bar's colour, on its fill and its two position markers.
//
// In a scene or prefab file:
//   {
//     "type": "ProgressColorChanger",
//     "fields": {
//       "_progressFillImage": {"ref": "fill"},
//       "_progressPositionIndicator": {"ref": "marker"},
//       "_progressPositionSecondaryIndicator": {"ref": "markerRing"}
//     }
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

class ProgressColorChanger final : public engine::Behaviour {
    JELLY_COMPONENT(ProgressColorChanger)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_progressFillImage", _progressFillImage);
        engine::Field(v, "_progressPositionIndicator", _progressPositionIndicator);
        engine::Field(v, "_progressPositionSecondaryIndicator", _progressPositionSecondaryIndicator);
    }

    // Fill, marker, then secondary marker.
    void SetColor(engine::Color color) {
        // All three references must be set before this is called, as each is used without a test.
        _progressFillImage->SetColor(color);
        _progressPositionIndicator->SetColor(color);
        _progressPositionSecondaryIndicator->SetColor(color);
    }

private:
    // Only the links to the images are loaded from the scene; the colour comes from the caller.
    engine::Ref<engine::Image> _progressFillImage;
    engine::Ref<engine::Image> _progressPositionIndicator;
    engine::Ref<engine::Image> _progressPositionSecondaryIndicator;
};
