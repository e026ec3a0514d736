/*
 * Tests a number against a range and puts that range into words; the maximum is inclusive, and
 * with aboveMin set a minimum of 0 rejects 0 but accepts 0.1.
 */
#include "engine/core/FieldRange.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

bool FieldRange::Contains(double value) const {
    // NaN is outside even an unbounded range.
    if (std::isnan(value)) return false;
    if (aboveMin ? value <= min : value < min) return false;
    return value <= max;
}

std::string FieldRange::Describe() const {
    const bool bounded = std::isfinite(max);
    if (aboveMin) return bounded ? Str("above ", min, " and at most ", max) : Str("above ", min);
    if (!std::isfinite(min)) return Str("at most ", max);
    return bounded ? Str("from ", min, " to ", max) : Str("at least ", min);
}

}  // namespace engine
