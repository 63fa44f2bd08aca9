#include "tools/facegen/noise.h"

#include <cmath>

namespace dolmix::facegen {

double Noise::lattice(std::int64_t x, std::int64_t y, std::uint32_t layer) const
{
    std::uint64_t key = mix64(seed_ ^ layer);
    key = mix64(key ^ static_cast<std::uint64_t>(x));
    key = mix64(key ^ static_cast<std::uint64_t>(y));
    // The top 53 bits give an exact double in [0, 1).
    const double unit = static_cast<double>(key >> 11) / 9007199254740992.0;
    return 2.0 * unit - 1.0;
}

double Noise::smooth(double x, double y, std::uint32_t layer) const
{
    const double cellX = std::floor(x);
    const double cellY = std::floor(y);
    const auto ix = static_cast<std::int64_t>(cellX);
    const auto iy = static_cast<std::int64_t>(cellY);
    // Smoothstep weights hide the lattice, which plain linear weights would show as a grid.
    const auto ease = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double wx = ease(x - cellX);
    const double wy = ease(y - cellY);
    const double top = lattice(ix, iy, layer) * (1.0 - wx) + lattice(ix + 1, iy, layer) * wx;
    const double bottom =
        lattice(ix, iy + 1, layer) * (1.0 - wx) + lattice(ix + 1, iy + 1, layer) * wx;
    return top * (1.0 - wy) + bottom * wy;
}

}  // namespace dolmix::facegen
