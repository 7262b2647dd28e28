#pragma once
// All of the engine's maths in one include.
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/PerlinNoise.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/SmoothDamp.h"
#include "engine/math/Types.h"
#include "engine/math/Vector.h"
