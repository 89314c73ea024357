// The whole book assembled: every destination with the scene that answers it.
#pragma once

#include "app/destinations.h"

namespace book {

const app::Destinations& destinations();

}  // namespace book
