#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Overlay.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class RenderSystem;
class RectTransform;
class Transform;
class World;

// A button a player could press now: active, shown (no canvas group above it faded out or letting pointers
// through), interactable, and the topmost target at its centre. For the autoplay bot and scenario tests.
struct PressableButton {
    Ref<GameObject> object;
    std::string name;   // the object's name
    std::string label;  // the text of the first active label below it ("" when it has none)
    Rect screenRect;    // screen pixels, origin bottom left
    Vector2 center;
    std::string kind;   // "Button", "InputButton" or "Trigger"
    // The label, or the object's name when it has none.
    const std::string& text() const { return label.empty() ? name : label; }
};

// The UI of a world: lays its canvases out, delivers pointer events to the topmost target under each finger,
// and draws everything through the renderer's overlay hook after the 3D scene, in a few batches. Headless it
// still lays out and takes pointers, so that tests and the bot work without a window.
//
// In the frame: after input is sampled (PreFrame) it delivers the frame's pointer events; after all updates
// (LateUpdate) it lays the canvases out, so that UI transforms hold their places; when the frame is drawn it
// lays out once more (cameras have moved) and draws. The first canvas of a world adds the system.
class UISystem final : public Subsystem, public OverlayRenderer {
public:
    explicit UISystem(World& world);
    ~UISystem() override;

    // The world's UI system, added when it has none yet.
    static UISystem& Of(World& world);
    // The current world's, or nullptr.
    static UISystem* Current();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    void PreFrame() override;
    void LateUpdate() override;
    void Shutdown() override;
    void DrawOverlay(OverlayCanvas& canvas) override;
    int overlayOrder() const override { return 0; }

    // Lays out every canvas whose layout is out of date (a size or anchor set, a move, activity, components, the
    // screen, a canvas group's values, a world-space canvas's camera); the others keep theirs.
    void Layout();

    // The topmost raycast target under a screen point (with the camera of its canvas), or nothing.
    struct Hit {
        GameObject* object = nullptr;
        const Camera* camera = nullptr;
    };
    Hit Raycast(Vector2 screenPoint);

    // Buttons a player could press now, top to bottom, left to right.
    std::vector<PressableButton> PressableButtons();
    // The pressable button whose label or name is `text`; nullptr when none is.
    std::unique_ptr<PressableButton> FindPressable(std::string_view text);
    // Taps the pressable button of that label or name with a scripted pointer (down next frame, up the frame
    // after), through the normal pointer path; false when no such button can be pressed now.
    bool Tap(std::string_view text);

    // Builds this frame's geometry (what DrawOverlay draws), also without a renderer: for tests and figures. Only
    // canvases whose layout or graphics changed are drawn again; the others keep their geometry.
    const UiMesh& BuildMesh();
    // How many times a canvas's geometry was made (tests, figures).
    std::uint64_t canvasesDrawn() const { return canvasesDrawn_; }
    UiAtlas& atlas() { return atlas_; }

    // Pointer movement before a press becomes a drag, in screen pixels (10 at 540 x 960, scaling with the
    // screen).
    static float DragThreshold();

    // Conversions between screen pixels and an element's own space (its canvas's camera for world space).
    static UiSpace SpaceOf(const Transform& transform);
    static bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, Vector2& local);
    static Vector2 LocalPointToScreenPoint(const RectTransform& rect, Vector2 local);
    // The element's rectangle on the screen (bounding box of its corners), pixels.
    static Rect ScreenRectOf(const RectTransform& rect);

private:
    struct Entry {
        Graphic* graphic;
        GameObject* object;
        UiSpace space;
        Rect rect;
        float alpha;
        bool blocks;  // no canvas group above lets pointers through (the graphic's raycastTarget is read live)
    };
    struct ButtonEntry {
        Component* component;
        GameObject* object;
        float alpha;
        bool blocks;
    };
    struct VisitState {
        float alpha = 1;
        bool blocks = true;
        const Camera* camera = nullptr;
        float canvasScale = 1;
        bool screen = true;
    };
    struct PointerState {
        PointerEventData data;
    };
    struct GroupState {
        const CanvasGroup* group;
        float alpha;
        bool blocksRaycasts;
        bool ignoreParentGroups;
    };
    // One root canvas's layout and what it was made from: it is made again only when one of those changed (the
    // subtree stamp of the canvas's root, the screen, the canvas's camera, a canvas group's values).
    struct CanvasLayout {
        Canvas* canvas = nullptr;
        std::uint64_t canvasId = 0;
        bool made = false;
        bool screenSpace = true;
        std::uint64_t subtreeVersion = 0;
        Vector2 screen;
        float scale = 0;
        const Camera* camera = nullptr;
        std::uint64_t cameraVersion = 0;
        float cameraLens[4] = {};
        std::vector<GroupState> groups;
        std::vector<Entry> entries;
        std::vector<ButtonEntry> buttons;
        std::uint64_t laidOut = 0;  // grows with each layout of the canvas
        // Its geometry and what it was drawn from: the layout, the atlas's generation, each graphic's look.
        struct DrawnGraphic {
            std::uint64_t digest;
            Color tint;
        };
        UiMesh mesh;
        std::uint64_t drawnFrom = 0;
        std::uint64_t drawnAtlas = 0;
        std::vector<DrawnGraphic> drawn;
    };

    void ReadSettings();
    CanvasLayout& LayoutOf(Canvas& canvas);
    bool IsCurrent(const CanvasLayout& layout) const;
    void Remember(CanvasLayout& layout) const;
    void LayoutCanvas(Canvas& canvas);
    void RefreshTints();
    bool IsDrawn(const CanvasLayout& layout) const;
    void DrawCanvas(CanvasLayout& layout);
    void PlaceButtons();
    void Visit(GameObject& object, const Rect& rect, VisitState state);
    UiSpace MakeSpace(const Transform& transform, const VisitState& state) const;
    // The root canvases in drawing order, into `roots_`.
    void SortRoots();
    void EnsureLayout();
    void EnsureOverlay();

    void ProcessPointers();
    void Press(PointerState& state, Vector2 position);
    void Move(PointerState& state, Vector2 position, Vector2 delta);
    void Release(PointerState& state, Vector2 position, Vector2 delta, bool ended);

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::uint64_t canvasSequence_ = 0;
    // Every canvas's entries and buttons in drawing order: the canvases' layouts put together.
    std::vector<Entry> entries_;
    std::vector<ButtonEntry> buttons_;
    std::vector<CanvasLayout> layouts_;
    CanvasLayout* building_ = nullptr;
    std::vector<Canvas*> roots_;
    std::vector<Canvas*> joinedRoots_;  // the order entries_ was put together in
    std::uint64_t layoutGeneration_ = 0;  // grows whenever entries_ changes
    struct ButtonPlace {
        Rect screen;
        bool placed = false;  // a rectangle with an area on the screen
        GameObject* hit = nullptr;
    };
    std::vector<ButtonPlace> places_;  // beside buttons_
    std::uint64_t placedGeneration_ = ~std::uint64_t{0};
    std::uint64_t canvasesDrawn_ = 0;
    bool layoutFresh_ = false;
    std::map<int, PointerState> pointers_;
    UiAtlas atlas_;
    UiMesh mesh_;
    RenderSystem* overlayOwner_ = nullptr;
    friend class Canvas;
};

}  // namespace engine
