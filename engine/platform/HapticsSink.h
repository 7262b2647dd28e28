#pragma once
// Where haptics end up: a device backend, or a recorder in tests. Called on the main thread, only for
// haptics that pass the global switch.
#include "engine/platform/HapticRequest.h"

namespace engine {

class HapticsSink {
public:
    virtual ~HapticsSink() = default;
    virtual void Play(const HapticRequest& request) = 0;
};

}  // namespace engine
