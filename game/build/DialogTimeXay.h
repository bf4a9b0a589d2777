// Moved to game/world/DialogTimeXay.h; this path stays until every branch includes the new one.
#pragma once

#include "game/world/DialogTimeXay.h"
