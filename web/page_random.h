#pragma once

#include "play/random_source.h"

#include <cstdint>
#include <deque>
#include <utility>

namespace dolmix::web {

// The page's dice: a seeded engine, seeded from the browser's own randomness, until draws are fed
// to it. Once fed, it gives only the fed draws, so that a test decides every die; running dry is
// then recorded and a harmless draw given, for the test to report after the click.
class PageRandom final : public RandomSource {
public:
    explicit PageRandom(std::uint32_t seed)
        : seeded_(seed)
    {
    }

    double next() override
    {
        if (!fedOnly_)
            return seeded_.next();
        if (fed_.empty()) {
            exhausted_ = true;
            return 0.0;
        }
        const double r = fed_.front();
        fed_.pop_front();
        return r;
    }

    void useFedDrawsOnly() { fedOnly_ = true; }
    void feed(double r)
    {
        fedOnly_ = true;
        fed_.push_back(r);
    }
    std::size_t fedLeft() const { return fed_.size(); }
    double takeFed()
    {
        const double r = fed_.front();
        fed_.pop_front();
        return r;
    }
    bool takeExhausted() { return std::exchange(exhausted_, false); }

private:
    SeededRandom seeded_;
    std::deque<double> fed_;
    bool fedOnly_ = false;
    bool exhausted_ = false;
};

}  // namespace dolmix::web
