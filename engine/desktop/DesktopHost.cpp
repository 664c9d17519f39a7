/*
 * Shows a World through SDL, in a window or on an offscreen surface, and passes SDL's input back
 * to it. Open or OpenOffscreen must succeed first; until then the methods do nothing or give
 * neutral answers. Step runs one frame in a fixed order: events, world step, drawing, then a wait
 * for the frame rate. Drawing goes from back to front, ground, markers, sprites and canvases, and
 * reports its fills and texts to a ContrastRecorder. Two conversions recur throughout: the
 * engine's y points up while SDL's points down, and window points may differ from renderer pixels.
 */
#include "engine/desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/Camera.h"
#include "engine/Clipboard.h"
#include "engine/Device.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/PhysicsRaycaster.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/desktop/Contrast.h"
#include "engine/desktop/Looks.h"
#include "engine/desktop/Marker.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

// Tried in this order for each size; the first that opens is used.
const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// Clamps first, as a value beyond 0..1 would wrap in eight bits; 0.5 gives 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// "<b>12</b>" gives "12". A '>' with no '<' before it is kept as text.
std::string StripTags(const std::string& s) {
  std::string out;
  bool inTag = false;
  for (char c : s) {
    if (c == '<') inTag = true;
    else if (c == '>' && inTag) inTag = false;
    else if (!inTag) out += c;
  }
  return out;
}

// Writes an uncompressed 24-bit BMP from tightly packed RGB rows, top row first; rgb must hold w *
// h * 3 bytes.
bool WriteBmp(const std::string& path, int w, int h, const std::vector<Uint8>& rgb) {
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored as 16.
  const int row = (w * 3 + 3) & ~3;
  // 54 is the 14-byte file header plus the 40-byte info header; the pixels start right after them.
  const uint32_t dataSize = static_cast<uint32_t>(row * h), fileSize = 54 + dataSize;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Written byte by byte, low byte first as BMP wants, whatever the machine's own byte order.
  auto u16 = [&](uint16_t v) { std::fputc(v & 0xFF, f); std::fputc(v >> 8, f); };
  auto u32 = [&](uint32_t v) { u16(static_cast<uint16_t>(v & 0xFFFF)); u16(static_cast<uint16_t>(v >> 16)); };
  std::fputc('B', f);
  std::fputc('M', f);
  u32(fileSize); u32(0); u32(54);
  u32(40); u32(static_cast<uint32_t>(w)); u32(static_cast<uint32_t>(h)); u16(1); u16(24); u32(0); u32(dataSize);
  u32(2835); u32(2835); u32(0); u32(0);
  std::vector<Uint8> line(static_cast<size_t>(row), 0);
  for (int y = h - 1; y >= 0; --y) {  // bottom row first
    for (int x = 0; x < w; ++x) {
      const Uint8* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
      // BMP stores blue, green, red. The padding at the end of the line is never written to and
      // stays zero.
      line[static_cast<size_t>(x * 3)] = p[2];
      line[static_cast<size_t>(x * 3 + 1)] = p[1];
      line[static_cast<size_t>(x * 3 + 2)] = p[0];
    }
    std::fwrite(line.data(), 1, line.size(), f);
  }
  // Closing writes out what is still buffered, so a failure at that point is reported too.
  return std::fclose(f) == 0;
}

}  // namespace

// Owns the SDL objects of one host together with the drawing code and the loop's state. The
// renderer draws either to the window or to the offscreen surface, and width and height are in its
// pixels, y down.
struct DesktopHost::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* offscreen = nullptr;
  SDL_Renderer* renderer = nullptr;
  // By pixel size. A size that could not be opened is stored as null, so it is not tried again for
  // each text.
  std::map<int, TTF_Font*> fonts;
  struct CachedText {
    SDL_Texture* texture;
    int w, h;
    long long lastFrame;
  };
  // Rendered texts, kept across frames because rendering letters is costly; Draw throws out the
  // old ones.
  std::map<std::string, CachedText> texts;
  SpriteTable sprites;
  ui::Image spriteLook;  // a world sprite is drawn as an interface picture of it would be
  ContrastRecorder contrast;           // what the last frame drew, to measure its texts
  // Set before each picture, text or marker is drawn, and used to name the recorded texts.
  const GameObject* drawing = nullptr;  // the object whose texts and pictures are being drawn
  bool ttf = false;
  // True when this host started SDL itself, so that an offscreen host does not shut down SDL for
  // others.
  bool sdl = false;
  int width = 0, height = 0;
  long long frame = 0;
  std::string shotPath;  // read back before the next present
  bool shotOk = false;
  // The window loop's state between frames.
  Uint64 lastCounter = 0;
  bool mouseDown = false;
  ui::TextEntry typing;
  int clickFrames = 0;  // a press and release polled together end in the next frame

  // The order matters: textures go before their renderer, fonts before TTF_Quit, the renderer
  // before the surface or window it draws to, and SDL last. The checks let a host that was opened
  // halfway be destroyed the same way.
  ~Impl() {
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
    for (auto& [s, f] : fonts)
      if (f) TTF_CloseFont(f);
    if (ttf) TTF_Quit();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (offscreen) SDL_FreeSurface(offscreen);
    if (window) SDL_DestroyWindow(window);
    if (sdl) SDL_Quit();
  }

  TTF_Font* Font(int size) {
    size = std::clamp(size, 6, 200);
    auto it = fonts.find(size);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = nullptr;
    for (const char* p : kFontPaths)
      if ((f = TTF_OpenFont(p, size))) break;
    // The map is empty just for the first size asked for, as a failure is stored too, so the
    // warning comes at most once.
    if (!f && fonts.empty()) Log::Warning("DESKTOP - no font found; texts are not drawn");
    fonts[size] = f;
    return f;
  }

  void Fill(const Rect& r, Color c) {
    // Opaque fills copy; only see-through ones pay for blending (dear in software).
    SDL_SetRenderDrawBlendMode(renderer, c.a >= 0.999f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    // The position is cut to whole pixels and the size rounded up, so a thin box keeps at least
    // one pixel: a width of 0.3 is drawn as 1. The recorder gets these same whole numbers.
    SDL_Rect sr{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(std::ceil(r.width)),
                static_cast<int>(std::ceil(r.height))};
    SDL_RenderFillRect(renderer, &sr);
    contrast.Fill({sr.x, sr.y, sr.w, sr.h}, c);
  }

  // Not reported to the recorder: a rim one pixel wide is no ground for a text.
  void Outline(const Rect& r, Color c) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_Rect sr{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(std::ceil(r.width)),
                static_cast<int>(std::ceil(r.height))};
    SDL_RenderDrawRect(renderer, &sr);
  }

  // Screen rects of the interface are y-up; SDL's are y-down.
  Rect ToSdl(const Rect& r) const { return {r.x, height - (r.y + r.height), r.width, r.height}; }

  // Window points and renderer pixels differ on high-density screens; without a window they
  // are the same.
  Vec2 WindowScale() const {
    int ww = width, wh = height;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    // A window of 800 points with 1600 pixels gives 2. A window size of zero gives 1 instead of a
    // division by zero.
    return {ww > 0 ? static_cast<float>(width) / ww : 1.0f, wh > 0 ? static_cast<float>(height) / wh : 1.0f};
  }
  Vec2 WindowToRenderer(Vec2 p) const {
    Vec2 s = WindowScale();
    return {p.x * s.x, p.y * s.y};
  }
  Vec2 RendererToWindow(Vec2 p) const {
    Vec2 s = WindowScale();
    return {p.x / s.x, p.y / s.y};
  }

  // A text in a box, by the anchor's column (0 left, 1 centre, 2 right) and row.
  void DrawString(const std::string& s, int px, Color c, const Rect& box, int col, int row, float alpha,
                  bool wrapToBox) {
    if (!ttf || s.empty()) return;
    TTF_Font* font = Font(px);
    if (!font) return;
    // At least 1, because 0 stands for no wrapping here and would pick the single-line renderer
    // below.
    int wrap = wrapToBox ? std::max(1, static_cast<int>(box.width)) : 0;
    // The key holds all that shapes the texture: text, size, wrap width and colour. The separator
    // keeps "a1" at size 2 apart from "a" at size 12. Alpha is left out and applied when drawing,
    // so a fading text uses one texture throughout.
    std::string key = s + '\x1f' + std::to_string(px) + '\x1f' + std::to_string(wrap) + '\x1f' +
                      std::to_string(Byte(c.r) << 16 | Byte(c.g) << 8 | Byte(c.b));
    auto it = texts.find(key);
    if (it == texts.end()) {
      SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), 255};
      SDL_Surface* surf = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), col, static_cast<Uint32>(wrap))
                                   : TTF_RenderUTF8_Blended(font, s.c_str(), col);
      if (!surf) return;
      SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surf);
      CachedText ct{tex, surf->w, surf->h, frame};
      // The size has been copied and the texture has its own pixels, so the surface is freed
      // before the check, whether or not the texture was made.
      SDL_FreeSurface(surf);
      if (!tex) return;
      it = texts.emplace(key, ct).first;
    }
    // Marks the texture as in use; Draw goes by this when it clears the cache.
    it->second.lastFrame = frame;
    SDL_SetTextureAlphaMod(it->second.texture, Byte(c.a * alpha));
    int w = it->second.w, h = it->second.h;
    // With a box 100 wide and a text of 60, the centre column starts 20 in and the right one 40. A
    // text larger than its box sticks out on both sides when centred.
    float x = box.x + (col == 0 ? 0 : col == 1 ? (box.width - w) * 0.5f : box.width - w);
    float y = box.y + (row == 0 ? 0 : row == 1 ? (box.height - h) * 0.5f : box.height - h);
    SDL_Rect dst{static_cast<int>(x), static_cast<int>(y), w, h};
    SDL_RenderCopy(renderer, it->second.texture, nullptr, &dst);
    // Recorded with the rectangle of the letters, not the box they were placed in, and with the
    // alpha they were drawn at.
    contrast.Text(s, DrawingName(), {dst.x, dst.y, dst.w, dst.h}, {c.r, c.g, c.b, c.a * alpha});
  }

  // Each root canvas is a layer of its own for the contrast measure: what another draws
  // over a text is a window over it, not a cover.
  static uint32_t LayerOf(const ui::RectTransform* rt) {
    const ui::Canvas* root = rt ? rt->rootCanvas() : nullptr;
    // The added 1 keeps slot 0 apart from layer 0, which stands for what belongs to no canvas: the
    // ground, markers and sprites.
    return root ? root->gameObject()->id().slot + 1 : 0;
  }

  std::string DrawingName() const {
    if (!drawing) return {};
    return drawing->parent() ? drawing->parent()->name() + "/" + drawing->name() : drawing->name();
  }

  void DrawText(const ui::Text& t, const Rect& box, float alpha, float scale) {
    int px = std::max(6, static_cast<int>(std::lround(t.fontSize * scale)));
    // This counts on the alignments being numbered row by row from the top left: 5 gives column 2
    // and row 1, the middle right.
    int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    drawing = t.gameObject();
    contrast.SetLayer(LayerOf(t.rectTransform()));
    // A text is drawn in one colour, so the tags of a rich text are removed rather than obeyed.
    DrawString(t.richText ? StripTags(t.text) : t.text, px, t.drawnColor(), box, col, row, alpha, true);
  }

  // Draws a picture as a flat box in the colour its look gives it, then possibly a glyph on top.
  // World sprites come through here as well, by way of spriteLook.
  void DrawImage(const ui::Image& img, const Rect& box, float alpha) {
    drawing = img.gameObject();
    contrast.SetLayer(img.gameObject() ? LayerOf(img.rectTransform()) : 0);
    const ImageLook look = sprites.LookOf(img);
    auto faceOf = [&](LookState s) {
      Color f = look.Face(s);
      return Color{f.r, f.g, f.b, f.a * alpha};
    };
    // A look without a state is drawn with its ready face.
    Color c = faceOf(look.state.value_or(LookState::Ready));
    if (c.a <= 0.001f) return;
    Rect r = box;
    if (img.type == ui::ImageType::Filled) {
      // A control filling up shows its dim face whole and the filled part in its ready face.
      if (look.state == LookState::Charging) {
        // The dim face goes down first over the whole box; the filled part is then drawn over it
        // in the ready colour by the common Fill below.
        Fill(box, faceOf(LookState::Charging));
        c = faceOf(LookState::Ready);
      }
      if (img.fillMethod == ui::FillMethod::Horizontal) {
        float w = r.width * img.fillAmount();
        // With a box 200 wide and an amount of 0.25 the part is 50 wide; origin 1 moves it 150 to
        // the right so that it grows from the right edge.
        if (img.fillOrigin == 1) r.x += r.width - w;
        r.width = w;
      } else {  // vertical and radial fills grow from the bottom
        float h = r.height * img.fillAmount();
        // y points down here, so the top edge moves down by the empty part while the bottom stays
        // in place.
        r.y += r.height - h;
        r.height = h;
      }
    }
    Fill(r, c);
    // The glyph stands for the picture's art, inside its box; a control with a label of
    // its own shows the label alone (an empty label is none: a close or pause button).
    const std::string& glyph = look.look.glyph;
    const ui::Text* label = img.gameObject() ? img.gameObject()->GetComponentInChildren<ui::Text>() : nullptr;
    if (!glyph.empty() && box.height >= 8 && !(label && !label->text.empty())) {
      // The glyph takes 60% of the height unless its length makes that too wide: one byte in a 100
      // by 40 box gets 24 pixels, four bytes in a 40 by 40 box get 9. Below 8 it is left out.
      int px = static_cast<int>(std::min(box.height * 0.6f, box.width * 0.9f / static_cast<float>(glyph.size())));
      Color g = GlyphOn(c);
      if (px >= 8) DrawString(glyph, px, {g.r, g.g, g.b, c.a}, box, 1, 1, 1, false);
    }
  }

  // A canvas's subtree in drawing order; nested canvases that sort themselves wait for their
  // own pass.
  void DrawObject(GameObject* go, bool sortRoot) {
    // Ends the whole branch: children of an inactive object are not visited.
    if (!go->activeInHierarchy()) return;
    if (!sortRoot && ui::UI::SortsItself(go)) return;
    float alpha = ui::CanvasGroup::EffectiveAlpha(go);
    if (alpha > 0.001f) {
      Rect screen;
      if (auto* rt = go->GetComponent<ui::RectTransform>(); rt && rt->TryScreenRect(screen)) {
        Rect box = ToSdl(screen);
        if (OnWindow(box)) {
          ui::Canvas* canvas = rt->rootCanvas();
          float scale = canvas ? canvas->scaleFactor() : 1.0f;
          // In the world, texts grow with what the camera makes of the canvas's units.
          if (canvas && canvas->renderMode == ui::RenderMode::WorldSpace) {
            Rect local = rt->rect();
            // A rect 50 units high that covers 100 pixels on the screen gives 2, so a font size of
            // 10 is drawn at 20. A rect without height falls back to 1.
            scale = local.height > 0 ? box.height / local.height : 1.0f;
          } else if (canvas) {
            // A text in a scaled-down piece (a card shown small) shrinks with it.
            const float own = std::abs(go->transform().lossyScale().y);
            const float root = std::abs(canvas->gameObject()->transform().lossyScale().y);
            // Own scale relative to the canvas: a card at half its canvas's scale halves the text
            // size. A root scale of zero leaves the factor alone.
            if (root > 0) scale *= own / root;
          }
          // Pictures, then the rim, then texts, so that an object's own letters lie on top of its
          // face, both on the screen and in the contrast measure.
          for (auto* img : go->GetComponents<ui::Image>())
            if (img->enabled()) DrawImage(*img, box, alpha);
          // A control the player can press now gets a light rim; one that is off has none.
          if (auto* sel = go->GetComponent<ui::Selectable>(); sel && sel->enabled() && sel->IsInteractable())
            Outline(box, {1, 0.95f, 0.8f, 0.55f * alpha});
          for (auto* txt : go->GetComponents<ui::Text>())
            if (txt->enabled()) DrawText(*txt, box, alpha, scale);
        }
      }
    }
    // Outside the tests above, because a child can lie on the window while its parent's box does
    // not. False means a child canvas that sorts itself is left for its own pass.
    for (GameObject* ch : go->children()) DrawObject(ch, false);
  }

  // Takes a y-down box in renderer pixels; one that just touches an edge still counts.
  bool OnWindow(const Rect& r) const {
    return r.x + r.width >= 0 && r.x <= static_cast<float>(width) && r.y + r.height >= 0 &&
           r.y <= static_cast<float>(height);
  }

  Camera* DrawingCamera(World& world) { return Camera::Drawing(world); }

  // Where a world sprite is drawn (y down): the face of its collider when it has one (what
  // the player taps), else a unit square scaled with the object; false behind the camera.
  static bool SpriteBox(const Camera& cam, const SpriteRenderer& s, int windowHeight, Rect& out, float& depth) {
    const Transform& t = s.transform();
    Vec3 c{}, half{0.5f, 0.5f, 0};
    if (auto* box = s.GetComponent<BoxCollider>()) {
      c = box->center();
      half = box->size() * 0.5f;
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // The two low bits of i pick the corner: 0 is left and bottom, 1 right and bottom, 2 left and
    // top, 3 right and top. All four are needed, since rotation and perspective can make any of
    // them the outermost.
    for (int i = 0; i < 4; ++i) {
      Vec3 local{c.x + (i & 1 ? half.x : -half.x), c.y + (i & 2 ? half.y : -half.y), c.z};
      Vec3 p = cam.WorldToScreenPoint(t.TransformPoint(local));
      // One corner outside the clip planes drops the whole sprite, as its projected box would not
      // be usable.
      if (p.z < cam.nearClipPlane || p.z > cam.farClipPlane) return false;
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    depth = cam.WorldToViewportPoint(t.position()).z;
    // The highest point on the screen, y1, becomes the top edge once y points down.
    out = {x0, static_cast<float>(windowHeight) - y1, x1 - x0, y1 - y0};
    return true;
  }

  // The world's sprites (the map's cities) by their order, the far ones first at the same
  // order, then the texts on their objects.
  void DrawSprites(World& world) {
    auto all = world.FindObjectsOfType<SpriteRenderer>();
    if (all.empty()) return;
    Camera* cam = DrawingCamera(world);
    if (!cam) return;
    struct Item {
      SpriteRenderer* sprite;
      Rect box;
      float depth;
    };
    std::vector<Item> items;
    for (auto* s : all) {
      Item it{s, {}, 0};
      // SpriteBox must run before OnWindow, as it fills in the box that is tested.
      if (!s->enabled() || !SpriteBox(*cam, *s, height, it.box, it.depth) || !OnWindow(it.box)) continue;
      items.push_back(it);
    }
    // Stable, so sprites equal in both order and depth do not swap places from frame to frame
    // while the world lists them alike.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.sprite->sortingOrder != b.sprite->sortingOrder) return a.sprite->sortingOrder < b.sprite->sortingOrder;
      return a.depth > b.depth;
    });
    for (const Item& it : items) {
      // One Image is refilled for each sprite, so sprites get the same colours and glyphs as
      // pictures in the interface.
      spriteLook.sprite = it.sprite->sprite;
      spriteLook.color = it.sprite->color;
      DrawImage(spriteLook, it.box, 1);
    }
    // The texts (a city's strength) over every sprite, or a neighbour's icon would hide them.
    for (const Item& it : items) {
      for (auto* txt : it.sprite->gameObject()->GetComponents<ui::Text>()) {
        if (!txt->enabled() || txt->text.empty()) continue;
        // Tiny in the world, but a number on the map must stay readable.
        int px = std::clamp(static_cast<int>(it.box.height * 0.8f), 12, 48);
        DrawString(txt->text, px, txt->drawnColor(), it.box, 1, 1, 1, false);
      }
    }
  }

  void DrawMarker(const Marker& m, const Rect& r) {
    drawing = m.gameObject();
    contrast.SetLayer(0);
    const Look* look = m.sprite.empty() ? nullptr : &sprites.Find(m.sprite);
    // The marker's colour tints that of the look, channel by channel, while the alpha comes from
    // the marker alone.
    Color c = look ? Color{look->color.r * m.color.r, look->color.g * m.color.g, look->color.b * m.color.b, m.color.a}
                   : m.color;
    if (c.a <= 0.001f) return;
    Fill(r, c);
    // The marker's own glyph wins over the one of its look.
    const std::string& glyph = !m.glyph.empty() ? m.glyph : look ? look->glyph : m.glyph;
    if (!glyph.empty() && r.height >= 9 && r.width >= 6) {
      // A 20 by 20 marker gets 16 pixels. The factor on the width lets a narrow marker keep a
      // larger glyph than its width alone would allow.
      int px = std::clamp(static_cast<int>(std::min(r.height, r.width * 1.6f) * 0.8f), 8, 64);
      DrawString(glyph, px, GlyphOn(c), r, 1, 1, 1, false);
    }
    // A negative value means the marker has no bar; 0 draws an empty one.
    if (m.bar >= 0) {
      float bw = std::max(r.width, 8.0f), bh = std::max(2.0f, std::min(5.0f, r.height * 0.15f));
      // Centred over the marker and two pixels clear of its top, even when the bar is the wider of
      // the two.
      Rect back{r.x + (r.width - bw) / 2, r.y - bh - 2, bw, bh};
      Fill(back, {0.1f, 0.05f, 0.05f, 0.85f});
      // Filled from the left: green above one half, yellow above one quarter, red from there down.
      // Exactly 0.5 is already yellow, and 0.25 red.
      Fill({back.x, back.y, back.width * Clamp01(m.bar), bh},
           m.bar > 0.5f ? Color{0.35f, 0.85f, 0.3f, 1} : m.bar > 0.25f ? Color{0.95f, 0.8f, 0.2f, 1}
                                                                      : Color{0.9f, 0.2f, 0.15f, 1});
    }
  }

  void DrawMarkers(World& world) {
    auto markers = world.FindObjectsOfType<Marker>();
    if (markers.empty()) return;
    // Sorted before the camera is looked for, so both ways of drawing below use the same order.
    std::stable_sort(markers.begin(), markers.end(), [](Marker* a, Marker* b) { return a->order < b->order; });
    if (Camera* cam = DrawingCamera(world)) {
      for (auto* m : markers) {
        if (!m->enabled() || !m->gameObject()->activeInHierarchy()) continue;
        const std::optional<Rect> box = MarkerBox(*m, *cam, static_cast<float>(height));
        if (!box || box->x + box->width < 0 || box->x > width || box->y > height || box->y + box->height < 0) continue;
        DrawMarker(*m, *box);
      }
      return;
    }
    // No camera: the whole field from above, fitted to the window.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    auto across = [](const Marker* m, Vec3 p) { return m->sideView ? p.y : p.z; };
    for (auto* m : markers) {
      Vec3 p = m->transform().position();
      minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, across(m, p)); maxZ = std::max(maxZ, across(m, p));
    }
    // The minimum of 10 prevents a division by zero when there is a single marker or all stand in
    // one line.
    float spanX = std::max(10.0f, maxX - minX), spanZ = std::max(10.0f, maxZ - minZ);
    // The smaller scale fits both ways: on 1000 by 500 pixels, spans of 100 and 50 give 9 and 6,
    // so 6 is used for both.
    float scale = std::min(width * 0.9f / spanX, height * 0.6f / spanZ);
    for (auto* m : markers) {
      if (!m->enabled() || !m->gameObject()->activeInHierarchy()) continue;
      Vec3 p = m->transform().position();
      float sx = width * 0.05f + (p.x - minX) * scale;
      // The largest value is placed at the top, a fifth of the height down, because y points down.
      float sy = height * 0.2f + (maxZ - across(m, p)) * scale;
      float w = std::max(2.0f, m->size.x * scale), h = std::max(2.0f, m->size.y * scale);
      DrawMarker(*m, {sx - w / 2, sy - h / 2, w, h});
    }
  }

  void Draw(World& world) {
    ++frame;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 38, 34, 30, 255);
    SDL_RenderClear(renderer);
    // The same colour as the clear just above; if the two differ, texts are measured against a
    // ground that is not on the screen.
    contrast.Begin(width, height, {38 / 255.0f, 34 / 255.0f, 30 / 255.0f, 1});
    // The ground below the horizon (where the drawing camera sees the far ground); a flat
    // view (the world map's) is land all over, with no horizon.
    float horizon = height * 0.45f;
    // Without a camera the horizon stays at 45% of the height.
    if (Camera* cam = DrawingCamera(world)) horizon = GroundTop(*cam, static_cast<float>(height));
    Fill({0, horizon, static_cast<float>(width), height - horizon}, {0.27f, 0.33f, 0.2f, 1});
    DrawMarkers(world);
    DrawSprites(world);
    // The canvases bottom first, in the hit test's order reversed: what is hit is on top.
    auto canvases = ui::UI::SortedCanvases(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) DrawObject((*it)->gameObject(), true);
    // Cleared just when the cache has grown beyond 1024, and then of textures not drawn for more
    // than 60 frames: at frame 100, those last used before frame 40. Changing texts such as
    // counters would otherwise fill it without end.
    if (texts.size() > 1024) {
      for (auto it = texts.begin(); it != texts.end();) {
        if (it->second.lastFrame < frame - 60) {
          SDL_DestroyTexture(it->second.texture);
          it = texts.erase(it);
        } else {
          ++it;
        }
      }
    }
    // Read before presenting, since the contents of the back buffer are not defined afterwards.
    if (!shotPath.empty()) {
      shotOk = SaveShot(shotPath);
      shotPath.clear();
    }
    SDL_RenderPresent(renderer);
  }

  bool SaveShot(const std::string& path) {
    // Three bytes a pixel without padding, which is the pitch passed to SDL and the layout
    // WriteBmp expects.
    std::vector<Uint8> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) != 0) {
      Log::Error(std::string("DESKTOP - the frame could not be read: ") + SDL_GetError());
      return false;
    }
    if (!WriteBmp(path, width, height, rgb)) {
      Log::Error("DESKTOP - the screenshot could not be written to " + path);
      return false;
    }
    Log::Info("DESKTOP - screenshot written to " + path);
    // What can hardly be read in it, to find without looking.
    for (const ContrastIssue& i : contrast.Below(4.5f))
      Log::Info("DESKTOP - text contrast " + std::to_string(i.ratio).substr(0, 4) + " for \"" + i.text + "\" (" +
                i.object + ")");
    return true;
  }
};

DesktopHost::DesktopHost() = default;
// Defined here because Impl must be a complete type where impl_ deletes it.
DesktopHost::~DesktopHost() = default;

bool DesktopHost::Open(const std::string& title, int width, int height) {
  // Without a display SDL may pick a driver that shows nothing; run headless instead.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    Log::Info("DESKTOP - no display (DISPLAY and WAYLAND_DISPLAY are unset)");
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning(std::string("DESKTOP - no window: ") + SDL_GetError());
    // Cleans up after a start that failed partway; there is no Impl yet whose destructor would do
    // it.
    SDL_Quit();
    return false;
  }
  impl_ = std::make_unique<Impl>();
  // Set at once, so that the resets on the failure paths below also shut SDL down.
  impl_->sdl = true;
  impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE);
  if (!impl_->window) {
    Log::Warning(std::string("DESKTOP - no window: ") + SDL_GetError());
    impl_.reset();
    return false;
  }
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated renderer the window still opens, drawn in software.
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer) {
    Log::Warning(std::string("DESKTOP - no renderer: ") + SDL_GetError());
    impl_.reset();
    return false;
  }
  // A failure here is not fatal: the host works and DrawString draws nothing.
  impl_->ttf = TTF_Init() == 0;
  Device::Info().windowed = true;
  // Asked of the renderer, because on a high-density screen it has more pixels than the size given
  // to the window.
  SDL_GetRendererOutputSize(impl_->renderer, &impl_->width, &impl_->height);
  Links::SetOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("DESKTOP - the browser did not open: ") + SDL_GetError());
  });
  Clipboard::SetWriter([](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
  return true;
}

// Starts no video driver and leaves the sdl flag false, so it needs no display and does not call
// SDL_Quit at the end.
bool DesktopHost::OpenOffscreen(int width, int height) {
  impl_ = std::make_unique<Impl>();
  impl_->offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (impl_->offscreen) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->offscreen);
  // Covers both failures: without a surface no renderer was made either.
  if (!impl_->renderer) {
    Log::Warning(std::string("DESKTOP - no software renderer: ") + SDL_GetError());
    impl_.reset();
    return false;
  }
  impl_->ttf = TTF_Init() == 0;
  impl_->width = width;
  impl_->height = height;
  return true;
}

std::vector<ContrastIssue> DesktopHost::ContrastBelow(float ratio) const {
  return impl_ ? impl_->contrast.Below(ratio) : std::vector<ContrastIssue>{};
}

float DesktopHost::LowestContrast() const { return impl_ ? impl_->contrast.Lowest() : 21.0f; }

std::vector<std::string> DesktopHost::PicturesWithoutLook() const {
  if (!impl_) return {};
  const auto& unknown = impl_->sprites.unknown();
  return {unknown.begin(), unknown.end()};
}

int DesktopHost::width() const { return impl_ ? impl_->width : 0; }
int DesktopHost::height() const { return impl_ ? impl_->height : 0; }

void DesktopHost::Draw(World& world) {
  if (!impl_) return;
  // Set before drawing, so that the canvases are laid out for the size they are drawn at, also
  // when Step has not run yet.
  ui::EventSystem::Of(world).SetScreenSize({static_cast<float>(impl_->width), static_cast<float>(impl_->height)});
  impl_->Draw(world);
}

bool DesktopHost::SaveScreenshot(const std::string& path) {
  if (!impl_ || path.empty()) return false;
  return impl_->SaveShot(path);
}

Color DesktopHost::PixelAt(int x, int y) {
  if (!impl_) return {0, 0, 0, 1};
  // The point comes in window points with y down; outside the frame, or when reading fails, the
  // answer is opaque black.
  Vec2 r = impl_->WindowToRenderer({static_cast<float>(x), static_cast<float>(y)});
  SDL_Rect at{static_cast<int>(r.x), static_cast<int>(r.y), 1, 1};
  if (at.x < 0 || at.y < 0 || at.x >= impl_->width || at.y >= impl_->height) return {0, 0, 0, 1};
  Uint8 rgb[4] = {0, 0, 0, 0};
  if (SDL_RenderReadPixels(impl_->renderer, &at, SDL_PIXELFORMAT_RGB24, rgb, 3) != 0) return {0, 0, 0, 1};
  return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1};
}

// Uses the same helpers as the drawing, so the box agrees with what is on the screen. The first
// kind of component found decides: an object with a RectTransform is not tried as a sprite or
// marker.
std::optional<Rect> DesktopHost::DrawnBox(World& world, GameObject* go) {
  if (!impl_ || !go || !go->activeInHierarchy()) return std::nullopt;
  Rect box;
  bool drawn = false;
  if (auto* rt = go->GetComponent<ui::RectTransform>()) {
    Rect screen;
    if (rt->rootCanvas() && rt->TryScreenRect(screen)) {
      box = impl_->ToSdl(screen);
      drawn = true;
    }
  } else if (auto* sprite = go->GetComponent<SpriteRenderer>(); sprite && sprite->enabled()) {
    float depth = 0;
    if (Camera* cam = impl_->DrawingCamera(world)) drawn = Impl::SpriteBox(*cam, *sprite, impl_->height, box, depth);
  } else if (auto* marker = go->GetComponent<Marker>(); marker && marker->enabled()) {
    if (Camera* cam = impl_->DrawingCamera(world))
      if (auto at = MarkerBox(*marker, *cam, static_cast<float>(impl_->height))) {
        box = *at;
        drawn = true;
      }
  }
  if (!drawn || !impl_->OnWindow(box)) return std::nullopt;
  // Both corners are converted and the size taken from their difference, which gives the box in
  // window points like the mouse positions.
  Vec2 a = impl_->RendererToWindow({box.x, box.y}), b = impl_->RendererToWindow({box.x + box.width, box.y + box.height});
  return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

bool DesktopHost::HitsAt(World& world, GameObject* go, Vec2 windowPixel) {
  if (!impl_ || !go) return false;
  // A hit on a child counts for the object too, as when a button's label is what lies under the
  // pointer.
  auto below = [go](GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parent())
      if (g == go) return true;
    return false;
  };
  Vec2 r = impl_->WindowToRenderer(windowPixel);
  Vec2 screen{r.x, static_cast<float>(impl_->height) - r.y};
  auto hits = ui::UI::RaycastAll(world, screen);
  // If the interface is hit at all, its topmost element decides alone; the world behind it is
  // asked only when nothing of the interface is there.
  if (!hits.empty()) return below(hits.front().gameObject);
  for (auto* ray : world.FindObjectsOfType<PhysicsRaycaster>())
    if (ray->enabled() && below(ray->ObjectUnder(screen))) return true;
  return false;
}

bool DesktopHost::Step(World& world, float fixedDelta) {
  if (!impl_ || world.quitRequested()) return false;
  Impl& m = *impl_;
  auto& events = ui::EventSystem::Of(world);
  auto& input = InputSystem::Of(world);
  events.SetScreenSize({static_cast<float>(m.width), static_cast<float>(m.height)});
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // On the first frame the clock starts here; otherwise the time since the counter's own start
  // would count as elapsed.
  if (m.lastCounter == 0) m.lastCounter = SDL_GetPerformanceCounter();
  SDL_Event e;
  // An offscreen host has no window and leaves SDL's queue alone.
  while (m.window && SDL_PollEvent(&e)) {
    auto pos = [&](int x, int y) {
      // Window points to renderer pixels, y up.
      Vec2 r = m.WindowToRenderer({static_cast<float>(x), static_cast<float>(y)});
      return Vec2{r.x, m.height - r.y};
    };
    switch (e.type) {
      case SDL_QUIT: world.Quit(); break;
      case SDL_KEYDOWN:
        // Holding the key down sends repeats, which are ignored, so one press goes back one time.
        if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) input.InjectBackKey();
        // The function keys have consecutive codes, so F1 becomes Key 0 and F3 becomes Key 2; the
        // Key values must keep that order.
        if (e.key.keysym.sym >= SDLK_F1 && e.key.keysym.sym <= SDLK_F12 && !e.key.repeat)
          input.InjectKey(static_cast<Key>(e.key.keysym.sym - SDLK_F1));
        if (e.key.keysym.sym == SDLK_BACKSPACE) m.typing.Backspace();
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) m.typing.Enter();
        break;
      case SDL_TEXTINPUT: m.typing.Type(e.text.text); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          m.mouseDown = true;
          input.InjectTouchDown(0, pos(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        // Without a held button there is no touch to move; hovering is not passed on.
        if (m.mouseDown) input.InjectTouchMove(0, pos(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        // A release whose press was not seen here is dropped, so each touch up follows a touch
        // down.
        if (e.button.button == SDL_BUTTON_LEFT && m.mouseDown) {
          m.mouseDown = false;
          m.clickFrames = 2;
          input.InjectTouchUp(0, pos(e.button.x, e.button.y));
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SendFocus(false);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SendFocus(true);
        // Minimising is the application going to the background, and back.
        else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) world.SendPause(true);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED) world.SendPause(false);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // Resized or maximised: the canvases scale to the new size and their elements keep
          // their anchors' places on it.
          SDL_GetRendererOutputSize(m.renderer, &m.width, &m.height);
          // Passed on at once, so the rest of the queue and the coming world step already work
          // with the new size.
          events.SetScreenSize({static_cast<float>(m.width), static_cast<float>(m.height)});
        }
        break;
      default: break;
    }
  }
  // A quit found among the events ends here, without another step or drawing.
  if (world.quitRequested()) return false;
  Uint64 now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - m.lastCounter) / freq;
  m.lastCounter = now;
  // A fixedDelta of zero or more is used as it is; a negative one means real time, capped at 0.1
  // seconds so that a stall does not become one huge step.
  world.Step(fixedDelta >= 0 ? fixedDelta : static_cast<float>(std::min(dt, 0.1)));
  // Focus moves only by clicks: look for the field to type into after one.
  if (m.clickFrames > 0) {
    // Comes after the world step, which is where the injected touch can take effect.
    m.typing.Refresh(world);
    --m.clickFrames;
  }
  m.Draw(world);
  // Hold the game's frame rate (30 by default) when vsync runs faster.
  if (fixedDelta < 0) {
    double target = world.targetFrameRate > 0 ? 1.0 / world.targetFrameRate : 1.0 / 60.0;
    // Counted from before the world step, so simulation and drawing both use up the budget: at 30
    // frames a second and 10 ms spent, about 23 ms are waited. A rate of zero or less is paced as
    // 60.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
  }
  return !world.quitRequested();
}

// Gives the number of frames after which the world went on; one in which it asks to quit ends the
// loop and is not counted.
int DesktopHost::StepFrames(World& world, int frames, float fixedDelta) {
  int ran = 0;
  while (ran < frames && Step(world, fixedDelta)) ++ran;
  return ran;
}

namespace {
// Puts the event in SDL's own queue, so the next Step handles it like a real mouse. Positions are
// window points with y down, rounded to whole ones.
void PushMouse(SDL_Window* window, Uint32 type, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  const Sint32 x = static_cast<Sint32>(std::lround(at.x)), y = static_cast<Sint32>(std::lround(at.y));
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = window ? SDL_GetWindowID(window) : 0;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = window ? SDL_GetWindowID(window) : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  if (SDL_PushEvent(&e) < 0) Log::Warning(std::string("DESKTOP - a mouse event was not queued: ") + SDL_GetError());
}
}  // namespace

void DesktopHost::PushMouseDown(Vec2 at) {
  // Needs a window, since Step reads the queue just for a host that has one.
  if (impl_ && impl_->window) PushMouse(impl_->window, SDL_MOUSEBUTTONDOWN, at);
}
void DesktopHost::PushMouseMove(Vec2 at) {
  if (impl_ && impl_->window) PushMouse(impl_->window, SDL_MOUSEMOTION, at);
}
void DesktopHost::PushMouseUp(Vec2 at) {
  if (impl_ && impl_->window) PushMouse(impl_->window, SDL_MOUSEBUTTONUP, at);
}
void DesktopHost::PushClick(Vec2 at) {
  // Both are queued before the next Step, which therefore sees press and release in one poll.
  PushMouseDown(at);
  PushMouseUp(at);
}

void DesktopHost::SetWindowSize(int width, int height) {
  // Asks SDL for the size; width and height follow when Step receives the size event.
  if (impl_ && impl_->window && width > 0 && height > 0) SDL_SetWindowSize(impl_->window, width, height);
}

void DesktopHost::Run(World& world, long long maxFrames, const std::string& screenshot) {
  if (!impl_) return;
  auto mixer = std::make_unique<MixerAudioBackend>();
  // The mixer takes over only if it opens; otherwise the world keeps the backend it has.
  if (mixer->Open()) AudioSystem::Of(world).SetBackend(std::move(mixer));
  // Restarted so that time spent between opening the window and this call does not count in the
  // first frame.
  impl_->lastCounter = SDL_GetPerformanceCounter();
  for (long long frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
    // With 10 frames the shot is set up at frame 9, the last. A run without a limit has no known
    // last frame and takes none.
    if (!screenshot.empty() && maxFrames >= 0 && frame == maxFrames - 1) impl_->shotPath = screenshot;
    if (!Step(world)) break;
  }
  // A quit can end the loop before the shot was drawn; the request must not carry over to a later
  // Draw.
  impl_->shotPath.clear();
  // The mixer closes while SDL is still up.
  AudioSystem::Of(world).SetBackend(std::make_unique<HeadlessAudioBackend>());
}

}  // namespace engine
