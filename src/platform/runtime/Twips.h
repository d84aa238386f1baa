#pragma once

namespace rt {

// The windows' sizes come in twips, as the suite's forms were drawn: 15 twips to a screen pixel.
inline constexpr int kTwipsPerPixel = 15;
constexpr int pixelsFromTwips(int twips) { return twips / kTwipsPerPixel; }

}  // namespace rt
