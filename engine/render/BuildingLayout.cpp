/*
 * Divides a box of the given size into plinth, roof rim, storeys and window columns. For() works
 * out the shared measures once; the two window queries then place single windows from them.
 */
#include "engine/render/BuildingLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

BuildingLayout BuildingLayout::For(Vector3 size) {
    BuildingLayout layout;
    layout.size = size;
    const Vector3 h = size * 0.5f;
    layout.plinth = std::min(0.6f, size.y * 0.08f);
    layout.rim = std::min(0.45f, size.y * 0.06f);
    layout.rimThickness = std::min(0.3f, std::min(size.x, size.z) * 0.08f);
    // One row of windows per storey of about 3 m.
    const float usable = size.y - layout.plinth;
    // Height 10 leaves 9.4 above a 0.6 plinth: 9.4 / 3 rounds to 3 storeys of about 3.13. The
    // minimum of 1 keeps the next division from being by zero.
    layout.storeys = std::max(1, static_cast<int>(std::lround(usable / 3.0f)));
    layout.storey = usable / static_cast<float>(layout.storeys);
    layout.windowHeight = std::min(1.5f, layout.storey * 0.5f);
    const float out = kWindowOut;
    layout.sides = {{
        {{-h.x, 0, -h.z - out}, {1, 0, 0}, {0, 0, -1}, size.x},
        {{h.x, 0, h.z + out}, {-1, 0, 0}, {0, 0, 1}, size.x},
        {{-h.x - out, 0, h.z}, {0, 0, -1}, {-1, 0, 0}, size.z},
        {{h.x + out, 0, -h.z}, {0, 0, 1}, {1, 0, 0}, size.z},
    }};
    for (Side& side : layout.sides) {
        // Width 10 gives 4 columns of 2.5, with windows 1.4 wide.
        side.columns = std::max(1, static_cast<int>(side.width / 2.2f));
        side.cell = side.width / static_cast<float>(side.columns);
        side.windowWidth = std::min(1.4f, side.cell * 0.62f);
    }
    return layout;
}

float BuildingLayout::WindowBottom(int floor) const {
    // Of the wall height a window leaves free, 55% lies below it.
    return -size.y * 0.5f + plinth + storey * static_cast<float>(floor) + (storey - windowHeight) * 0.55f;
}

float BuildingLayout::WindowStart(const Side& side, int column) const {
    return side.cell * (static_cast<float>(column) + 0.5f) - side.windowWidth * 0.5f;
}

}  // namespace engine
