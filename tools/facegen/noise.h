// Deterministic noise for the face textures.
//
// Every value is a pure function of a key (seed, layer, lattice point), built on the
// SplitMix64 mixing step, so the pictures come out the same with any compiler or
// standard library and never depend on the order in which pixels are visited.
#pragma once

#include <cstdint>

namespace dolmix::facegen {

// The SplitMix64 output function: a well-spread 64-bit value for any input.
constexpr std::uint64_t mix64(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

class Noise {
public:
    explicit constexpr Noise(std::uint64_t seed) : seed_(seed) {}

    // A value in [-1, 1] for one lattice point of one layer.
    double lattice(std::int64_t x, std::int64_t y, std::uint32_t layer) const;

    // Bilinear value noise with eased weights; one lattice cell per unit of x and y.
    double smooth(double x, double y, std::uint32_t layer) const;

private:
    std::uint64_t seed_;
};

}  // namespace dolmix::facegen
