/*
 * Lets OnInit run once per holder, as the flag is set before the call, and forwards log lines.
 */
#include "devtools/AbstractCommanderHolder.h"

#include "engine/Log.h"

namespace castra {

void AbstractCommanderHolder::Init(engine::Object* owner) {
  if (initialized_) return;
  initialized_ = true;
  OnInit(owner);
}

void AbstractCommanderHolder::Info(const std::string& line) { engine::Log::Info(line); }
void AbstractCommanderHolder::Error(const std::string& line) { engine::Log::Error(line); }

}  // namespace castra
