/*
 * Keeps the last text in a function-local static and passes each new one to an optional writer;
 * with no writer set, the text is still kept.
 */
#include "engine/Clipboard.h"

#include <utility>

namespace engine {

namespace {
std::string& Text() {
  static std::string text;
  return text;
}
Clipboard::Writer& Out() {
  static Clipboard::Writer writer;
  return writer;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
  Text() = text;
  if (Out()) Out()(text);
}

const std::string& Clipboard::text() { return Text(); }

void Clipboard::SetWriter(Writer writer) { Out() = std::move(writer); }

void Clipboard::Reset() {
  Text().clear();
  Out() = nullptr;
}

}  // namespace engine
