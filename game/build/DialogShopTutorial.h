// Moved to game/world/TutorialSteps.h; this path stays until every branch includes the new one.
#pragma once

#include "game/world/TutorialSteps.h"
