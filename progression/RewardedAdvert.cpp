/*
 * Asks the test override first when one is set, otherwise the ads manager; a missing link in that
 * chain means no advert.
 */
#include "progression/RewardedAdvert.h"

#include "services/pylon/AdsMngr.h"
#include "services/pylon/Pylon.h"

bool RewardedAdvert::IsAvailable() {
    if (Available) return Available();
    PylonSdk::Pylon* pylon = PylonSdk::Pylon::instance();
    return pylon && pylon->adsMngr && pylon->adsMngr->IsRewardedAdAvailable();
}
