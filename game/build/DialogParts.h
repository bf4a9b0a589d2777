// Moved to game/ui/DialogParts.h; this path stays until every branch includes the new one.
#pragma once

#include "game/ui/DialogParts.h"
