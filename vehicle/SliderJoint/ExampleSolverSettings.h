#pragma once

namespace Assets::SliderJoint::Scripts {

// The example controllers stiffen the solver for the whole world when they start (a chain of sliders sags with
// the game's default iterations), which is why they live in the joints demo and not in the levels.
void UseExampleSolverSettings();

}  // namespace Assets::SliderJoint::Scripts
