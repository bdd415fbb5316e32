// Difficulty class a block template was authored for. Kept on every offered block for the
// record; the offer draws its classes from the session's block number lists instead.
#pragma once
#include <cstdint>

namespace ninefold {

enum class PieceType : int32_t { Easy = 0, Medium = 1, Hard = 2 };

}  // namespace ninefold
