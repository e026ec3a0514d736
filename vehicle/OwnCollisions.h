#pragma once

namespace engine {
class GameObject;
}

// A vehicle's own colliders (inactive ones included) never collide with one another: its body, blade and wheels
// overlap where they are joined.
void IgnoreCollisionsWithin(engine::GameObject& root);
