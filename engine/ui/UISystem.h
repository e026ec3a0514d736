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

    // Lays every canvas out now.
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

    // Builds this frame's geometry (what DrawOverlay draws), also without a renderer: for tests and figures.
    const UiMesh& BuildMesh();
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
        bool raycast;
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

    void ReadSettings();
    void LayoutCanvas(Canvas& canvas);
    void Visit(GameObject& object, const Rect& rect, VisitState state);
    UiSpace MakeSpace(const Transform& transform, const VisitState& state) const;
    std::vector<Canvas*> SortedRoots();
    void EnsureLayout();
    void EnsureOverlay();

    void ProcessPointers();
    void Press(PointerState& state, Vector2 position);
    void Move(PointerState& state, Vector2 position, Vector2 delta);
    void Release(PointerState& state, Vector2 position, Vector2 delta, bool ended);

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::uint64_t canvasSequence_ = 0;
    std::vector<Entry> entries_;
    std::vector<ButtonEntry> buttons_;
    bool layoutFresh_ = false;
    std::map<int, PointerState> pointers_;
    UiAtlas atlas_;
    UiMesh mesh_;
    RenderSystem* overlayOwner_ = nullptr;
    friend class Canvas;
};

}  // namespace engine
