#pragma once
// A haptics sink that keeps every request it is handed, for tests to read.
#include <vector>

#include "engine/platform/HapticsSink.h"

namespace engine {

class HapticsRecorder final : public HapticsSink {
public:
    void Play(const HapticRequest& request) override { requests_.push_back(request); }

    const std::vector<HapticRequest>& Requests() const { return requests_; }
    void Clear() { requests_.clear(); }

private:
    std::vector<HapticRequest> requests_;
};

}  // namespace engine
