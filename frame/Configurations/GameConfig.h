#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
}

namespace Keel::Configurations {

// Tuning of the game as a whole: starting cash, advert units, camera shake, the vehicle's handling and damage.
class GameConfig : public engine::Asset {
public:
    float CameraSmoothDamp = 0;
    double InitialCash = 0;
    std::string AdsInterstitialId;
    std::string AdsRewardedId;
    std::string AdsBannerId;
    engine::Color AdsBannerBgColor = engine::Color::clear();
    float CameraShakeDuration = 1;
    float CameraShakeStrength = 0.1f;
    // Played, one at a time, when something in the level breaks.
    std::vector<engine::AudioClip*> DestructionSounds;
    float EnvironmentDestroyedDelay = 2;
    float MinTimeBetweenVibrations = 1.5f;
    float VehicleMaxSpeed = 25;
    float VehiclePower = 2000;
    float VehicleGrip = 150;
    float VehicleTurnSpeed = 120;
    float VehicleMaxSpeedToTurn = 1;
    float VehicleTracksSpeedMultiplier = 1;
    float VehicleDamageAmount = 25;
    float VehicleStayDamageDelay = 1;
    float VehicleStayDamageAmount = 12;
    float VehicleImpactForceMultiplier = 1;
    float VehicleBodyVibrationAmplitude = 0.02f;
    float VehicleBodyVibrationFrequency = 0.075f;
    float VehicleWheelRotationSpeedMult = 10;
    engine::AudioClip* VehicleStartClip = nullptr;
    engine::AudioClip* VehicleRunningClip = nullptr;
    float VehicleStartClipVolume = 0.7f;
    float VehicleRunningClipVolume = 0.5f;
    float VehicleMaxTotalSpeed = 30;
    float VehicleMaxTotalDamage = 1300;
};

}  // namespace Keel::Configurations
