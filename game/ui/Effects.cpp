/*
 * Looks a preset up by name in the current world data and spawns it. Missing data, library or
 * preset all end in a null result, which callers must expect.
 */
#include "game/ui/Effects.h"

#include "engine/anim/anim_library.h"
#include "engine/anim/particle_emitter.h"
#include "engine/scene/node.h"
#include "game/world/WorldData.h"

namespace game::effects {

eng::Node* burst(eng::Scene& scene, std::string_view preset, eng::Vec3 at, float lifetime) {
  const WorldData* data = WorldData::current();
  const eng::ParticlePreset* effect =
      data && data->animations ? data->animations->particles(preset) : nullptr;
  return effect ? eng::ParticleEmitter::spawn(scene, *effect, at, lifetime) : nullptr;
}

}  // namespace game::effects
