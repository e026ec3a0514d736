#pragma once
#include <string>

#include "engine/core/Component.h"

// Start-up object for service kits the game does not start: it only survives the scene loads. The keys stay
// empty in the source; a build that starts those kits is given them by its build settings, not by this file.
class FerrokitInit : public engine::Behaviour {
public:
    static inline std::string AppKey;
    static inline std::string GameKey;
    static inline std::string SecretKey;

protected:
    void Start() override;
};
