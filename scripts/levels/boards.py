"""Board pieces: walls, rings, hexagons, cages and the things that ride on them.

Everything here is in the board's own frame (the board sits at the world origin, unturned, in the
template). A wall is described by its inner face, from `a` to `b`, and the unit normal `n` that
points from the face into the play area; the wall's body lies on the other side of the face.
"""
import math

from scene import asset, comp, instance, obj, r, ref, sprite, vec, shade, with_alpha

THORN_EMBED = 0.2      # a thorn's base sits this far inside the wall it stands on
THORN_LENGTH = 2.46    # of the thorn prefab's collider at scale 1
WALL_ORDER = 1         # outline; face +1, bevel +2


class Wall:
    def __init__(self, a, b, n, t, name):
        self.a, self.b, self.n, self.t, self.name = a, b, n, t, name

    def point(self, u):
        """A point of the inner face: u = -1 at a, 0 in the middle, +1 at b."""
        k = (u + 1) / 2
        return (self.a[0] + (self.b[0] - self.a[0]) * k, self.a[1] + (self.b[1] - self.a[1]) * k)

    @property
    def length(self):
        return math.dist(self.a, self.b)


def normal_angle(n):
    """Turn (degrees) that brings local +y onto n."""
    return math.degrees(math.atan2(n[1], n[0])) - 90


def wall_object(w, theme, extend=0.0, id=None, color=None, order=WALL_ORDER, look_extend=None):
    """The wall's collider and its look: a dark rim, the face and a light bevel on the inner edge.
    The look may reach further than the collider (look_extend), into a corner it shares; the bevel
    keeps to the inner face."""
    face = color or theme["wall"]
    length = w.length + 2 * extend
    seen = w.length + 2 * (extend if look_extend is None else look_extend)
    mid = ((w.a[0] + w.b[0]) / 2 - w.n[0] * w.t / 2, (w.a[1] + w.b[1]) / 2 - w.n[1] * w.t / 2)
    bevel_h = min(0.16, w.t * 0.3)
    bevel = max(w.length - 0.3, 0.2) if look_extend is not None else max(length - 0.3, 0.2)
    return obj(w.name, id=id, pos=(mid[0], mid[1], 0), rot=normal_angle(w.n), components=[
        comp("BoxCollider2D", {"_size": vec(length, w.t), "_friction": 0.4}),
    ], children=[
        obj("Rim", components=[sprite("roundedRect", shade(face, -0.35), order, size=(seen + 0.1, w.t + 0.1))]),
        obj("Face", components=[sprite("roundedRect", face, order + 1, size=(seen - 0.02, w.t - 0.04))]),
        obj("Bevel", pos=(0, w.t / 2 - bevel_h / 2 - 0.07, 0), components=[
            sprite("roundedRect", "#FFFFFF55", order + 2, size=(bevel, bevel_h))]),
    ])


def bar(p0, p1, t, name):
    """A free-standing wall along the centre line p0 -> p1 (both sides are faces)."""
    d = (p1[0] - p0[0], p1[1] - p0[1])
    L = math.hypot(*d)
    n = (-d[1] / L, d[0] / L)  # left of the direction
    a = (p0[0] + n[0] * t / 2, p0[1] + n[1] * t / 2)
    b = (p1[0] + n[0] * t / 2, p1[1] + n[1] * t / 2)
    return Wall(a, b, n, t, name)


def bar_side_wall(w, side):
    """The face of a bar on `side` (+1 the face it was built with, -1 the other one)."""
    if side > 0:
        return w
    off = (-w.n[0] * w.t, -w.n[1] * w.t)
    return Wall((w.b[0] + off[0], w.b[1] + off[1]), (w.a[0] + off[0], w.a[1] + off[1]),
                (-w.n[0], -w.n[1]), w.t, w.name)


def sprite_angle(deg):
    """A quarter turn nudged by a hair: SDL's software renderer draws a quad lying exactly on the
    axes as an unturned copy of its texture, which turns the spikes the wrong way."""
    return deg + 0.02 if abs(deg) % 180 == 90 else deg


def thorn(w, u, scale, id, name):
    """A thorn standing on the inner face of `w` at u, its base embedded into the wall."""
    p = w.point(u)
    base = (p[0] - w.n[0] * THORN_EMBED, p[1] - w.n[1] * THORN_EMBED)
    return instance("prefabs/thorn.json", id=id, name=name,
                    transform={"position": vec(base[0], base[1], 0), "rotation": vec(0, 0, sprite_angle(normal_angle(w.n))),
                               "scale": vec(scale, 1, 1)})


# ---- Shapes ---------------------------------------------------------------------------------

class Board:
    """Walls by name, the pieces to build and what needs the play area's extent."""

    def __init__(self, kind):
        self.kind = kind
        self.walls = {}
        self.pieces = []        # scene objects under the board
        self.plate = []         # the floor of the tray, under everything
        self.solids = []        # (centre, half-extent x, half-extent y, angle) boxes jellies must not start in
        self.inside = None      # predicate: is a point inside the play area (with a margin)

    def add_wall(self, key, w, theme, extend=0.0, color=None, order=WALL_ORDER, look_extend=None):
        self.walls[key] = w
        self.pieces.append(wall_object(w, theme, extend, color=color, order=order, look_extend=look_extend))
        L = w.length + 2 * extend
        mid = ((w.a[0] + w.b[0]) / 2 - w.n[0] * w.t / 2, (w.a[1] + w.b[1]) / 2 - w.n[1] * w.t / 2)
        self.solids.append((mid, L / 2, w.t / 2, math.radians(normal_angle(w.n))))


def box_board(W, H, t, theme):
    b = Board("box")
    hw, hh = W / 2, H / 2
    # Every wall is drawn into the corners and the four share their drawing orders, so all rims lie
    # under all faces: a corner reads as one joint, with no outline or rounded end across it and
    # no gap for the tray to show through. Floor and ceiling colliders run over the side walls' ends.
    b.add_wall("bottom", Wall((-hw, -hh), (hw, -hh), (0, 1), t, "Floor"), theme, extend=t, look_extend=t)
    b.add_wall("top", Wall((hw, hh), (-hw, hh), (0, -1), t, "Ceiling"), theme, extend=t, look_extend=t)
    b.add_wall("left", Wall((-hw, hh), (-hw, -hh), (1, 0), t, "Left wall"), theme, look_extend=t)
    b.add_wall("right", Wall((hw, -hh), (hw, hh), (-1, 0), t, "Right wall"), theme, look_extend=t)
    b.plate.append(obj("Tray", components=[sprite("roundedRect", theme["plate"], -20, size=(W + t, H + t))]))
    b.plate.append(obj("Tray glow", pos=(0, hh * 0.25, 0), components=[
        sprite("radialGradient", with_alpha("#FFFFFF", 0.7), -19)], scale=(W / 1.1, H / 1.6, 1)))
    b.inside = lambda x, y, m: abs(x) <= hw - m and abs(y) <= hh - m
    b.extent = (hw, hh)
    return b


def circle_board(r_out, theme, segments=28):
    """A round tray: the ring art fixes the wall to the outer quarter of the radius."""
    b = Board("circle")
    t = 0.24 * r_out
    r_in = r_out - t
    b.r_in = r_in
    for i in range(segments):
        a0 = 2 * math.pi * i / segments
        a1 = 2 * math.pi * (i + 1) / segments
        p0 = (r_in * math.cos(a0), r_in * math.sin(a0))
        p1 = (r_in * math.cos(a1), r_in * math.sin(a1))
        mid = (a0 + a1) / 2
        n = (-math.cos(mid), -math.sin(mid))
        w = Wall(p0, p1, n, t, f"Ring {i + 1}")
        b.walls[f"ring{i}"] = w
        L = w.length * 1.12
        c = ((p0[0] + p1[0]) / 2 - n[0] * t / 2, (p0[1] + p1[1]) / 2 - n[1] * t / 2)
        b.pieces.append(obj(w.name, pos=(c[0], c[1], 0), rot=normal_angle(n),
                            components=[comp("BoxCollider2D", {"_size": vec(L, t), "_friction": 0.4})]))
        b.solids.append((c, L / 2, t / 2, math.radians(normal_angle(n))))
    ring = 2 * r_out / 2.56
    face = theme["wall"]
    b.pieces.append(obj("Ring rim", pos=(0.0, -0.04, 0), scale=ring * 1.02, components=[
        sprite("ringEdge", shade(face, -0.35), WALL_ORDER)]))
    # Two bands, the rim peeking out below the face (only its outer edge is drawn: the face hides
    # the rest). The face wears the light a faint third band used to lay over it, which cost as
    # much to draw as the face.
    b.pieces.append(obj("Ring", scale=ring, components=[sprite("ring", shade(face, 0x30 / 255), WALL_ORDER + 1)]))
    b.plate.append(obj("Tray", scale=2 * (r_in + 0.2) / 1.28, components=[sprite("circle", theme["plate"], -20)]))
    b.plate.append(obj("Tray glow", pos=(0, r_in * 0.2, 0), scale=(r_in / 0.9, r_in / 1.1, 1), components=[
        sprite("radialGradient", with_alpha("#FFFFFF", 0.7), -19)]))
    b.inside = lambda x, y, m: math.hypot(x, y) <= r_in - m
    b.extent = (r_in, r_in)
    return b


def ring_wall(b, angle_deg):
    """The ring segment facing the given direction from the centre (0 = right, 90 = up)."""
    n = len([k for k in b.walls if k.startswith("ring")])
    a = math.radians(angle_deg) % (2 * math.pi)
    i = int(a / (2 * math.pi / n)) % n
    return b.walls[f"ring{i}"]


def ring_thorn(b, angle_deg, scale, id, name):
    """A thorn on the ring, centred on the direction given, facing the centre."""
    a = math.radians(angle_deg)
    n = (-math.cos(a), -math.sin(a))
    base_r = b.r_in + THORN_EMBED
    return instance("prefabs/thorn.json", id=id, name=name, transform={
        "position": vec(base_r * math.cos(a), base_r * math.sin(a), 0),
        "rotation": vec(0, 0, sprite_angle(normal_angle(n))), "scale": vec(scale, 1, 1)})


def hex_board(apothem, t, theme):
    """Flat top and bottom; edges 0 (top) to 5 going counter-clockwise."""
    b = Board("hex")
    half = apothem * math.tan(math.radians(30))
    names = ["Top edge", "Upper left edge", "Lower left edge", "Bottom edge", "Lower right edge",
             "Upper right edge"]
    for k in range(6):
        ang = math.radians(90 + 60 * k)
        out = (math.cos(ang), math.sin(ang))
        c = (apothem * out[0], apothem * out[1])
        along = (-out[1], out[0])  # counter-clockwise along the edge
        a = (c[0] - along[0] * half, c[1] - along[1] * half)
        bb = (c[0] + along[0] * half, c[1] + along[1] * half)
        # The inner face runs clockwise seen from inside so that the normal points in.
        b.add_wall(f"edge{k}", Wall(bb, a, (-out[0], -out[1]), t, names[k]), theme,
                   extend=t * math.tan(math.radians(30)))
    rc_out = (apothem + t) / math.cos(math.radians(30))
    for k in range(6):
        ang = math.radians(60 * k)
        rc = (apothem + t / 2) / math.cos(math.radians(30))
        b.pieces.append(obj(f"Corner {k + 1}", pos=(rc * math.cos(ang), rc * math.sin(ang), 0),
                            scale=(t * 1.02) / 1.28, components=[sprite("circle", theme["wall"], WALL_ORDER + 1)]))
    # The tray in one piece, reaching under the middle of the walls.
    rc = (apothem + t * 0.5) / math.cos(math.radians(30))
    b.plate.append(obj("Tray", scale=2 * rc / 0.04, components=[sprite("hexagon", theme["plate"], -20)]))
    b.plate.append(obj("Tray glow", pos=(0, apothem * 0.2, 0), scale=(apothem / 0.9, apothem / 1.1, 1),
                       components=[sprite("radialGradient", with_alpha("#FFFFFF", 0.7), -19)]))

    def inside(x, y, m):
        for k in range(6):
            ang = math.radians(90 + 60 * k)
            if x * math.cos(ang) + y * math.sin(ang) > apothem - m:
                return False
        return True

    b.inside = inside
    b.extent = (rc_out, apothem)
    return b


def add_bar(b, key, p0, p1, t, theme, color=None, extend=None):
    w = bar(p0, p1, t, key[:1].upper() + key[1:])
    b.add_wall(key, w, theme, extend=t / 2 if extend is None else extend, color=color)
    return w


def wall_u(w, p):
    """Where the point p falls along the inner face of w, as the u of Wall.point."""
    dx, dy = w.b[0] - w.a[0], w.b[1] - w.a[1]
    k = ((p[0] - w.a[0]) * dx + (p[1] - w.a[1]) * dy) / (dx * dx + dy * dy)
    return 2 * k - 1


def side_name(axis):
    return {(0, 1): "top", (0, -1): "bottom", (-1, 0): "left", (1, 0): "right"}[tuple(axis)]


def cage(b, key, center, size, theme, gap=0.3, t=0.5, opening=(0, 1)):
    """A square cage of walls around `center` with a slot too narrow for a bomb or a jelly. The
    slot is in the side facing `opening` (a unit axis)."""
    cx, cy = center
    h = size / 2
    metal = theme.get("cage", "#5E6A84")
    sides = {(0, 1): ((cx - h - t, cy + h + t / 2), (cx + h + t, cy + h + t / 2)),
             (0, -1): ((cx + h + t, cy - h - t / 2), (cx - h - t, cy - h - t / 2)),
             (-1, 0): ((cx - h - t / 2, cy - h - t), (cx - h - t / 2, cy + h + t)),
             (1, 0): ((cx + h + t / 2, cy + h + t), (cx + h + t / 2, cy - h - t))}
    for axis, (p0, p1) in sides.items():
        if axis == tuple(opening):
            # Two halves with the slot between them.
            mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
            dx, dy = p1[0] - p0[0], p1[1] - p0[1]
            L = math.hypot(dx, dy)
            ux, uy = dx / L, dy / L
            g = gap / 2
            add_bar(b, f"{key} {side_name(axis)} a", p0, (mx - ux * g, my - uy * g), t, theme, color=metal, extend=0)
            add_bar(b, f"{key} {side_name(axis)} b", (mx + ux * g, my + uy * g), p1, t, theme, color=metal, extend=0)
        else:
            add_bar(b, f"{key} {side_name(axis)}", p0, p1, t, theme, color=metal)
    b.pieces.append(obj(f"{key.capitalize()} back", pos=(cx, cy, 0), components=[
        sprite("roundedRect", with_alpha(shade(metal, -0.2), 0.35), -18, size=(size + 0.1, size + 0.1))]))


def cup(b, key, wall_point, n, depth, width, t, theme):
    """A pocket on a wall: a floor sticking out from the wall and a lip at its end. `n` is the
    wall's inward normal at wall_point; the pocket opens toward +90 degrees from n."""
    px, py = wall_point
    # Floor of the cup, straight out from the wall.
    end = (px + n[0] * depth, py + n[1] * depth)
    add_bar(b, f"{key} floor", (px, py), end, t, theme)
    up = (-n[1], n[0])
    lip_top = (end[0] + up[0] * width, end[1] + up[1] * width)
    add_bar(b, f"{key} lip", end, lip_top, t, theme)


BOMB_RADIUS = 0.45  # of the bomb prefab's collider


def basket(b, key, bomb_at, theme, depth=1.0, inner=1.15, t=0.5, facing=90):
    """An open basket round a loose bomb: a floor under it and a side at either end, open toward
    `facing` (degrees in the board's frame, 90 = up). The bomb stays in while the board leans less
    than about a right angle off that way, the less the shallower the basket; turned further, the
    bomb rolls out. The sides stand `depth` above the floor."""
    cx, cy = bomb_at
    a = math.radians(facing - 90)

    def p(x, y):  # across the opening, out of it -> the board's frame
        return (cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a))

    metal = theme.get("cage", "#5E6A84")
    floor = -(BOMB_RADIUS + 0.03)
    side = inner / 2 + t / 2
    add_bar(b, f"{key} floor", p(-side - t / 2, floor - t / 2), p(side + t / 2, floor - t / 2), t, theme, color=metal,
            extend=0)
    add_bar(b, f"{key} left", p(-side, floor - t), p(-side, floor + depth), t, theme, color=metal, extend=0)
    add_bar(b, f"{key} right", p(side, floor + depth), p(side, floor - t), t, theme, color=metal, extend=0)
