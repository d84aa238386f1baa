/*
 * Tells whether a code point is default-ignorable by binary search over sorted, non-overlapping
 * closed ranges.
 */
#include "platform/suite/DefaultIgnorable.h"

#include <algorithm>
#include <iterator>

namespace suite {
namespace {

struct Range {
  char32_t first, last;
};

// DerivedCoreProperties.txt of the Unicode Character Database; the property is stable: these stay.
constexpr Range kIgnorable[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

}  // namespace

bool isDefaultIgnorable(char32_t c) {
  // Finds the first range starting after c; only the range just before it can hold c.
  const Range* r =
      std::upper_bound(std::begin(kIgnorable), std::end(kIgnorable), c, [](char32_t v, const Range& x) { return v < x.first; });
  // For 0x200D the search stops at {0x202A, 0x202E}, and {0x200B, 0x200F} before it holds it;
  // anything below 0x00AD has no range before it, so false.
  return r != std::begin(kIgnorable) && c <= std::prev(r)->last;
}

}  // namespace suite
