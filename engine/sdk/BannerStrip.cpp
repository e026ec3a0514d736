/*
 * Builds the house banner as objects in the given world: an overlay canvas, a coloured strip that
 * doubles as the button, and on it the AD tag, the icon and two lines of text. Colour, icon and
 * texts come from the creative.
 */
#include "engine/sdk/BannerStrip.h"

#include "engine/core/World.h"
#include "engine/sdk/HouseAdLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine::sdk {

using namespace HouseAdLook;

BannerStrip& BannerStrip::Build(World& world, const HouseCreative& creative, std::function<void()> click) {
    GameObject& root = OverlayCanvas(world, "BannerAd", kSortingOrder);
    GameObject& strip = world.CreateObject("Strip", &root.transform());
    RectTransform& rect = strip.AddComponent<RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1};
    // Width 0 adds nothing to the stretch between the two side anchors; the height hangs down from
    // the top pivot.
    rect.SetSizeDelta({0, kHeight});
    rect.SetAnchoredPosition({0, 0});
    Panel(strip, creative.color, 0, true);
    strip.AddComponent<Button>().onClick.AddListener(std::move(click));
    GameObject& tag = Element(world, strip, "Tag", {0, 0.5f}, {80, 0}, {110, 60}).gameObject();
    Panel(tag, kNavy, 30, false).raycastTarget = false;
    Text(Stretched(world, tag, "Text").gameObject(), "AD", 36, kWhite, 0);
    Image& icon = Element(world, strip, "Icon", {0, 0.5f}, {210, 0}, {110, 110}).gameObject().AddComponent<Image>();
    icon.sprite = Sprite::Icon(creative.icon);
    // The icon opts out of ray casts, as the tag does, so a tap on it reaches the strip's button.
    icon.raycastTarget = false;
    Label& title = Text(Element(world, strip, "Title", {0.5f, 0.5f}, {90, 24}, {700, 70}).gameObject(),
                        creative.title, 54, kYellow, 6);
    title.wrap = false;
    Label& body = Text(Element(world, strip, "Body", {0.5f, 0.5f}, {90, -36}, {700, 50}).gameObject(),
                       creative.body, 34, kWhite, 3);
    body.wrap = false;
    return root.AddComponent<BannerStrip>();
}

}  // namespace engine::sdk
