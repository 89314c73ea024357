// The manifest: every asset the book names, with its kind, pixel size and frames.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace manifest {

// WordTimings: a narration clip's words and when each is heard (assets/README.md has the format).
enum class Kind { Picture, Sheet, Music, Effect, Narration, Font, WordTimings };

// How a placeholder picture is filled: backgrounds opaque, sprites see-through, full-screen
// overlays (foregrounds, the bed of page 2) only outlined so they never hide the scene, and
// panels that carry the book's own text plain white so that text reads.
enum class Fill { Opaque, Translucent, Outline, Paper };

// A frame rectangle in picture pixels, origin at the top-left corner.
struct Frame {
    char letter;
    int x, y, width, height;
};

// Where a placeholder writes its own name: centred and large, or small in a corner of pictures
// that others cover (backgrounds, overlays, panels that carry text or buttons), so the name
// never shows through what lies in front of it.
enum class LabelPlace { Centre, Corner };

// A puzzle piece is cut from the one picture of its puzzle, so that the solved puzzle shows
// that picture whole again; the picture itself is only drawn, never a file of its own.
struct PuzzlePiece {
    int number = 0;           // 1 …, written on the piece; 0: the asset is no puzzle piece
    std::string_view puzzle;  // names the picture it is cut from
    int pictureSize = 0;      // the side of the square picture
    int x = 0, y = 0;         // the piece's top-left corner in the picture, pixels from its top left
    // The piece's own cell, in the piece's pixels; the rest of the piece is its tabs.
    int cellX = 0, cellY = 0, cellWidth = 0, cellHeight = 0;
};

// A puzzle's frame outlines the cells of its picture, cols x rows inside a margin.
struct CellGrid {
    int cols = 0, rows = 0;  // 0: no grid
    int margin = 0;
};

struct Asset {
    std::string_view path;  // exactly as the book spells it, e.g. "sfx/07CacingMasukDalam Tanah.mp3"
    Kind kind = Kind::Picture;
    int width = 0, height = 0;  // pictures and sheets
    std::vector<Frame> frames;  // sheets only
    Fill fill = Fill::Translucent;
    LabelPlace label = LabelPlace::Centre;
    // Sounds: the length to aim for in seconds (a narration clip's slot before the next clip).
    double seconds = 0;
    // Narration and spoken effects: the words; narration also names its line (page 0 is the
    // ending scene's moral, line 0).
    std::string_view speech;
    int page = 0, line = 0;
    PuzzlePiece piece;
    CellGrid grid;
    // The scenes that show or play it, by their names (content/scenes.h); the web build packs each
    // file with the scene that needs it first.
    std::vector<std::string_view> scenes;
};

const std::vector<Asset>& allAssets();
// nullptr when the path is not in the manifest.
const Asset* findAsset(std::string_view path);

std::string_view kindName(Kind kind);
bool isPicture(Kind kind);  // picture or sheet
bool isSound(Kind kind);    // music, effect or narration

// The word timings of a narration clip ("voice_id/1_1.mp3" has "voice_id/1_1.words.txt"), and
// the clip of a timings file; "" for a path that is neither.
std::string timingsFile(std::string_view clip);
std::string timingsClip(std::string_view timings);

// A sound name as the scenes pass it ("sfx/touch") to the file that is played ("sfx/touch.mp3").
std::string soundFile(std::string_view name);

}  // namespace manifest
