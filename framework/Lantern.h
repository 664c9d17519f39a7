#pragma once
// The framework in one include: registry, signals, event hub, component base, formatting.
#include "framework/Callback.h"
#include "framework/LanternInjector.h"
#include "framework/LanternSignal.h"
#include "framework/LanternTypedSignal.h"
