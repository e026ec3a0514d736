#pragma once
#include <cstdint>
#include <string>

namespace Keel::Currency {

// The two currencies. Their names are the save keys of the totals and name their controllers.
enum class Currency : std::int32_t { Cash = 0, Brick = 1 };

std::string ToString(Currency currency);

}  // namespace Keel::Currency

using Keel::Currency::Currency;
