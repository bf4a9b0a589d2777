// Moved to game/world/DialogPhaHuy.h; this path stays until every branch includes the new one.
#pragma once

#include "game/world/DialogPhaHuy.h"
