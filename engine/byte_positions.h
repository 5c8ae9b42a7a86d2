// engine/byte_positions.h -- where one byte value occurs in a block of text.
//
// The reader notes every line end of a block before the pass takes its lines. Mail lines are
// some forty bytes long, so a search call per line end costs more in its start than in its
// scan; these compare 32 bytes at a time and read the positions off the mask.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ostrel::engine {

// AppendPositions()
//
// Appends to `positions`, in order, the offset of every byte of `text` that equals `byte`.
// `text` is at most 4 GiB. Uses AVX2 where the processor has it (checked once, at the first
// call), else AppendPositionsPlain().
void AppendPositions(std::string_view text, char byte, std::vector<std::uint32_t>& positions);

// AppendPositionsPlain()
//
// The same with one memchr() per occurrence: the way on processors without AVX2, and the rule
// the tests hold AppendPositions() to.
void AppendPositionsPlain(std::string_view text, char byte, std::vector<std::uint32_t>& positions);

}  // namespace ostrel::engine
