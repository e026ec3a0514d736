/*
 * Builds the objects and components that house advert screens are put together from. OverlayCanvas
 * makes the root, Element and Stretched add children with a RectTransform, and Panel and Text put
 * an image or a label on such a child. The references returned let the caller adjust a piece
 * further.
 */
#include "engine/sdk/HouseAdLook.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine::sdk::HouseAdLook {

Color Hex(const std::string& text) {
    // White is what stays if the parse writes nothing.
    Color color = Color::white();
    Color::TryParseHex(text.c_str(), color);
    return color;
}

GameObject& OverlayCanvas(World& world, const std::string& name, int sortingOrder) {
    GameObject& root = world.CreateObject(name);
    world.DontDestroyOnLoad(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return root;
}

RectTransform& Element(World& world, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    GameObject& object = world.CreateObject(name, &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    // Both anchors on one point make the size delta the element's full size, whatever the parent
    // measures.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& Stretched(World& world, GameObject& parent, const std::string& name) {
    GameObject& object = world.CreateObject(name, &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    // With the anchors on opposite corners, zero offsets put the edges on the parent's own.
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return rect;
}

Image& Panel(GameObject& object, const std::string& color, float cornerRadius, bool shadow) {
    Image& image = object.AddComponent<Image>();
    image.sprite = cornerRadius > 0 ? Sprite::Rounded() : Sprite::None();
    image.cornerRadius = cornerRadius;
    image.color = Hex(color);
    image.shadow = shadow;
    image.shadowColor = Color(0, 0, 0, 0.35f);
    // Set even when the shadow is off, so a caller can turn it on later through the returned
    // image.
    image.shadowOffset = {0, -12};
    return image;
}

Label& Text(GameObject& object, const std::string& text, float size, const std::string& color, float outline) {
    Label& label = object.AddComponent<Label>();
    label.text = text;
    label.fontSize = size;
    label.color = Hex(color);
    label.wrap = true;
    label.autoFit = true;
    // Auto-fit may shrink the type to a third: size 110 can go down to about 36.7.
    label.minFontSize = size / 3;
    label.outlineWidth = outline;
    label.outlineColor = Hex(kNavy);
    // Only outlined type gets a shadow; an outline of 0 gives flat text.
    label.shadow = outline > 0;
    label.shadowColor = Color(0, 0, 0, 0.35f);
    label.shadowOffset = {0, -6};
    // Lets presses through to the button the text lies on.
    label.raycastTarget = false;
    return label;
}

}  // namespace engine::sdk::HouseAdLook
