/*
 * Opens the developer panel when its scene starts by replaying the show button's taps, then
 * focuses the number field of one chosen line.
 */
#include "screens/DevViewPreview.h"

#include "engine/core/Reflection.h"
#include "engine/ui/NumberField.h"
#include "screens/DevListItem.h"
#include "screens/DevView.h"

void DevViewPreview::Start() {
    DevView* panel = _devView.get();
    if (!panel) return;
    panel->Initialize();
    for (int tap = 0; tap < DevView::kTapsToOpen; ++tap) panel->OnShowButtonClicked();
    const auto& lines = panel->lines();
    // An index of -1, one past the last line or an empty slot leaves the panel open with no field
    // in edit.
    if (_editLine < 0 || _editLine >= static_cast<int>(lines.size()) || !lines[static_cast<std::size_t>(_editLine)]) return;
    if (engine::NumberField* field = lines[static_cast<std::size_t>(_editLine)]->_inputField.get()) field->Focus();
}

REFLECT_COMPONENT(DevViewPreview, "DevViewPreview") {
    type.Field("_devView", &DevViewPreview::_devView).Field("_editLine", &DevViewPreview::_editLine);
}
