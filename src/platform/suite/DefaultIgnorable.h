#pragma once

namespace suite {

// Unicode's Default_Ignorable_Code_Point: characters a text shows as nothing at all, whatever their general
// category (format characters, but also the combining grapheme joiner, variation selectors, tag characters,
// the Hangul fillers, which are letters) and the unassigned code points kept for more of them.
bool isDefaultIgnorable(char32_t c);

}  // namespace suite
