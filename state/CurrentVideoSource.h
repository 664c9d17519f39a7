#pragma once
// The ad source moved down to the framework, beside the analytics interface that reports it.
#include "framework/CurrentVideoSource.h"
