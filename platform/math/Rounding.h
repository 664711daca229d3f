#pragma once

/// Nearest whole number, halves going to the even neighbour (2.5 gives 2, 3.5 gives 4); saturates at
/// the int range and gives 0 for NaN.
int RoundToEven(float v);

/// The whole part of v, truncated towards zero (-2.9 gives -2); saturates at the int range and gives
/// 0 for NaN.
int WholePart(float v);

/// Nearest whole number as a float, halves going to the even neighbour; NaN and infinities pass through.
float RoundToEvenFloat(float v);
