/*
 * Builds a hidden window and keeps its rows in step with a static list of signal records. Update
 * measures a multi-finger swipe that toggles the window, then rebuilds the rows when the list was
 * marked dirty or its length changed. The list and its flags are static, so records can be added
 * without holding the component.
 */
#include "devtools/DebugLanternSignal.h"

#include <algorithm>
#include <cmath>

#include "devtools/DebugWindowSignal.h"
#include "devtools/DeveloperWidgets.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UIBuilder.h"

namespace castra {

using W = DeveloperWidgets;

// Starts true so the first Update builds the rows. A record changed in place leaves the length
// equal, so only this flag can ask for a rebuild then.
bool DebugLanternSignal::dirty = true;
int DebugLanternSignal::activeSignalsLength = 0;
std::vector<LanternSignalDebugData> DebugLanternSignal::dataActiveSignals;

namespace {
// Glyph width of "D" at the entries' font size, in canvas units.
constexpr float kGlyphWidth = 11;
}  // namespace

DebugLanternSignal* DebugLanternSignal::Create(engine::GameObject* parent) {
  engine::GameObject* root = engine::ui::UIBuilder::CreateStretched("SignalInspector", parent)->gameObject();
  engine::GameObject* window = W::Panel("Window", root, {1300, 900}, {300, -90})->gameObject();
  W::Label("Title", window, "Signals", {400, 40}, {20, -10}, 24);
  auto* scroll = engine::ui::UIBuilder::CreateScrollRect("Entries", window, {1260, 820}, {0, 0});
  W::PlaceTopLeft(scroll->GetComponent<engine::ui::RectTransform>(), {20, -60});
  window->SetActive(false);
  // The component sits on the root, so hiding the window does not deactivate the object whose
  // Update has to reopen it.
  auto* inspector = root->AddComponent<DebugLanternSignal>();
  inspector->mainWindow = window;
  inspector->content = scroll->content;
  return inspector;
}

void DebugLanternSignal::Update() {
  using engine::Input;
  using engine::TouchPhase;
  if (Input::touchCount() == fingerCountTouch) {
    for (int i = 0; i < fingerCountTouch; ++i) {
      const engine::Touch t = Input::GetTouch(i);
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        gestureLength = 0;
        gestureAlreadyDone = false;
      } else if (t.phase == TouchPhase::Moved) {
        // Sums every finger's travel, up or down alike: three fingers moving 34 pixels each give
        // 102, which passes the limit of 100.
        gestureLength += std::fabs(t.deltaPosition.y);
      }
    }
  } else {
    gestureLength = 0;
  }
  if (!gestureAlreadyDone && gestureLength > gestureDistance) {
    gestureAlreadyDone = true;
    ToggleWindow();
  }
  if (dirty || static_cast<int>(dataActiveSignals.size()) != activeSignalsLength) {
    Rebuild();
    activeSignalsLength = static_cast<int>(dataActiveSignals.size());
    dirty = false;
  }
}

void DebugLanternSignal::ToggleWindow() {
  if (engine::GameObject* w = mainWindow.get()) w->SetActive(!w->activeSelf());
}

void DebugLanternSignal::Rebuild() {
  for (auto& w : signalWindows)
    if (engine::GameObject* go = w.get()) engine::DestroyImmediate(go);
  signalWindows.clear();
  // The old rows are already gone here, so without a content rectangle the list is left empty.
  engine::ui::RectTransform* parent = content.get();
  if (!parent) return;
  engine::Vec2 size{0, 0};
  for (const LanternSignalDebugData& record : dataActiveSignals) {
    DebugWindowSignal* entry = DebugWindowSignal::Create(parent->gameObject(), entryWidth);
    auto* rect = entry->GetComponent<engine::ui::RectTransform>();
    // size.y is the height used so far. With rows 60 high and an offsetY of 10, the second row
    // lands at -70 and the third at -140.
    W::PlaceTopLeft(rect, {0, -size.y});
    entry->SetSignalData(record);
    const size_t chars = entry->mainText.get() ? entry->mainText.get()->text.size() : 0;
    size.x = std::max(size.x, kGlyphWidth * static_cast<float>(chars));
    size.y += rect->size().y + entry->offsetY;
    signalWindows.push_back(entry->gameObject());
  }
  parent->SetSize(size);
}

}  // namespace castra
