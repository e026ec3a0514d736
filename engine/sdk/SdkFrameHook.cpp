/*
 * Runs the calls waiting in MainThreadQueue, SdkTask's continuations among them, before the frame.
 */
#include "engine/sdk/SdkFrameHook.h"

#include "engine/sdk/MainThreadQueue.h"

namespace engine::sdk {

void SdkFrameHook::PreFrame() { MainThreadQueue::RunPending(); }

}  // namespace engine::sdk
