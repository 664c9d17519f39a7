#pragma once
// The framework's common includes.
#include "engine/World.h"
