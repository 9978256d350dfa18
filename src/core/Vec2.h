#pragma once

#include "gui/Types.h"

// Positions in UI units: the toolkit's vector, so payloads and AppParam hand
// their points to the toolkit without conversion.
using Vec2 = gui::Vec2;
