#pragma once

#include "play/random_source.h"

#include <cstdint>

namespace dolmix::web {

// The page's dice: a seeded engine, seeded from the browser's own randomness, until a test asks
// for fed draws; from then on only the fed draws count, so that the test decides every die.
class PageRandom final : public RandomSource {
public:
    explicit PageRandom(std::uint32_t seed)
        : seeded_(seed)
    {
    }

    double next() override { return fedOnly_ ? fed_.next() : seeded_.next(); }

    void useFedDrawsOnly() { fedOnly_ = true; }
    QueuedRandom& fed() { return fed_; }

private:
    SeededRandom seeded_;
    QueuedRandom fed_;
    bool fedOnly_ = false;
};

}  // namespace dolmix::web
