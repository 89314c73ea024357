// The web page's word aligner for a grown-up's recordings: the recogniser runs in a worker of the
// page (web_aligner.js, align_worker.mjs) with the model the site serves, and the timings it makes
// are kept in the recordings beside their take.
#pragma once

#include "app/own_voice.h"

namespace web {

app::Aligner wordAligner();
// Fetches the aligner's files ahead of the first take (into the site's cache).
void prepareWordAligner();

}  // namespace web
