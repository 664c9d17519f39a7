#pragma once
// The effects and projectiles that soldiers create, by resource path.
namespace castra::resources {

inline constexpr const char* kParticlesSurrender = "Particles/ParticlesSurrender";
inline constexpr const char* kParticlesBleed = "Particles/ParticlesBleed";
inline constexpr const char* kParticlesCriticalHit = "Particles/ParticlesCriticalHit";
// Thrown by a soldier whose data named no javelin.
inline constexpr const char* kDefaultJavelin = "Projectiles/Javaline_Roman";

// Registers the effects, the javelins of every faction and the heroes' battle templates.
void RegisterSoldierResources();

}  // namespace castra::resources
