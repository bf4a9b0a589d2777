// Moved to game/world/DialogMove.h; this path stays until every branch includes the new one.
#pragma once

#include "game/world/DialogMove.h"
