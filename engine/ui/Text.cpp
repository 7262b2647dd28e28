#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Raster sizes step by about 19 %; a size between two steps uses the larger one.
int QuantizedPixels(float wanted) {
    static constexpr int kSteps[] = {8,  10, 12, 14, 16,  19,  23,  27,  32,  38, 45,
                                     54, 64, 76, 90, 108, 128, 152, 180, 214, 256};
    for (int s : kSteps)
        if (wanted <= float(s)) return s;
    return 256;
}

}  // namespace

void Text::Draw(const UiDrawContext& context) {
    if (text().empty() || fontSize() <= 0) return;
    const Color c = DrawColor(context);
    if (c.a <= 0) return;

    Vec3 w[4];
    rectTransform().GetWorldCorners(w);
    Vec2 lo = context.Map(w[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, context.Map(w[i]));
        hi = glm::max(hi, context.Map(w[i]));
    }
    const Rect box = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);

    // Screen pixels per canvas unit here: the canvas's scale, the elements' and the press feedback.
    const float pixelsPerUnit = std::abs(transform().lossyScale().y) * context.scale;
    const float wanted = fontSize() * pixelsPerUnit;
    if (wanted < 1) return;
    if (rasterPx_ == 0 || wanted > float(rasterPx_) * 1.2f || wanted < float(rasterPx_) / 1.45f)
        rasterPx_ = QuantizedPixels(wanted);

    TextBlock& block = Block(float(rasterPx_) / fontSize());
    const Color outline = outlineColor() * tint();
    block.Draw(*context.list, box, c, outline, wanted / float(rasterPx_));
}

}  // namespace engine
