// Pointer event data and handler mix-ins, for code that thinks of them as input: the types
// themselves live with the widgets in engine/ui/PointerHandlers.h.
#pragma once
#include "engine/ui/PointerHandlers.h"
