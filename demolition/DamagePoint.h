#pragma once
#include "engine/core/Component.h"

// Marks a point of a template where damage is meant to land; it has no behaviour of its own.
class DamagePoint : public engine::Behaviour {};
