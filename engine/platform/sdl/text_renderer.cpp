/*
 * Draws a label from a cached texture. On a miss, draw lays the text out and render stacks shadow,
 * outline and glyphs on a CPU surface, then uploads it; emoji are only recorded there and drawn as
 * sprites after the texture is copied. Text opacity stays out of both key and texture and is
 * applied at each copy, so a fading label keeps one texture. The measure path runs the same layout
 * but bypasses the cache.
 */
#include "engine/platform/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr size_t kTextureBudgetBytes = size_t(48) << 20;
constexpr size_t kMaxLabels = 2000;
constexpr float kShadowAlpha = 0.45f;

int pixelSize(const TextStyle& style) {
  return std::max(1, int(std::lround(style.size)));
}
// A fully transparent outline counts as width 0, so it costs neither padding nor a paint pass.
int outlinePixels(const TextStyle& style) {
  return style.outline.a > 0 ? std::max(0, int(std::lround(style.outlineWidth))) : 0;
}
// Grows with the text in integer steps: size 27 gives 1 pixel, size 28 gives 2.
int shadowOffset(const TextStyle& style) {
  return style.shadow ? std::max(1, pixelSize(style) / 14) : 0;
}

// Straight-alpha "over" of an ARGB8888 surface onto another at (x, y), with extra opacity.
void compositeOver(SDL_Surface* dst, SDL_Surface* src, int x, int y, float opacity) {
  for (int sy = 0; sy < src->h; ++sy) {
    int dy = y + sy;
    // Rows and columns outside the target are clipped, so negative positions are allowed.
    if (dy < 0 || dy >= dst->h) continue;
    auto* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
    auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
    for (int sx = 0; sx < src->w; ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= dst->w) continue;
      Uint32 s = srow[sx], d = drow[dx];
      float sa = float(s >> 24) / 255.f * opacity;
      // Skipping empty pixels also keeps oa above zero for the division below.
      if (sa <= 0) continue;
      float da = float(d >> 24) / 255.f;
      float oa = sa + da * (1 - sa);
      auto channel = [&](int shift) {
        float sc = float((s >> shift) & 0xFF), dc = float((d >> shift) & 0xFF);
        // Colours are weighted by coverage, then divided by the combined alpha to stay straight.
        // White at 0.5 over black at 0.5 gives oa 0.75 and a channel of 255 * 0.5 / 0.75 = 170.
        return Uint32(std::clamp((sc * sa + dc * da * (1 - sa)) / oa + 0.5f, 0.f, 255.f)) << shift;
      };
      drow[dx] = (Uint32(oa * 255.f + 0.5f) << 24) | channel(16) | channel(8) | channel(0);
    }
  }
}

// Drops the alpha because it is applied later: by compositeOver for an outline, by the texture's
// alpha modulation for the text.
SDL_Color opaque(Color c) {
  return toSdlColor({c.r, c.g, c.b, 1});
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontSet& fonts, SpriteLibrary& sprites)
    : renderer_(renderer), fonts_(fonts), sprites_(sprites), labels_(kTextureBudgetBytes, kMaxLabels) {}

// Holds what changes the rendered pixels. Alignment belongs here because render bakes each line's
// offset into the texture; the box position does not.
std::string TextRenderer::key(std::string_view text, const TextStyle& style, float wrapWidth,
                              Align alignX) const {
  SDL_Color c = opaque(style.color), o = toSdlColor(style.outline);
  std::string k;
  k.reserve(text.size() + 48);
  k += std::to_string(int(fonts_.primaryFamily())) + ':' + std::to_string(pixelSize(style)) +
       (style.bold ? 'b' : 'r');
  // Raw colour bytes may be zero, which std::string stores like any other character.
  for (Uint8 v : {c.r, c.g, c.b, o.r, o.g, o.b, o.a}) k += char(v);
  k += std::to_string(outlinePixels(style)) + (style.shadow ? 's' : '-') + std::to_string(int(wrapWidth)) +
       char('0' + int(alignX)) + '\x1f';
  k += text;
  return k;
}

Vec2 TextRenderer::measure(std::string_view text, const TextStyle& style, float wrapWidth) {
  return layoutText(text, fonts_, pixelSize(style), style.bold, wrapWidth).size();
}

void TextRenderer::draw(const TextDraw& d) {
  if (d.text.empty() || d.style.color.a <= 0) return;
  float wrap = d.wrap ? d.box.w : 0;
  std::string k = key(d.text, d.style, wrap, d.alignX);
  Label* label = labels_.find(k);
  if (!label) {
    Label made =
        render(layoutText(d.text, fonts_, pixelSize(d.style), d.style.bold, wrap), d.style, d.alignX);
    // Four bytes per pixel plus a flat 256: a 200 by 40 texture is charged 32256 bytes against the
    // budget.
    size_t bytes = size_t(made.textureSize.x * made.textureSize.y * 4) + 256;
    label = &labels_.insert(std::move(k), std::move(made), bytes);
  }
  // Aligns by content size without padding, so an outline or shadow never shifts the text;
  // rounding keeps the origin on whole units.
  Vec2 origin{std::round(d.box.x + alignOffset(d.alignX, d.box.w - label->contentSize.x)),
              std::round(d.box.y + alignOffset(d.alignY, d.box.h - label->contentSize.y))};
  if (label->texture) {
    // Set on every draw, since labels differing only in opacity share this texture.
    SDL_SetTextureAlphaMod(label->texture.get(), toSdlByte(d.style.color.a));
    SDL_FRect dst{origin.x - label->contentOffset.x, origin.y - label->contentOffset.y, label->textureSize.x,
                  label->textureSize.y};
    SDL_RenderCopyF(renderer_, label->texture.get(), nullptr, &dst);
  }
  for (const InlineEmoji& e : label->emoji) drawEmoji(e, origin, d.style.color.a);
}

TextRenderer::Label TextRenderer::render(const TextLayout& layout, const TextStyle& style, Align alignX) {
  Label label;
  label.contentSize = layout.size();
  // The margin on each side fits the outline's reach plus the shadow's shift: outline 2 and shadow
  // 1 give 3.
  float pad = float(outlinePixels(style) + shadowOffset(style));
  label.contentOffset = {pad, pad};
  int w = int(std::ceil(label.contentSize.x + 2 * pad)), h = int(std::ceil(label.contentSize.y + 2 * pad));
  // With no area or a failed allocation there is no surface, yet the loop still collects the
  // emoji.
  SurfacePtr surface(w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)
                                    : nullptr);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    // Lines are aligned within the widest line here; draw aligns the whole block within the box.
    float x = alignOffset(alignX, layout.width - line.width), y = float(i) * layout.lineHeight;
    for (const TextRun& run : line.runs) {
      if (!run.font) {
        // Centres leave out the padding because drawEmoji adds them to the content origin, not to
        // the texture's corner.
        label.emoji.push_back({"emoji:" + run.text,
                               {x + run.x + run.width / 2, y + layout.lineHeight / 2},
                               layout.emojiHeight});
      } else if (surface) {
        // Fonts with different ascents share one baseline: with a layout ascent of 30, a font of
        // ascent 24 starts 6 pixels lower.
        float baseline = layout.ascent - float(TTF_FontAscent(run.font));
        paintRun(surface.get(), run, {pad + x + run.x, pad + y + baseline}, style);
      }
    }
  }
  if (surface) {
    label.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (label.texture) SDL_SetTextureBlendMode(label.texture.get(), SDL_BLENDMODE_BLEND);
    label.textureSize = {float(w), float(h)};
  }
  return label;
}

// Paints back to front, so the order of the three passes matters. A pass whose text fails to
// render is skipped.
void TextRenderer::paintRun(SDL_Surface* target, const TextRun& run, Vec2 at, const TextStyle& style) {
  int x = int(std::lround(at.x)), y = int(std::lround(at.y));
  const char* text = run.text.c_str();
  if (int s = shadowOffset(style)) {
    SurfacePtr shadow(TTF_RenderUTF8_Blended(run.font, text, SDL_Color{0, 0, 0, 255}));
    if (shadow) compositeOver(target, shadow.get(), x + s, y + s, kShadowAlpha);
  }
  if (int o = outlinePixels(style)) {
    TTF_SetFontOutline(run.font, o);
    SurfacePtr outline(TTF_RenderUTF8_Blended(run.font, text, opaque(style.outline)));
    // The outline setting stays on the font, so it must return to 0 before the fill below and
    // other uses of the font.
    TTF_SetFontOutline(run.font, 0);
    // The outlined surface is larger by o on each side; starting o pixels earlier centres it
    // behind the glyphs.
    if (outline) compositeOver(target, outline.get(), x - o, y - o, style.outline.a);
  }
  SurfacePtr glyphs(TTF_RenderUTF8_Blended(run.font, text, opaque(style.color)));
  if (glyphs) compositeOver(target, glyphs.get(), x, y, 1);
}

void TextRenderer::drawEmoji(const InlineEmoji& e, Vec2 origin, float alpha) {
  const SpriteTexture* sprite = sprites_.find(e.sprite);
  // An unknown emoji leaves its space in the line blank.
  if (!sprite) return;
  float h = e.height, w = h * sprite->size.x / sprite->size.y;
  // Modulation persists on a texture between draws, so both colour and alpha are set before the
  // copy.
  SDL_SetTextureColorMod(sprite->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sprite->texture, toSdlByte(alpha));
  SDL_FRect dst{origin.x + e.center.x - w / 2, origin.y + e.center.y - h / 2, w, h};
  SDL_RenderCopyF(renderer_, sprite->texture, nullptr, &dst);
}

}  // namespace eng
