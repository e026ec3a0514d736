/*
 * Polls the count of failed save writes on each Update and shows a strip when it has grown, then
 * hides it once its time is up. The strip is built on the first failure and afterwards only
 * switched on and off.
 */
#include "app/SaveFailureNotice.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/prefs/SaveWriteFailures.h"

namespace crushwell {
namespace {

// Drawn over every screen (the game's own canvases sort at 0 and below) and never takes a tap.
constexpr const char* kNoticeJson = R"({
  "name": "SaveFailureNotice",
  "components": [{"type": "Canvas", "sortingOrder": 1000}],
  "children": [{
    "name": "Strip",
    "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
       "anchoredPosition": [0, -40], "sizeDelta": [-40, 110]},
      {"type": "Image", "sprite": "None", "color": "#B3261ED9", "raycastTarget": false}
    ],
    "children": [{
      "name": "Text",
      "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [20, 0],
         "offsetMax": [-20, 0]},
        {"type": "Label", "text": "PROGRESS COULD NOT BE SAVED", "fontSize": 44, "color": "#FFFFFF",
         "wrap": false, "autoFit": true, "minFontSize": 24, "raycastTarget": false}
      ]
    }]
  }]
})";

}  // namespace

SaveFailureNotice::SaveFailureNotice(engine::World& world) : world_(world) {}

engine::GameObject& SaveFailureNotice::Notice() {
    // If the object has been destroyed, the reference is null and a new one is made from the
    // template, which is parsed only once.
    if (engine::GameObject* existing = notice_.get()) return *existing;
    if (!template_) {
        template_ = engine::Template::FromValue(engine::Value::Parse(kNoticeJson, "SaveFailureNotice"),
                                                "SaveFailureNotice", "SaveFailureNotice");
    }
    engine::GameObject& made = world_.Instantiate(template_->root());
    // Keeps the strip alive when another scene loads.
    world_.DontDestroyOnLoad(made);
    notice_ = &made;
    return made;
}

void SaveFailureNotice::Update() {
    // Unscaled time lets the strip run out even while game time is slowed or stopped.
    const double now = engine::Time::unscaledTime();
    if (int failures = engine::SaveWriteFailures::count(); failures > failuresSeen_) {
        failuresSeen_ = failures;
        // A further failure moves the deadline: failures at 10 s and 12 s keep the strip up until
        // 16 s.
        hideAt_ = now + kShowSeconds;
        Notice().SetActive(true);
    } else if (engine::GameObject* notice = notice_.get(); notice && notice->activeSelf() && now >= hideAt_) {
        notice->SetActive(false);
    }
}

engine::GameObject* SaveFailureNotice::shown() const {
    engine::GameObject* notice = notice_.get();
    return notice && notice->activeSelf() ? notice : nullptr;
}

}  // namespace crushwell
