#pragma once

#include <random>

#include "ADCP/Plan/Plan.h"

// A plan drawn from `rng` that the window could hold: every value on its box's grid and
// within its range (the bounds drawn often; a storage size of at least 1 GB, as the window
// shows 0 as 32), every list value, 0 to 17 tabs of any code (so tab indexes reach two
// hexadecimal digits), all tabs on burst pinging or none; the deployment facts and reserve
// one time in three; a deployment start (any minute of 1970 to 9999) two times in three.
kelpra::Plan random_plan(std::mt19937& rng);
