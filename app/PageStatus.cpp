/*
 * Takes a snapshot of the running game as one Value object. Build asks a helper for each part that
 * has to be looked up in the world, the UI or the event manager, and takes the rest from engine
 * counters and its arguments. Nothing is kept between calls, so each snapshot reflects the moment
 * it is built. Where there is no vehicle or no active stick, the key is still set, to a default
 * Value; with no UI system the button list is an empty array.
 */
#include "app/PageStatus.h"

#include "demolition/GameplayView.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunStats.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "frame/Events/EventManager.h"

namespace crushwell {
namespace {

engine::Value Numbers(std::initializer_list<double> numbers) {
    engine::Value list = engine::Value::MakeArray();
    for (double number : numbers) list.push_back(engine::Value(number));
    return list;
}

// A screen rectangle as [left, top, right, bottom] in canvas pixels from the top left.
engine::Value TopDown(const engine::Rect& rect) {
    // The engine's y grows upwards, so the edges swap roles: on a canvas 1000 high, a rectangle
    // from y 100 to 300 gets top 700 and bottom 900.
    const double height = engine::Screen::height();
    return Numbers({rect.xMin(), height - rect.yMax(), rect.xMax(), height - rect.yMin()});
}

// The area of the first stick a player could touch now.
engine::Value StickArea(engine::World& world) {
    for (engine::Joystick* stick : world.FindObjectsOfType<engine::Joystick>()) {
        // A stick under an inactive parent is skipped too, as is one without a RectTransform; the
        // search then goes on to the next.
        if (!stick->gameObject().activeInHierarchy()) continue;
        const engine::RectTransform* area = stick->gameObject().GetComponent<engine::RectTransform>();
        if (!area) continue;
        return TopDown(engine::UISystem::ScreenRectOf(*area));
    }
    return engine::Value();
}

// What a player could press now, with where it is.
engine::Value Buttons() {
    engine::Value buttons = engine::Value::MakeArray();
    engine::UISystem* ui = engine::UISystem::Current();
    if (!ui) return buttons;
    for (const engine::PressableButton& button : ui->PressableButtons()) {
        engine::Value entry = engine::Value::MakeObject();
        entry.set("text", engine::Value(button.text()));
        entry.set("rect", TopDown(button.screenRect));
        buttons.push_back(std::move(entry));
    }
    return buttons;
}

// A level is in play while its gameplay display shows.
bool InPlay() {
    const GameplayView* display = GameplayView::View();
    // The display may not exist yet, so a null view counts as not in play.
    return display && display->gameObject().activeInHierarchy();
}

engine::Value VehiclePosition() {
    engine::Transform* vehicle = Keel::Events::EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get();
    if (!vehicle) return engine::Value();
    const engine::Vector3 at = vehicle->position();
    return Numbers({at.x, at.y, at.z});
}

}  // namespace

engine::Value PageStatus::Build(engine::World& world, long long frames, engine::Value prefs) {
    engine::Value status = engine::Value::MakeObject();
    status.set("frames", engine::Value(static_cast<std::int64_t>(frames)));
    status.set("levels_completed", engine::Value(static_cast<std::int64_t>(engine::RunStats::levelsCompleted())));
    status.set("in_play", engine::Value(InPlay()));
    status.set("paused", engine::Value(engine::Application::inBackground()));
    status.set("vehicle", VehiclePosition());
    status.set("stick", StickArea(world));
    status.set("buttons", Buttons());
    status.set("screen", Numbers({static_cast<double>(engine::Screen::width()),
                                  static_cast<double>(engine::Screen::height())}));
    status.set("prefs", std::move(prefs));
    return status;
}

}  // namespace crushwell
