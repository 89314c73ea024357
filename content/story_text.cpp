// Our own retelling, one short sentence a line, sized for "Arial" 20 on the text panel
// (at most 60 characters). Follow-up clips (add, add1, add2) speak the rest of their line.
#include "story_text.h"

namespace manifest {
namespace {

// One sentence a line reads best.
// clang-format off
// A page is its lines, in order; the book has as many pages as this table.
const std::vector<std::vector<std::string_view>> kPages{
    {"Once upon a time, there was a calm and happy kingdom.",
     "A wise and kind king ruled the land.",
     "He lived happily with his gentle queen.",
     "But a jealous concubine wanted to spoil their joy."},
    {"The concubine wanted the throne and the king for herself.",
     "She made a sly plan with a healer against the queen.",
     "She pretended to be very ill, so the healer was called.",
     "The healer lied and said the queen had poisoned her."},
    {"The king was shocked by what the queen had done.",
     "In a hurry, he sent her away to the deep forest.",
     "He ordered his general to take her life.",
     "The general could not say no, so he led her away."},
    {"The soldier knew the concubine had tricked everyone.",
     "He could not harm the queen, who was going to have a baby.",
     "He left her in the forest and hoped she would be safe.",
     "The soldiers went home and kept it a secret."},
    {"Years went by, and the queen lived on in the forest.",
     "Now she had a bright and cheerful little boy.",
     "His name was Sambarunga, and they were very happy.",
     "She did not think about palace life any more."},
    {"Playing in the forest, Sambarunga saw a hawk.",
     "The hawk flew round and round and dropped an egg.",
     "He took the egg home to watch it hatch.",
     "What a surprise! It hatched into a strong rooster."},
    {"Every day, the boy wished more to know his father.",
     "He asked his mother, and she began to tell him.",
     "His father was the king, and she had been the queen.",
     "She was sent away, wrongly blamed for a poisoning."},
    {"Sambarunga decided to go and find the king, his father.",
     "He went to the kingdom to join the rooster contests.",
     "He was sure no rooster could beat his own.",
     "He hoped this would bring him before the king at last."},
    {"Sambarunga's rooster was strong and never lost.",
     "News spread everywhere, and the king grew curious.",
     "The king sent his men to look for Sambarunga.",
     "He wanted his own rooster to fight the boy's rooster."},
    {"Sambarunga came to the palace with his rooster.",
     "The king promised half his riches if the boy won.",
     "But if he lost, the boy would lose his head.",
     "The king was sure that his rooster would win."},
    {"Sambarunga's rooster won, and then a wonder happened.",
     "The rooster spoke and said the boy was the king's son.",
     "It told the whole true story of the past.",
     "The queen was sent away by the concubine's wicked plan.",
     "The king ordered his soldiers to seize the concubine."},
    {"Sorry for his mistake, the king brought the queen home.",
     "The kind queen forgave the king for all he had done.",
     "They all lived happily, and soon the boy grew up.",
     "He became king, loved and welcomed by his happy people."},
};
// clang-format on

// Slots are the waits of each page's narration sequence: from a clip's call
// to the next call, the last one up to cekOtomatis.
const std::vector<NarrationClip> kClips{
    {"voice_id/1_1.mp3", 1, 1, "Once upon a time, there was a calm and happy kingdom.", 5.8},
    {"voice_id/1_2.mp3", 1, 2, "A wise and kind king ruled the land.", 3.6},
    {"voice_id/1_3.mp3", 1, 3, "He lived happily with his gentle queen.", 5.0},
    {"voice_id/1_4.mp3", 1, 4, "But a jealous concubine wanted to spoil their joy.", 6.6},

    {"voice_id/2_1.mp3", 2, 1, "The concubine wanted the throne", 2.95},
    {"voice_id/2_1add.mp3", 2, 1, "and the king for herself.", 3.0},
    {"voice_id/2_2.mp3", 2, 2, "She made a sly plan with a healer against the queen.", 4.0},
    {"voice_id/2_3.mp3", 2, 3, "She pretended to be very ill,", 3.7},
    {"voice_id/2_3add.mp3", 2, 3, "so the healer was called.", 3.5},
    {"voice_id/2_4.mp3", 2, 4, "The healer lied and said the queen had poisoned her.", 6.2},

    {"voice_id/3_1.mp3", 3, 1, "The king was shocked by what the queen had done.", 5.1},
    {"voice_id/3_2.mp3", 3, 2, "In a hurry, he sent her away to the deep forest.", 6.0},
    {"voice_id/3_3.mp3", 3, 3, "He ordered his general to take her life.", 4.5},
    {"voice_id/3_4.mp3", 3, 4, "The general could not say no,", 2.8},
    {"voice_id/3_4add.mp3", 3, 4, "so he led her away.", 4.7},

    {"voice_id/4_1.mp3", 4, 1, "The soldier knew", 1.4},
    {"voice_id/4_1add.mp3", 4, 1, "the concubine had tricked everyone.", 5.2},
    {"voice_id/4_2.mp3", 4, 2, "He could not harm the queen, who was going to have a baby.", 5.3},
    {"voice_id/4_3.mp3", 4, 3, "He left her in the forest and hoped she would be safe.", 6.0},
    {"voice_id/4_4.mp3", 4, 4, "The soldiers went home and kept it a secret.", 6.8},

    {"voice_id/5_1.mp3", 5, 1, "Years went by, and the queen lived on in the forest.", 4.2},
    {"voice_id/5_2.mp3", 5, 2, "Now she had a bright and cheerful little boy.", 5.2},
    {"voice_id/5_3.mp3", 5, 3, "His name was Sambarunga,", 2.9},
    {"voice_id/5_3add.mp3", 5, 3, "and they were very happy.", 4.2},
    {"voice_id/5_4.mp3", 5, 4, "She did not think about palace life any more.", 5.8},

    {"voice_id/6_1.mp3", 6, 1, "Playing in the forest, Sambarunga saw a hawk.", 4.3},
    {"voice_id/6_2.mp3", 6, 2, "The hawk flew round and round", 3.4},
    {"voice_id/6_2add.mp3", 6, 2, "and dropped an egg.", 3.0},
    {"voice_id/6_3.mp3", 6, 3, "He took the egg home to watch it hatch.", 5.2},
    {"voice_id/6_4.mp3", 6, 4, "What a surprise! It hatched into a strong rooster.", 6.3},

    {"voice_id/7_1.mp3", 7, 1, "Every day,", 1.8},
    {"voice_id/7_1add.mp3", 7, 1, "the boy wished more to know his father.", 4.7},
    {"voice_id/7_2.mp3", 7, 2, "He asked his mother, and she began to tell him.", 5.8},
    {"voice_id/7_3.mp3", 7, 3, "His father was the king, and she had been the queen.", 5.8},
    {"voice_id/7_4.mp3", 7, 4, "She was sent away, wrongly blamed for a poisoning.", 6.4},

    {"voice_id/8_1.mp3", 8, 1, "Sambarunga decided to go and find the king, his father.", 5.2},
    {"voice_id/8_2.mp3", 8, 2, "He went to the kingdom to join the rooster contests.", 5.4},
    {"voice_id/8_3.mp3", 8, 3, "He was sure", 2.5},
    {"voice_id/8_3add.mp3", 8, 3, "no rooster could beat his own.", 4.0},
    {"voice_id/8_4.mp3", 8, 4, "He hoped this would bring him before the king at last.", 6.3},

    {"voice_id/9_1.mp3", 9, 1, "Sambarunga's rooster was strong and never lost.", 5.4},
    {"voice_id/9_2.mp3", 9, 2, "News spread everywhere,", 3.2},
    {"voice_id/9_2add.mp3", 9, 2, "and the king grew curious.", 4.4},
    {"voice_id/9_3.mp3", 9, 3, "The king sent his men to look for Sambarunga.", 4.8},
    {"voice_id/9_4.mp3", 9, 4, "He wanted his own rooster to fight the boy's rooster.", 4.5},

    {"voice_id/10_1.mp3", 10, 1, "Sambarunga came to the palace with his rooster.", 4.4},
    {"voice_id/10_2.mp3", 10, 2, "The king promised half his riches", 4.9},
    {"voice_id/10_2add.mp3", 10, 2, "if the boy won.", 2.0},
    {"voice_id/10_3.mp3", 10, 3, "But if he lost, the boy would lose his head.", 6.2},
    {"voice_id/10_4.mp3", 10, 4, "The king was sure that his rooster would win.", 5.6},

    // Page 11 has five lines: 11_3add1 and 11_3add2 speak line 4, and 11_4 speaks line 5.
    {"voice_id/11_1.mp3", 11, 1, "Sambarunga's rooster won, and then a wonder happened.", 5.9},
    {"voice_id/11_2.mp3", 11, 2, "The rooster spoke", 3.1},
    {"voice_id/11_2add.mp3", 11, 2, "and said the boy was the king's son.", 3.0},
    {"voice_id/11_3.mp3", 11, 3, "It told the whole true story of the past.", 4.3},
    {"voice_id/11_3add1.mp3", 11, 4, "The queen was sent away", 3.3},
    {"voice_id/11_3add2.mp3", 11, 4, "by the concubine's wicked plan.", 3.6},
    {"voice_id/11_4.mp3", 11, 5, "The king ordered his soldiers to seize the concubine.", 5.0},

    {"voice_id/12_1.mp3", 12, 1, "Sorry for his mistake, the king brought the queen home.", 6.3},
    {"voice_id/12_2.mp3", 12, 2, "The kind queen forgave the king for all he had done.", 5.1},
    {"voice_id/12_3.mp3", 12, 3, "They all lived happily,", 3.7},
    {"voice_id/12_3add.mp3", 12, 3, "and soon the boy grew up.", 3.4},
    {"voice_id/12_4.mp3", 12, 4, "He became king,", 2.0},
    {"voice_id/12_4add.mp3", 12, 4, "loved and welcomed by his happy people.", 6.4},
};

}  // namespace

// The size is turned into an int so that it compares cleanly with the signed page numbers callers
// pass; page numbers start at 1, so the result, 12 with the present table, is also the last valid
// page. The table is a vector filled during start-up, so static initialisers in other source files
// must not count on this or the other functions that read it: the order of initialisation between
// source files is not fixed.
int pageCount() { return static_cast<int>(kPages.size()); }

// Gives the last valid line number of a page, since lines count from 1 too. An unknown page yields
// 0 rather than an error, and pageLine relies on that 0 to turn bad pages away. Don't assume four
// lines a page: page 10 gives 4, but page 11 gives 5.
int pageLineCount(int page) {
    // Must come before the lookup below. Page 0 would become index -1, which wraps to a huge value
    // as std::size_t, and page 13 would become index 12, one past the end of the twelve pages;
    // operator[] checks neither.
    if (page < 1 || page > pageCount()) return 0;
    // Pages count from 1 and the vector from 0, hence the subtraction: page 11 reads entry 10 and
    // returns its 5 lines. The subtraction is done while the number is still signed, after the
    // check has made sure that it is at least 1.
    return static_cast<int>(kPages[static_cast<std::size_t>(page - 1)].size());
}

// Both numbers count from 1. A page or line that doesn't exist gives an empty view, so a caller
// can test empty() instead of checking the range first. Other results point into string literals,
// so they stay valid for the whole run and need no copy.
std::string_view pageLine(int page, int line) {
    // This one test covers the page as well: for a page out of range pageLineCount returns 0, and
    // any line from 1 up is greater than 0. So pageLine(13, 1) stops here because 1 > 0, and
    // pageLine(10, 5) because 5 > 4. If pageLineCount ever returned something else for a bad page,
    // this function would need its own page check.
    if (line < 1 || line > pageLineCount(page)) return {};
    // Both indices are known to be in range here. For example, pageLine(11, 5) reads entry 4 of
    // entry 10, the sentence about seizing the concubine.
    return kPages[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(line - 1)];
}

// Kept apart from the moral itself, so the two can be placed separately; the spoken ending leaves
// this heading out.
std::string_view endingMoralHeading() { return "Moral Value"; }

// The line break is part of the text and splits the moral into two rows, so whatever shows or
// measures it has to cope with more than one row.
std::string_view endingMoral() { return "A wrong that is done in secret\nwill always come to light in the end."; }

// The moral once more, led in by "The end." and with a space where endingMoral has its line break.
// The sentence is written out twice and nothing ties the copies together, so a change to one must
// be made in the other for voice and text to agree.
std::string_view endingNarration() {
    return "The end. A wrong that is done in secret will always come to light in the end.";
}

const std::vector<NarrationClip>& narrationClips() { return kClips; }

}  // namespace manifest
