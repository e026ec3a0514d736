#pragma once

namespace Crushwell {
class Environment;
}

namespace testsupport {

// The demolition mode's level now in play, or nullptr.
Crushwell::Environment* LiveEnvironment();
// Whether the level in play is built and connected.
bool LevelReady();
// What the blade would do in the end: nothing of any building of the level stands.
void KnockDownEveryBuilding(Crushwell::Environment& environment);

}  // namespace testsupport
