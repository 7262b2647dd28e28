#include "kit/ui/NumberCountDemo.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "kit/utils/NumberUtils.h"

void NumberCountDemo::Update() {
    if (_value <= 0) _value = _start;
    _value *= std::pow(static_cast<double>(_growthPerSecond), static_cast<double>(engine::Time::DeltaTime()));
    // Starts over before the last number outgrows the named groups, so it keeps counting.
    if (_value * std::pow(static_cast<double>(_spread), _count - 1) > 1e90) _value = _start;
    std::string line;
    double n = _value;
    for (int i = 0; i < _count; ++i, n *= _spread) {
        if (i) line += "   ";
        line += AmbrelGames::Tools::Extensions::NumberUtils::DToStrMinified(n);
    }
    if (engine::Text* label = _label.Get()) label->SetText(line);
}
