#pragma once
// The framework in one include: callbacks, registry, signals, event hub, service component
// base, formatting and the object pool.
#include "framework/AbstractLanternEngineComponent.h"
#include "framework/AnyRef.h"
#include "framework/Callback.h"
#include "framework/ComponentStatus.h"
#include "framework/IAnalytics.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "framework/LanternPool.h"
#include "framework/LanternSignal.h"
#include "framework/LanternSignalDebugData.h"
#include "framework/LanternTypedSignal.h"
#include "framework/NumberCulture.h"
#include "framework/PoolInstance.h"
#include "framework/SetScriptableObjects.h"
#include "framework/SetScriptableObjectsByKey.h"
