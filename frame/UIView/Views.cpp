/*
 * Turns a screen into its name through one table, which reflection reads too. A new screen needs a
 * row here as well as its enumerator.
 */
#include "frame/UIView/Views.h"

#include "frame/EnumNames.h"

namespace Keel::UIView {
namespace {
constexpr EnumName<Views> kViews[] = {
    {Views::MainMenu, "MainMenu"},
    {Views::LevelComplete, "LevelComplete"},
    {Views::LevelFail, "LevelFail"},
    {Views::CityView, "CityView"},
    {Views::VehicleUnlockView, "VehicleUnlockView"},
    {Views::CBViewController, "CBViewController"},
};
}  // namespace

std::string ToString(Views view) {
    return NameFromTable(kViews, view);
}

}  // namespace Keel::UIView

REFLECT_ENUM(Views, "Views") {
    ReflectEnumerators(type, Keel::UIView::kViews);
}
