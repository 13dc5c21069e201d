#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Appends the zlib stream (deflate with fixed codes, its check sum after) of
// a picture's rows, `stride` bytes each. A screen is rows much like the row
// above and runs of one byte, so each byte is matched only against those
// two: the same byte a row up, or the byte before it. That finds what a
// general compressor finds on a screen, in a fraction of the time, with no
// code tables to build or send.
void AppendRowDeflate(std::span<const std::uint8_t> rows, std::size_t stride, std::string& out);
// The same, for a caller that knows the rows' check sum (Adler-32) already.
void AppendRowDeflate(std::span<const std::uint8_t> rows, std::size_t stride, std::uint32_t checksum,
                      std::string& out);
