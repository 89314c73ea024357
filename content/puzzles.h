// The picture puzzle's five puzzles, as the game places its pieces and the placeholder pack cuts
// them: each picture is a square lying centred on the board, cut into cells numbered row by row
// from the top left; a piece's final position is the centre of its picture, tabs included, so it
// need not be the centre of its cell.
#pragma once

#include <vector>

namespace manifest {

// A point on the board, in design points (origin bottom left, y up).
struct BoardPoint {
    int x, y;
};

inline constexpr int kPuzzleSide = 600;
inline constexpr BoardPoint kPuzzleCentre{512, 441};

struct PuzzleCut {
    int cols, rows;
    std::vector<BoardPoint> finalPos;  // by piece, from the top left
};

// By count button, from the fewest pieces to the most.
const std::vector<PuzzleCut>& puzzleCuts();

}  // namespace manifest
