#include "tools/facegen/die_painter.h"

#include "tools/facegen/noise.h"

#include <algorithm>
#include <cmath>

namespace dolmix::facegen {
namespace {

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 normalised(const Vec3& v)
{
    const double length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

Rgb mix(const Rgb& from, const Rgb& to, double amount)
{
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount};
}

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Integer powers by multiplication: std::pow may round differently between C libraries.
double power(double base, int exponent)
{
    double result = 1.0;
    for (; exponent > 0; exponent >>= 1, base *= base)
        if (exponent & 1)
            result *= base;
    return result;
}

int channel(double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0))); }

class Painter {
public:
    Painter(const DieDrawing& drawing, int side)
        : drawing_(drawing), style_(drawing.style), side_(side), noise_(drawing.style.seed),
          pipRadius_(drawing.pipDiameter * side / 2.0),
          // Image y grows downwards and z points at the viewer: the light comes from the
          // upper right, a little in front of the die.
          light_(normalised({0.62, -0.62, 0.48}))
    {
    }

    QImage paint() const
    {
        QImage image(side_, side_, QImage::Format_RGB32);
        const int edgeRows = static_cast<int>(std::lround(drawing_.bottomEdge * side_));
        for (int y = 0; y < side_; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < side_; ++x) {
                const Rgb c = y >= side_ - edgeRows ? drawing_.bottomEdgeColour : pixel(x, y);
                line[x] = qRgb(channel(c.r), channel(c.g), channel(c.b));
            }
        }
        return image;
    }

private:
    Rgb pixel(int x, int y) const
    {
        // Pixel centres, in output pixels.
        const double px = x + 0.5;
        const double py = y + 0.5;
        Rgb colour = ground(x, y, px, py);
        for (const PipPlace& pip : drawing_.pips) {
            const double dx = px - pip.x * side_;
            const double dy = py - pip.y * side_;
            const double coverage = std::clamp(pipRadius_ - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0);
            if (coverage > 0)
                colour = mix(colour, pipMetal(x, y, dx / pipRadius_, dy / pipRadius_), coverage);
        }
        return colour;
    }

    Rgb ground(int x, int y, double px, double py) const
    {
        // The mottling lives in the die's own units, so a larger picture shows the same
        // blotches in finer detail; the grain is per output pixel and so always as fine as it gets.
        const double cells = style_.textureCells / side_;
        const double nx = px * cells;
        const double ny = py * cells;
        double tone = style_.coarseMottle * noise_.smooth(nx / 5.0 + 0.31, ny / 5.0 + 0.17, 1) +
                      style_.mediumMottle * noise_.smooth(nx / 2.5 + 0.53, ny / 2.5 + 0.71, 2) +
                      style_.fineMottle * noise_.smooth(nx + 0.37, ny + 0.59, 3) +
                      style_.grain * noise_.lattice(x, y, 100u + static_cast<std::uint32_t>(side_));
        // The shadow pushes the ground towards its own dark end rather than towards black,
        // so a shaded patch keeps the ground's hue.
        tone = std::clamp(tone - style_.shadowDepth * shadow(px, py), -1.0, 1.0);
        // The bright end comes on slowly so that only a few specks turn pale; most of the
        // lighter ground stays a deep red.
        return tone < 0 ? mix(style_.groundMiddle, style_.groundDark, -tone)
                        : mix(style_.groundMiddle, style_.groundBright, tone * tone);
    }

    // The soft shadow the domed pips cast away from the light, strongest right under a pip.
    double shadow(double px, double py) const
    {
        const double offset = 0.3 * pipRadius_;
        const double reach = 1.12 * pipRadius_;
        const double softness = 0.45 * pipRadius_;
        double darkest = 0;
        for (const PipPlace& pip : drawing_.pips) {
            const double dx = px - (pip.x * side_ - offset);
            const double dy = py - (pip.y * side_ + offset);
            const double d = std::sqrt(dx * dx + dy * dy);
            darkest = std::max(darkest, 1.0 - smoothstep(reach - softness, reach + softness, d));
        }
        return darkest;
    }

    // A polished dome: metal takes its colour from the light it reflects, so the shading runs
    // from deep shade to a near-white highlight, with a little of the red ground mirrored
    // along the shaded rim.
    Rgb pipMetal(int x, int y, double u, double v) const
    {
        const double rimSquared = std::min(u * u + v * v, 1.0);
        // A cap flatter than a half sphere: the rim still leans 49 degrees away from the viewer.
        constexpr double kSlope = 0.75;
        const Vec3 normal{u * kSlope, v * kSlope, std::sqrt(1.0 - kSlope * kSlope * rimSquared)};
        const double diffuse = std::max(0.0, dot(normal, light_));
        const Vec3 halfway = normalised({light_.x, light_.y, light_.z + 1.0});
        const double gloss = power(std::max(0.0, dot(normal, halfway)), 24);
        const double shine = power(std::max(0.0, dot(normal, halfway)), 160);
        const double grain = style_.pipGrain * noise_.lattice(x, y, 200u + static_cast<std::uint32_t>(side_));
        // What the dome mirrors: bright surroundings above the die's horizon, dark below,
        // with a soft edge between; this banding is what makes the pips read as metal.
        // The view ray reflects to (2zx, 2zy, 2zz - 1); "above" leans a little towards the light.
        const double reflectedX = 2.0 * normal.z * normal.x;
        const double reflectedY = 2.0 * normal.z * normal.y;
        const double mirroredUp = -reflectedY + 0.5 * reflectedX;
        const double surroundings = smoothstep(-0.7, 0.5, mirroredUp);
        Rgb colour = mix(style_.pipShade, style_.pipLit, 0.65 * diffuse + 0.35 * surroundings);
        colour = {colour.r + grain, colour.g + grain, colour.b + grain};
        const double mirroredGround = std::max(0.0, dot(normal, normalised({-1.0, 1.0, 0.0})));
        colour = mix(colour, style_.groundMiddle, 0.35 * mirroredGround * mirroredGround);
        // The highlight goes on last so that its brightest point is exactly the highlight colour.
        return mix(colour, style_.highlight, std::min(1.0, 0.45 * gloss + shine));
    }

    const DieDrawing& drawing_;
    const DieStyle& style_;
    int side_;
    Noise noise_;
    double pipRadius_;
    Vec3 light_;
};

}  // namespace

QImage paintDie(const DieDrawing& drawing, int side)
{
    return Painter(drawing, side).paint();
}

}  // namespace dolmix::facegen
