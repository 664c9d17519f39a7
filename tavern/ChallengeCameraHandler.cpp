/*
 * Sets the camera's field of view once at Start, by aspect ratio; at 16:9 the factor is 2/3, so 10
 * and 7 blend to 8.
 */
#include "tavern/ChallengeCameraHandler.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace castra {

float ChallengeCameraHandler::FieldOfViewFor(float aspect, float fov18_9, float fov4_3) {
  return engine::Lerp(fov18_9, fov4_3, (aspect - ratio43) / (ratio189 - ratio43));
}

void ChallengeCameraHandler::Start() {
  if (auto* cam = GetComponent<engine::Camera>()) cam->fieldOfView = FieldOfViewFor(cam->aspect(), fov18_9, fov4_3);
}

}  // namespace castra
