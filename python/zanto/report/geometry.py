"""The geometry of a pile group in the model's axes (X down, Y and Z
horizontal): the axes of every pile, the nodes along it, the plan of the cap,
and forces and displacements turned between global and pile axes."""

from __future__ import annotations

import math
from typing import Dict, List, Sequence, Tuple

Vector = Tuple[float, ...]


def pile_axes(group: dict, dimensions: int) -> Tuple[Vector, Vector, Vector]:
    """The unit vectors of the pile's x (along it, downwards), y and z axes
    in global coordinates (X, Y, Z), from the batter of a pile group of the
    results (three dimensions: ALPHA and BETA; two: the batter angle, Z
    unused)."""
    if dimensions == 2:
        t = math.radians(group["batter"]["angle"])
        return (math.cos(t), math.sin(t), 0.0), (-math.sin(t), math.cos(t), 0.0), (0.0, 0.0, 1.0)
    a = math.radians(group["batter"]["alpha"])
    b = math.radians(group["batter"]["beta"])
    ex = (math.sin(b), math.cos(a) * math.cos(b), math.sin(a) * math.cos(b))
    ey = (-math.cos(b), math.cos(a) * math.sin(b), math.sin(a) * math.sin(b))
    ez = (0.0, -math.sin(a), math.cos(a))
    return ex, ey, ez


def to_global(axes: Sequence[Vector], local: Sequence[float]) -> Vector:
    """A vector of pile axes (x, y, z components) in global axes."""
    return tuple(sum(local[i] * axes[i][k] for i in range(3)) for k in range(3))


def to_pile(axes: Sequence[Vector], vector: Sequence[float]) -> Vector:
    """A vector of global axes in pile axes."""
    return tuple(sum(axes[i][k] * vector[k] for k in range(3)) for i in range(3))


def point(p: Dict[str, float]) -> Vector:
    return (p.get("x", 0.0), p.get("y", 0.0), p.get("z", 0.0))


def head_forces_in_pile_axes(axes, force: Dict[str, float]) -> Dict[str, float]:
    """The six forces of a pile head given in global axes (fx ... mz), in
    pile axes."""
    f = to_pile(axes, (force.get("fx", 0.0), force.get("fy", 0.0), force.get("fz", 0.0)))
    m = to_pile(axes, (force.get("mx", 0.0), force.get("my", 0.0), force.get("mz", 0.0)))
    return dict(zip(("fx", "fy", "fz", "mx", "my", "mz"), (*f, *m)))


def rigid_motion(displacement: Dict[str, float], at: Vector) -> Vector:
    """The displacement of the point ``at`` of a rigid body whose origin
    moves by ``displacement`` (ux ... rz; small rotations)."""
    u = (displacement.get("ux", 0.0), displacement.get("uy", 0.0), displacement.get("uz", 0.0))
    r = (displacement.get("rx", 0.0), displacement.get("ry", 0.0), displacement.get("rz", 0.0))
    return (u[0] + r[1] * at[2] - r[2] * at[1],
            u[1] + r[2] * at[0] - r[0] * at[2],
            u[2] + r[0] * at[1] - r[1] * at[0])


def moment_about_origin(at: Vector, force: Dict[str, float]) -> Vector:
    """The moment about the origin of the forces ``force`` (fx ... mz)
    acting at ``at``: M + r × F."""
    f = (force.get("fx", 0.0), force.get("fy", 0.0), force.get("fz", 0.0))
    m = (force.get("mx", 0.0), force.get("my", 0.0), force.get("mz", 0.0))
    return (m[0] + at[1] * f[2] - at[2] * f[1],
            m[1] + at[2] * f[0] - at[0] * f[2],
            m[2] + at[0] * f[1] - at[1] * f[0])


def cap_plan(cap: dict, heads: List[Vector], plate=None) -> dict:
    """Where the cap is drawn: its plan centre (Y, Z), its size and its
    bottom X (the pile heads). A rigid cap has no position of its own in the
    analysis: it is drawn centred on the pile heads. A flexible cap lies
    where its plate record puts it."""
    bottom = min((h[0] for h in heads), default=0.0)
    if plate is not None:
        centre = (plate.xc, -plate.yc)
    elif heads:
        ys = [h[1] for h in heads]
        zs = [h[2] for h in heads]
        centre = ((min(ys) + max(ys)) / 2.0, (min(zs) + max(zs)) / 2.0)
    else:
        centre = (0.0, 0.0)
    return {"length": cap.get("length", 0.0), "width": cap.get("width", 0.0),
            "thickness": cap.get("thickness", 0.0), "bottom": bottom,
            "centre": {"y": centre[0], "z": centre[1]}}
