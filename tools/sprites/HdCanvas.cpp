/*
 * Rasterises shapes given as distance functions, negative inside, into a grid of 4 x 4 samples per
 * pixel. Fill blends each paint over the stored samples, so the order of calls decides what ends
 * up on top. Samples hold colour already multiplied by alpha, and Resolve averages them and
 * converts back to straight 8-bit RGBA without changing the canvas.
 */
#include "HdCanvas.h"

#include <algorithm>
#include <cmath>

Paint Solid(Color c) {
    return [c](Vec2) { return c; };
}

Paint VerticalGradient(float y0, Color top, float y1, Color bottom) {
    // y0 and y1 must differ, as their distance is the divisor. From 9 to 39, a point at y = 24
    // gets an even mix.
    return [=](Vec2 p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

HdCanvas::HdCanvas(int width, int height)
    : width(width),
      height(height),
      samples(static_cast<size_t>(width) * height * Supersample * Supersample) {}

// The shortcut per pixel relies on distances in pixels. The farthest sample lies 0.53 from the
// centre and a hard edge fades over another 0.125, which stays within 0.75; a shape whose distance
// grows faster than that could lose parts of its edge.
void HdCanvas::Fill(const Shape& shape, const Paint& paint, float softness) {
    const int side = width * Supersample;
    const float step = 1.0f / Supersample;
    // Half a pixel's diagonal: a pixel whose centre is farther than this from the edge is wholly
    // inside or outside, so most pixels need one distance instead of sixteen.
    const float reach = 0.75f + softness;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const Vec2 centre{px + 0.5f, py + 0.5f};
            const float dc = shape(centre);
            if (dc > reach) continue;
            const bool whole = dc < -reach;
            for (int sy = 0; sy < Supersample; ++sy) {
                for (int sx = 0; sx < Supersample; ++sx) {
                    const Vec2 p{px + (sx + 0.5f) * step, py + (sy + 0.5f) * step};
                    float cover = 1.0f;
                    if (!whole) {
                        const float d = shape(p);
                        // A soft edge fades from full at -softness to none at +softness, with half
                        // on the edge itself. A hard edge fades over one sample width: d = 0.05
                        // gives 0.5 - 0.2 = 0.3.
                        cover = softness > 0.0f ? std::clamp(0.5f - d / (2.0f * softness), 0.0f, 1.0f)
                                                : std::clamp(0.5f - d * Supersample, 0.0f, 1.0f);
                    }
                    if (cover <= 0.0f) continue;
                    const Color c = paint(p);
                    const float a = c.a * cover;
                    Color& dst =
                        samples[static_cast<size_t>(py * Supersample + sy) * side + px * Supersample + sx];
                    // Paint colours have straight alpha, so they are multiplied here. Half-opaque
                    // white over opaque black gives 0.5 grey with alpha 1.
                    dst.r = c.r * a + dst.r * (1.0f - a);
                    dst.g = c.g * a + dst.g * (1.0f - a);
                    dst.b = c.b * a + dst.b * (1.0f - a);
                    dst.a = a + dst.a * (1.0f - a);
                }
            }
        }
    }
}

Image HdCanvas::Resolve() const {
    Image image(width, height);
    const int side = width * Supersample;
    const float count = Supersample * Supersample;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            Color sum;
            for (int sy = 0; sy < Supersample; ++sy) {
                for (int sx = 0; sx < Supersample; ++sx) {
                    const Color& s =
                        samples[static_cast<size_t>(py * Supersample + sy) * side + px * Supersample + sx];
                    sum.r += s.r;
                    sum.g += s.g;
                    sum.b += s.b;
                    sum.a += s.a;
                }
            }
            uint8_t* out = image.At(px, py);
            const float a = sum.a / count;
            // Back to straight alpha for PNG; a fully clear pixel keeps black.
            const float unpremultiply = sum.a > 0.0f ? 1.0f / sum.a : 0.0f;
            out[0] =
                static_cast<uint8_t>(std::lround(std::clamp(sum.r * unpremultiply, 0.0f, 1.0f) * 255.0f));
            out[1] =
                static_cast<uint8_t>(std::lround(std::clamp(sum.g * unpremultiply, 0.0f, 1.0f) * 255.0f));
            out[2] =
                static_cast<uint8_t>(std::lround(std::clamp(sum.b * unpremultiply, 0.0f, 1.0f) * 255.0f));
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
        }
    }
    return image;
}
