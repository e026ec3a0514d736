/*
 * Assembles a full-screen advert from the HouseAdLook pieces and keeps its countdown and corner
 * buttons current. Build makes the canvas, backdrop and card, then attaches this component to the
 * root and stores the parts that change later. From then on SetCountdown updates the label, and
 * CountdownFinished swaps the skip button for the close button. Presses go straight to the two
 * callbacks in Actions; nothing here takes the screen down.
 */
#include "engine/sdk/HouseAdScreen.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/sdk/HouseAdLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine::sdk {

using namespace HouseAdLook;

namespace {
// The position counts from the parent's centre. Pointers pass through, so a picture does not block
// a press on what lies under it.
Image& Picture(World& world, GameObject& parent, const std::string& name, Sprite sprite, Vector2 position,
               Vector2 size, Color color) {
    Image& image = Element(world, parent, name, {0.5f, 0.5f}, position, size).gameObject().AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

Button& Pressable(GameObject& object, const std::function<void()>& action) {
    Button& button = object.AddComponent<Button>();
    button.onClick.AddListener(action);
    return button;
}
}  // namespace

void HouseAdScreen::BuildCard(World& world, GameObject& root, AdFormat format, const HouseCreative& creative,
                              const std::function<void()>& click) {
    GameObject& card = Element(world, root, "Card", {0.5f, 0.5f}, {0, 60}, {900, 1300}).gameObject();
    Panel(card, creative.color, 60, true);
    const bool rewarded = format == AdFormat::Rewarded;
    // The offset grows with the width to hold the left edge 30 units in, given a centred pivot:
    // 170 - 280 / 2 and 110 - 160 / 2 both give 30.
    GameObject& tag = Element(world, card, "Tag", {0, 1}, {rewarded ? 170.0f : 110.0f, -70}, {rewarded ? 280.0f : 160.0f, 76})
                          .gameObject();
    // A radius of half the height, 38 of 76, rounds the ends fully; the action button (75 of 150)
    // and the corner buttons (55 of 110) follow the same rule.
    Panel(tag, kNavy, 38, false).raycastTarget = false;
    Text(Stretched(world, tag, "Text").gameObject(), rewarded ? "REWARD" : "AD", 44, kWhite, 0);
    // Shares its centre with the icon and reaches 100 units past it on each side.
    Picture(world, card, "Glow", Sprite::Circle(), {0, 230}, {600, 600}, Color(1, 1, 1, 0.22f));
    Image& icon = Picture(world, card, "Icon", Sprite::Icon(creative.icon), {0, 230}, {400, 400}, Color::white());
    icon.shadow = true;
    icon.shadowColor = Color(0, 0, 0, 0.3f);
    Text(Element(world, card, "Title", {0.5f, 0.5f}, {0, -170}, {820, 170}).gameObject(), creative.title, 110, kYellow,
         10);
    Text(Element(world, card, "Body", {0.5f, 0.5f}, {0, -330}, {780, 150}).gameObject(), creative.body, 56, kWhite, 5);
    GameObject& action = Element(world, card, "AdAction", {0.5f, 0}, {0, 150}, {560, 150}).gameObject();
    Panel(action, kYellow, 75, true);
    Pressable(action, click);
    Text(Stretched(world, action, "Text").gameObject(), "CHECK IT OUT", 60, kNavy, 0);
}

// Close and skip get the same place, so no more than one of them should be active at a time. The
// text doubles as the element's name.
GameObject& HouseAdScreen::CornerButton(World& world, GameObject& root, const char* text, const char* color,
                                        const std::function<void()>& close) {
    GameObject& button = Element(world, root, text, {1, 1}, {-180, -110}, {280, 110}).gameObject();
    Panel(button, color, 55, true);
    Pressable(button, close);
    Text(Stretched(world, button, "Text").gameObject(), text, 50, kNavy, 0);
    return button;
}

HouseAdScreen& HouseAdScreen::Build(World& world, AdFormat format, const HouseCreative& creative, Actions actions) {
    GameObject& root = OverlayCanvas(world, "HouseAd", kSortingOrder);
    Panel(Stretched(world, root, "Backdrop").gameObject(), kNavy, 0, false).color = Hex(kNavy).WithAlpha(0.94f);
    BuildCard(world, root, format, creative, actions.click);
    HouseAdScreen& screen = root.AddComponent<HouseAdScreen>();
    screen.format = format;
    screen.countdown = &Text(Element(world, root, "Countdown", {0.5f, 0}, {0, 150}, {900, 90}).gameObject(), "", 56,
                             kWhite, 5);
    screen.closeButton = &CornerButton(world, root, "CLOSE", kYellow, actions.close);
    // Hidden until CountdownFinished, so an interstitial has no corner button before then.
    screen.closeButton->SetActive(false);
    // Skip runs the same action as close, so whoever handles it must know for itself whether the
    // countdown had run out.
    if (format == AdFormat::Rewarded) screen.skipButton = &CornerButton(world, root, "SKIP", "#FFFFFFCC", actions.close);
    return screen;
}

void HouseAdScreen::SetCountdown(double secondsLeft) {
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end; negative times count
    // as 0.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, secondsLeft)));
    // The label is rewritten only when the whole second changes. shownSeconds_ starts at -1, so
    // the first call writes even for 0.
    if (seconds == shownSeconds_ || !countdown) return;
    shownSeconds_ = seconds;
    const char* what = format == AdFormat::Rewarded ? "Reward in " : "Close in ";
    countdown->SetText(what + std::to_string(seconds));
}

// Belongs after the last SetCountdown: a later call with a different second would write over this
// text.
void HouseAdScreen::CountdownFinished() {
    if (countdown) countdown->SetText(format == AdFormat::Rewarded ? "Reward earned!" : "");
    // Only rewarded adverts have a skip button; for the rest this is null.
    if (skipButton) skipButton->SetActive(false);
    if (closeButton) closeButton->SetActive(true);
}

}  // namespace engine::sdk
