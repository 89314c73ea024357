// Everything a scene needs from the engine.
#pragma once

#include "engine/action.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/transition.h"
