/*
 * Reduces colours by median cut. toPalette counts every distinct colour, puts them all in one box,
 * then keeps splitting the box with the widest channel spread at its pixel-weighted median. It
 * stops once there are usedColours boxes or no box holds two colours. Each box becomes one palette
 * entry, the count-weighted average of its colours, and each pixel takes the index of the box that
 * holds its exact colour. Counts live in an ordered std::map and every sort is a total order, so
 * the same picture always gives the same palette.
 */
#include "tools/facegen/palette.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace dolmix::facegen {
namespace {

// One distinct colour of the picture and the number of pixels that have it.
struct ColourCount {
    QRgb colour;
    int count;
};

using Box = std::vector<ColourCount>;

int component(QRgb colour, int which)
{
    switch (which) {
    case 0: return qRed(colour);
    case 1: return qGreen(colour);
    default: return qBlue(colour);
    }
}

// The channel with the widest spread in the box, and that spread.
std::pair<int, int> widestChannel(const Box& box)
{
    int bestChannel = 0;
    // Starting below zero means a channel is chosen even when every spread is zero; on a tie the
    // earlier channel (red, then green, then blue) is kept.
    int bestSpread = -1;
    for (int which = 0; which < 3; ++which) {
        const auto [low, high] = std::minmax_element(box.begin(), box.end(), [which](const auto& a, const auto& b) {
            return component(a.colour, which) < component(b.colour, which);
        });
        const int spread = component(high->colour, which) - component(low->colour, which);
        if (spread > bestSpread) {
            bestSpread = spread;
            bestChannel = which;
        }
    }
    return {bestChannel, bestSpread};
}

// Splits the box at the pixel-weighted median of its widest channel. Colours are ordered
// completely (channel, then the whole value) so the split never depends on sort stability.
std::pair<Box, Box> split(Box box, int which)
{
    std::sort(box.begin(), box.end(), [which](const auto& a, const auto& b) {
        const int ca = component(a.colour, which);
        const int cb = component(b.colour, which);
        return ca != cb ? ca < cb : a.colour < b.colour;
    });
    int total = 0;
    for (const auto& entry : box)
        total += entry.count;
    // The cut stays between 1 and size-1, so both halves keep at least one colour. With counts
    // 5,1,1,1 (total 8) it stops at 1, giving {5} and {1,1,1}; with 1,1,1,5 it runs to 3, giving
    // {1,1,1} and {5}.
    std::size_t cut = 1;
    for (int below = box.front().count; cut + 1 < box.size() && 2 * below < total; ++cut)
        below += box[cut].count;
    return {Box(box.begin(), box.begin() + static_cast<std::ptrdiff_t>(cut)),
            Box(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end())};
}

QRgb averageColour(const Box& box)
{
    std::array<std::int64_t, 3> sums{};
    std::int64_t total = 0;
    for (const auto& entry : box) {
        for (int which = 0; which < 3; ++which)
            sums[static_cast<std::size_t>(which)] += std::int64_t{component(entry.colour, which)} * entry.count;
        total += entry.count;
    }
    // Rounds half up: (2·sum + total) / (2·total) is floor(sum/total + 0.5), so sum 5 over total 2
    // gives 3.
    const auto rounded = [total](std::int64_t sum) { return static_cast<int>((2 * sum + total) / (2 * total)); };
    return qRgb(rounded(sums[0]), rounded(sums[1]), rounded(sums[2]));
}

}  // namespace

QImage toPalette(const QImage& image, int usedColours)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            ++counts[source.pixel(x, y)];

    std::vector<Box> boxes(1);
    for (const auto& [colour, count] : counts)
        boxes.front().push_back({colour, count});
    while (static_cast<int>(boxes.size()) < usedColours) {
        // Split the box with the widest spread; the first one wins a tie.
        std::size_t widest = 0;
        int widestSpread = 0;
        int widestWhich = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto [which, spread] = widestChannel(boxes[i]);
            // Only a spread above zero can win, so a box holding a single colour is never picked.
            if (boxes[i].size() > 1 && spread > widestSpread) {
                widest = i;
                widestSpread = spread;
                widestWhich = which;
            }
        }
        if (widestSpread == 0)
            break;  // every box holds a single colour: nothing left to separate
        auto [lower, upper] = split(std::move(boxes[widest]), widestWhich);
        // The lower half keeps its slot and the upper half is appended, so palette indices follow
        // the order of the splits.
        boxes[widest] = std::move(lower);
        boxes.push_back(std::move(upper));
    }

    QImage indexed(source.size(), QImage::Format_Indexed8);
    QList<QRgb> table(256, qRgb(0, 0, 0));
    std::map<QRgb, int> indexOf;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        table[static_cast<qsizetype>(i)] = averageColour(boxes[i]);
        for (const auto& entry : boxes[i])
            indexOf[entry.colour] = static_cast<int>(i);
    }
    indexed.setColorTable(table);
    for (int y = 0; y < source.height(); ++y) {
        uchar* line = indexed.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            line[x] = static_cast<uchar>(indexOf.at(source.pixel(x, y)));
    }
    return indexed;
}

}  // namespace dolmix::facegen
