/*
 * Turns parsed JSON into particle presets, clips and rigs, checking values as they are read. The
 * set readers walk the root's members and pass each one down through readers for a preset, clip or
 * rig to those for layers, bones, tracks and keys. No state is kept between calls, and a failure
 * throws out of the whole walk, so a set comes back only when its entire root has passed. Plain
 * clips and rig clips share readChannelTracks and readDuration. Rigs take two passes, because a
 * mirror copies from a rig that may be read after it.
 */
#include "engine/anim/anim_readers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/tween/ease.h"

namespace eng {

namespace {

Keyframe readKey(const JsonFields& key) {
  auto parts = key.items();
  // The count is checked before parts[0] and parts[1] are touched; items() has already refused
  // anything but an array.
  if (parts.size() != 2 && parts.size() != 3) key.fail("a key is [time, value] or [time, value, \"Ease\"]");
  Keyframe k{parts[0].asNumber(), parts[1].asNumber(), Ease::Linear};
  if (k.time < 0) parts[0].fail("negative time");
  if (parts.size() == 3) {
    auto e = easeFromName(parts[2].asText());
    // The dereference below relies on fail() not returning.
    if (!e) parts[2].fail("unknown easing \"" + parts[2].asText() + "\"");
    k.ease = *e;
  }
  return k;
}

KeyframeTrack readTrack(const JsonFields& keys) {
  std::vector<Keyframe> out;
  for (const JsonFields& key : keys.items()) {
    Keyframe k = readKey(key);
    // Only a step back in time is refused: times 0, 1, 1 pass, while 0, 1, 0.5 fail at the third
    // key.
    if (!out.empty() && k.time < out.back().time) key.fail("keys must be in time order");
    out.push_back(k);
  }
  if (out.empty()) keys.fail("a track needs at least one key");
  return KeyframeTrack(std::move(out));
}

// The clip's cycle: an explicit "duration" (not before the last key) or the last key's time.
float readDuration(const JsonFields& clip, float lastKey) {
  const float duration = clip.number("duration", lastKey);
  // The value can fall below lastKey only when the file gives a duration, since the fallback is
  // lastKey itself, so field("duration") exists here. With a last key at 1.5, no duration gives
  // 1.5, 2 gives 2, and 1 fails.
  if (duration < lastKey) clip.field("duration").fail("ends before the last key");
  // Keys that all sit at time 0 leave a fallback of 0, so such a clip needs a positive duration of
  // its own.
  if (duration <= 0) clip.fail("a clip must last longer than 0 s");
  return duration;
}

// An effect is a moment of feedback, not a simulation: beyond these a file is a mistake (ten
// million particles would take gigabytes).
constexpr int kMostParticles = 2000;
constexpr float kMostSeconds = 60, kMostRate = 2000, kMostSize = 50, kMostMotion = 1000;
constexpr size_t kMostLayers = 16;

// The limit itself passes. The message cuts the limit to an int, so limits should be whole
// numbers. Negative values pass too, which is why callers hand in magnitudes where the sign is
// free.
void atMost(const JsonFields& f, std::string_view key, float value, float most) {
  if (value > most) f.field(key).fail("must be at most " + std::to_string(int(most)));
}

// Works on the filled layer but asks has() first, so that a message points at a field the file
// contains. maxParticles goes without because its default of 32 is under the limit, and lifetime
// and size because they are required.
void checkUpperBounds(const JsonFields& f, const ParticleLayerDef& d) {
  atMost(f, "maxParticles", float(d.maxParticles), kMostParticles);
  if (f.has("burst")) atMost(f, "burst", float(d.burst), kMostParticles);
  if (f.has("rate")) atMost(f, "rate", d.rate, kMostRate);
  if (f.has("delay")) atMost(f, "delay", d.delay, kMostSeconds);
  if (f.has("emitDuration")) atMost(f, "emitDuration", d.emitDuration, kMostSeconds);
  // Checking max alone covers the whole range, as range() refuses min above max.
  atMost(f, "lifetime", d.lifetime.max, kMostSeconds);
  atMost(f, "size", d.size.max, kMostSize);
  if (f.has("endScale")) atMost(f, "endScale", std::abs(d.endScale), kMostSize);
  // These may be negative, so their magnitude is compared: a speed of [-1500, 10] counts as 1500
  // and fails.
  const std::pair<const char*, float> motions[] = {
      {"speed", std::max(std::abs(d.speed.min), std::abs(d.speed.max))},
      {"spawnRadius", std::abs(d.spawnRadius)},
      {"gravity", std::max(std::abs(d.gravity.x), std::abs(d.gravity.y))},
      {"drag", std::abs(d.drag)},
      {"twinkle", std::abs(d.twinkle)},
      {"sway", std::abs(d.sway)},
      {"swayFrequency", std::abs(d.swayFrequency)},
  };
  for (auto [key, value] : motions)
    if (f.has(key)) atMost(f, key, value, kMostMotion);
}

ParticleLayerDef readLayer(const JsonFields& f) {
  // Runs first, so a misspelt optional field is refused instead of silently taking its default. A
  // new field must be added to this list as well as read below.
  f.allowOnly({"sprites",      "colors",   "delay",    "burst",        "rate",        "emitDuration",
               "maxParticles", "lifetime", "speed",    "angle",        "spawnRadius", "gravity",
               "drag",         "size",     "endScale", "rotation",     "spin",        "fadeIn",
               "fadeOut",      "twinkle",  "sway",     "swayFrequency"});
  ParticleLayerDef d;
  for (const JsonFields& s : f.field("sprites").items()) d.sprites.push_back(s.asSprite());
  if (d.sprites.empty()) f.field("sprites").fail("needs at least one sprite");
  if (f.has("colors"))
    for (const JsonFields& c : f.field("colors").items()) d.colors.push_back(c.asColor());
  d.delay = f.number("delay", 0);
  d.burst = f.integer("burst", 0);
  d.rate = f.number("rate", 0);
  d.emitDuration = f.number("emitDuration", 0);
  d.maxParticles = f.integer("maxParticles", 32);
  // No fallback here or for size, so both are required, as sprites is.
  d.lifetime = f.range("lifetime");
  d.speed = f.range("speed", FloatRange{0, 0});
  d.angle = f.range("angle", FloatRange{0, 360});
  d.spawnRadius = f.number("spawnRadius", 0);
  d.gravity = f.vec2("gravity", Vec2{});
  d.drag = f.number("drag", 0);
  d.size = f.range("size");
  d.endScale = f.number("endScale", 1);
  d.rotation = f.range("rotation", FloatRange{0, 0});
  d.spin = f.range("spin", FloatRange{0, 0});
  d.fadeIn = f.number("fadeIn", 0);
  d.fadeOut = f.number("fadeOut", 0.3f);
  d.twinkle = f.number("twinkle", 0);
  d.sway = f.number("sway", 0);
  d.swayFrequency = f.number("swayFrequency", 0);
  if (d.burst < 0 || d.rate < 0 || d.delay < 0 || d.emitDuration < 0)
    f.fail("counts and times cannot be negative");
  // Negative values are already refused, so passing this means at least one of the two is
  // positive.
  if (d.burst == 0 && d.rate == 0) f.fail("a layer needs a burst or a rate");
  if (d.maxParticles < 1) f.field("maxParticles").fail("must be at least 1");
  if (d.lifetime.min <= 0) f.field("lifetime").fail("must be above 0 s");
  if (d.size.min < 0) f.field("size").fail("cannot be negative");
  // The defaults count too: a fadeIn of 0.8 with no fadeOut written adds up to 1.1 with the
  // default 0.3, and fails.
  if (d.fadeIn < 0 || d.fadeOut < 0 || d.fadeIn + d.fadeOut > 1)
    f.fail("fadeIn and fadeOut are fractions of the life, 1 at most together");
  checkUpperBounds(f, d);
  return d;
}

ParticlePreset readPreset(const std::string& name, const JsonFields& f) {
  f.allowOnly({"layers", "sortingLayer", "order"});
  ParticlePreset p;
  p.name = name;
  for (const JsonFields& layer : f.field("layers").items()) p.layers.push_back(readLayer(layer));
  if (p.layers.empty()) f.field("layers").fail("needs at least one layer");
  // Counted after the layers are read, so a fault inside a layer is reported before there being
  // too many. 16 layers pass, 17 fail.
  if (p.layers.size() > kMostLayers)
    f.field("layers").fail("has more than " + std::to_string(kMostLayers) + " layers");
  const std::string layer = f.text("sortingLayer", "Default");
  // The names are case-sensitive. A missing field reads as "Default" and passes, so the field
  // exists whenever this fails.
  if (layer != "Default" && layer != "canvas") f.field("sortingLayer").fail("is \"Default\" or \"canvas\"");
  p.sortingLayer = layer == "canvas" ? SortingLayer::Canvas : SortingLayer::Default;
  p.sortingOrder = f.integer("order", 0);
  return p;
}

AnimClip readClip(const std::string& name, const JsonFields& f) {
  f.allowOnly({"loop", "duration", "tracks"});
  AnimClip clip;
  clip.name = name;
  clip.loop = f.flag("loop", false);
  // Tracks come before the duration, which needs their end time as both its default and its lower
  // limit.
  clip.channels = readChannelTracks(f.field("tracks"));
  clip.duration = readDuration(f, clip.channels.endTime());
  return clip;
}

RigAttachment readAttachment(const JsonFields& f) {
  f.allowOnly({"sprite", "x", "y", "size", "rotation", "order", "color"});
  RigAttachment a;
  a.sprite = f.field("sprite").asSprite();
  a.offset = {f.number("x", 0), f.number("y", 0)};
  a.size = f.vec2("size", Vec2{});
  a.rotation = f.number("rotation", 0);
  a.order = f.integer("order", 0);
  a.color = f.color("color", Color::white());
  return a;
}

// before holds the bones already read, in file order. A parent has to be among them, so its index
// is always lower than its child's and the hierarchy cannot contain a cycle.
RigBone readBone(const JsonFields& f, const std::vector<RigBone>& before) {
  f.allowOnly({"name", "parent", "x", "y", "rotation", "scale", "alpha", "attachments"});
  RigBone b;
  b.name = f.text("name");
  auto defined = [&](const std::string& n) {
    return std::find_if(before.begin(), before.end(), [&](const RigBone& o) { return o.name == n; });
  };
  if (b.name.empty()) f.field("name").fail("empty bone name");
  // Names must be unique because parents and clip tracks refer to bones by name.
  if (defined(b.name) != before.end()) f.field("name").fail("a second bone named \"" + b.name + "\"");
  if (f.has("parent")) {
    const std::string parent = f.text("parent");
    auto it = defined(parent);
    if (it == before.end()) f.field("parent").fail("no bone \"" + parent + "\" before this one");
    // The position in before is also the index in the finished rig, as readRig passes rig.bones
    // itself. With body and head read, the parent "head" gives 1.
    b.parent = int(it - before.begin());
  }
  b.position = {f.number("x", 0), f.number("y", 0)};
  b.rotation = f.number("rotation", 0);
  b.scale = f.vec2("scale", Vec2{1, 1});
  b.alpha = f.number("alpha", 1);
  if (b.alpha < 0 || b.alpha > 1) f.field("alpha").fail("goes from 0 to 1");
  if (f.has("attachments"))
    for (const JsonFields& a : f.field("attachments").items()) b.attachments.push_back(readAttachment(a));
  return b;
}

// Needs the rig's bones to be complete, since tracks are matched to them by name.
RigClip readRigClip(const std::string& name, const JsonFields& f, const Rig& rig) {
  f.allowOnly({"duration", "bones"});
  RigClip clip;
  clip.name = name;
  // One entry per rig bone, at the same index. Bones the clip does not mention keep empty tracks:
  // if only the second bone moves, bones[0] stays as default-constructed.
  clip.bones.resize(rig.bones.size());
  float lastKey = 0;
  for (auto& [boneName, tracks] : f.field("bones").members()) {
    const int index = rig.boneIndex(boneName);
    if (index < 0) tracks.fail("no such bone in rig \"" + rig.name + "\"");
    clip.bones[size_t(index)] = readChannelTracks(tracks);
    // The longest bone sets the default duration: ends at 0.8 and 1.2 give 1.2. With no bones
    // listed it stays 0, so the clip must state its duration.
    lastKey = std::max(lastKey, clip.bones[size_t(index)].endTime());
  }
  clip.duration = readDuration(f, lastKey);
  return clip;
}

Rig readRig(const std::string& name, const JsonFields& f) {
  Rig rig;
  rig.name = name;
  rig.scale = f.number("scale", 1);
  if (rig.scale <= 0) f.field("scale").fail("must be above 0");
  // Decided before the full field list is checked, so a mirror that also lists bones or clips of
  // its own is refused.
  if (f.has("mirrorOf")) {
    f.allowOnly({"mirrorOf", "scale"});
    return rig;  // bones and clips are copied from the other rig once all are read
  }
  f.allowOnly({"scale", "bones", "clips"});
  // readBone has returned before push_back can move the vector's storage, so its reference to
  // rig.bones holds for the whole call.
  for (const JsonFields& bone : f.field("bones").items()) rig.bones.push_back(readBone(bone, rig.bones));
  if (rig.bones.empty()) f.field("bones").fail("needs at least one bone");
  // Must follow the bones: readRigClip sizes its tracks by them and looks names up in them.
  for (auto& [clipName, clip] : f.field("clips").members())
    rig.clips.emplace(clipName, readRigClip(clipName, clip, rig));
  if (rig.clips.empty()) f.field("clips").fail("needs at least one clip");
  return rig;
}

// A mirrored rig is the other rig facing the other way, at its own scale.
void resolveMirror(Rig& rig, const JsonFields& f, const JsonFields& root, const RigSet& rigs) {
  const JsonFields source = f.field("mirrorOf");
  const std::string name = source.asText();
  auto it = rigs.find(name);
  if (it == rigs.end()) source.fail("no rig \"" + name + "\" to mirror");
  // The source's bones could still be empty if it were a mirror awaiting its own copy. This also
  // stops a rig that mirrors itself, since its own entry has the field.
  if (root.field(name).has("mirrorOf")) source.fail("rig \"" + name + "\" is itself a mirror");
  // Bones and clips are copied together because clip tracks are matched to bones by index. The
  // name and scale stay the mirror's own.
  rig.bones = it->second.bones;
  rig.clips = it->second.clips;
  rig.mirrored = true;
}

}  // namespace

// A channel's slot is the position of its name in kChannelNames, so that order must agree with the
// Channel values used to look tracks up. Channels not in the file keep a default track.
ChannelTracks readChannelTracks(const JsonFields& tracks) {
  ChannelTracks out;
  bool any = false;
  for (auto& [channel, keys] : tracks.members()) {
    auto it = std::find(kChannelNames.begin(), kChannelNames.end(), channel);
    if (it == kChannelNames.end()) keys.fail("unknown channel (x, y, scaleX, scaleY, rotation, alpha)");
    out.tracks[size_t(it - kChannelNames.begin())] = readTrack(keys);
    any = true;
  }
  // readTrack refuses an empty track, so a result that passes has at least one key.
  if (!any) tracks.fail("no tracks");
  return out;
}

ParticlePresets readParticlePresets(const JsonFields& root) {
  ParticlePresets out;
  for (auto& [name, preset] : root.members()) out.emplace(name, readPreset(name, preset));
  return out;
}

ClipSet readClipSet(const JsonFields& root) {
  ClipSet out;
  for (auto& [name, clip] : root.members()) out.emplace(name, readClip(name, clip));
  return out;
}

RigSet readRigSet(const JsonFields& root) {
  RigSet out;
  for (auto& [name, rig] : root.members()) out.emplace(name, readRig(name, rig));
  // By now each name is in out, so at() finds it. nlohmann::json walks an object in key order, so
  // a rig "ant" mirroring "cow" is read before its source, which a single pass could not copy.
  for (auto& [name, rig] : root.members())
    if (rig.has("mirrorOf")) resolveMirror(out.at(name), rig, root, out);
  return out;
}

}  // namespace eng
