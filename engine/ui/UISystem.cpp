/*
 * Runs the canvases of a world through one cycle: sort the root canvases, walk each object tree
 * into flat lists of graphics and pressable components, then raycast, press and draw from those
 * lists. Each root canvas caches its layout and its mesh along with the inputs they came from, and
 * a cache is rebuilt when a comparison with those inputs fails. PreFrame turns touches into press,
 * move and release events, LateUpdate lays out, and DrawOverlay builds the joined mesh and submits
 * it. Handlers may change the UI, so pointer steps mark the layout stale, and the next raycast
 * lays out again before it searches.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Element scales are rounded to eighths before shapes and text are painted, so that a running scale tween
// paints a handful of sizes rather than one per frame.
float QuantiseScale(float scale) { return std::clamp(std::round(scale * 8.0f) / 8.0f, 0.125f, 8.0f); }

// World-space sizes are rounded to quarter octaves.
float QuantiseOctaves(float pixels) {
    // Zero has no finite logarithm, so tiny sizes stop here at a small positive floor.
    if (pixels <= 1e-4f) return 1e-4f;
    // For example 100 pixels: log2 is about 6.64, times 4 is 26.6, rounded to 27, and 2 to the
    // power 6.75 gives about 107.6.
    return std::exp2(std::round(std::log2(pixels) * 4.0f) / 4.0f);
}

// A disabled or destroy-queued handler does not count, so FindHandler goes on past it to the
// parents.
template <class Interface>
bool HasHandler(GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->isDestroyQueued() || !IsKind<Interface>(*component)) continue;
        if (component->isActiveAndEnabled()) return true;
    }
    return false;
}

// The object at or above `start` that handles the event.
template <class Interface>
GameObject* FindHandler(GameObject* start) {
    // A null start gives nullptr, so the object of a raycast that hit nothing can be passed in
    // directly.
    for (GameObject* o = start; o; o = o->parentObject()) {
        if (HasHandler<Interface>(*o)) return o;
    }
    return nullptr;
}

// Calls every handler of the event on `target` (an object found by FindHandler), in component order;
// exceptions are the world's to report.
template <class Interface, class Call>
void Execute(World& world, GameObject* target, PointerEventData& data, Call call) {
    if (!target || !target->activeInHierarchy()) return;
    // The handlers are gathered before the first call, because a handler may add or remove
    // components on this very object and upset a walk over its list.
    std::vector<Ref<Component>> handlers;
    for (const auto& component : target->components()) {
        if (!component->isDestroyQueued() && IsKind<Interface>(*component) && component->isActiveAndEnabled()) {
            handlers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& ref : handlers) {
        Component* component = ref.get();
        // Tested again just before the call: an earlier handler of the same event may have
        // destroyed or disabled this one.
        if (!component || !component->isActiveAndEnabled()) continue;
        // The try block is inside the loop, so one failing handler is reported and the remaining
        // ones still get the event.
        try {
            call(*AsKind<Interface>(component), data);
        } catch (const std::exception& error) {
            world.ReportException(error, "a pointer event on '" + target->name + "'");
        }
    }
}

// The first label at or below an active object, depth first (GetComponentInChildren, by kind).
const Label* FirstLabelIn(const GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    if (const Label* own = ComponentOfKind<Label>(object)) return own;
    for (const auto& child : object.children()) {
        if (const Label* found = FirstLabelIn(*child)) return found;
    }
    return nullptr;
}

// Walks to the top without stopping at the first match, so with nested canvases the outermost one
// wins. The transform's own object counts too; nullptr when no canvas is found.
Canvas* RootCanvasOf(const Transform& transform) {
    Canvas* root = nullptr;
    for (const GameObject* o = &transform.gameObject(); o; o = o->parentObject()) {
        if (Canvas* canvas = ComponentOfKind<Canvas>(*o)) root = canvas;
    }
    return root;
}

}  // namespace

// The settings are read here, so a faulty UI.json throws out of the constructor and so out of the
// first call of Of.
UISystem::UISystem(World& world) : world_(world) { ReadSettings(); }

UISystem::~UISystem() = default;

UISystem& UISystem::Of(World& world) {
    if (auto* system = world.GetSubsystem<UISystem>()) return *system;
    return world.AddSubsystem<UISystem>(world);
}

// Unlike Of, this does not create the system; nullptr means there is no current world or its world
// has no UI yet.
UISystem* UISystem::Current() {
    World* world = World::current();
    return world ? world->GetSubsystem<UISystem>() : nullptr;
}

// Settings/UI.json (optional): { "font": "path/to/font.ttf" }, the path absolute or under the content root.
void UISystem::ReadSettings() {
    auto file = Resources::FindFile("Settings/UI", {".json"});
    // A missing file is fine and leaves the default font as it is; a file that exists but cannot
    // be read or understood is an error.
    if (!file) return;
    auto text = Resources::ReadFile(*file);
    if (!text) throw ContentError(*file, "", "cannot be read");
    Value json = Value::Parse(*text, *file);
    if (!json.isObject()) throw ContentError(*file, "", "expected an object such as {\"font\": \"...\"}");
    // Keys and values run in parallel: json[i] is the value of keys()[i].
    for (std::size_t i = 0; i < json.keys().size(); ++i) {
        const std::string& key = json.keys()[i];
        if (key != "font") throw ContentError(*file, key, "unknown setting (known: font)");
        const Value& value = json[i];
        if (!value.isString() || value.asString().empty()) throw ContentError(*file, key, "expected the path of a font file");
        std::string path = value.asString();
        // With the content root at /game, "fonts/a.ttf" becomes "/game/fonts/a.ttf"; a path that
        // starts with a slash is kept.
        if (path.front() != '/') path = Resources::Root() + "/" + path;
        // Loaded just to prove that the font works. The default path is changed after that, so a
        // bad entry fails here with its key named rather than later when text is drawn.
        Font probe;
        std::string error;
        if (!probe.Load(path, error)) throw ContentError(*file, key, error);
        if (Font::DefaultPath() != path) Font::SetDefaultPath(path);
    }
}

// Adding a canvas that is already listed does nothing and leaves the layout's freshness alone.
void UISystem::AddCanvas(Canvas& canvas) {
    for (const Ref<Canvas>& c : canvases_) {
        if (c.get() == &canvas) return;
    }
    canvases_.emplace_back(canvas);
    layoutFresh_ = false;
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    // References whose canvas is already gone are swept out in the same pass.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; }),
                    canvases_.end());
    layoutFresh_ = false;
}

// Called from both PreFrame and LateUpdate because the render system may join the world after the
// UI does. Until then, or headless, nothing is registered; once registered, it returns at once.
void UISystem::EnsureOverlay() {
    if (overlayOwner_) return;
    if (auto* render = world_.GetSubsystem<RenderSystem>()) {
        render->AddOverlay(this);
        overlayOwner_ = render;
    }
}

void UISystem::Shutdown() {
    // The renderer was given a pointer to this system, so it has to let go of it before the system
    // goes away.
    if (overlayOwner_) overlayOwner_->RemoveOverlay(this);
    overlayOwner_ = nullptr;
    pointers_.clear();
    entries_.clear();
    buttons_.clear();
    mesh_.Clear();
}

// The layout is marked stale before the pointers are handled, so the first raycast of the frame
// sees the current state of the objects.
void UISystem::PreFrame() {
    EnsureOverlay();
    layoutFresh_ = false;
    // Tracked pointers alone are reason enough to run: a finger that vanished leaves no touch
    // behind, yet its press still has to be cancelled.
    if (!Input::touches().empty() || !pointers_.empty()) ProcessPointers();
}

void UISystem::LateUpdate() {
    EnsureOverlay();
    Layout();
}

// ---- Layout ----

void UISystem::SortRoots() {
    // Fills roots_ with the active root canvases, back to front. Raw pointers are kept here, so
    // the list is rebuilt from the references at the start of each layout.
    roots_.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* canvas = ref.get();
        if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots_.push_back(canvas);
    }
    // World-space canvases lie behind the screen's, far ones first; then by sorting order.
    auto distance = [](Canvas* c) {
        // The squared distance is enough for comparing. A canvas without a camera counts as
        // distance 0 and so comes after farther ones of the same sorting order.
        Camera* camera = c->eventCamera();
        return camera ? (c->transform().position() - camera->transform().position()).sqrMagnitude() : 0.0f;
    };
    // Decides in this order: world space before screen space, then the lower sortingOrder, then
    // the farther canvas for world space or the one enabled earlier for screen space. What comes
    // first is drawn first and ends up underneath.
    auto before = [&](Canvas* a, Canvas* b) {
        if (a->isScreenSpace() != b->isScreenSpace()) return !a->isScreenSpace();
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (!a->isScreenSpace()) return distance(a) > distance(b);
        return a->enableSequence() < b->enableSequence();
    };
    // A handful of canvases: a stable insertion sort, which needs no buffer.
    for (std::size_t i = 1; i < roots_.size(); ++i) {
        // Swaps just when the later canvas strictly belongs before the earlier one, so equals keep
        // their order from canvases_.
        for (std::size_t j = i; j > 0 && before(roots_[j], roots_[j - 1]); --j) std::swap(roots_[j], roots_[j - 1]);
    }
}

// Finds or creates the cache of a canvas. Adding one may move the whole vector, so a returned
// reference must not be held across a call for another canvas.
UISystem::CanvasLayout& UISystem::LayoutOf(Canvas& canvas) {
    for (CanvasLayout& layout : layouts_) {
        // The instance id is compared as well as the address, so a new canvas at a reused address
        // does not inherit the old one's layout.
        if (layout.canvas == &canvas && layout.canvasId == canvas.instanceId()) return layout;
    }
    CanvasLayout& layout = layouts_.emplace_back();
    layout.canvas = &canvas;
    layout.canvasId = canvas.instanceId();
    return layout;
}

namespace {
// At least one pixel each way, which keeps the later divisions and scale factors away from zero.
Vector2 ScreenSize() {
    return {static_cast<float>(std::max(1, Screen::width())), static_cast<float>(std::max(1, Screen::height()))};
}
void LensOf(const Camera& camera, float lens[4]) {
    lens[0] = camera.fieldOfView;
    lens[1] = camera.nearClipPlane;
    lens[2] = camera.orthographicSize;
    lens[3] = camera.orthographic ? 1.0f : 0.0f;
}
}  // namespace

// Compares what Remember stored with the present values; a single difference means the canvas is
// laid out again. An input that is added to the layout needs a field in both methods.
bool UISystem::IsCurrent(const CanvasLayout& layout) const {
    Canvas& canvas = *layout.canvas;
    // The stamp first: a group met last time may be gone since, and then the stamp has moved.
    if (!layout.made || layout.subtreeVersion != canvas.transform().subtreeVersion()) return false;
    if (layout.screenSpace != canvas.isScreenSpace()) return false;
    const Vector2 screen = ScreenSize();
    if (layout.screen != screen) return false;
    if (canvas.isScreenSpace()) {
        if (layout.scale != canvas.ScaleFactorFor(screen)) return false;
    } else {
        const Camera* camera = canvas.eventCamera();
        if (camera != layout.camera) return false;
        if (camera) {
            float lens[4];
            LensOf(*camera, lens);
            // The camera's place is covered by its transform version, its lens by value. The
            // version is compared once the camera is known to be the same one, since versions of
            // different cameras say nothing about each other.
            if (camera->transform().version() != layout.cameraVersion || !std::equal(lens, lens + 4, layout.cameraLens)) return false;
        }
    }
    for (const GroupState& g : layout.groups) {
        if (g.group->alpha != g.alpha || g.group->blocksRaycasts != g.blocksRaycasts ||
            g.group->ignoreParentGroups != g.ignoreParentGroups) {
            return false;
        }
    }
    return true;
}

void UISystem::Remember(CanvasLayout& layout) const {
    Canvas& canvas = *layout.canvas;
    layout.made = true;
    layout.screenSpace = canvas.isScreenSpace();
    layout.screen = ScreenSize();
    layout.scale = canvas.isScreenSpace() ? canvas.ScaleFactorFor(layout.screen) : 1.0f;
    layout.camera = canvas.isScreenSpace() ? nullptr : canvas.eventCamera();
    if (layout.camera) {
        layout.cameraVersion = layout.camera->transform().version();
        LensOf(*layout.camera, layout.cameraLens);
    }
    // Taken after the walk: what the layout itself wrote is part of it.
    layout.subtreeVersion = canvas.transform().subtreeVersion();
}

void UISystem::Layout() {
    SortRoots();
    // A canvas that came, went or changed places forces the lists to be joined again, even when
    // each remaining layout is still current.
    bool changed = roots_ != joinedRoots_;
    for (Canvas* canvas : roots_) {
        CanvasLayout& layout = LayoutOf(*canvas);
        if (IsCurrent(layout)) continue;
        layout.entries.clear();
        layout.buttons.clear();
        layout.groups.clear();
        // Visit writes into the layout that building_ points to. No other layout is added during
        // the walk, so the pointer holds until it is reset.
        building_ = &layout;
        LayoutCanvas(*canvas);
        building_ = nullptr;
        Remember(layout);
        // The new number makes IsDrawn fail for this canvas, so its mesh is made again at the next
        // BuildMesh.
        ++layout.laidOut;
        changed = true;
    }
    // When nothing changed, the joined lists and layoutGeneration_ stay, and with them the button
    // places worked out by PlaceButtons.
    if (changed) {
        // Forget the canvases that went, then put the others together in drawing order.
        layouts_.erase(std::remove_if(layouts_.begin(), layouts_.end(),
                                      [&](const CanvasLayout& l) {
                                          return std::find(roots_.begin(), roots_.end(), l.canvas) == roots_.end();
                                      }),
                       layouts_.end());
        entries_.clear();
        buttons_.clear();
        for (Canvas* canvas : roots_) {
            const CanvasLayout& layout = LayoutOf(*canvas);
            entries_.insert(entries_.end(), layout.entries.begin(), layout.entries.end());
            buttons_.insert(buttons_.end(), layout.buttons.begin(), layout.buttons.end());
        }
        joinedRoots_ = roots_;
        ++layoutGeneration_;
    }
    RefreshTints();
    layoutFresh_ = true;
}

// A button's look follows its state (pressed, interactable) at every layout, whether or not it moved.
void UISystem::RefreshTints() {
    for (const ButtonEntry& entry : buttons_) {
        if (auto* button = AsKind<Button>(entry.component)) button->RefreshTint();
    }
}

// Lets several raycasts share one layout. The flag falls at the start of a frame, when a canvas is
// added or removed, and after handlers have run.
void UISystem::EnsureLayout() {
    if (!layoutFresh_) Layout();
}

// Sets up the root of the walk: its rectangle, its transform in screen space, and the state handed
// down. A canvas without a RectTransform gets no entries and no buttons.
void UISystem::LayoutCanvas(Canvas& canvas) {
    RectTransform* root = RectOf(canvas.transform());
    if (!root) return;
    VisitState state;
    Rect rect;
    if (canvas.isScreenSpace()) {
        const Vector2 screen = ScreenSize();
        const float scale = canvas.ScaleFactorFor(screen);
        const Vector2 size = screen / scale;
        const Vector2 pivot = root->pivot;
        // With a 1080 x 1920 screen, scale 2 and a centred pivot, the size is 540 x 960 and the
        // rectangle starts at (-270, -480). The canvas is placed at (540, 960) below, so that
        // corner lands on 540 - 2 * 270 = 0, the left edge.
        rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        root->SetDrivenRect(rect);
        // The canvas's world is the screen: one unit a pixel, origin at the bottom left.
        Transform& t = canvas.transform();
        const Vector3 position{pivot.x * screen.x, pivot.y * screen.y, 0};
        // This and the writes below are skipped when the value already holds, so an unchanged
        // canvas does not touch its transform.
        if (t.position() != position) t.SetPosition(position);
        if (t.rotation() != Quaternion::identity()) t.SetRotation(Quaternion::identity());
        Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3::one();
        // The parent's scale is divided out so that the canvas's world scale equals its scale
        // factor: under a parent of 0.5, a factor of 2 needs a local scale of 4. The lower bound
        // prevents a division by zero.
        const Vector3 local{scale / std::max(parentScale.x, 1e-6f), scale / std::max(parentScale.y, 1e-6f), 1};
        if (t.localScale() != local) t.SetLocalScale(local);
        state.canvasScale = scale;
        state.screen = true;
    } else {
        // Drops a rectangle left from a time in screen space, so that rect() comes from the
        // element's own values.
        root->SetDrivenRect(std::nullopt);
        rect = root->rect();
        state.camera = canvas.eventCamera();
        state.screen = false;
        if (!state.camera) return;  // nothing sees it
    }
    Visit(canvas.gameObject(), rect, state);
}

// Works out how an element maps to the screen and at what resolution to paint it. On screen that
// comes from the matrix, in world space from projecting through the camera.
UiSpace UISystem::MakeSpace(const Transform& transform, const VisitState& state) const {
    UiSpace space;
    space.localToWorld = transform.localToWorldMatrix();
    const Matrix4x4& m = space.localToWorld;
    if (state.screen) {
        const float actual = std::hypot(m.m[0][0], m.m[0][1]);
        // Just the element's own scale is rounded, not the canvas's. With a canvas scale of 2 and
        // an actual scale of 2.3, the ratio 1.15 becomes 1.125 and the element is painted at 2.25
        // pixels per unit.
        const float painted = state.canvasScale * QuantiseScale(actual / std::max(state.canvasScale, 1e-6f));
        space.pixelsPerUnit = painted;
        const bool unrotated = std::fabs(m.m[0][1]) < 1e-4f * actual && std::fabs(m.m[1][0]) < 1e-4f * actual;
        // Aligned means no rotation, the same scale on both axes, and a painted size equal to the
        // shown one. In the case of 2.3 painted at 2.25 the gap of 0.05 is far over the tolerance,
        // so it is not aligned.
        space.pixelAligned = unrotated && std::fabs(actual - painted) < 1e-3f * painted &&
                             std::fabs(std::hypot(m.m[1][0], m.m[1][1]) - actual) < 1e-3f * actual;
    } else {
        space.camera = state.camera;
        Vector2 a, b;
        space.pixelsPerUnit = 1;
        // Projects one unit along the local x axis and takes its length in pixels. If either end
        // cannot be projected, the value stays 1.
        if (space.ToScreen({0, 0}, a) && space.ToScreen({1, 0}, b)) space.pixelsPerUnit = QuantiseOctaves((b - a).magnitude());
    }
    return space;
}

// Records parents before children, so children draw over them and a raycast from the back meets
// them first. The state is passed by value: a group changes it for this object and everything
// below, but not for siblings.
void UISystem::Visit(GameObject& object, const Rect& rect, VisitState state) {
    Transform& transform = object.transform();
    // One pass over the components: groups first, then what draws and what presses.
    Graphic* graphics[4];
    int graphicCount = 0;
    Component* pressable = nullptr;
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (c->isDestroyQueued()) continue;
        if (auto* group = AsKind<CanvasGroup>(c)) {
            building_->groups.push_back({group, group->alpha, group->blocksRaycasts, group->ignoreParentGroups});
            // Inside a group of alpha 0.5, a group of alpha 0.5 gives 0.25; with
            // ignoreParentGroups it starts afresh and gives 0.5.
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha;
                state.blocks = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.blocks = state.blocks && group->blocksRaycasts;
            }
        } else if (auto* graphic = AsKind<Graphic>(c)) {
            // Up to four enabled graphics of one object are taken, in component order.
            if (graphic->enabled() && graphicCount < 4) graphics[graphicCount++] = graphic;
        } else if (IsKind<Button>(*c)) {
            // A Button takes the place of an InputButton or trigger met earlier on the same
            // object; those claim the slot just while it is empty. An object thus yields at most
            // one button entry.
            if (c->enabled()) pressable = c;
        } else if (IsKind<InputButton>(*c) || IsKind<PointerEventTrigger>(*c)) {
            if (c->enabled() && !pressable) pressable = c;
        }
    }
    // Entries are made after the component loop, so a group counts for its object's graphics even
    // when it stands behind them in the list.
    if (graphicCount > 0) {
        const UiSpace space = MakeSpace(transform, state);
        for (int i = 0; i < graphicCount; ++i) {
            building_->entries.push_back({graphics[i], &object, space, rect, state.alpha, state.blocks});
        }
    }
    if (pressable) building_->buttons.push_back({pressable, &object, state.alpha, state.blocks});

    for (int i = 0; i < transform.childCount(); ++i) {
        Transform* child = transform.GetChild(i);
        GameObject& childObject = child->gameObject();
        // The object's own flag is enough, because the walk starts at an active canvas and does
        // not enter inactive children.
        if (!childObject.activeSelf() || childObject.isDestroyQueued()) continue;
        Rect childRect;
        if (RectTransform* rt = RectOf(*child)) {
            // A canvas placed inside another (a screen made as a canvas of its own) is laid out as part of it.
            if (rt->drivenRect()) rt->SetDrivenRect(std::nullopt);
            childRect = rt->ApplyLayout(rect);
        } else {
            // A plain transform passes the rectangle through, moved into its own space.
            const Vector3 p = child->localPosition();
            // If the parent's rectangle starts at x = -50 and the child sits at x = 10, the same
            // edge is at x = -60 seen from the child.
            childRect = {rect.x - p.x, rect.y - p.y, rect.width, rect.height};
        }
        Visit(childObject, childRect, state);
    }
}

// ---- Raycasts and pointers ----

UISystem::Hit UISystem::Raycast(Vector2 screenPoint) {
    EnsureLayout();
    // Entries are in drawing order, so going backwards the first match is the topmost one.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        // Activity, enabled and raycastTarget are read live, because they may change after the
        // layout was made; blocks comes from the canvas groups met in the walk.
        if (!it->blocks || !it->graphic->raycastTarget || !it->object->activeInHierarchy() || !it->graphic->enabled()) continue;
        Vector2 local;
        if (!it->space.ToLocal(screenPoint, local)) continue;
        const Rect& r = it->rect;
        // The test is made in the element's own space, so rotated and scaled elements are hit by
        // their true shape. The edges count as inside.
        if (local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax()) {
            return {it->object, it->space.camera};
        }
    }
    return {};
}

float UISystem::DragThreshold() {
    // The tighter side decides: 1080 x 1920 gives 20 pixels and 540 x 960 gives 10. On very small
    // screens the floor of 4 applies.
    const float scale = std::min(static_cast<float>(Screen::width()) / 1080.0f, static_cast<float>(Screen::height()) / 1920.0f);
    return std::max(4.0f, 20.0f * scale);
}

// Matches this frame's touches with the tracked fingers by id. An unknown finger is taken up when
// it begins or ends; one first seen in the middle of a movement is ignored.
void UISystem::ProcessPointers() {
    std::set<int> seen;
    for (const Touch& touch : Input::touches()) {
        seen.insert(touch.fingerId);
        auto it = pointers_.find(touch.fingerId);
        const bool ending = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (it == pointers_.end()) {
            // A finger we have not seen: a press now, or a press and release within one frame.
            if (touch.phase == TouchPhase::Began || ending) {
                PointerState state;
                state.data.pointerId = touch.fingerId;
                // Where the finger was before this frame's movement. A touch that begins at (110,
                // 50) with a delta of (10, 0) is pressed at (100, 50) and then moved, so the first
                // stretch counts towards a drag.
                const Vector2 start = touch.position - touch.deltaPosition;
                Press(state, ending ? touch.position : start);
                if (!ending) {
                    if (touch.deltaPosition != Vector2{}) Move(state, touch.position, touch.deltaPosition);
                    pointers_.emplace(touch.fingerId, std::move(state));
                } else {
                    // The press was already made at the final position, so no delta is passed and
                    // no drag can start.
                    Release(state, touch.position, {}, touch.phase == TouchPhase::Ended);
                }
            }
            continue;
        }
        if (ending) {
            // Taken out of the map before the release, so the pointer is no longer tracked while
            // its handlers run.
            PointerState state = std::move(it->second);
            pointers_.erase(it);
            Release(state, touch.position, touch.deltaPosition, touch.phase == TouchPhase::Ended);
        } else if (touch.deltaPosition != Vector2{}) {
            Move(it->second, touch.position, touch.deltaPosition);
        }
    }
    // Fingers that went away without a release are cancelled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        PointerState state = std::move(it->second);
        it = pointers_.erase(it);
        // No touch is left to read, so the last known position is used; passing false for ended
        // rules out a click.
        Release(state, state.data.position, {}, false);
    }
}

// Starts a pointer: the event data is filled in before the first handler runs, and the objects
// found here stay its targets until the release, wherever the finger goes.
void UISystem::Press(PointerState& state, Vector2 position) {
    PointerEventData& d = state.data;
    d.position = d.pressPosition = position;
    d.delta = {};
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.clickTime = Time::unscaledTime();
    const Hit hit = Raycast(position);
    d.pointerCurrentRaycast = hit.object;
    d.rawPointerPress = hit.object;
    d.pressEventCamera = hit.camera;

    GameObject* down = FindHandler<IPointerDownHandler>(hit.object);
    // An object that handles clicks but not pointer-down can still be pressed, and its click is
    // matched against this object in Release.
    GameObject* press = down ? down : FindHandler<IPointerClickHandler>(hit.object);
    d.pointerPress = press;
    // Searched on its own, so the drag target may be another object than the pressed one, such as
    // a scrolling parent around a button.
    d.pointerDrag = FindHandler<IDragHandler>(hit.object);
    Execute<IInitializePotentialDragHandler>(world_, d.pointerDrag.get(), d, [](auto& h, auto& e) { h.OnInitializePotentialDrag(e); });
    Execute<IPointerDownHandler>(world_, down, d, [](auto& h, auto& e) { h.OnPointerDown(e); });
    layoutFresh_ = false;
}

void UISystem::Move(PointerState& state, Vector2 position, Vector2 delta) {
    PointerEventData& d = state.data;
    d.position = position;
    d.delta = delta;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        // Measured from the press position, not from the last move, so slow movement adds up: with
        // a threshold of 10 and a press at x = 100, x = 106 does nothing and x = 112 begins the
        // drag.
        if (d.useDragThreshold && Vector2::Distance(d.pressPosition, position) < DragThreshold()) return;
        d.dragging = true;
        Execute<IBeginDragHandler>(world_, drag, d, [](auto& h, auto& e) { h.OnBeginDrag(e); });
        // Dragging something behind the pressed object takes the press back: no click follows.
        if (d.pointerPress.get() != drag) {
            Execute<IPointerUpHandler>(world_, d.pointerPress.get(), d, [](auto& h, auto& e) { h.OnPointerUp(e); });
            d.eligibleForClick = false;
            d.pointerPress.reset();
        }
    }
    // The move that begins a drag also delivers its first OnDrag, so none of the distance is lost.
    Execute<IDragHandler>(world_, drag, d, [](auto& h, auto& e) { h.OnDrag(e); });
    layoutFresh_ = false;
}

// The order is: last movement, pointer-up, click, end of drag. Pointer-up is also sent for a
// cancelled touch; the click is not.
void UISystem::Release(PointerState& state, Vector2 position, Vector2 delta, bool ended) {
    PointerEventData& d = state.data;
    if (delta != Vector2{}) Move(state, position, delta);
    d.position = position;
    GameObject* press = d.pointerPress.get();
    Execute<IPointerUpHandler>(world_, press, d, [](auto& h, auto& e) { h.OnPointerUp(e); });
    const Hit hit = Raycast(position);
    d.pointerCurrentRaycast = hit.object;
    GameObject* click = FindHandler<IPointerClickHandler>(hit.object);
    // The finger must still be over something whose click handler is the pressed object. Pressing
    // one button and letting go over another clicks neither.
    if (ended && press && press == click && d.eligibleForClick) {
        Execute<IPointerClickHandler>(world_, press, d, [](auto& h, auto& e) { h.OnPointerClick(e); });
    }
    if (d.dragging) {
        Execute<IEndDragHandler>(world_, d.pointerDrag.get(), d, [](auto& h, auto& e) { h.OnEndDrag(e); });
    }
    d.dragging = false;
    d.pointerPress.reset();
    d.pointerDrag.reset();
    layoutFresh_ = false;
}

// ---- What a player could press ----

std::vector<PressableButton> UISystem::PressableButtons() {
    Layout();
    std::vector<PressableButton> found;
    // Candidates and places are matched by index, so both must come from the same layout.
    const std::vector<ButtonEntry> candidates = buttons_;
    PlaceButtons();
    const std::vector<ButtonPlace> places = places_;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const ButtonEntry& entry = candidates[i];
        const ButtonPlace& place = places[i];
        GameObject& object = *entry.object;
        if (!object.activeInHierarchy() || !entry.component->isActiveAndEnabled()) continue;
        if (entry.alpha <= 0.01f || !entry.blocks) continue;
        std::string kind = "Trigger";
        if (auto* button = AsKind<Button>(entry.component)) {
            if (!button->IsInteractable()) continue;
            kind = "Button";
        } else if (IsKind<InputButton>(*entry.component)) {
            kind = "InputButton";
        }
        if (!place.placed) continue;
        const Rect screen = place.screen;
        const Vector2 centre = screen.center();
        // The hit object is usually a graphic, perhaps a child such as a label, so the handler is
        // searched upwards from it with the event that this kind reacts to.
        GameObject* handler = kind == "Button" ? FindHandler<IPointerClickHandler>(place.hit)
                                               : FindHandler<IPointerDownHandler>(place.hit);
        // A trigger may listen for clicks instead of pointer-down, so both are tried.
        if (kind == "Trigger" && !handler) handler = FindHandler<IPointerClickHandler>(place.hit);
        // Something else on top at the centre leads to another handler, or to none, and the button
        // then counts as covered.
        if (handler != &object) continue;
        PressableButton pressable;
        pressable.object = &object;
        pressable.name = object.name;
        if (const Label* label = FirstLabelIn(object)) pressable.label = label->text;
        pressable.screenRect = screen;
        pressable.center = centre;
        pressable.kind = kind;
        found.push_back(std::move(pressable));
    }
    std::stable_sort(found.begin(), found.end(), [](const PressableButton& a, const PressableButton& b) {
        // Screen y grows upwards, so the greater y comes first. Centres at 800.0 and 800.6 count
        // as one row and are ordered by x.
        if (std::fabs(a.center.y - b.center.y) > 1) return a.center.y > b.center.y;
        return a.center.x < b.center.x;
    });
    return found;
}

// Where each button of the layout lies on the screen and what a finger at its centre would hit: worked out once
// per layout, since only a new layout moves them.
void UISystem::PlaceButtons() {
    if (placedGeneration_ == layoutGeneration_ && places_.size() == buttons_.size()) return;
    places_.clear();
    for (const ButtonEntry& entry : buttons_) {
        ButtonPlace place;
        if (RectTransform* rect = RectOf(entry.object->transform())) {
            place.screen = ScreenRectOf(*rect);
            place.placed = place.screen.width > 0 && place.screen.height > 0;
            if (place.placed) place.hit = Raycast(place.screen.center()).object;
        }
        // Unplaced buttons are added too, which keeps places_ in step with buttons_.
        places_.push_back(place);
    }
    placedGeneration_ = layoutGeneration_;
}

// The match is exact and case-sensitive. When several buttons fit, the first in reading order is
// returned.
std::unique_ptr<PressableButton> UISystem::FindPressable(std::string_view text) {
    for (PressableButton& button : PressableButtons()) {
        if (button.label == text || button.name == text) return std::make_unique<PressableButton>(std::move(button));
    }
    return nullptr;
}

bool UISystem::Tap(std::string_view text) {
    std::unique_ptr<PressableButton> button = FindPressable(text);
    if (!button) return false;
    // This just hands the tap to the scripted input; the handlers run later, when the touches come
    // through ProcessPointers.
    Input::scripted().Tap(button->center);
    return true;
}

// ---- Conversions ----

UiSpace UISystem::SpaceOf(const Transform& transform) {
    UiSpace space;
    space.localToWorld = transform.localToWorldMatrix();
    // Without a camera the world position is taken as screen pixels, which holds for screen-space
    // canvases because LayoutCanvas places them that way. The transforms are read as they stand;
    // no layout is run here.
    if (Canvas* canvas = RootCanvasOf(transform); canvas && !canvas->isScreenSpace()) space.camera = canvas->eventCamera();
    return space;
}

bool UISystem::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, Vector2& local) {
    return SpaceOf(rect.transform()).ToLocal(screenPoint, local);
}

Vector2 UISystem::LocalPointToScreenPoint(const RectTransform& rect, Vector2 local) {
    Vector2 screen;
    SpaceOf(rect.transform()).ToScreen(local, screen);
    return screen;
}

Rect UISystem::ScreenRectOf(const RectTransform& rect) {
    const UiSpace space = SpaceOf(rect.transform());
    const Rect r = rect.rect();
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    // Starts inside out, so the first corner sets both bounds. All four corners are needed because
    // a rotated element can have any of them at an extreme.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vector2& corner : corners) {
        Vector2 s;
        // One corner that cannot be projected makes the whole rectangle empty, and PlaceButtons
        // then treats the button as not placed.
        if (!space.ToScreen(corner, s)) return {};
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// ---- Drawing ----

// A canvas's geometry stands while its layout does and each of its graphics keeps its digest and tint.
bool UISystem::IsDrawn(const CanvasLayout& layout) const {
    if (layout.drawnFrom != layout.laidOut || layout.drawnAtlas != atlas_.generation()) return false;
    if (layout.drawn.size() != layout.entries.size()) return false;
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        const Graphic& graphic = *layout.entries[i].graphic;
        const std::uint64_t digest = graphic.Digest();
        // A digest of 0 means that the graphic cannot vouch for its look, so its canvas is drawn
        // again at each build.
        if (digest == 0 || digest != layout.drawn[i].digest || graphic.stateTint() != layout.drawn[i].tint) return false;
    }
    return true;
}

void UISystem::DrawCanvas(CanvasLayout& layout) {
    layout.mesh.Clear();
    layout.drawn.clear();
    for (const Entry& entry : layout.entries) {
        // Recorded before the transparency test, so that drawn keeps one item per entry and
        // IsDrawn can compare them by index.
        layout.drawn.push_back({entry.graphic->Digest(), entry.graphic->stateTint()});
        if (entry.alpha <= 0) continue;
        UiDrawContext context{layout.mesh, atlas_, entry.space, entry.rect, entry.alpha, entry.graphic->stateTint()};
        // A graphic that throws is reported and the rest of the canvas is still drawn.
        try {
            entry.graphic->Populate(context);
        } catch (const std::exception& error) {
            world_.ReportException(error, "drawing '" + entry.object->name + "'");
        }
    }
    layout.drawnFrom = layout.laidOut;
    layout.drawnAtlas = atlas_.generation();
    ++canvasesDrawn_;
}

// Lays out, redraws the canvases that changed, and joins their meshes in drawing order. The result
// belongs to the system and is overwritten by the next call.
const UiMesh& UISystem::BuildMesh() {
    Layout();
    const std::uint64_t atlasBefore = atlas_.generation();
    for (Canvas* canvas : roots_) {
        CanvasLayout& layout = LayoutOf(*canvas);
        if (!IsDrawn(layout)) DrawCanvas(layout);
    }
    // The atlas was full and started again while drawing: what the canvases drew from it before is gone.
    if (atlas_.generation() != atlasBefore) {
        // Every canvas is redrawn, including those that passed IsDrawn, since their texture
        // coordinates point into the discarded atlas content.
        for (Canvas* canvas : roots_) DrawCanvas(LayoutOf(*canvas));
    }
    mesh_.Clear();
    for (Canvas* canvas : roots_) mesh_.AppendMesh(LayoutOf(*canvas).mesh);
    // Uploaded once, after the last canvas has painted into the atlas and before the batches that
    // use it are submitted.
    atlas_.Upload();
    return mesh_;
}

void UISystem::DrawOverlay(OverlayCanvas& canvas) {
    const UiMesh& mesh = BuildMesh();
    const auto& vertices = mesh.vertices();
    for (const UiMesh::Batch& batch : mesh.batches()) {
        // Batches are ranges in one shared vertex array: first 6 and count 12 cover vertices 6 to
        // 17. They go out in mesh order, which keeps later canvases on top.
        canvas.DrawTriangles(vertices.data() + batch.first, batch.count, batch.texture);
    }
}

}  // namespace engine
