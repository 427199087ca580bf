#pragma once

namespace orvane {

// Sizes on screens are given in display units: 1440 per inch, so 15 per pixel at 96 dpi.
inline constexpr int kUnitsPerInch = 1440;

// Units to pixels at a screen's logical dpi, rounded to the nearest pixel.
inline int UnitsToPixels(int units, double logicalDpi) {
    const double pixels = units * logicalDpi / kUnitsPerInch;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

// Pixels to units at a screen's logical dpi, rounded to the nearest unit.
inline int PixelsToUnits(int pixels, double logicalDpi) {
    if (logicalDpi <= 0) return 0;
    const double units = pixels * kUnitsPerInch / logicalDpi;
    return static_cast<int>(units < 0 ? units - 0.5 : units + 0.5);
}

}  // namespace orvane
