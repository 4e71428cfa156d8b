#pragma once

#include <functional>
#include <vector>

#include "Vec2.h"

/// A signed distance field: negative inside, positive outside, in pixels. Combinations give bounds
/// rather than exact distances, which is all anti-aliasing and the canvases' culling need.
using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 centre, float radius);
/// Axis-aligned ellipse (approximate distance, exact enough for edges one pixel wide).
Shape Ellipse(Vec2 centre, Vec2 radii);
/// Box from corner `min` to corner `max` with corners rounded by `radius`.
Shape RoundBox(Vec2 min, Vec2 max, float radius);
/// A thick line from a to b with round ends; `width` is its full thickness.
Shape Capsule(Vec2 a, Vec2 b, float width);
/// A thick circular arc with round ends from angle `from` to `to` (radians, clockwise on screen).
Shape Arc(Vec2 centre, float radius, float from, float to, float width);
/// A simple polygon (either winding).
Shape Polygon(std::vector<Vec2> points);
/// Everything on the side of the line through `point` opposite its `normal`.
Shape HalfPlane(Vec2 point, Vec2 normal);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Intersect(Shape a, Shape b);
/// a with b cut out of it.
Shape Subtract(Shape a, Shape b);
/// Grows a shape by `amount` pixels (shrinks when negative); also rounds its corners.
Shape Grow(Shape s, float amount);
/// A band of `width` pixels centred on the shape's edge.
Shape Outline(Shape s, float width);
Shape Move(Shape s, Vec2 offset);
/// Rotates a shape about `pivot` (radians, clockwise on screen).
Shape Turn(Shape s, Vec2 pivot, float radians);
/// Maps a shape drawn in a unit frame (about [-1, 1]) to pixels: centred on `centre`, `scale` pixels
/// per unit.
Shape Place(Shape unit, Vec2 centre, float scale);
