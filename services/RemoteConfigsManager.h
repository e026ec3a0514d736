#pragma once
#include "engine/core/Component.h"

// A placeholder of the start-up scene for the remote configuration; the wrapper's RemoteImp does the work.
class RemoteConfigsManager : public engine::Behaviour {};
