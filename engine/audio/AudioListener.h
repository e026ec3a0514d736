#pragma once
#include "engine/core/Component.h"

namespace engine {

// Where sound is heard; its global volume (0..1) scales everything that plays. The sound setting switches it
// between 0 and 1.
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float value);
};

}  // namespace engine
