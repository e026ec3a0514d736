/*
 * Names the currencies from a single table that both ToString and reflection read, so the two
 * cannot drift apart.
 */
#include "frame/Shared/Currency.h"

#include "frame/EnumNames.h"

namespace Keel::Currency {
namespace {
constexpr EnumName<Currency> kCurrencies[] = {{Currency::Cash, "Cash"}, {Currency::Brick, "Brick"}};
}  // namespace

std::string ToString(Currency currency) {
    return NameFromTable(kCurrencies, currency);
}

}  // namespace Keel::Currency

REFLECT_ENUM(Currency, "Currency") {
    ReflectEnumerators(type, Keel::Currency::kCurrencies);
}
