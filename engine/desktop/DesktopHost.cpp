#include "engine/desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/desktop/Marker.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// A stable colour for a sprite we have no picture of, so distinct pictures look distinct.
Color SpriteColor(const std::string& sprite) {
  uint32_t h = 2166136261u;
  for (char c : sprite) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return {0.35f + 0.5f * ((h & 0xFF) / 255.0f), 0.35f + 0.5f * (((h >> 8) & 0xFF) / 255.0f),
          0.35f + 0.5f * (((h >> 16) & 0xFF) / 255.0f), 1};
}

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

}  // namespace

struct DesktopHost::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::map<int, TTF_Font*> fonts;
  struct CachedText {
    SDL_Texture* texture;
    int w, h;
    long long lastFrame;
  };
  std::map<std::string, CachedText> texts;
  bool ttf = false;
  int width = 0, height = 0;

  ~Impl() {
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
    for (auto& [s, f] : fonts) TTF_CloseFont(f);
    if (ttf) TTF_Quit();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  TTF_Font* Font(int size) {
    size = std::clamp(size, 6, 200);
    auto it = fonts.find(size);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = nullptr;
    for (const char* p : kFontPaths)
      if ((f = TTF_OpenFont(p, size))) break;
    if (!f && fonts.empty()) Log::Warning("DESKTOP - no font found; texts are not drawn");
    fonts[size] = f;
    return f;
  }

  void Fill(const Rect& r, Color c) {
    SDL_SetRenderDrawColor(renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_Rect sr{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(std::ceil(r.width)),
                static_cast<int>(std::ceil(r.height))};
    SDL_RenderFillRect(renderer, &sr);
  }

  // Screen rects of the interface are y-up; SDL's are y-down.
  Rect ToSdl(const Rect& r) const { return {r.x, height - (r.y + r.height), r.width, r.height}; }

  void DrawText(const ui::Text& t, const Rect& box, float alpha, float scale, long long frame) {
    if (!ttf || t.text.empty()) return;
    int px = std::max(6, static_cast<int>(std::lround(t.fontSize * scale)));
    TTF_Font* font = Font(px);
    if (!font) return;
    Color c = t.drawnColor();
    std::string s = t.richText ? StripTags(t.text) : t.text;
    int wrap = std::max(1, static_cast<int>(box.width));
    std::string key = s + '\x1f' + std::to_string(px) + '\x1f' + std::to_string(wrap) + '\x1f' +
                      std::to_string(Byte(c.r) << 16 | Byte(c.g) << 8 | Byte(c.b));
    auto it = texts.find(key);
    if (it == texts.end()) {
      SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), 255};
      SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), col, static_cast<Uint32>(wrap));
      if (!surf) return;
      SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surf);
      CachedText ct{tex, surf->w, surf->h, frame};
      SDL_FreeSurface(surf);
      if (!tex) return;
      it = texts.emplace(key, ct).first;
    }
    it->second.lastFrame = frame;
    SDL_SetTextureAlphaMod(it->second.texture, Byte(c.a * alpha));
    int w = it->second.w, h = it->second.h;
    int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    float x = box.x + (col == 0 ? 0 : col == 1 ? (box.width - w) * 0.5f : box.width - w);
    float y = box.y + (row == 0 ? 0 : row == 1 ? (box.height - h) * 0.5f : box.height - h);
    SDL_Rect dst{static_cast<int>(x), static_cast<int>(y), w, h};
    SDL_RenderCopy(renderer, it->second.texture, nullptr, &dst);
  }

  void DrawObject(GameObject* go, long long frame) {
    if (!go->activeInHierarchy()) return;
    float alpha = ui::CanvasGroup::EffectiveAlpha(go);
    if (alpha > 0.001f) {
      if (auto* rt = go->GetComponent<ui::RectTransform>()) {
        Rect box = ToSdl(rt->ScreenRect());
        ui::Canvas* canvas = rt->rootCanvas();
        float scale = canvas ? canvas->scaleFactor() : 1.0f;
        for (auto* img : go->GetComponents<ui::Image>()) {
          if (!img->enabled()) continue;
          Color c = img->drawnColor();
          if (!img->sprite.empty()) {
            Color s = SpriteColor(img->sprite);
            c = {c.r * s.r, c.g * s.g, c.b * s.b, c.a};
          }
          c.a *= alpha;
          Rect r = box;
          if (img->type == ui::ImageType::Filled) {
            if (img->fillMethod == ui::FillMethod::Horizontal) r.width *= img->fillAmount();
            else {
              float h = r.height * img->fillAmount();
              r.y += r.height - h;
              r.height = h;
            }
          }
          Fill(r, c);
        }
        for (auto* txt : go->GetComponents<ui::Text>())
          if (txt->enabled()) DrawText(*txt, box, alpha, scale, frame);
      }
    }
    for (GameObject* ch : go->children()) DrawObject(ch, frame);
  }

  void DrawMarkers(World& world) {
    auto markers = world.FindObjectsOfType<Marker>();
    if (markers.empty()) return;
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    auto across = [](const Marker* m, Vec3 p) { return m->sideView ? p.y : p.z; };
    for (auto* m : markers) {
      Vec3 p = m->transform().position();
      minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, across(m, p)); maxZ = std::max(maxZ, across(m, p));
    }
    float spanX = std::max(10.0f, maxX - minX), spanZ = std::max(10.0f, maxZ - minZ);
    float scale = std::min(width * 0.9f / spanX, height * 0.6f / spanZ);
    std::stable_sort(markers.begin(), markers.end(), [](Marker* a, Marker* b) { return a->order < b->order; });
    for (auto* m : markers) {
      if (!m->enabled()) continue;
      Vec3 p = m->transform().position();
      float sx = width * 0.05f + (p.x - minX) * scale;
      float sy = height * 0.2f + (maxZ - across(m, p)) * scale;
      float w = std::max(2.0f, m->size.x * scale), h = std::max(2.0f, m->size.y * scale);
      Fill({sx - w / 2, sy - h / 2, w, h}, m->color);
    }
  }

  void Draw(World& world) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 38, 34, 30, 255);
    SDL_RenderClear(renderer);
    DrawMarkers(world);
    std::vector<ui::Canvas*> roots;
    for (auto* c : world.FindObjectsOfType<ui::Canvas>())
      if (c->enabled() && c->isRootCanvas() && c->renderMode != ui::RenderMode::WorldSpace) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](ui::Canvas* a, ui::Canvas* b) {
      return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
    });
    long long frame = world.time().frameCount;
    for (auto* c : roots) DrawObject(c->gameObject(), frame);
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
    SDL_RenderPresent(renderer);
  }
};

DesktopHost::DesktopHost() = default;
DesktopHost::~DesktopHost() = default;

bool DesktopHost::Open(const std::string& title, int width, int height) {
  // Without a display SDL may pick a driver that shows nothing; run headless instead.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    Log::Info("DESKTOP - no display (DISPLAY and WAYLAND_DISPLAY are unset)");
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning(std::string("DESKTOP - no window: ") + SDL_GetError());
    SDL_Quit();
    return false;
  }
  impl_ = std::make_unique<Impl>();
  impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE);
  if (!impl_->window) {
    Log::Warning(std::string("DESKTOP - no window: ") + SDL_GetError());
    impl_.reset();
    return false;
  }
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer) {
    Log::Warning(std::string("DESKTOP - no renderer: ") + SDL_GetError());
    impl_.reset();
    return false;
  }
  impl_->ttf = TTF_Init() == 0;
  SDL_GetRendererOutputSize(impl_->renderer, &impl_->width, &impl_->height);
  return true;
}

void DesktopHost::Run(World& world, long long maxFrames) {
  if (!impl_) return;
  auto& events = ui::EventSystem::Of(world);
  auto& input = InputSystem::Of(world);
  events.screenSize = {static_cast<float>(impl_->width), static_cast<float>(impl_->height)};
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  bool mouseDown = false;
  for (long long frame = 0; !world.quitRequested() && (maxFrames < 0 || frame < maxFrames); ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      auto pos = [&](int x, int y) {
        // Window points to renderer pixels (they differ on high-density screens), y up.
        int ww, wh;
        SDL_GetWindowSize(impl_->window, &ww, &wh);
        float sx = ww > 0 ? static_cast<float>(impl_->width) / ww : 1.0f;
        float sy = wh > 0 ? static_cast<float>(impl_->height) / wh : 1.0f;
        return Vec2{x * sx, impl_->height - y * sy};
      };
      switch (e.type) {
        case SDL_QUIT: world.Quit(); break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) input.InjectBackKey();
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) {
            mouseDown = true;
            input.InjectTouchDown(0, pos(e.button.x, e.button.y));
          }
          break;
        case SDL_MOUSEMOTION:
          if (mouseDown) input.InjectTouchMove(0, pos(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
            mouseDown = false;
            input.InjectTouchUp(0, pos(e.button.x, e.button.y));
          }
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SendFocus(false);
          else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SendFocus(true);
          else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SDL_GetRendererOutputSize(impl_->renderer, &impl_->width, &impl_->height);
            events.screenSize = {static_cast<float>(impl_->width), static_cast<float>(impl_->height)};
          }
          break;
        default: break;
      }
    }
    if (world.quitRequested()) break;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / freq;
    last = now;
    world.Step(static_cast<float>(std::min(dt, 0.1)));
    impl_->Draw(world);
    // Hold the game's frame rate (30 by default) when vsync runs faster.
    double target = world.targetFrameRate > 0 ? 1.0 / world.targetFrameRate : 1.0 / 60.0;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
  }
}

}  // namespace engine
