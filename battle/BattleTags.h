/*
 * Holds the tag strings in one place, so that the code setting a tag and the code comparing it
 * agree. Tags are matched as whole strings, so the spelling must stay the same wherever a tag is
 * written.
 */
#pragma once
// Scene tags and layers that connect soldiers, projectiles, the gate and the cameras.
namespace castra::tags {

inline constexpr const char* kCohortAttack = "CohortAttack";
inline constexpr const char* kCohortDefence = "CohortDefence";
// The side named is the one that receives: JavalineAttack hits ArrowReceiverDefence, and the two
// defence projectiles hit ArrowReceiverAttack.
inline constexpr const char* kArrowReceiverAttack = "ArrowReceiverAttack";
inline constexpr const char* kArrowReceiverDefence = "ArrowReceiverDefence";
inline constexpr const char* kGate = "Gate";
inline constexpr const char* kBattlefieldStart = "BattlefieldStart";
inline constexpr const char* kBattlefieldEnd = "BattlefieldEnd";
inline constexpr const char* kCameraAttack = "CameraAttack";
inline constexpr const char* kCameraDefence = "CameraDefence";
inline constexpr const char* kWallBoundarie = "WallBoundarie";
inline constexpr const char* kJavalineGate = "JavalineGate";
inline constexpr const char* kJavalineAttack = "JavalineAttack";
inline constexpr const char* kJavalineDefence = "JavalineDefence";
inline constexpr const char* kArrowDefence = "ArrowDefence";
inline constexpr const char* kFloor = "Floor";

}  // namespace castra::tags
