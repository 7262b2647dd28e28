#pragma once
// The benchmarks read the engine's profile clocks.
#include "engine/core/CpuClock.h"

namespace bench {

using engine::ThreadCpuSeconds;
using engine::WallSeconds;

}  // namespace bench
