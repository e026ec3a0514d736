#pragma once

namespace bench {

// The game's content root, its physics layers and their collision matrix, loaded once for the whole benchmark
// run, with the log quietened to errors so it does not mix with the figures.
void LoadGameSettings();

}  // namespace bench
