#pragma once
// IOBBProvider: anything that hands out an oriented bounding box.
#include "kit/utils/OrientedBoundingBox.h"

class IOBBProvider {
public:
    virtual ~IOBBProvider() = default;
    virtual OrientedBoundingBox GetOBB() const = 0;
};
