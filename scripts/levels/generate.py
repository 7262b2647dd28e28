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
from boards import (THORN_LENGTH, box_board, cage, circle_board, cup, hex_board, add_bar, bar_side_wall,  # noqa: E402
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


# ---- The 24 levels ------------------------------------------------------------------------------
# Thorns stay out of the way of the jellies as they settle (nothing touches a thorn before the
# player turns the board); bombs sit in cages or start far from every thorn and roll slowly.

def level_1():
    T = THEMES[0]
    L = Level(1, box_board(7, 8, 0.6, T), T)
    L.thorn_on("top", 0.0, 1.1)
    L.eye_pair(-2.2, -4.3)
    L.spawn((-3.0, -4, 3.0, -1.0), 3, 1.15)
    return L


def level_2():
    T = THEMES[1]
    L = Level(2, box_board(7, 8, 0.6, T), T)
    L.thorn_on("top", -1.2, 0.9)
    L.thorn_on("right", 2.0, 0.8)
    L.eye_pair(1.6, 4.3)
    L.spawn((-3.5, -4, 3.5, -0.5), 4, 1.1)
    return L


def level_3():
    T = THEMES[2]
    L = Level(3, circle_board(5.6, T), T)
    L.thorn_ring(90, 1.0)
    L.thorn_ring(10, 0.9)
    L.eye_pair(0, -4.9)
    L.spawn((-3.6, -4.3, 3.6, 0.0), 5, 1.05)
    return L


def level_4():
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
    T = THEMES[4]
    L = Level(5, box_board(7, 8, 0.6, T), T)
    L.caged_bomb((2.35, -2.85))
    L.thorn_on("top", -1.0, 1.0)
    L.thorn_on("left", 1.6, 0.8)
    L.eye_pair(1.4, 4.3)
    L.spawn((-3.5, -4, 1.5, 0.5), 6)
    return L


def level_6():
    T = THEMES[5]
    L = Level(6, hex_board(4.5, 0.6, T), T)
    L.thorn_on("edge0", 0.0, 1.0)
    L.thorn_on("edge1", (-3.9, 2.25), 0.9)
    L.thorn_on("edge5", (3.9, 2.25), 0.9)
    L.eye_pair(0, -4.8)
    L.spawn((-3.6, -4.5, 3.6, -0.4), 7)
    return L


def level_7():
    T = THEMES[0]
    L = Level(7, circle_board(5.6, T), T)
    L.caged_bomb((0.0, 1.5), opening=(0, -1))
    L.thorn_ring(95, 1.0)
    L.thorn_ring(172, 0.9)
    L.thorn_ring(8, 0.9)
    L.eye_pair(0, -4.9)
    L.spawn((-4.0, -4.3, 4.0, 1.8), 8)
    return L


def level_8():
    T = THEMES[1]
    b = box_board(7, 8.2, 0.6, T)
    cup(b, "left cup", (-3.5, 0.6), (1, 0), 2.0, 1.0, 0.5, T)
    cup(b, "right cup", (3.5, 1.4), (-1, 0), 2.0, -1.0, 0.5, T)
    L = Level(8, b, T)
    L.thorn_on("top", 0.0, 1.2)
    L.thorn_on("right", -0.9, 0.7)
    L.eye_pair(0, -4.4)
    L.spawn((-3.5, 0.85, -1.5, 3.0), 1)
    L.spawn((1.5, 1.65, 3.5, 3.3), 1)
    L.spawn((-3.5, -4.1, 3.5, -0.2), 6)
    return L


def level_9():
    T = THEMES[2]
    b = hex_board(4.5, 0.6, T)
    add_bar(b, "pillar", (0, -0.4), (0, 1.6), 0.9, T)
    L = Level(9, b, T)
    L.caged_bomb((-1.3, -3.35))
    L.thorn_on("edge0", 0.0, 1.0)
    L.thorn_on("edge1", (-3.9, 2.25), 0.8)
    L.thorn_on("edge5", (3.9, 2.25), 0.8)
    L.eye_pair(0, 1.2, gap=0.5, scale=0.7)
    L.spawn((-0.4, -4.5, 4.0, 0.4), 9)
    return L


def level_10():
    T = THEMES[3]
    b = box_board(7.6, 7.6, 0.6, T)
    add_bar(b, "divider", (0, -3.8), (0, 0.8), 0.5, T)
    L = Level(10, b, T)
    L.caged_bomb((2.45, 2.45), opening=(0, -1))
    L.thorn_on("top", -1.8, 1.0)
    L.thorn_on("left", 2.2, 0.7)
    L.thorn_on("divider", (0, 0.3), 0.35)
    L.thorn_on("right", 0.4, 0.45)
    L.eye_pair(-1.9, -4.1)
    L.spawn((-3.8, -3.8, -0.25, 0.6), 5)
    L.spawn((0.25, -3.8, 3.8, 0.6), 5)
    return L


def level_11():
    T = THEMES[4]
    b = circle_board(5.6, T)
    add_bar(b, "bar", (-2.2, 0.4), (2.2, 0.4), 0.5, T)
    L = Level(11, b, T)
    L.caged_bomb((-2.0, 1.85), opening=(1, 0), size=1.1)
    L.caged_bomb((2.0, 1.85), opening=(-1, 0), size=1.1)
    L.thorn_ring(90, 0.8)
    L.thorn_ring(0, 0.6)
    L.thorn_ring(180, 0.6)
    L.thorn_on("bar", 0.0, 0.6, side=-1)
    L.eye_pair(0, -4.9)
    L.spawn((-1.0, 0.65, 1.0, 2.6), 1, 0.9)
    L.spawn((-4.3, -4.3, 4.3, 0.0), 9, 0.9)
    return L


def level_12():
    T = THEMES[5]
    b = box_board(6.6, 8.6, 0.6, T)
    add_bar(b, "left shelf", (-3.3, 1.6), (-0.4, 1.1), 0.5, T)
    add_bar(b, "right shelf", (3.3, -0.4), (0.4, -0.9), 0.5, T)
    L = Level(12, b, T)
    L.caged_bomb((-2.15, -3.15))
    L.thorn_on("top", 1.0, 0.8)
    L.thorn_on("left", -0.2, 0.6)
    L.thorn_on("right", 2.6, 0.6)
    L.eye_pair(1.7, -4.6)
    L.spawn((-3.3, 1.4, -0.2, 4.3), 2, 0.9)
    L.spawn((0.3, -0.6, 3.3, 1.9), 2, 0.9)
    L.spawn((-3.3, -4.3, 3.3, -0.8), 8, 0.9)
    return L


def level_13():
    T = THEMES[0]
    b = hex_board(4.5, 0.6, T)
    add_bar(b, "ledge", (-1.2, 1.4), (1.2, 1.4), 0.5, T)
    # A pocket in the lower right corner: the bomb rolls about in it, the slot keeps it there.
    add_bar(b, "pocket wall", (1.5, -4.5), (1.5, -2.6), 0.5, T, color=T["cage"])
    add_bar(b, "pocket lid", (1.5, -2.6), (3.2, -2.6), 0.5, T, color=T["cage"])
    L = Level(13, b, T)
    L.bomb((2.2, -3.9), drag=6, caged=True)
    L.keep_out.append((1.5, -4.5, 4.0, -2.6))
    L.thorn_on("edge0", 0.0, 1.0)
    L.thorn_on("edge1", (-3.9, 2.25), 0.8)
    L.thorn_on("ledge", 0.0, 0.6, side=-1)
    L.thorn_on("edge5", (3.9, 2.25), 0.8)
    L.eye_pair(-1.6, -4.8)
    L.spawn((-3.8, -4.5, 1.1, 0.8), 10, 0.9)
    L.spawn((1.9, -2.1, 3.8, 0.8), 2, 0.9)
    return L


def level_14():
    T = THEMES[1]
    b = box_board(7.2, 8.4, 0.6, T)
    add_bar(b, "upper shelf", (-3.6, 1.6), (0.4, 1.6), 0.5, T)
    add_bar(b, "lower shelf", (3.6, -1.0), (-0.4, -1.0), 0.5, T)
    L = Level(14, b, T)
    L.caged_bomb((2.45, 3.05), opening=(0, -1))
    L.thorn_on("top", 0.5, 0.55)
    L.thorn_on("left", -0.1, 0.5)
    L.thorn_on("upper shelf", -1.8, 0.6, side=-1)
    L.thorn_on("lower shelf", 1.6, 0.6)
    L.thorn_on("right", 1.0, 0.4)
    L.eye_pair(-1.8, -4.5, scale=0.8)
    L.spawn((-3.6, 1.8, 0.6, 4.2), 3, 0.9)
    L.spawn((-0.6, -0.8, 3.6, 2.0), 3, 0.9)
    L.spawn((-3.6, -4.2, 3.6, -3.0), 6, 0.9)
    return L


def level_15():
    T = THEMES[2]
    L = Level(15, circle_board(5.7, T), T)
    L.caged_bomb((-2.1, 1.5), opening=(1, 0), size=1.1)
    L.caged_bomb((2.1, 1.5), opening=(-1, 0), size=1.1)
    for a, s in ((90, 0.9), (35, 0.7), (145, 0.7), (-5, 0.6), (185, 0.6)):
        L.thorn_ring(a, s)
    L.eye_pair(0, -5.0)
    L.spawn((-4.3, -4.4, 4.3, 0.8), 14, 0.9)
    return L


def level_16():
    T = THEMES[3]
    b = box_board(7.2, 8.4, 0.6, T)
    cup(b, "left cup", (-3.6, 1.0), (1, 0), 1.7, 1.05, 0.5, T)
    cup(b, "right cup", (3.6, 1.0), (-1, 0), 1.7, -1.05, 0.5, T)
    L = Level(16, b, T)
    L.caged_bomb((0, 2.9), opening=(0, -1))
    L.caged_bomb((0, -3.05))
    L.thorn_on("top", -2.2, 0.6)
    L.thorn_on("top", 2.2, 0.6)
    L.thorn_on("left", -0.5, 0.5)
    L.thorn_on("right", -0.5, 0.5)
    L.eye_pair(0, -0.6, scale=0.8)
    L.spawn((-3.6, 1.2, -1.4, 3.4), 1, 0.9)
    L.spawn((1.4, 1.2, 3.6, 3.4), 1, 0.9)
    L.spawn((-3.6, -4.2, 3.6, 0.3), 10, 0.9)
    return L


def level_17():
    T = THEMES[4]
    b = hex_board(4.6, 0.6, T)
    add_bar(b, "left baffle", (-2.2, 0.3), (-0.6, 1.4), 0.5, T)
    add_bar(b, "right baffle", (2.2, 0.3), (0.6, 1.4), 0.5, T)
    L = Level(17, b, T)
    L.caged_bomb((0, 3.0), opening=(0, -1))
    L.caged_bomb((-1.35, -3.45))
    L.thorn_on("edge1", (-3.9, 2.2), 0.8)
    L.thorn_on("edge5", (3.9, 2.2), 0.8)
    L.thorn_on("edge2", (-4.4, 0.2), 0.5)
    L.thorn_on("edge4", (4.4, 0.2), 0.5)
    L.thorn_on("left baffle", (-1.4, 0.85), 0.5, side=-1)
    L.eye_pair(1.6, -4.9)
    L.spawn((-4.2, -4.6, 4.2, 1.0), 16, 0.85)
    return L


def level_18():
    T = THEMES[5]
    b = box_board(7.6, 7.6, 0.6, T)
    add_bar(b, "cross bar", (-1.6, 0.6), (1.6, 0.6), 0.5, T)
    add_bar(b, "cross post", (0, -0.6), (0, 1.8), 0.5, T)
    L = Level(18, b, T)
    L.caged_bomb((-2.6, 2.6), opening=(0, -1))
    L.caged_bomb((2.6, 2.6), opening=(0, -1))
    L.thorn_on("top", 0.0, 0.9)
    L.thorn_on("left", 0.5, 0.5)
    L.thorn_on("right", 0.5, 0.5)
    L.thorn_on("cross bar", -0.9, 0.45, side=-1)
    L.thorn_on("cross bar", 0.9, 0.45, side=-1)
    L.eye_pair(0, -4.1)
    L.spawn((-1.6, 0.85, 1.6, 2.2), 2, 0.85)
    L.spawn((-3.8, -3.8, 3.8, 0.3), 14, 0.85)
    return L


def level_19():
    T = THEMES[0]
    b = circle_board(5.8, T)
    add_bar(b, "pillar", (0, -0.6), (0, 0.9), 1.0, T)
    L = Level(19, b, T)
    L.caged_bomb((-2.35, 1.4), opening=(1, 0), size=1.1)
    L.caged_bomb((2.35, 1.4), opening=(-1, 0), size=1.1)
    L.caged_bomb((0, 3.1), opening=(0, -1), size=1.1)
    for a, s in ((55, 0.6), (125, 0.6), (5, 0.7), (175, 0.7)):
        L.thorn_ring(a, s)
    L.thorn_on("pillar", (0, 0.3), 0.4)
    L.eye_pair(0, -5.1)
    L.spawn((-4.4, -4.5, 4.4, 0.4), 18, 0.8)
    return L


def level_20():
    T = THEMES[1]
    b = box_board(7.6, 8.0, 0.6, T)
    # The bomb's room in the lower right corner, shut but for a slot by the wall.
    add_bar(b, "room wall", (1.9, -4.0), (1.9, -2.3), 0.5, T, color=T["cage"])
    add_bar(b, "room lid", (1.9, -2.3), (3.35, -2.3), 0.5, T, color=T["cage"])
    L = Level(20, b, T)
    L.caged_bomb((-2.6, 2.8), opening=(0, -1))
    L.bomb((2.85, -3.4), drag=8, caged=True)
    L.keep_out.append((1.9, -4.0, 3.8, -2.3))
    L.thorn_on("top", 0.2, 0.8)
    L.thorn_on("top", 2.5, 0.5)
    L.thorn_on("left", 0.4, 0.6)
    L.thorn_on("right", 0.4, 0.6)
    L.thorn_on("right", 2.8, 0.4)
    L.eye_pair(-1.5, -4.3)
    L.spawn((-3.8, -4.0, 3.8, 1.6), 20, 0.8)
    return L


def level_21():
    T = THEMES[2]
    b = hex_board(4.6, 0.6, T)
    add_bar(b, "ledge", (-0.9, 0.9), (0.9, 0.9), 0.5, T)
    L = Level(21, b, T)
    L.caged_bomb((-2.4, 1.8), opening=(1, 0), size=1.1)
    L.caged_bomb((2.4, 1.8), opening=(-1, 0), size=1.1)
    L.caged_bomb((0, 3.2), opening=(0, -1), size=1.1)
    L.thorn_on("edge0", -2.0, 0.5)
    L.thorn_on("edge0", 2.0, 0.5)
    L.thorn_on("edge2", (-4.0, -0.6), 0.6)
    L.thorn_on("edge4", (4.0, -0.6), 0.6)
    L.thorn_on("ledge", 0.0, 0.5, side=-1)
    L.eye_pair(0, -4.9)
    L.spawn((-4.4, -4.6, 4.4, 0.3), 20, 0.8)
    return L


def level_22():
    T = THEMES[3]
    b = circle_board(5.8, T)
    L = Level(22, b, T)
    L.caged_bomb((0, 2.1), opening=(0, -1), size=1.1)
    L.caged_bomb((-2.4, 0.6), opening=(1, 0), size=1.1)
    L.caged_bomb((2.4, 0.6), opening=(-1, 0), size=1.1)
    for a, s in ((90, 0.7), (45, 0.6), (135, 0.6), (0, 0.45), (180, 0.45)):
        L.thorn_ring(a, s)
    L.eye_pair(0, -5.1)
    L.spawn((-4.4, -4.5, 4.4, 1.0), 20, 0.8)
    return L


def level_23():
    T = THEMES[4]
    b = box_board(7.6, 8.4, 0.6, T)
    add_bar(b, "upper baffle", (-3.8, 1.6), (-0.8, 1.6), 0.5, T)
    add_bar(b, "middle baffle", (3.8, -0.2), (0.8, -0.2), 0.5, T)
    # The room under the middle baffle holds a loose bomb; the slot at its top lets nothing by.
    add_bar(b, "room wall", (1.6, -4.2), (1.6, -0.75), 0.5, T, color=T["cage"])
    L = Level(23, b, T)
    L.caged_bomb((2.55, 3.05), opening=(0, -1))
    L.caged_bomb((-2.55, -3.05))
    L.bomb((2.7, -3.6), drag=8, caged=True)
    L.keep_out.append((1.6, -4.2, 3.8, -0.4))
    L.thorn_on("top", -1.5, 0.6)
    L.thorn_on("upper baffle", -2.2, 0.6, side=-1)
    L.thorn_on("right", 1.0, 0.4)
    L.thorn_on("left", 0.0, 0.45)
    L.thorn_on("middle baffle", 2.6, 0.45, side=-1)
    L.eye_pair(-0.2, -4.5)
    L.spawn((-3.8, 1.85, -0.8, 4.2), 2, 0.8)
    L.spawn((-3.8, -4.2, 1.4, 1.3), 10, 0.8)
    return L


def level_24():
    T = THEMES[5]
    b = circle_board(5.9, T)
    add_bar(b, "hub", (-0.7, 0.6), (0.7, 0.6), 0.6, T)
    L = Level(24, b, T)
    L.caged_bomb((-2.4, 1.5), opening=(1, 0), size=1.1)
    L.caged_bomb((2.4, 1.5), opening=(-1, 0), size=1.1)
    L.caged_bomb((0, 3.15), opening=(0, -1), size=1.1)
    for a, s in ((55, 0.55), (125, 0.55), (12, 0.5), (168, 0.5)):
        L.thorn_ring(a, s)
    L.thorn_on("hub", 0.0, 0.45, side=-1)
    L.eye_pair(0, -5.2)
    L.spawn((-4.5, -4.6, 4.5, 1.2), 21, 0.8)
    return L


LEVELS = [level_1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9, level_10,
          level_11, level_12, level_13, level_14, level_15, level_16, level_17, level_18, level_19,
          level_20, level_21, level_22, level_23, level_24]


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
