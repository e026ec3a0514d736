/*
 * Adds the camera that world-space canvas tests look through; it is moved first because LookAt
 * aims from the current position.
 */
#include "UiFixture.h"

#include "engine/render/Camera.h"

engine::GameObject& UiFixture::AddMainCamera(engine::Vector3 position, engine::Vector3 target) {
    engine::GameObject& cameraObject = world.CreateObject("Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetPosition(position);
    cameraObject.transform().LookAt(target);
    return cameraObject;
}
