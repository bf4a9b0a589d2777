/*
 * Stores a frame's calls in one list per kind while hashing them, then plays them on the target,
 * whole or only where they differ from the frame replayed before. Recording feeds two running
 * digests, and each draw outside a layer also becomes a piece with a hash of its own. For a
 * partial replay the pieces get boxes, are paired by hash with the shown ones, and the boxes left
 * unpaired grow into the parts to redraw. Both kinds of replay end by saving the pieces for the
 * next comparison. beginFrame empties the lists, so a frame must be replayed before the next one
 * begins.
 */
#include "engine/render/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

namespace eng {

namespace {
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
// Past this share of the picture, drawing the whole frame costs about what drawing parts does.
constexpr double kWholeShare = 0.5;
// A frame's changes are merged into at most this many parts.
constexpr size_t kMostParts = 8;
// How far ahead the two frames' draws are searched for the next pair that matches again.
constexpr size_t kLookAhead = 32;
// Bounds are widened by this, for the rounding of a backend placing a draw on whole pixels.
constexpr float kSlack = 2;
constexpr size_t kMostMeasured = 4096;

struct Hasher {
  uint64_t hash = kFnvOffset;
  void add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
  }
  template <class T>
  void value(const T& v) {
    // Bytes are hashed, not values: 0.0 and -0.0 count as different, which costs no more than a
    // needless redraw.
    add(&v, sizeof v);
  }
};

}  // namespace

void FrameRecorder::mix(const void* data, size_t size) {
  if (inLayer_) return;
  const auto* bytes = static_cast<const unsigned char*>(data);
  uint64_t& hash = ambient_ ? ambientHash_ : hash_;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
}

// Calls inside a layer are not counted: only its copies show in the frame.
void FrameRecorder::begin(Call call) {
  if (inLayer_) {
    calls_.push_back(call);
    return;
  }
  if (ambient_) {
    // The number of calls so far fixes an ambient call's place: after 3 main calls and 1 ambient
    // one, 4 goes into the ambient digest. The main digest takes nothing here, so ambient calls
    // may come and go without changing it.
    mixValue(uint64_t(mainCalls_ + ambientCalls_));
    ++ambientCalls_;
  } else {
    ++mainCalls_;
  }
  calls_.push_back(call);
}

uint64_t FrameRecorder::finish(uint64_t hash, uint64_t calls) {
  // Folds the count in as eight bytes, lowest first, into a copy of the hash, so a digest can be
  // asked for without disturbing the running one.
  for (int i = 0; i < 8; ++i) hash = (hash ^ ((calls >> (8 * i)) & 0xff)) * kFnvPrime;
  return hash;
}

void FrameRecorder::beginFrame(Color clear) {
  // shown_ and measured_ are left alone: the first is what the new frame will be compared with,
  // the second holds across frames.
  calls_.clear();
  clips_.clear();
  sprites_.clear();
  texts_.clear();
  vertices_.clear();
  layerCalls_.clear();
  strings_.clear();
  spriteNames_.clear();
  textStrings_.clear();
  pieces_.clear();
  clear_ = clear;
  hash_ = ambientHash_ = kFnvOffset;
  mainCalls_ = ambientCalls_ = 0;
  ambient_ = inLayer_ = false;
  clip_ = -1;
  clipHash_ = 0;
  Vec2 size = target_.outputSize();
  // ambient_ was reset above, so the size and clear colour go into the main digest: a resized
  // window is a new frame even with the same draws.
  mix(&size, sizeof size);
  mix(&clear, sizeof clear);
}

// The clip is part of every draw that follows it; in a layer too, as the target keeps it after.
void FrameRecorder::setClip(const Rect* clip) {
  if (!clip) {
    begin({Op::NoClip, 0, 0});
    uint8_t none = 0;
    mix(&none, 1);
    clip_ = -1;
    clipHash_ = 0;
    return;
  }
  begin({Op::Clip, int(clips_.size()), 0});
  clip_ = int(clips_.size());
  clips_.push_back(*clip);
  mix(clip, sizeof *clip);
  // The clip gets a hash apart from the digest because each later piece takes it in: the same
  // sprite under another clip must not pair with the old one. No clip is hashed as 0.
  Hasher h;
  h.value(*clip);
  clipHash_ = h.hash;
}

void FrameRecorder::addPiece(uint64_t hash) {
  if (inLayer_) return;
  // The digest takes the draw alone, as setClip has already mixed the clip into it. The piece's
  // hash needs the clip added, since pieces are compared one by one.
  mixValue(hash);
  Hasher h;
  h.value(hash);
  h.value(clipHash_);
  // Relies on begin having just pushed this draw's call, which is therefore the last in calls_.
  // The box stays empty until a replay works it out.
  pieces_.push_back({h.hash, int(calls_.size()) - 1, clip_, {}});
}

void FrameRecorder::drawSprite(const SpriteDraw& d) {
  begin({Op::Sprite, int(sprites_.size()), 0});
  sprites_.push_back(d);
  // Offset and length are kept rather than a view: strings_ may move as it grows, and the caller's
  // text need not last until the replay.
  spriteNames_.emplace_back(strings_.size(), d.sprite.size());
  strings_.append(d.sprite);
  // Field by field: the structs have padding, whose bytes are anything.
  Hasher h;
  h.value(d.center);
  h.value(d.size);
  h.value(d.rotation);
  h.value(d.tint);
  h.value(d.fillAmount);
  h.value(d.borderScale);
  // Three flags share a byte: flipX alone gives 1, flipY with fillFromEnd gives 2 + 4 = 6.
  h.value(uint8_t(d.flipX | d.flipY << 1 | d.fillFromEnd << 2));
  h.value(uint8_t(d.fill));
  // The handle is left out of the hash: it only shortens the look-up, and its changes would make
  // equal pictures look different.
  h.add(d.sprite.data(), d.sprite.size());
  addPiece(h.hash);
}

void FrameRecorder::drawTriangles(const ColorVertex* vertices, int count) {
  // Returning before begin keeps an empty list from being counted or stored, so boundsOf can read
  // the first vertex of every stored call.
  if (count <= 0) return;
  begin({Op::Triangles, int(vertices_.size()), count});
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  Hasher h;
  h.add(vertices, sizeof(ColorVertex) * size_t(count));
  addPiece(h.hash);
}

void FrameRecorder::drawText(const TextDraw& d) {
  begin({Op::Text, int(texts_.size()), 0});
  texts_.push_back(d);
  textStrings_.emplace_back(strings_.size(), d.text.size());
  strings_.append(d.text);
  Hasher h;
  h.value(d.style.size);
  h.value(d.style.color);
  h.value(d.style.outline);
  h.value(d.style.outlineWidth);
  h.value(uint8_t(d.style.bold | d.style.shadow << 1 | d.wrap << 2));
  h.value(d.box);
  h.value(uint8_t(d.alignX));
  h.value(uint8_t(d.alignY));
  h.add(d.text.data(), d.text.size());
  addPiece(h.hash);
}

void FrameRecorder::beginLayer(int layer, uint64_t key, Color clear) {
  // A layer still open is ended first, so layers do not nest in the recording.
  if (inLayer_) endLayer();
  // Set before begin, so that the call is stored for the replay but not counted in the digests.
  inLayer_ = true;
  begin({Op::LayerBegin, int(layerCalls_.size()), 0});
  layerCalls_.push_back({layer, key, clear, {}, {}});
}

void FrameRecorder::endLayer() {
  if (!inLayer_) return;
  // inLayer_ is still true here, which leaves the end uncounted like the beginning; it drops only
  // afterwards.
  begin({Op::LayerEnd, 0, 0});
  inLayer_ = false;
}

void FrameRecorder::drawLayer(int layer, uint64_t key, const Rect& part, Vec2 at) {
  begin({Op::LayerDraw, int(layerCalls_.size()), 0});
  layerCalls_.push_back({layer, key, {}, part, at});
  Hasher h;
  h.value(layer);
  // A layer redrawn under a new key thereby changes the piece, and the place it is copied to is
  // marked.
  h.value(key);
  h.value(part);
  h.value(at);
  addPiece(h.hash);
}

void FrameRecorder::setLanguage(std::string_view code) {
  target_.setLanguage(code);
  // Piece hashes know nothing of fonts, so equal ones would pass for unchanged text. Forgetting
  // the shown frame sends the next replayChanges to a whole replay, and the sizes measured with
  // the old fonts go too.
  hasShown_ = false;
  measured_.clear();
}

uint64_t FrameRecorder::digest() const {
  uint64_t h = mainDigest();
  return finish(h ^ ambientDigest(), mainCalls_ + ambientCalls_);
}

SpriteDraw FrameRecorder::spriteAt(int index) const {
  SpriteDraw d = sprites_[size_t(index)];
  auto [at, size] = spriteNames_[size_t(index)];
  d.sprite = std::string_view(strings_).substr(at, size);
  return d;
}

TextDraw FrameRecorder::textAt(int index) const {
  TextDraw d = texts_[size_t(index)];
  auto [at, size] = textStrings_[size_t(index)];
  d.text = std::string_view(strings_).substr(at, size);
  return d;
}

void FrameRecorder::replayCall(const Call& call) {
  switch (call.op) {
    case Op::Clip:
      target_.setClip(&clips_[size_t(call.index)]);
      break;
    case Op::NoClip:
      target_.setClip(nullptr);
      break;
    case Op::Sprite:
      target_.drawSprite(spriteAt(call.index));
      break;
    case Op::Triangles:
      target_.drawTriangles(&vertices_[size_t(call.index)], call.count);
      break;
    case Op::Text:
      target_.drawText(textAt(call.index));
      break;
    case Op::LayerBegin: {
      const LayerCall& l = layerCalls_[size_t(call.index)];
      target_.beginLayer(l.layer, l.key, l.clear);
      break;
    }
    case Op::LayerEnd:
      target_.endLayer();
      break;
    case Op::LayerDraw: {
      const LayerCall& l = layerCalls_[size_t(call.index)];
      target_.drawLayer(l.layer, l.key, l.part, l.at);
      break;
    }
  }
}

void FrameRecorder::replay() {
  // Where each draw fell and how it was drawn matter only to a next frame drawn in parts.
  const bool keeps = target_.keepsPixels();
  for (Piece& p : pieces_) p.box = keeps ? boundsOf(p) : Box{};
  target_.beginFrame(clear_);
  for (const Call& call : calls_) replayCall(call);
  // A recording that stops inside a layer would leave the target drawing into it, so it is closed
  // before the frame ends.
  if (inLayer_) target_.endLayer();
  target_.endFrame();
  // Filled after endFrame, when the target can tell how it drew each piece; all zero on a target
  // that does not keep its pixels.
  exact_.assign(pieces_.size(), 0);
  if (keeps)
    for (size_t p = 0; p < pieces_.size(); ++p) exact_[p] = clipsExactly(pieces_[p]);
  lastWhole_ = true;
  parts_.clear();
  keepShown();
}

void FrameRecorder::replayChanges(bool targetHoldsLast) {
  // Any one of these means the old pixels cannot be built on. A new size or clear colour changes
  // pixels that no draw covers, which comparing pieces would miss.
  if (!targetHoldsLast || !hasShown_ || !target_.keepsPixels() || shownSize_ != target_.outputSize() ||
      shownClear_ != clear_) {
    replay();
    return;
  }
  // Boxes come first because lineUp marks changes with them.
  for (Piece& p : pieces_) p.box = boundsOf(p);
  if (!lineUp()) {
    replay();
    return;
  }
  target_.beginPartialFrame(clear_);
  exact_.assign(pieces_.size(), 0);
  // Asked once the partial frame has begun and before the parts are settled: the answer readies
  // the copies the draws will use, and it decides how far the parts must grow.
  for (size_t p = 0; p < pieces_.size(); ++p) exact_[p] = clipsExactly(pieces_[p]);
  const bool narrow = settleParts();
  if (!narrow) {
    Vec2 size = target_.outputSize();
    // The partial frame has already begun, so replay() can no longer take over. One part as large
    // as the output redraws everything within it.
    changed_.assign(1, Box{0, 0, int(size.x), int(size.y)});
  }
  parts_.clear();
  for (const Box& b : changed_) parts_.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  target_.clearParts(parts_);
  replayParts(narrow);
  target_.endPartialFrame(parts_);
  lastWhole_ = !narrow;
  keepShown();
}

void FrameRecorder::keepShown() {
  // Needs the boxes and one exact_ entry per piece from the replay just done; the next frame is
  // compared with these.
  shown_.clear();
  shown_.reserve(pieces_.size());
  for (size_t p = 0; p < pieces_.size(); ++p)
    shown_.push_back({pieces_[p].hash, pieces_[p].box, exact_[p] != 0});
  shownSize_ = target_.outputSize();
  shownClear_ = clear_;
  hasShown_ = true;
}

namespace {

Rect toRect(const PixelRect& r) {
  return {float(r.x), float(r.y), float(r.w), float(r.h)};
}

}  // namespace

// Where a draw may change pixels: its extent widened for rounding, cut by its clip and the output.
// A clip of no area restricts nothing on SDL's renderers, so it is taken as none here too.
FrameRecorder::Box FrameRecorder::boundsOf(const Piece& piece) {
  const Call& call = calls_[size_t(piece.call)];
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  switch (call.op) {
    case Op::Sprite: {
      const SpriteDraw& d = sprites_[size_t(call.index)];
      // An invisible draw gets an empty box, which markChanged ignores, so its coming or going
      // redraws nothing.
      if (d.tint.a <= 0 || d.size.x == 0 || d.size.y == 0) return {};
      float hx = std::abs(d.size.x) / 2, hy = std::abs(d.size.y) / 2;
      if (d.rotation != 0) {
        float c = std::abs(std::cos(d.rotation * kRadiansPerDegree));
        float s = std::abs(std::sin(d.rotation * kRadiansPerDegree));
        // Half sizes of the upright rectangle around the turned sprite: 100x20 at 90 degrees goes
        // from 50, 10 to 10, 50. The pair is computed before either is assigned, so both use the
        // old values.
        std::tie(hx, hy) = std::pair{hx * c + hy * s, hx * s + hy * c};
      }
      x0 = d.center.x - hx, x1 = d.center.x + hx, y0 = d.center.y - hy, y1 = d.center.y + hy;
      break;
    }
    case Op::Triangles: {
      const ColorVertex* v = &vertices_[size_t(call.index)];
      x0 = x1 = v[0].pos.x, y0 = y1 = v[0].pos.y;
      for (int i = 1; i < call.count; ++i) {
        x0 = std::min(x0, v[i].pos.x), x1 = std::max(x1, v[i].pos.x);
        y0 = std::min(y0, v[i].pos.y), y1 = std::max(y1, v[i].pos.y);
      }
      break;
    }
    case Op::Text: {
      Box b = textBounds(textAt(call.index));
      if (b.empty()) return {};
      x0 = float(b.x0), y0 = float(b.y0), x1 = float(b.x1), y1 = float(b.y1);
      break;
    }
    case Op::LayerDraw: {
      const LayerCall& l = layerCalls_[size_t(call.index)];
      x0 = l.at.x, y0 = l.at.y, x1 = l.at.x + l.part.w, y1 = l.at.y + l.part.h;
      break;
    }
    default:
      return {};
  }
  if (!(x0 <= x1 && y0 <= y1)) return {};  // also not a number
  Vec2 size = target_.outputSize();
  // Edges move outwards before they are cut to the output: 10.4 to 20.4 becomes floor(8.4) = 8 to
  // ceil(22.4) = 23.
  Box box{int(std::max(0.f, std::floor(x0 - kSlack))), int(std::max(0.f, std::floor(y0 - kSlack))),
          int(std::min(size.x, std::ceil(x1 + kSlack))), int(std::min(size.y, std::ceil(y1 + kSlack)))};
  if (piece.clip >= 0) {
    const Rect& c = clips_[size_t(piece.clip)];
    // The edges are rounded, not the width: x 0.4 with width 10.2 covers 0 to 11. replayParts
    // rounds in the same way, so both work with the same clip.
    int cx0 = int(std::lround(c.x)), cy0 = int(std::lround(c.y));
    int cx1 = int(std::lround(c.x + c.w)), cy1 = int(std::lround(c.y + c.h));
    if (cx1 > cx0 && cy1 > cy0) {
      box.x0 = std::max(box.x0, cx0), box.y0 = std::max(box.y0, cy0);
      box.x1 = std::min(box.x1, cx1), box.y1 = std::min(box.y1, cy1);
    }
  }
  return box.empty() ? Box{} : box;
}

// A text is laid out from its box by its alignment and may spill over it; its outline and shadow
// reach further, and an emoji in it a little above and below the line.
FrameRecorder::Box FrameRecorder::textBounds(const TextDraw& d) {
  if (d.text.empty() || d.style.color.a <= 0) return {};
  const float wrap = d.wrap ? d.box.w : 0;
  // Colour, outline and alignment stay out of the key, so texts that differ only in those share
  // one measurement.
  Hasher h;
  h.add(d.text.data(), d.text.size());
  h.value(d.style.size);
  h.value(d.style.bold);
  h.value(wrap);
  auto it = measured_.find(h.hash);
  if (it == measured_.end()) {
    // The map is emptied whole when full, which keeps changing texts such as counters from growing
    // it without end. The iterator is set anew by the insertion below.
    if (measured_.size() >= kMostMeasured) measured_.clear();
    it = measured_.emplace(h.hash, target_.measureText(d.text, d.style, wrap)).first;
  }
  const Vec2 content = it->second;
  // Text wider than its box gives a negative offset: 120 centred in 100 starts 10 to the left of
  // the box.
  const float x = std::round(d.box.x + alignOffset(d.alignX, d.box.w - content.x));
  const float y = std::round(d.box.y + alignOffset(d.alignY, d.box.h - content.y));
  // Size 24 with an outline of 3 pads by 3 + 6 + 2 = 11 on each side.
  const float pad = (d.style.outline.a > 0 ? std::abs(d.style.outlineWidth) : 0) + d.style.size / 4 + 2;
  return {int(std::floor(x - pad)), int(std::floor(y - pad)), int(std::ceil(x + content.x + pad)),
          int(std::ceil(y + content.y + pad))};
}

bool FrameRecorder::clipsExactly(const Piece& piece) {
  const Call& call = calls_[size_t(piece.call)];
  switch (call.op) {
    case Op::Sprite:
      return target_.clipsExactly(spriteAt(call.index));
    case Op::Text:
      return target_.clipsExactly(textAt(call.index));
    default:
      return true;  // triangles and layer copies are drawn pixel by pixel, not scaled
  }
}

void FrameRecorder::joinTouching() {
  for (size_t i = 0; i < changed_.size(); ++i) {
    for (size_t j = i + 1; j < changed_.size(); ++j) {
      // Boxes that merely share an edge have no pixel in common and do not count as touching.
      if (!changed_[i].touches(changed_[j])) continue;
      Box& a = changed_[i];
      const Box& b = changed_[j];
      a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
      // Erasing at j leaves `a` valid, as i is before j, but `b` must not be read after this.
      changed_.erase(changed_.begin() + std::ptrdiff_t(j));
      j = i;  // the grown one may touch those passed over
    }
  }
}

void FrameRecorder::markChanged(const Box& box) {
  if (box.empty()) return;
  changed_.push_back(box);
  joinTouching();
  while (changed_.size() > kMostParts) {
    // Join the two whose union adds the least.
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < changed_.size(); ++i) {
      for (size_t j = i + 1; j < changed_.size(); ++j) {
        const Box& a = changed_[i];
        const Box& b = changed_[j];
        Box u{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
        // The cost is the ground the union adds: two 10x10 boxes side by side with a gap of 10
        // cost 300 - 200 = 100.
        int64_t cost = u.area() - a.area() - b.area();
        if (cost < best) best = cost, bi = i, bj = j;
      }
    }
    Box& a = changed_[bi];
    const Box& b = changed_[bj];
    a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    changed_.erase(changed_.begin() + std::ptrdiff_t(bj));
    // The union covers ground neither box had, so it may now touch others. Each round removes at
    // least one box, which ends the loop.
    joinTouching();
  }
}

bool FrameRecorder::tooMuch() const {
  const Vec2 size = target_.outputSize();
  int64_t area = 0;
  for (const Box& b : changed_) area += b.area();
  // In a 1600x900 output the limit is 720000 pixels; exactly half is still drawn in parts.
  return double(area) > double(size.x) * double(size.y) * kWholeShare;
}

bool FrameRecorder::lineUp() {
  changed_.clear();
  const size_t n = shown_.size(), m = pieces_.size();
  match_.assign(m, -1);
  size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (shown_[i].hash == pieces_[j].hash) {
      // Pairs keep their order in both frames. Two overlapping draws that swapped places thus
      // leave one unpaired in each frame, and its box is marked although both hashes are still
      // there.
      match_[j++] = int(i++);
      continue;
    }
    // The nearest pair ahead that matches again; what lies between is in one frame only.
    size_t skipOld = 1, skipNew = 1;
    // If no pair is found, the skips stay at 1 and 1, so the loop still moves on in both frames.
    bool found = false;
    // d is the number of draws skipped in both frames together, so the smallest gap wins. With A B
    // C shown and A X B C now, d = 1 skips no old draw and one new one, and only X is marked.
    for (size_t d = 1; d <= 2 * kLookAhead && !found; ++d) {
      // Holds both skips to kLookAhead: for d = 40, a runs from 8 to 32 while b runs from 32 to 8.
      for (size_t a = d > kLookAhead ? d - kLookAhead : 0; a <= std::min(d, kLookAhead); ++a) {
        size_t b = d - a;
        if (i + a < n && j + b < m && shown_[i + a].hash == pieces_[j + b].hash) {
          skipOld = a, skipNew = b, found = true;
          break;
        }
      }
    }
    for (size_t k = 0; k < skipOld && i < n; ++k) markChanged(shown_[i++].box);
    for (size_t k = 0; k < skipNew && j < m; ++k) markChanged(pieces_[j++].box);
    // Giving up early leaves match_ incomplete, which is why the caller must turn to a whole
    // replay on false.
    if (tooMuch()) return false;
  }
  // What remains in either list has no partner: old draws left a picture to wipe, new ones have
  // yet to appear.
  for (; i < n; ++i) markChanged(shown_[i].box);
  for (; j < m; ++j) markChanged(pieces_[j].box);
  return !tooMuch();
}

bool FrameRecorder::settleParts() {
  // Unpaired pieces were marked by lineUp. A paired one has the same hash, but drawn exactly
  // before and not now, or the reverse, it may show other pixels.
  for (size_t p = 0; p < pieces_.size(); ++p)
    if (match_[p] >= 0 && shown_[size_t(match_[p])].exact != (exact_[p] != 0)) markChanged(pieces_[p].box);
  if (tooMuch()) return false;
  // A part never cuts a draw that is not clipped exactly: it grows to hold the draw whole.
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t p = 0; p < pieces_.size(); ++p) {
      const Box& box = pieces_[p].box;
      // Exact draws may be cut anywhere, so only the others make a part grow.
      if (box.empty() || exact_[p]) continue;
      for (Box& part : changed_) {
        if (!part.touches(box) || part.holds(box)) continue;
        part = {std::min(part.x0, box.x0), std::min(part.y0, box.y0), std::max(part.x1, box.x1),
                std::max(part.y1, box.y1)};
        // Growing one part can make it cut a draw already passed, so the pieces are gone through
        // again until nothing grows.
        grew = true;
        joinTouching();
        // joinTouching may have erased from changed_, so the loop over it cannot go on; the next
        // round tries the remaining parts.
        break;
      }
    }
    if (tooMuch()) return false;
  }
  return true;
}

// Every draw that touches a part is drawn again inside it, clipped to it within the draw's own
// clip. What is drawn into layers is drawn once, with the first part.
void FrameRecorder::replayParts(bool narrow) {
  if (!narrow) {  // one part, the whole output: every call as it was made
    for (const Call& call : calls_) replayCall(call);
    if (inLayer_) target_.endLayer();
    return;
  }
  // Without any part there is still one pass, because what was recorded into layers must reach
  // them even when nothing visible changed.
  const size_t passes = std::max<size_t>(parts_.size(), 1);
  for (size_t pass = 0; pass < passes; ++pass) {
    const bool any = pass < parts_.size();
    const Rect part = any ? toRect(parts_[pass]) : Rect{};
    const Box partBox = any ? Box{parts_[pass].x, parts_[pass].y, parts_[pass].x + parts_[pass].w,
                                  parts_[pass].y + parts_[pass].h}
                            : Box{};
    int clip = -1;
    bool clipSet = false;  // whether the target's clip is the part within `clip`
    bool inLayer = false;
    size_t next = 0;
    for (size_t c = 0; c < calls_.size(); ++c) {
      const Call& call = calls_[c];
      switch (call.op) {
        case Op::Clip:
        case Op::NoClip:
          clip = call.op == Op::Clip ? call.index : -1;
          // Outside layers a clip is only noted; the target gets it, cut to the part, when a draw
          // needs it.
          if (inLayer && pass == 0) replayCall(call);
          clipSet = false;
          continue;
        case Op::LayerBegin:
          inLayer = true;
          if (pass == 0) replayCall(call);
          continue;
        case Op::LayerEnd:
          inLayer = false;
          if (pass == 0) replayCall(call);
          // Clips set inside the layer went to the target in the first pass, so the next draw
          // outside must set its own again.
          clipSet = false;
          continue;
        default:
          break;
      }
      if (inLayer) {
        if (pass == 0) replayCall(call);
        continue;
      }
      // pieces_ holds one entry per draw outside layers, in call order. next must advance for
      // skipped draws too, or later calls would be tested against the wrong boxes.
      const Piece& piece = pieces_[next++];
      if (!any || !piece.box.touches(partBox)) continue;
      if (!clipSet) {
        Rect within = part;
        if (clip >= 0) {
          const Rect& c0 = clips_[size_t(clip)];
          Box cb{int(std::lround(c0.x)), int(std::lround(c0.y)), int(std::lround(c0.x + c0.w)),
                 int(std::lround(c0.y + c0.h))};
          if (!cb.empty()) {
            // The part and the draw's clip are intersected: a part from 0 to 100 under a clip from
            // 60 to 200 draws in 60 to 100.
            Box w{std::max(partBox.x0, cb.x0), std::max(partBox.y0, cb.y0), std::min(partBox.x1, cb.x1),
                  std::min(partBox.y1, cb.y1)};
            if (w.empty()) continue;  // the clip shows nothing of this part
            within = {float(w.x0), float(w.y0), float(w.x1 - w.x0), float(w.y1 - w.y0)};
          }
        }
        target_.setClip(&within);
        clipSet = true;
      }
      replayCall(call);
    }
    if (inLayer && pass == 0) target_.endLayer();
  }
  // The last part's clip would otherwise still be in force on the target after the replay.
  target_.setClip(nullptr);
}

}  // namespace eng
