#pragma once
// A scratch folder for one test, removed with everything in it when the test ends.
#include "tests/support/TempDir.h"

namespace reliability {

using TempDir = support::TempDir;

}  // namespace reliability
