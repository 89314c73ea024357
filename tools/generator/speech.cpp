#include "speech.h"

#include <cstdlib>
#include <mutex>
#include <sstream>

#ifdef STORYBOOK_HAVE_FLITE
extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_rms(const char* voxdir);
}
#endif

namespace manifest::gen {

#ifdef STORYBOOK_HAVE_FLITE

namespace {

// Flite keeps its voice in shared state: one synthesis at a time.
std::mutex& fliteLock() {
    static std::mutex m;
    return m;
}

cst_voice* voice() {
    static cst_voice* v = [] {
        flite_init();
        return register_cmu_us_rms(nullptr);
    }();
    return v;
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

bool canSpeak() { return true; }

Speech speak(std::string_view text, double stretch) {
    std::lock_guard<std::mutex> lock(fliteLock());
    Speech out;
    cst_voice* v = voice();
    if (!v) return out;
    feat_set_float(v->features, "duration_stretch", static_cast<float>(stretch));
    // The voice's breath noise comes from the C library's rand(): seeded the same for every line,
    // the pack's bytes do not depend on the order its lines were spoken in.
    std::srand(1);
    cst_utterance* utt = flite_synth_text(std::string(text).c_str(), v);
    if (!utt) return out;
    const cst_wave* wave = utt_wave(utt);
    if (wave && wave->num_channels == 1) {
        out.rate = wave->sample_rate;
        out.samples.assign(wave->samples, wave->samples + wave->num_samples);
    }
    // Flite's tokens are the text split at blanks, its punctuation kept aside; a token's words
    // are its daughters, each with its syllables and their segments. A word starts where the
    // segment before its first one ends (so a pause before it is not part of it).
    const std::vector<std::string> written = wordsOf(text);
    std::size_t index = 0;
    for (cst_item* token = relation_head(utt_relation(utt, "Token")); token; token = item_next(token)) {
        cst_item* first = item_daughter(token);
        cst_item* last = item_last_daughter(token);
        if (!first || !last) continue;  // punctuation alone speaks nothing
        const float start =
            ffeature_float(item_as(first, "Word"), "R:SylStructure.daughter1.daughter1.R:Segment.p.end");
        const float end = ffeature_float(item_as(last, "Word"), "R:SylStructure.daughtern.daughtern.R:Segment.end");
        const std::string word = index < written.size() ? written[index] : std::string(item_name(token));
        out.words.push_back({start, end, word});
        ++index;
    }
    delete_utterance(utt);
    if (index != written.size()) out.words.clear();  // a token we could not pair with the text
    return out;
}

#else

bool canSpeak() { return false; }
Speech speak(std::string_view, double) { return {}; }

#endif

}  // namespace manifest::gen
