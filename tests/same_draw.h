#pragma once

#include "play/random_source.h"

namespace dolmix {

// A random source that always gives the same draw, so that every die of a test shows one face.
class SameDraw final : public RandomSource {
public:
    explicit SameDraw(double r) : r_(r) {}
    static SameDraw face(int face) { return SameDraw(drawOfFace(face)); }
    double next() override { return r_; }

private:
    double r_;
};

}  // namespace dolmix
