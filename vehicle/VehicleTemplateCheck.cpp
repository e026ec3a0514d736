/*
 * Gathers vehicle ids while the table's rows are announced, then loads the template of each id and
 * throws at the first one that fails. A static initialiser hooks up both halves, RecordVehicle to
 * collect and Verify to check. They share one id set, which Verify empties.
 */
#include "vehicle/VehicleTemplateCheck.h"

#include <string>

#include "data/StartupContentCheck.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "frame/Events/CrushwellEventManager.h"
#include "frame/Events/Handler.h"
#include "vehicle/VehicleController.h"

namespace {

// Built on first use, so it is ready whenever the first row arrives, and a repeated id is kept
// once.
std::set<int>& TableIds() {
    static std::set<int> ids;
    return ids;
}

void RecordVehicle(const VehicleDataModel& model) {
    if (model.Data) TableIds().insert(model.Data->Id);
}

void CheckTemplate(int id) {
    const std::string path = "Vehicles/" + std::to_string(id);
    const std::string file = engine::Resources::Root() + "/" + path + ".json";
    // Tested before loading so that a missing file gets its own message, apart from a template
    // whose root is wrong.
    if (!engine::Resources::Exists(path)) {
        throw engine::ContentError(file, "", "vehicle " + std::to_string(id) + " has no template");
    }
    engine::Template* prototype = engine::Resources::LoadTemplate(path);
    const VehicleController* vehicle = prototype ? prototype->root().GetComponent<VehicleController>() : nullptr;
    if (!vehicle) throw engine::ContentError(file, "", "the root object has no VehicleController");
    if (!vehicle->_gameConfig_a || !vehicle->_gameConfig_b || !vehicle->_cwGameConfig_a || !vehicle->_cwGameConfig_b) {
        throw engine::ContentError(file, "VehicleController",
                                   "needs both tuning copies (_gameConfig_a, _gameConfig_b, _cwGameConfig_a, "
                                   "_cwGameConfig_b)");
    }
}

// The table's rows arrive through the demolition hub while the meta data file is read, before the check runs.
[[maybe_unused]] const bool kRegistered = [] {
    // The lambda runs for these two registrations while static data is initialised; the value it
    // returns has no other use here.
    CrushwellEventManager::OnAddVehicleData += Keel::Events::Handler(&RecordVehicle);
    Keel::Game::StartupContentCheck::AddModeCheck("Crushwell", [](const LevelDataController&) {
        VehicleTemplateCheck::Verify();
    });
    return true;
}();

}  // namespace

std::set<int> VehicleTemplateCheck::VehicleIds() {
    std::set<int> ids = TableIds();
    // Rows 2, 5 and 2 give the ids 0, 2 and 5; an empty table still leaves 0 to check.
    ids.insert(0);
    return ids;
}

void VehicleTemplateCheck::Verify() {
    const std::set<int> ids = VehicleIds();
    // Cleared before the checks, because CheckTemplate may throw and would leave old ids behind;
    // the loop works on its own copy.
    TableIds().clear();  // the next start-up reads its table afresh
    for (int id : ids) CheckTemplate(id);
}
