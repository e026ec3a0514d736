#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace engine
class BuildingController;

// Points at what is left: while no standing building of the level is on screen, a marker at the screen's edge
// points towards the nearest one (nearest to the vehicle) with its distance; it fades out as soon as a standing
// building comes into view. Lives on the gameplay display, so it works only while a level is played.
class BuildingPointer : public engine::Behaviour {
public:
    // A building with more integrity than this still stands (the level ends when the rest is 10 or less).
    static constexpr float kStandingHealth = 10;
    // Height on a building the marker aims at, and that counts for being seen (m above its base).
    static constexpr float kAimHeight = 3;

    // The marker placed at the edge (anchored by its anchors, 0..1 of the screen), the arrow turned in it, the
    // distance label and the group that fades it all.
    engine::Ref<engine::RectTransform> _marker;
    engine::Ref<engine::RectTransform> _arrow;
    engine::Ref<engine::Label> _distance;
    engine::Ref<engine::CanvasGroup> _group;
    // Distance of the marker's centre from the screen's sides, from its top (below the top bar) and from its
    // bottom (above the stick and the gear lever), in pixels at the reference height of 1920.
    float _edgeInset = 170;
    float _topInset = 460;
    float _bottomInset = 900;
    // Fade speed (alpha a second).
    float _fadeSpeed = 5;

    bool pointing() const { return _pointing; }
    BuildingController* target() const { return _target.get(); }
    // The arrow's direction on screen, degrees counter-clockwise from the screen's right.
    float angle() const { return _angle; }

    // The on-screen direction (pixels, from the screen's centre) towards a world point, behind the camera too.
    static engine::Vector2 ScreenDirection(const engine::Camera& camera, engine::Vector3 world);
    // Whether the point lies in front of the camera and within its picture.
    static bool OnScreen(const engine::Camera& camera, engine::Vector3 world);

protected:
    void OnEnable() override;
    void Update() override;

private:
    // The nearest standing building to `from`, or none; `anyOnScreen` tells whether one of them is seen.
    BuildingController* NearestStanding(const engine::Camera& camera, engine::Vector3 from, bool& anyOnScreen) const;
    void PlaceMarker(const engine::Camera& camera, engine::Vector3 aim);
    void Fade(float towards);

    bool _pointing = false;
    engine::Ref<BuildingController> _target;
    float _angle = 0;
};
