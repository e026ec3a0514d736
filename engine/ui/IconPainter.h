#pragma once
#include <string_view>

#include "engine/ui/UiAtlas.h"

namespace engine {

// Paints the game's icons (the names of Sprite::IconNames) as square images of a given pixel size. Icons are
// drawn from distance functions, so they are sharp at any size. Most are white silhouettes for an Image's colour
// to tint; the brick, cash, power and star icons carry their own colours and a dark rim.
class IconPainter {
public:
    // Nothing (a 0 x 0 image) for an unknown name.
    static PaintedImage Paint(std::string_view name, int pixels);
};

}  // namespace engine
