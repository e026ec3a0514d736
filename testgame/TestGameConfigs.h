#pragma once
#include "engine/core/Asset.h"

// The test mode's configuration assets; they hold nothing yet but exist like every mode's.
class TestGameGameConfig : public engine::Asset {};
class TestGameViewConfig : public engine::Asset {};
