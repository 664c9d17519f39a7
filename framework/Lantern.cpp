#include "framework/Lantern.h"
