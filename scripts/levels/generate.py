#!/usr/bin/env python3
"""Writes the game's levels, the jelly prefab with its skins and the main scene into assets/
(the other prefabs under assets/prefabs/ are written by hand).

    python3 scripts/levels/generate.py          # rewrites the files
    python3 scripts/levels/generate.py --check  # fails when the files differ from what it makes

Deterministic: every random choice comes from a generator seeded by the level number, so the same
script always writes the same bytes. Each level is a prefab: a root with the environment and the
jelly population, a background, the board (a kinematic body whose walls, thorns, cages and eyes
ride on it), and the jellies and bombs lying loose on it.
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # nothing left behind in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import jsonfmt  # noqa: E402
import main_scene  # noqa: E402
from boards import (THORN_LENGTH, basket, box_board, cage, circle_board, cup, hex_board, add_bar, bar_side_wall,  # noqa: E402
                    ring_thorn, thorn, wall_u)
from scene import asset, comp, instance, obj, r, ref, sprite, vec, shade, with_alpha  # noqa: E402

PROBLEMS = []  # layout faults found while building, reported together
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# ---- Jelly skins --------------------------------------------------------------------------------

SKINS = [
    ("pink", "#FF4F8B"), ("yellow", "#FFC62E"), ("green", "#3FD36B"), ("blue", "#3EA8FF"),
    ("orange", "#FF8A2E"), ("purple", "#A66BFF"), ("cyan", "#22CFD6"),
]
JELLY_RADIUS = 0.6  # of the jelly prefab at scale 1
WALL_MIN = 0.5      # no wall of a board is thinner
FACE_INK = "#2A1733"

# How a jelly's body is drawn:
# - "sprite": a glossy disc in the skin's colour riding on the blob's centre. Each skin is a prefab
#   of its own (prefabs/skins/), so a level picks the colour and the splash and burst follow it.
# - "mesh": the blob's own ring drawn with a coloured glossy skin texture ("jelly" + skin name, e.g.
#   "jellyPink", registered by the game's jelly components), squashing and wobbling with the body;
#   the skin is drawn at random as the jelly wakes, and the burst wears it (its particles are
#   white, so the skin's own colour shows). prefabs/skins/ holds one jelly per fixed skin.
JELLY_LOOK = "mesh"


def skin_texture(name):
    return "jelly" + name.capitalize()


def face():
    def eye(name, x):
        return obj(name, pos=(x, 0.08, 0), scale=(0.11, 0.13, 1), components=[
            sprite("circle", FACE_INK, 13)], children=[
            obj("Shine", pos=(0.22, 0.22, 0), scale=(0.38, 0.38, 1), components=[sprite("circle", None, 14)])])
    return obj("Face", id="face", pos=(0, 0.02, -0.01), children=[
        eye("Left eye", -0.19), eye("Right eye", 0.19),
        obj("Mouth", pos=(0, -0.12, 0), scale=(0.09, 0.05, 1), components=[sprite("circle", FACE_INK, 13)]),
    ])


def jelly_prefab():
    mesh_look = JELLY_LOOK == "mesh"
    first = SKINS[0][1]
    view = {
        "_sprites": [asset(skin_texture(n)) for n, _ in SKINS] if mesh_look else [asset("glossyCircle")],
        "_splashes": [asset("splash0"), asset("splash1"), asset("splash2")],
        "_colors": [c for _, c in SKINS] if mesh_look else [first],
        "_mesh": ref("mesh"),
        "_colorExpParticle": asset("prefabs/color_burst.json" if mesh_look else f"prefabs/skins/burst_{SKINS[0][0]}.json"),
        "_splash": asset("prefabs/splash.json"),
    }
    components = [
        comp("SoftBody2D", {"_radius": JELLY_RADIUS, "_points": 16, "_mass": 0.7, "_softness": 0.6,
                            "_friction": 0.4, "_damping": 2}),
        comp("JellyController", {"_jellieViewController": ref("view")}),
        comp("JellieViewController", view, id="view"),
        comp("MeshFilter"),
        comp("MeshRenderer", {"_sortingOrder": 12}, id="mesh"),
    ]
    children = []
    if mesh_look:
        # A smooth outline through the 16 ring points; the face squashes with the body, a little.
        components.append(comp("SoftBodyMesh", {"_face": ref("face"), "_uvScale": 1.0, "_subdivisions": 3,
                                                "_faceSquash": 0.6}))
    else:
        children.append(obj("Body", id="body", scale=(2 * JELLY_RADIUS / 2.5, 2 * JELLY_RADIUS / 2.5, 1),
                            components=[sprite("glossyCircle", first, 12, id="bodySprite")]))
    children.append(face())
    return {"objects": [obj("Jelly", id="jelly", tag="Blob", components=components, children=children)]}


def jelly_prefab_for(skin):
    return "prefabs/jelly.json" if JELLY_LOOK == "mesh" else f"prefabs/skins/jelly_{skin}.json"


def skin_files():
    files = {"prefabs/jelly.json": jelly_prefab()}
    if JELLY_LOOK == "mesh":
        # A jelly of one fixed skin each, for scenes that want a colour of their choosing.
        for name, color in SKINS:
            files[f"prefabs/skins/jelly_{name}.json"] = {"objects": [instance(
                "prefabs/jelly.json", name=f"{name.capitalize()} jelly",
                components={"JellieViewController": {"_sprites": [asset(skin_texture(name))], "_colors": [color]}})]}
        return files
    for name, color in SKINS:
        files[f"prefabs/skins/burst_{name}.json"] = {"objects": [instance(
            "prefabs/color_burst.json", name=f"{name.capitalize()} burst",
            components={"ParticleSystem": {"_startColorA": color, "_startColorB": shade(color, 0.55)}})]}
        files[f"prefabs/skins/jelly_{name}.json"] = {"objects": [instance(
            "prefabs/jelly.json", name=f"{name.capitalize()} jelly",
            components={
                "JellieViewController": {"_colors": [color],
                                         "_colorExpParticle": asset(f"prefabs/skins/burst_{name}.json")},
                "bodySprite": {"_color": color}})]}
    return files


# ---- Looks per level ----------------------------------------------------------------------------

THEMES = [
    {"bg": "#7FD6F7", "plate": "#FFF7FC", "wall": "#7C5CFF", "cage": "#56607A"},
    {"bg": "#FFB3CF", "plate": "#FFFDF6", "wall": "#FF8A3D", "cage": "#5E5A78"},
    {"bg": "#8FE3B0", "plate": "#FFFFFF", "wall": "#2F9BE6", "cage": "#52607A"},
    {"bg": "#FFD36B", "plate": "#FFF9F2", "wall": "#E8457A", "cage": "#5A5670"},
    {"bg": "#C4B2FF", "plate": "#FFFFFF", "wall": "#14B39A", "cage": "#535E78"},
    {"bg": "#FF9E8A", "plate": "#FFF8F0", "wall": "#5B6CFF", "cage": "#5A5670"},
]


# The backdrop lies this far behind the board, seen from a camera 20 units in front of it: things
# on it look BACKDROP_SCALE times smaller than on the board.
BACKDROP_DEPTH = 40
BACKDROP_SCALE = (20 + BACKDROP_DEPTH) / 20


def background(theme, rng, extent):
    """Far behind the board: the level's colour as the camera's clear colour, a light halo just
    around the board and soft dots. The halo is sized to what it lights and drawn only outside
    the part the tray always hides; nothing covers the whole screen but the clear, which costs
    least to draw."""
    halo = 2 * 1.15 * max(extent) * BACKDROP_SCALE
    kids = [
        obj("Glow", pos=(0, 0, -1), scale=halo, components=[
            sprite("halo", with_alpha("#FFFFFF", 0.55), -99)]),
    ]
    for i in range(14):
        x, y = rng.uniform(-24, 24), rng.uniform(-34, 34)
        s = rng.uniform(3, 9)
        a = rng.uniform(0.12, 0.3)
        kids.append(obj(f"Dot {i + 1}", pos=(x, y, -2), scale=s, components=[
            sprite("softCircle", with_alpha("#FFFFFF", a), -98)]))
    for i in range(5):
        x, y = rng.uniform(-22, 22), rng.uniform(-30, 30)
        s = rng.uniform(2, 5)
        kids.append(obj(f"Ring {i + 1}", pos=(x, y, -2), scale=s, components=[
            sprite("ring", with_alpha(shade(theme["bg"], 0.5), 0.5), -97)]))
    return obj("Background", pos=(0, 0, BACKDROP_DEPTH), components=[comp("LevelBackdrop", {"_color": theme["bg"]})],
               children=kids)


# ---- Levels -------------------------------------------------------------------------------------

class Level:
    def __init__(self, number, board, theme):
        self.number = number
        self.board = board
        self.theme = theme
        self.rng = random.Random(1000 + number)
        self.thorns = []       # scene objects
        self.thorn_spots = []  # (base point, normal, half length) for the checks
        self.bombs = []
        self.bomb_spots = []
        self.eyes = []
        self.jellies = []      # (x, y, scale)
        self.keep_out = []     # (x0, y0, x1, y1): rooms no jelly may start in
        self.cages = []        # (key, centre, outer half size, indices of its solids)

    # Thorns -----------------------------------------------------------------------------------
    def thorn_on(self, wall_key, at, scale=1.0, side=1):
        """A thorn on a wall at a coordinate along it (x for a level wall, y for an upright one,
        or a point of the board near the face)."""
        w = self.board.walls[wall_key]
        if wall_key in ("left", "right") and self.number > 5 and not isinstance(at, tuple):
            # Low enough for a settling heap to reach, the thorn would pop jellies before play.
            at = max(at, -self.board.extent[1] + 3.0)
        if wall_key in ("edge2", "edge4") and at[1] < -0.6:
            at = (at[0], -0.6)
        if side < 0:
            w = bar_side_wall(w, -1)
        if isinstance(at, tuple):
            u = wall_u(w, at)
        else:
            horizontal = abs(w.n[1]) > abs(w.n[0])
            u = wall_u(w, (at, w.a[1]) if horizontal else (w.a[0], at))
        self._add_thorn(thorn(w, u, scale, f"thorn{len(self.thorns) + 1}", f"Thorn {len(self.thorns) + 1}"),
                        w.point(u), w.n, scale)

    def thorn_ring(self, angle, scale=1.0):
        if self.number > 5 and 180 < angle % 360 < 360 and abs(angle % 360 - 270) < 75:
            # The heap settles in the bottom of the ring: a thorn there would pop it before play.
            angle = 195 if angle % 360 < 270 else 345
        a = math.radians(angle)
        rin = self.board.r_in
        self._add_thorn(ring_thorn(self.board, angle, scale, f"thorn{len(self.thorns) + 1}",
                                   f"Thorn {len(self.thorns) + 1}"),
                        (rin * math.cos(a), rin * math.sin(a)), (-math.cos(a), -math.sin(a)), scale)

    def _add_thorn(self, o, p, n, scale):
        self.thorns.append(o)
        self.thorn_spots.append((p, n, THORN_LENGTH * scale / 2))

    # Bombs ------------------------------------------------------------------------------------
    def caged_bomb(self, center, opening=(0, 1), size=1.3):
        """A bomb rattling in a cage: the slot shows it but lets neither it nor a jelly through."""
        key = f"cage {len(self.bombs) + 1}"
        n_before = len(self.board.solids)
        cage(self.board, key, center, size, self.theme, opening=opening, t=WALL_MIN)
        self.cages.append((key, center, size / 2 + WALL_MIN, set(range(n_before, len(self.board.solids)))))
        self.bomb(center, caged=True)

    def basket_bomb(self, center, depth=1.0, facing=90, inner=1.15):
        """A loose bomb in an open basket: safe while the board leans a little, spilled beyond."""
        n_before = len(self.board.solids)
        poking = False
        basket(self.board, f"basket {len(self.bombs) + 1}", center, self.theme, depth=depth, inner=inner, facing=facing)
        for (c, hx, hy, ang) in self.board.solids[n_before:]:
            for sx in (-1, 1):
                for sy in (-1, 1):
                    x = c[0] + sx * hx * math.cos(ang) - sy * hy * math.sin(ang)
                    y = c[1] + sx * hx * math.sin(ang) + sy * hy * math.cos(ang)
                    if not self.board.inside(x, y, -0.05):
                        poking = True
        if poking:
            PROBLEMS.append(f"level {self.number}: the basket at {center} pokes out of the board")
        self.bomb(center)

    def bomb(self, center, drag=None, caged=False):
        """A loose bomb is heavy and rolls slowly (`drag`), so a turn can carry jellies past it."""
        i = len(self.bombs) + 1
        comps = {"Rigidbody2D": {"_drag": drag}} if drag is not None else None
        self.bombs.append(instance("prefabs/bomb.json", id=f"bomb{i}", name=f"Bomb {i}",
                                   transform={"position": vec(center[0], center[1], 0)}, components=comps))
        if not caged:
            self.bomb_spots.append(center)

    # Eyes -------------------------------------------------------------------------------------
    def eye(self, x, y, scale=1.0):
        i = len(self.eyes) + 1
        self.eyes.append(instance("prefabs/eye.json", id=f"eye{i}", name=f"Eye {i}",
                                  transform={"position": vec(x, y, -0.05), "scale": vec(scale, scale, 1)},
                                  components={"EyesController": {"_jelliesManager": ref("level")}}))

    def eye_pair(self, x, y, gap=0.78, scale=1.0):
        self.eye(x - gap / 2, y, scale)
        self.eye(x + gap / 2, y, scale)

    # Jellies ----------------------------------------------------------------------------------
    def spawn(self, region, count, scale=1.0):
        """`count` jellies on a staggered grid inside region (x0, y0, x1, y1), clear of walls,
        thorns, cages and bombs."""
        rad = JELLY_RADIUS * scale
        step = 2 * rad + 0.1
        x0, y0, x1, y1 = region
        def row_spots(y, row):
            # Each run of free room along the row starts where it opens, then goes a step at a time.
            found = []
            x = x0 + rad + (step / 2 if row % 2 else 0)
            while x <= x1 - rad + 1e-6:
                if self._free(x, y, rad):
                    found.append((x, y))
                    x += step
                else:
                    x += 0.05
            return found

        # The first row sits as low as the shape allows (a round floor rises to the sides).
        y = y0 + rad
        while y <= y1 - rad and not row_spots(y, 0):
            y += 0.05
        spots = []
        row = 0
        while y <= y1 - rad + 1e-6:
            spots += row_spots(y, row)
            y += step * 0.87
            row += 1
        if len(spots) < count:
            PROBLEMS.append(f"level {self.number}: room for {len(spots)} jellies in {region}, {count} asked")
            count = len(spots)
        self.rng.shuffle(spots)
        chosen = sorted(spots[:count], key=lambda p: (round(p[1], 2), p[0]))
        for x, y in chosen:
            self.jellies.append((x + self.rng.uniform(-0.04, 0.04), y, scale))

    def _free(self, x, y, rad):
        b = self.board
        for (kx0, ky0, kx1, ky1) in self.keep_out:
            if kx0 - rad <= x <= kx1 + rad and ky0 - rad <= y <= ky1 + rad:
                return False
        if not b.inside(x, y, rad + 0.05):
            return False
        for (c, hx, hy, ang) in b.solids:
            dx, dy = x - c[0], y - c[1]
            lx = dx * math.cos(ang) + dy * math.sin(ang)
            ly = -dx * math.sin(ang) + dy * math.cos(ang)
            qx, qy = max(abs(lx) - hx, 0), max(abs(ly) - hy, 0)
            if math.hypot(qx, qy) < rad + 0.04:
                return False
        for (p, n, half) in self.thorn_spots:
            behind = (x - p[0]) * n[0] + (y - p[1]) * n[1] < 0
            if not behind and _segment_distance((x, y), p, n, half) < rad + 0.7:
                return False
        for c in self.bomb_spots:
            if math.dist((x, y), c) < rad + 1.0:
                return False
        for (jx, jy, js) in self.jellies:
            if math.dist((x, y), (jx, jy)) < rad + JELLY_RADIUS * js + 0.1:
                return False
        return True

    # Checks -----------------------------------------------------------------------------------
    def check(self):
        """Cages stand inside the board clear of everything else; thorns stand in a wall."""
        b = self.board
        for key, (cx, cy), h, own in self.cages:
            for dx in (-h, h):
                for dy in (-h, h):
                    if not b.inside(cx + dx, cy + dy, -0.01):
                        PROBLEMS.append(f"level {self.number}: {key} pokes out of the board")
            for i, (c, hx, hy, ang) in enumerate(b.solids):
                if i in own:
                    continue
                ex = abs(hx * math.cos(ang)) + abs(hy * math.sin(ang))
                ey = abs(hx * math.sin(ang)) + abs(hy * math.cos(ang))
                if abs(c[0] - cx) < ex + h - 0.02 and abs(c[1] - cy) < ey + h - 0.02:
                    if b.inside(c[0], c[1], 0):  # the board's own rim may touch a cage
                        PROBLEMS.append(f"level {self.number}: {key} overlaps a wall at {c[0]:.2f}, {c[1]:.2f}")
        for (p, n, half) in self.thorn_spots:
            q = (p[0] - n[0] * 0.1, p[1] - n[1] * 0.1)
            if not any(_in_box(q, s) for s in b.solids) and b.kind != "circle":
                PROBLEMS.append(f"level {self.number}: a thorn at {p[0]:.2f}, {p[1]:.2f} stands on nothing")

    # Output -----------------------------------------------------------------------------------
    def build(self):
        self.check()
        rng = self.rng
        jellies = []
        for i, (x, y, s) in enumerate(self.jellies):
            name, _ = SKINS[rng.randrange(len(SKINS))]
            t = {"position": vec(x, y, 0)}
            if s != 1.0:
                t["scale"] = vec(s, s, 1)
            jellies.append(instance(jelly_prefab_for(name), id=f"jelly{i + 1}",
                                    name=f"Jelly {i + 1}", transform=t))
        board = obj("Board", id="board", components=[
            comp("Rigidbody2D", {"_bodyType": "Kinematic"}, id="boardBody"),
        ], children=self.board.plate + self.board.pieces + self.thorns + self.eyes)
        root = obj(f"Level {self.number}", id="level", components=[
            comp("LevelEnvironent", {"rotationTarget": ref("boardBody")}),
            comp("JelliesManager", {"_bubbleSound": {"path": "synth:bubble"}}),
        ], children=[background(self.theme, random.Random(self.number), self.board.extent), board,
                     obj("Jellies", children=jellies)] + ([obj("Bombs", children=self.bombs)] if self.bombs else []))
        return {"objects": [root]}


def _in_box(q, solid):
    (c, hx, hy, ang) = solid
    dx, dy = q[0] - c[0], q[1] - c[1]
    lx = dx * math.cos(ang) + dy * math.sin(ang)
    ly = -dx * math.sin(ang) + dy * math.cos(ang)
    return abs(lx) <= hx + 1e-6 and abs(ly) <= hy + 1e-6


def _segment_distance(q, p, n, half):
    """Distance from q to a thorn standing on p with normal n (its spikes reach 0.6 out)."""
    along = (-n[1], n[0])
    best = 1e9
    for k in range(-4, 5):
        for h in (0.0, 0.3, 0.6):
            s = (p[0] + along[0] * half * k / 4 + n[0] * h, p[1] + along[1] * half * k / 4 + n[1] * h)
            best = min(best, math.dist(q, s))
    return best


# ---- The levels ---------------------------------------------------------------------------------
# Thorns stay out of the way of the jellies as they settle (nothing touches a thorn before the
# player turns the board). The first five teach one thing each with nothing to lose; from the sixth
# on, loose bombs lie in open baskets that hold them while the board leans but spill them when it
# is turned too far, with thorns waiting where a spilled bomb falls: a careful tilt wins, blind
# spinning blows up. Every fifth level from the tenth is a rest.

def level_1():
    """Turn the board over: the one thorn is on the ceiling."""
    T = THEMES[0]
    L = Level(1, box_board(7, 8, 0.6, T), T)
    L.thorn_on("top", 0.0, 1.1)
    L.eye_pair(-2.2, -4.3)
    L.spawn((-3.0, -4, 3.0, -1.0), 3, 1.15)
    return L


def level_2():
    """Either way round works: a thorn above and one on the side."""
    T = THEMES[1]
    L = Level(2, box_board(7, 8, 0.6, T), T)
    L.thorn_on("top", -1.2, 0.9)
    L.thorn_on("right", 2.0, 0.8)
    L.eye_pair(1.6, 4.3)
    L.spawn((-3.5, -4, 3.5, -0.5), 4, 1.1)
    return L


def level_3():
    """A round board rolls: the jellies run along the rim to the thorns."""
    T = THEMES[2]
    L = Level(3, circle_board(5.6, T), T)
    L.thorn_ring(90, 1.0)
    L.thorn_ring(10, 0.9)
    L.eye_pair(0, -4.9)
    L.spawn((-3.6, -4.3, 3.6, 0.0), 5, 1.05)
    return L


def level_4():
    """A shelf: the jellies on it drop off when it tips."""
    T = THEMES[3]
    b = box_board(7.6, 7.6, 0.6, T)
    add_bar(b, "shelf", (-3.8, 0.4), (0.9, 0.4), 0.5, T)
    L = Level(4, b, T)
    L.thorn_on("top", 2.1, 0.9)
    L.thorn_on("shelf", -1.4, 0.9, side=-1)
    L.eye_pair(-1.6, 4.1)
    L.spawn((-3.8, 0.65, 0.9, 3.3), 3)
    L.spawn((-3.8, -3.8, 3.8, -0.4), 3)
    return L


def level_5():
    """Meet a bomb, safely caged: it must never touch a thorn."""
    T = THEMES[4]
    L = Level(5, box_board(7, 8, 0.6, T), T)
    L.caged_bomb((2.35, -2.85))
    L.thorn_on("top", -1.0, 1.0)
    L.thorn_on("left", 1.6, 0.8)
    L.eye_pair(1.4, 4.3)
    L.spawn((-3.5, -4, 1.5, 0.5), 6)
    return L


def level_6():
    """A loose bomb in a basket: tip the board left and right, never over."""
    T = THEMES[5]
    L = Level(6, box_board(7.2, 8.0, 0.6, T), T)
    L.basket_bomb((0, 0.9), depth=1.3)
    L.thorn_on("left", -2.5, 0.7)
    L.thorn_on("right", -2.5, 0.7)
    L.eye_pair(0, 3.0)
    L.spawn((-3.6, -4.0, 3.6, -1.0), 6)
    return L


def level_7():
    """On a round board the bomb's basket turns with it: small rolls only."""
    T = THEMES[0]
    L = Level(7, circle_board(5.6, T), T)
    L.basket_bomb((0, 1.0), depth=1.2)
    L.thorn_ring(212, 0.7)
    L.thorn_ring(328, 0.7)
    L.thorn_ring(90, 1.0)
    L.eye_pair(0, -1.0)
    L.spawn((-3.8, -3.9, 3.8, -0.5), 6)
    return L


def level_8():
    """A jelly waits in a cup on the wall: pour it out the way the cup opens."""
    T = THEMES[1]
    b = box_board(7.2, 8.4, 0.6, T)
    cup(b, "left cup", (-3.6, 1.0), (1, 0), 2.0, 1.0, 0.5, T)
    L = Level(8, b, T)
    L.basket_bomb((1.7, 1.6), depth=1.1)
    L.thorn_on("left", -2.7, 0.7)
    L.thorn_on("right", -2.7, 0.7)
    L.thorn_on("top", 1.0, 0.8)
    L.eye_pair(-1.4, 3.2)
    L.spawn((-3.6, 1.25, -1.6, 3.4), 1)
    L.spawn((-3.6, -4.2, 3.6, -1.2), 5)
    return L


def level_9():
    """Two thorns low on either side, the bomb riding above the heap."""
    T = THEMES[2]
    b = hex_board(4.5, 0.6, T)
    L = Level(9, b, T)
    L.basket_bomb((0, 1.3), depth=1.0)
    L.thorn_on("edge2", (-3.95, -1.2), 0.7)
    L.thorn_on("edge4", (3.95, -1.2), 0.7)
    L.thorn_on("edge0", 0.0, 0.9)
    L.eye_pair(0, -0.6)
    L.spawn((-3.8, -4.5, 3.8, -0.8), 8)
    return L


def level_10():
    """A rest: the bomb is caged again, the thorns are many."""
    T = THEMES[3]
    L = Level(10, box_board(7.6, 7.6, 0.6, T), T)
    L.caged_bomb((0, 2.4), opening=(0, -1))
    L.thorn_on("left", -1.5, 0.8)
    L.thorn_on("right", -1.5, 0.8)
    L.thorn_on("top", 2.4, 0.5)
    L.eye_pair(0, -0.2)
    L.spawn((-3.8, -3.8, 3.8, 0.9), 6)
    return L


def level_11():
    """The bomb's basket leans: tipping one way is safe, the other spills it."""
    T = THEMES[4]
    L = Level(11, box_board(7.2, 8.4, 0.6, T), T)
    L.basket_bomb((-1.4, 1.8), facing=60)
    L.thorn_on("right", -2.8, 0.7)
    L.thorn_on("left", -2.8, 0.7)
    L.thorn_on("top", -2.4, 0.7)
    L.thorn_on("left", 2.0, 0.6)
    L.eye_pair(1.8, 3.0)
    L.spawn((-3.6, -4.2, 3.6, -0.8), 6)
    return L


def level_12():
    """Cups on both walls: empty each one, but the bomb sits between them."""
    T = THEMES[5]
    b = box_board(7.2, 8.4, 0.6, T)
    cup(b, "left cup", (-3.6, 1.0), (1, 0), 1.8, 1.0, 0.5, T)
    cup(b, "right cup", (3.6, 1.0), (-1, 0), 1.8, -1.0, 0.5, T)
    L = Level(12, b, T)
    L.basket_bomb((0, 2.3), depth=1.0)
    L.thorn_on("left", -2.7, 0.7)
    L.thorn_on("right", -2.7, 0.7)
    L.thorn_on("top", -2.5, 0.5)
    L.thorn_on("top", 2.5, 0.5)
    L.eye_pair(0, -0.4)
    L.spawn((-3.6, 1.25, -1.8, 3.2), 1)
    L.spawn((1.8, 1.25, 3.6, 3.2), 1)
    L.spawn((-3.6, -4.2, 3.6, -1.0), 6)
    return L


def level_13():
    """A round board with the bomb high up: roll gently, or it falls on the spikes."""
    T = THEMES[0]
    b = circle_board(5.7, T)
    L = Level(13, b, T)
    L.basket_bomb((0, 2.0), depth=1.0)
    L.thorn_ring(200, 0.7)
    L.thorn_ring(340, 0.7)
    L.thorn_ring(135, 0.6)
    L.thorn_ring(45, 0.6)
    L.eye_pair(0, -0.2)
    L.spawn((-3.9, -4.0, 3.9, -0.8), 6, 0.95)
    return L


def level_14():
    """A pocket under a shelf: the jellies in it come out only round the shelf's end."""
    T = THEMES[1]
    b = box_board(7.2, 8.4, 0.6, T)
    add_bar(b, "shelf", (-3.6, -1.4), (1.0, -1.4), 0.5, T)
    L = Level(14, b, T)
    L.basket_bomb((1.9, 1.9), depth=1.0)
    L.thorn_on("right", -2.9, 0.7)
    L.thorn_on("left", 1.0, 0.7)
    L.thorn_on("top", -0.6, 0.8)
    L.eye_pair(-1.6, 2.6)
    L.spawn((-3.6, -4.2, 0.8, -1.7), 4, 0.9)
    L.spawn((-3.6, -1.1, 1.0, 1.0), 3, 0.9)
    return L


def level_15():
    """A rest: a deep basket, thorns low on both sides."""
    T = THEMES[2]
    L = Level(15, box_board(7.6, 8.0, 0.6, T), T)
    L.basket_bomb((0, 0.6), depth=1.3)
    L.thorn_on("left", -2.6, 0.8)
    L.thorn_on("right", -2.6, 0.8)
    L.eye_pair(0, 3.0)
    L.spawn((-3.8, -4.0, 3.8, -0.6), 6)
    return L


def level_16():
    """Two bombs in two baskets, one leaning each way: every tilt spends some safety."""
    T = THEMES[3]
    L = Level(16, box_board(7.6, 8.4, 0.6, T), T)
    L.basket_bomb((-2.0, 1.9), facing=70)
    L.basket_bomb((2.0, 1.9), facing=110)
    L.thorn_on("left", -2.8, 0.7)
    L.thorn_on("right", -2.8, 0.7)
    L.thorn_on("top", 0.0, 0.9)
    L.eye_pair(0, -0.2)
    L.spawn((-3.8, -4.2, 3.8, -0.6), 10, 0.9)
    return L


def level_17():
    """A hexagon with thorns on the upper edges, the bomb riding high in the middle."""
    T = THEMES[4]
    b = hex_board(4.6, 0.6, T)
    L = Level(17, b, T)
    L.basket_bomb((0, 1.5), depth=1.1)
    L.thorn_on("edge1", (-3.95, 2.3), 0.8)
    L.thorn_on("edge5", (3.95, 2.3), 0.8)
    L.thorn_on("edge2", (-4.0, -1.4), 0.6)
    L.thorn_on("edge4", (4.0, -1.4), 0.6)
    L.eye_pair(0, -0.6)
    L.spawn((-4.0, -4.6, 4.0, -1.0), 9, 0.9)
    return L


def level_18():
    """Two cups and a bomb on a shelf between them: pour slowly."""
    T = THEMES[5]
    b = box_board(7.6, 8.6, 0.6, T)
    cup(b, "left cup", (-3.8, -0.4), (1, 0), 1.8, 1.0, 0.5, T)
    cup(b, "right cup", (3.8, -0.4), (-1, 0), 1.8, -1.0, 0.5, T)
    add_bar(b, "shelf", (-1.2, 1.6), (1.2, 1.6), 0.5, T)
    L = Level(18, b, T)
    L.basket_bomb((0, 2.4), depth=1.2)
    L.thorn_on("left", -3.0, 0.7)
    L.thorn_on("right", -3.0, 0.7)
    L.thorn_on("top", -2.2, 0.6)
    L.thorn_on("top", 2.2, 0.6)
    L.eye_pair(0, -1.4)
    L.spawn((-3.8, -0.15, -2.0, 1.8), 1, 0.9)
    L.spawn((2.0, -0.15, 3.8, 1.8), 1, 0.9)
    L.spawn((-3.8, -4.3, 3.8, -0.9), 5, 0.9)
    return L


def level_19():
    """Three bombs in three baskets round a round board."""
    T = THEMES[0]
    b = circle_board(5.8, T)
    L = Level(19, b, T)
    L.basket_bomb((0, -3.2), depth=0.9)
    L.basket_bomb((-2.5, 0.6), depth=1.0)
    L.basket_bomb((2.5, 0.6), depth=1.0)
    for a, s in ((90, 0.9), (215, 0.6), (325, 0.6)):
        L.thorn_ring(a, s)
    L.eye_pair(0, 2.8)
    L.spawn((-4.0, -4.2, 4.0, -0.4), 7, 0.85)
    return L


def level_20():
    """A rest: one bomb caged, two open cups of jellies."""
    T = THEMES[1]
    b = box_board(7.2, 8.2, 0.6, T)
    cup(b, "left cup", (-3.6, 0.6), (1, 0), 2.0, 1.0, 0.5, T)
    cup(b, "right cup", (3.6, 1.4), (-1, 0), 2.0, -1.0, 0.5, T)
    L = Level(20, b, T)
    L.caged_bomb((0, -2.9))
    L.thorn_on("top", 0.0, 1.2)
    L.thorn_on("right", -0.9, 0.7)
    L.eye_pair(0, 3.4)
    L.spawn((-3.6, 0.85, -1.6, 3.0), 1)
    L.spawn((1.6, 1.65, 3.6, 3.6), 1)
    L.spawn((-3.6, -4.1, 3.6, 0.2), 5)
    return L


def level_21():
    """A shallow basket: the bomb spills at a steep lean, so the thorns are reached by small ones."""
    T = THEMES[2]
    L = Level(21, box_board(7.6, 8.4, 0.6, T), T)
    L.basket_bomb((0, 1.6), depth=0.7)
    L.thorn_on("left", -3.0, 0.6)
    L.thorn_on("right", -3.0, 0.6)
    L.thorn_on("left", 2.4, 0.7)
    L.thorn_on("right", 2.4, 0.7)
    L.thorn_on("top", 0.0, 0.7)
    L.eye_pair(0, -0.4)
    L.spawn((-3.8, -4.2, 3.8, -0.9), 8, 0.9)
    return L


def level_22():
    """Jellies in a high pocket, the bomb beside it: let them out without tipping over."""
    T = THEMES[3]
    b = box_board(7.6, 8.6, 0.6, T)
    add_bar(b, "pocket floor", (-3.8, 1.4), (0.0, 1.4), 0.5, T)
    add_bar(b, "pocket lip", (0.0, 1.15), (0.0, 2.4), 0.5, T)
    L = Level(22, b, T)
    L.basket_bomb((2.3, 1.0), depth=1.3)
    L.thorn_on("right", -2.8, 0.7)
    L.thorn_on("left", -2.8, 0.7)
    L.thorn_on("top", 2.3, 0.8)
    L.eye_pair(-1.6, -0.4)
    L.spawn((-3.8, 1.65, -0.25, 3.6), 3, 0.9)
    L.spawn((-3.8, -4.3, 3.8, -0.6), 6, 0.9)
    return L


def level_23():
    """A round board, two bombs high on each side: rock it, never roll it."""
    T = THEMES[4]
    b = circle_board(5.8, T)
    L = Level(23, b, T)
    L.basket_bomb((-1.8, 1.5), depth=0.9, facing=105)
    L.basket_bomb((1.8, 1.5), depth=0.9, facing=75)
    for a, s in ((90, 0.8), (155, 0.6), (25, 0.6), (215, 0.6), (325, 0.6)):
        L.thorn_ring(a, s)
    L.eye_pair(0, 0.2)
    L.spawn((-3.9, -4.2, 3.9, -0.8), 9, 0.85)
    return L


def level_24():
    """A hexagon with a bar across it, the bomb on the bar: the jellies on it must roll off the ends."""
    T = THEMES[5]
    b = hex_board(4.6, 0.6, T)
    add_bar(b, "bar", (-2.2, 0.0), (2.2, 0.0), 0.5, T)
    L = Level(24, b, T)
    L.basket_bomb((0, 1.16), depth=0.9)
    L.thorn_on("edge2", (-4.0, -1.4), 0.7)
    L.thorn_on("edge4", (4.0, -1.4), 0.7)
    L.thorn_on("edge0", -1.6, 0.6)
    L.thorn_on("edge0", 1.6, 0.6)
    L.eye_pair(0, -1.2, gap=0.6, scale=0.8)
    L.spawn((-4.0, -4.6, 4.0, -0.3), 9, 0.85)
    return L


def level_25():
    """A rest: a deep basket, a crowd of jellies, thorns all round below."""
    T = THEMES[0]
    b = circle_board(5.8, T)
    L = Level(25, b, T)
    L.basket_bomb((0, 1.0), depth=1.3)
    for a, s in ((195, 0.6), (150, 0.5), (30, 0.5), (345, 0.6)):
        L.thorn_ring(a, s)
    L.eye_pair(0, 3.0)
    L.spawn((-4.0, -4.4, 4.0, 0.0), 11, 0.85)
    return L


def level_26():
    """Two bombs high on either side: the heap must slide under them both."""
    T = THEMES[1]
    b = box_board(7.6, 8.6, 0.6, T)
    L = Level(26, b, T)
    L.basket_bomb((2.2, 1.8), depth=1.2)
    L.basket_bomb((-2.2, 1.8), depth=1.2)
    L.thorn_on("right", -2.6, 0.8)
    L.thorn_on("left", -2.6, 0.8)
    L.thorn_on("left", 3.5, 0.4)
    L.thorn_on("right", 3.5, 0.4)
    L.eye_pair(0, 3.0)
    L.spawn((-3.8, -4.3, 3.8, -0.8), 10, 0.85)
    return L


def level_27():
    """Pockets either side with narrow mouths: tip slowly and the jellies trickle out."""
    T = THEMES[2]
    b = box_board(7.6, 8.6, 0.6, T)
    cup(b, "left cup", (-3.8, 0.4), (1, 0), 2.2, 1.3, 0.5, T)
    cup(b, "right cup", (3.8, 0.4), (-1, 0), 2.2, -1.3, 0.5, T)
    L = Level(27, b, T)
    L.basket_bomb((0, 1.7), depth=0.8)
    L.thorn_on("left", -3.0, 0.6)
    L.thorn_on("right", -3.0, 0.6)
    L.thorn_on("top", -2.0, 0.7)
    L.thorn_on("top", 2.0, 0.7)
    L.eye_pair(0, -0.6)
    L.spawn((-3.8, 0.65, -1.6, 2.6), 1, 0.85)
    L.spawn((1.6, 0.65, 3.8, 2.6), 1, 0.85)
    L.spawn((-3.8, -4.3, 3.8, -1.0), 8, 0.85)
    return L


def level_28():
    """Three bombs on a hexagon: every edge but the ones you need is a trap."""
    T = THEMES[3]
    b = hex_board(4.7, 0.6, T)
    L = Level(28, b, T)
    L.basket_bomb((0, 2.2), depth=1.0)
    L.basket_bomb((-2.2, 1.2), depth=1.0)
    L.basket_bomb((2.2, 1.2), depth=1.0)
    L.thorn_on("edge2", (-4.1, -1.5), 0.6)
    L.thorn_on("edge4", (4.1, -1.5), 0.6)
    L.thorn_on("edge0", 0.0, 1.2)
    L.thorn_on("edge1", (-4.0, 2.3), 0.5)
    L.thorn_on("edge5", (4.0, 2.3), 0.5)
    L.eye_pair(0, 3.0, gap=0.6, scale=0.8)
    L.spawn((-4.0, -4.7, -1.1, -0.4), 4, 0.85)
    L.spawn((1.1, -4.7, 4.0, -0.4), 4, 0.85)
    L.spawn((-1.0, -2.4, 1.0, 2.4), 3, 0.85)
    return L


def level_29():
    """A leaning basket high on the left, a heap low on the right: turn only the safe way."""
    T = THEMES[4]
    b = box_board(7.6, 8.6, 0.6, T)
    add_bar(b, "ledge", (-3.8, 0.6), (-1.2, 0.6), 0.5, T)
    L = Level(29, b, T)
    L.basket_bomb((-2.3, 1.5), depth=0.9, facing=60)
    L.basket_bomb((2.2, 2.2), depth=0.9, facing=120)
    L.thorn_on("left", -2.8, 0.7)
    L.thorn_on("right", -2.8, 0.6)
    L.thorn_on("top", 1.6, 0.8)
    L.thorn_on("right", 1.4, 0.6)
    L.eye_pair(-2.4, -1.6)
    L.spawn((-3.8, -4.3, 3.8, -0.8), 10, 0.85)
    return L


def level_30():
    """A rest: two deep baskets, a round board, thorns on the sides."""
    T = THEMES[5]
    b = circle_board(5.8, T)
    L = Level(30, b, T)
    L.basket_bomb((-1.4, -2.6), depth=1.2)
    L.basket_bomb((1.4, -2.6), depth=1.2)
    L.thorn_ring(180, 0.7)
    L.thorn_ring(0, 0.7)
    L.eye_pair(0, 3.0)
    L.spawn((-4.0, -2.0, 4.0, 2.2), 12, 0.85)
    return L


def level_31():
    """A crowd under two baskets, thorns just above them: lean it gently both ways, many times."""
    T = THEMES[0]
    b = box_board(7.6, 8.6, 0.6, T)
    L = Level(31, b, T)
    L.basket_bomb((-2.2, 1.8), depth=1.2)
    L.basket_bomb((2.2, 1.8), depth=1.2)
    L.thorn_on("left", 3.5, 0.4)
    L.thorn_on("right", 3.5, 0.4)
    L.thorn_on("left", -2.6, 0.8)
    L.thorn_on("right", -2.6, 0.8)
    L.eye_pair(0, 2.6)
    L.spawn((-3.8, -4.3, 3.8, -0.6), 13, 0.8)
    return L


def level_32():
    """A pocket with a lid: the jellies leave it upside down, the bomb must not."""
    T = THEMES[1]
    b = box_board(7.6, 8.6, 0.6, T)
    add_bar(b, "lid", (-3.8, 1.2), (1.0, 1.2), 0.5, T)
    L = Level(32, b, T)
    L.basket_bomb((2.4, 2.2), depth=1.2)
    L.thorn_on("left", -2.0, 0.7)
    L.thorn_on("right", -2.0, 0.7)
    L.thorn_on("right", 3.4, 0.4)
    L.eye_pair(-1.4, 3.0)
    L.spawn((-3.8, -4.3, 3.8, 0.9), 12, 0.8)
    L.spawn((-3.8, 1.45, 0.8, 4.3), 3, 0.8)
    return L


def level_33():
    """Round, three bombs, thorns in between: small rocks only."""
    T = THEMES[2]
    b = circle_board(5.9, T)
    L = Level(33, b, T)
    L.basket_bomb((0, 0.2), depth=0.9)
    L.basket_bomb((-2.3, 1.6), depth=0.9, facing=60)
    L.basket_bomb((2.3, 1.6), depth=0.9, facing=120)
    for a, s in ((90, 0.9), (200, 0.6), (340, 0.6), (150, 0.5), (30, 0.5)):
        L.thorn_ring(a, s)
    L.eye_pair(0, 3.4)
    L.spawn((-4.0, -4.4, 4.0, -1.0), 11, 0.8)
    return L


def level_34():
    """Two pockets and two bombs: one pocket empties each way."""
    T = THEMES[3]
    b = box_board(7.6, 8.6, 0.6, T)
    cup(b, "left cup", (-3.8, 1.6), (1, 0), 2.0, 1.2, 0.5, T)
    cup(b, "right cup", (3.8, -0.6), (-1, 0), 2.0, -1.2, 0.5, T)
    L = Level(34, b, T)
    L.basket_bomb((-0.2, 0.5), depth=0.9)
    L.basket_bomb((1.4, 2.8), depth=1.0)
    L.thorn_on("left", -2.4, 0.6)
    L.thorn_on("right", -3.0, 0.6)
    L.thorn_on("top", -2.0, 0.7)
    L.thorn_on("right", 2.6, 0.5)
    L.eye_pair(-1.6, -0.2)
    L.spawn((-3.8, 1.85, -1.6, 3.8), 1, 0.8)
    L.spawn((1.6, -0.35, 3.8, 1.5), 1, 0.8)
    L.spawn((-3.8, -4.3, 3.8, -1.0), 10, 0.8)
    return L


def level_35():
    """A rest: one deep basket in the middle, thorns low on both sides."""
    T = THEMES[4]
    L = Level(35, box_board(7.6, 8.4, 0.6, T), T)
    L.basket_bomb((0, 0.6), depth=1.3)
    L.thorn_on("left", -2.6, 0.7)
    L.thorn_on("right", -2.6, 0.7)
    L.eye_pair(0, 3.0)
    L.spawn((-3.8, -4.2, 3.8, -0.8), 8, 0.85)
    return L


def level_36():
    """A hexagon, two leaning baskets high up, thorns on five edges."""
    T = THEMES[5]
    b = hex_board(4.7, 0.6, T)
    L = Level(36, b, T)
    L.basket_bomb((-1.7, 1.3), depth=0.8, facing=110)
    L.basket_bomb((1.7, 1.3), depth=0.8, facing=70)
    L.thorn_on("edge2", (-4.1, -1.3), 0.6)
    L.thorn_on("edge4", (4.1, -1.3), 0.6)
    L.thorn_on("edge1", (-4.0, 2.3), 0.6)
    L.thorn_on("edge5", (4.0, 2.3), 0.6)
    L.thorn_on("edge0", 0.0, 0.8)
    L.eye_pair(0, -0.6, gap=0.6, scale=0.8)
    L.spawn((-4.0, -4.7, 4.0, -0.4), 13, 0.8)
    return L


def level_37():
    """A shelf, a cup and two bombs: the careful way round, one step at a time."""
    T = THEMES[0]
    b = box_board(7.6, 8.6, 0.6, T)
    add_bar(b, "shelf", (-3.8, 0.4), (0.6, 0.4), 0.5, T)
    cup(b, "right cup", (3.8, 1.6), (-1, 0), 1.8, -1.1, 0.5, T)
    L = Level(37, b, T)
    L.basket_bomb((-2.4, 1.2), depth=1.2)
    L.basket_bomb((-0.6, 3.0), depth=1.0)
    L.thorn_on("left", -2.6, 0.6)
    L.thorn_on("right", -2.2, 0.7)
    L.thorn_on("top", 1.6, 0.6)
    L.thorn_on("left", 2.8, 0.5)
    L.thorn_on("shelf", -1.6, 0.6, side=-1)
    L.eye_pair(2.2, -0.6)
    L.spawn((-3.8, -4.3, 3.8, 0.1), 10, 0.8)
    L.spawn((1.9, 1.85, 3.8, 3.8), 1, 0.8)
    L.spawn((-1.2, 0.65, 0.6, 2.0), 1, 0.8)
    return L


def level_38():
    """A round board full of thorns and two bombs in shallow baskets up high."""
    T = THEMES[1]
    b = circle_board(5.9, T)
    L = Level(38, b, T)
    L.basket_bomb((-1.5, 1.8), depth=0.75)
    L.basket_bomb((1.5, 1.8), depth=0.75)
    for a, s in ((90, 0.6), (40, 0.6), (140, 0.6), (200, 0.5), (340, 0.5)):
        L.thorn_ring(a, s)
    L.eye_pair(0, 0.0)
    L.spawn((-4.0, -4.2, 4.0, -0.3), 12, 0.8)
    return L


def level_39():
    """Two bombs high on the walls, thorns just above them, a jelly on a ledge in the middle."""
    T = THEMES[2]
    b = box_board(7.6, 8.8, 0.6, T)
    add_bar(b, "ledge", (-1.0, 0.2), (1.0, 0.2), 0.5, T)
    L = Level(39, b, T)
    L.basket_bomb((-2.3, 1.9), depth=1.1)
    L.basket_bomb((2.3, 1.9), depth=1.1)
    L.thorn_on("left", 3.7, 0.5)
    L.thorn_on("right", 3.7, 0.5)
    L.thorn_on("left", -3.0, 0.6)
    L.thorn_on("right", -3.0, 0.6)
    L.thorn_on("top", 0.0, 0.9)
    L.eye_pair(0, 2.6)
    L.spawn((-1.0, 0.45, 1.0, 1.8), 1, 0.8)
    L.spawn((-3.8, -4.4, 3.8, -0.8), 13, 0.8)
    return L


def level_40():
    """The crowd: three bombs, a hexagon, thorns everywhere a wild turn sends them."""
    T = THEMES[3]
    b = hex_board(4.8, 0.6, T)
    L = Level(40, b, T)
    L.basket_bomb((0, 1.9), depth=1.0)
    L.basket_bomb((-2.4, 0.4), depth=0.9, facing=60)
    L.basket_bomb((2.4, 0.4), depth=0.9, facing=120)
    L.thorn_on("edge2", (-4.2, -1.5), 0.6)
    L.thorn_on("edge4", (4.2, -1.5), 0.6)
    L.thorn_on("edge0", -1.4, 0.6)
    L.thorn_on("edge0", 1.4, 0.6)
    L.thorn_on("edge1", (-4.1, 2.4), 0.5)
    L.thorn_on("edge5", (4.1, 2.4), 0.5)
    L.eye_pair(0, 3.3, gap=0.6, scale=0.8)
    L.spawn((-4.2, -4.8, 4.2, 2.8), 21, 0.8)
    return L


LEVELS = [globals()[f"level_{n}"] for n in range(1, 41)]


def all_files():
    files = skin_files()
    names = []
    for make in LEVELS:
        L = make()
        name = f"levels/level{L.number:02d}.json"
        files[name] = L.build()
        names.append(name)
    files["scenes/main.json"] = main_scene.build(names)
    return files


def main(argv):
    check = "--check" in argv
    stale = []
    files = all_files()
    if PROBLEMS:
        print("\n".join(PROBLEMS))
        if "--draft" not in argv:
            return 1
    for rel, doc in files.items():
        path = os.path.join(ASSETS, rel)
        text = jsonfmt.dumps(doc) + "\n"
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(rel)
            except FileNotFoundError:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if stale:
        print("out of date: " + ", ".join(stale) + " (run scripts/levels/generate.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
