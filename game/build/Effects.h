// Moved to game/ui/Effects.h; this path stays until every branch includes the new one.
#pragma once

#include "game/ui/Effects.h"
