/*
 * Chooses the colours in which interface images are drawn on the desktop, from a JSON table of
 * looks keyed by picture id prefix. LookOf is the way in: it asks StateOf which button state the
 * image shows, finds a look through Find, and pairs it with a tint that ImageLook::Face multiplies
 * in. The table is read on the first Find unless Load has already supplied one, and results are
 * cached per picture id until the next Load.
 */
#include "engine/desktop/Looks.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/data/Json.h"
#include "engine/desktop/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

constexpr const char* kSpriteTable = "Desktop/Sprites";
constexpr const char* kButtonId = "Desktop/Button";
constexpr const char* kFillId = "Desktop/Fill";
constexpr const char* kPictureId = "Desktop/Picture";
// The position here is the index into Look::states, which Face reaches by casting a LookState, so
// both orders must agree.
constexpr const char* kStateNames[5] = {"ready", "pressed", "charging", "disabled", "selected"};

// Keeps the alpha of `a`; only the three colour channels move towards `b`.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// Channels are clamped and alpha is always 1, so [2, 0.5, -1] reads as (1, 0.5, 0). Elements past
// the third are ignored.
std::optional<Color> ReadColor(const JsonValue& c) {
  if (!c.IsArray() || c.size() < 3) return std::nullopt;
  return Color{Clamp01(c[0].AsFloat(0)), Clamp01(c[1].AsFloat(0)), Clamp01(c[2].AsFloat(0)), 1};
}

Look Unlisted() {
  Look l;
  l.color = kNeutralFace;
  l.listed = false;
  return l;
}

}  // namespace

// A colour the table gives for the state wins; otherwise one is derived from the base colour. A
// white base gives 0.8 per channel when pressed and 0.43 when disabled (1 - 0.76 * 0.75).
Color Look::Face(LookState state) const {
  if (const auto& c = states[static_cast<size_t>(state)]) return *c;
  switch (state) {
    case LookState::Ready: return color;
    case LookState::Pressed: return {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a};
    // Dimmer while it fills: the filled part is drawn in the ready face over it.
    case LookState::Charging: return Mix(color, {0.1f, 0.1f, 0.12f, 1}, 0.6f);
    case LookState::Disabled: return Mix(color, {0.24f, 0.24f, 0.24f, 1}, 0.75f);
    case LookState::Selected: return Mix(color, {0.55f, 0.45f, 0.1f, 1}, 0.5f);
  }
  return color;
}

Color GlyphOn(Color face) {
  // Black or white: one of them reads at 4.58 or better on any face.
  constexpr Color dark{0, 0, 0, 1}, light{1, 1, 1, 1};
  return ContrastRatio(face, dark) > ContrastRatio(face, light) ? dark : light;
}

// The order of the tests is the priority: a partly filled image counts as charging even when its
// control is not interactable, and a toggle that is on shows pressed while held. An image that is
// not its control's target graphic has no state.
std::optional<LookState> StateOf(const ui::Image& image) {
  if (!image.gameObject()) return std::nullopt;  // a picture drawn for a world sprite
  const ui::Selectable* sel = image.GetComponent<ui::Selectable>();
  if (!sel || !sel->enabled()) return std::nullopt;
  if (const ui::Graphic* g = sel->targetGraphic.get(); g && g != &image) return std::nullopt;
  if (image.type == ui::ImageType::Filled && image.fillAmount() < 0.999f) return LookState::Charging;
  if (!sel->IsInteractable()) return LookState::Disabled;
  if (sel->pressed()) return LookState::Pressed;
  if (const auto* t = dynamic_cast<const ui::Toggle*>(sel); t && t->isOn()) return LookState::Selected;
  return LookState::Ready;
}

// The longest matching prefix wins: with "a/" and "a/b" listed, "a/bc" takes the look of "a/b".
// The returned reference lasts only until Load clears the cache.
const Look& SpriteTable::Find(const std::string& sprite) {
  if (!loaded_) LoadResource();
  auto it = cache_.find(sprite);
  if (it != cache_.end()) return it->second;
  Look look = Unlisted();
  size_t best = 0;
  bool found = false;
  for (const auto& [prefix, l] : byPrefix_)
    if (sprite.compare(0, prefix.size(), prefix) == 0 && (!found || prefix.size() >= best)) {
      look = l;
      best = prefix.size();
      found = true;
    }
  if (!found && unknown_.insert(sprite).second)
    Log::Warning("DESKTOP - no look for the picture \"" + sprite + "\" in " + Resources::Resolve(kSpriteTable) +
                 "; it is drawn in the neutral face");
  return cache_.emplace(sprite, look).first->second;
}

Color ImageLook::Face(LookState s) const {
  Color f = look.Face(s);
  return {f.r * tint.r, f.g * tint.g, f.b * tint.b, tint.a};
}

ImageLook SpriteTable::LookOf(const ui::Image& image) {
  ImageLook out;
  out.state = StateOf(image);
  out.tint = out.state ? image.color : image.drawnColor();
  const Color& t = out.tint;
  if (!image.sprite.empty()) {
    out.look = Find(image.sprite);
  } else if (t.r >= 0.999f && t.g >= 0.999f && t.b >= 0.999f) {
    out.look = Find(out.state ? kButtonId : image.type == ui::ImageType::Filled ? kFillId : kPictureId);
  } else {
    // The image's own colour becomes the face, so the tint goes back to white; otherwise Face
    // would multiply it in twice and turn 0.5 into 0.25.
    out.look.color = {t.r, t.g, t.b, 1};
    out.tint = {1, 1, 1, t.a};
  }
  return out;
}

void SpriteTable::LoadResource() {
  // Set before the file is looked for, so a missing table is reported once and not retried on each
  // Find.
  loaded_ = true;
  if (!Resources::Exists(kSpriteTable)) {
    Log::Warning("DESKTOP - " + Resources::Resolve(kSpriteTable) + " is missing; pictures get the neutral face");
    return;
  }
  auto text = Resources::LoadText(kSpriteTable);
  if (!text) return;
  Load(*text, Resources::Resolve(kSpriteTable));
}

void SpriteTable::Load(const std::string& text, const std::string& where) {
  loaded_ = true;
  // Emptied before parsing, so text that fails to parse leaves no looks from an earlier table.
  byPrefix_.clear();
  cache_.clear();
  unknown_.clear();
  std::string error;
  auto json = JsonValue::Parse(text, &error);
  if (!json || !json->IsObject()) {
    Log::Error("DESKTOP - " + where + ": not an object of sprite looks (" + error + "); pictures get the neutral face");
    return;
  }
  for (const auto& [id, v] : json->members()) {
    if (!v.IsObject()) continue;  // the table's comment
    Look l;
    if (auto c = ReadColor(v["color"])) {
      l.color = *c;
    } else {
      Log::Warning("DESKTOP - " + where + " /" + id + "/color: expected three numbers; using the neutral face");
      l.color = kNeutralFace;
    }
    l.glyph = v["glyph"].AsString();
    for (size_t s = 0; s < 5; ++s)
      if (v.Has(kStateNames[s])) {
        // An unreadable colour leaves the entry empty, which makes Face derive that state.
        l.states[s] = ReadColor(v[kStateNames[s]]);
        if (!l.states[s])
          Log::Warning("DESKTOP - " + where + " /" + id + "/" + kStateNames[s] + ": expected three numbers; made from the colour");
      }
    byPrefix_[id] = l;
  }
}

}  // namespace engine
