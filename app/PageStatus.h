#pragma once
#include "engine/core/Value.h"

namespace engine {
class World;
}

namespace crushwell {

// The run as a web page sees it while it goes on (what engine::WebPage::Status answers): frames so far, levels
// completed, whether a level is in play, whether the app is paused (a hidden tab), the vehicle's position, where the
// on-screen stick's area and the buttons a player could press are (canvas pixels from the top left, so a page can
// put a finger on them) and the save. The browser test reads it.
class PageStatus {
public:
    static engine::Value Build(engine::World& world, long long frames, engine::Value prefs);
};

}  // namespace crushwell
