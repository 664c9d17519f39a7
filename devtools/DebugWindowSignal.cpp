/*
 * Draws one signal record as a heading label with a stack of callback labels under it. Create
 * builds the rectangle and the heading; SetSignalData stores a copy of the record and calls
 * RefreshWindow, which removes the old callback labels and builds new ones from that copy.
 */
#include "devtools/DebugWindowSignal.h"

#include "devtools/DeveloperWidgets.h"
#include "engine/World.h"
#include "engine/ui/UIBuilder.h"

namespace castra {

using W = DeveloperWidgets;

DebugWindowSignal* DebugWindowSignal::Create(engine::GameObject* parent, float width) {
  auto* rect = engine::ui::UIBuilder::CreateRect("Signal", parent, {width, kLineHeight});
  W::PlaceTopLeft(rect, {0, 0});
  auto* entry = rect->gameObject()->AddComponent<DebugWindowSignal>();
  entry->mainText = W::Label("Text", rect->gameObject(), "", {width, kLineHeight}, {0, 0}, 18);
  return entry;
}

void DebugWindowSignal::SetSignalData(const LanternSignalDebugData& data) {
  signalData_ = data;
  RefreshWindow();
}

void DebugWindowSignal::RefreshWindow() {
  for (auto& line : callbackLines)
    if (engine::ui::Text* t = line.get()) engine::DestroyImmediate(t->gameObject());
  callbackLines.clear();
  offsetY = 0;
  // With no record yet the heading keeps its text; the callback lines are already gone.
  if (!signalData_) return;
  const LanternSignalDebugData& data = *signalData_;
  if (engine::ui::Text* t = mainText.get())
    t->text = "Signal | From: " + data.className + ":" + std::to_string(data.classLine);
  if (data.callbackDebug.empty()) return;
  auto* own = GetComponent<engine::ui::RectTransform>();
  const float width = own ? own->size().x : 600;
  // With an entry height of 30 and three callbacks the lines go to -30, -60 and -90, and offsetY
  // ends at 90, the last line's top.
  offsetY = own ? own->size().y : kLineHeight;
  for (size_t i = 0; i < data.callbackDebug.size(); ++i) {
    const LanternSignalCallbackDebugData& cb = data.callbackDebug[i];
    engine::ui::Text* line = W::Label("Callback" + std::to_string(i), gameObject(),
                                      "\tCallback | From: " + cb.className + ":" + std::to_string(cb.classLine),
                                      {width, kLineHeight}, {0, -offsetY}, 16);
    callbackLines.push_back(line);
    if (i + 1 < data.callbackDebug.size()) offsetY += line->rectTransform()->size().y;
  }
}

}  // namespace castra
