#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"

namespace engine {

class UiAtlas;
class UiMesh;
struct UiSpace;

// What a graphic needs to put itself on screen this frame.
struct UiDrawContext {
    UiMesh& mesh;
    UiAtlas& atlas;
    const UiSpace& space;
    Rect rect;          // the element's rectangle in its own space
    float alpha = 1;    // of the canvas groups above it
    Color tint{1, 1, 1, 1};  // a button's pressed or disabled look
};

// Something drawn on a canvas: an image or a label. It draws in its element's rectangle, in hierarchy order
// (back to front), and, when `raycastTarget` is set, catches pointers for itself and the objects above it.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }

    // Adds this graphic's geometry for the frame.
    virtual void Populate(UiDrawContext& context) const = 0;
    // A digest of everything Populate reads besides the layout and the tint (DrawDigest.h): a canvas whose
    // graphics all keep their digests and whose layout stands is not drawn again. 0: unknown, drawn every time.
    virtual std::uint64_t Digest() const { return 0; }

    // Set by a button that draws through this graphic: multiplies the colour while it is pressed or disabled.
    void SetStateTint(Color tint) { *stateTint_ = tint; }
    Color stateTint() const { return *stateTint_; }

private:
    struct Tint {
        Color value{1, 1, 1, 1};
        operator Color() const { return value; }
        Tint& operator=(Color c) {
            value = c;
            return *this;
        }
    };
    NotCopied<Tint> stateTint_;
};

}  // namespace engine
