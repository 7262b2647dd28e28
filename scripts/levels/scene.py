"""Small builders for scene-file objects (the format of docs/FILES.md)."""


def r(x, digits=3):
    """Rounded for the files: stable text from run to run, no float noise."""
    v = round(float(x), digits)
    return int(v) if v == int(v) else v


def vec(*xs):
    return [r(x) for x in xs]


def obj(name, id=None, pos=None, rot=None, scale=None, components=None, children=None, tag=None,
        active=None, layer=None):
    o = {}
    if id:
        o["id"] = id
    o["name"] = name
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None:
        t["position"] = vec(*pos)
    if rot is not None:
        t["rotation"] = vec(*rot) if isinstance(rot, (list, tuple)) else vec(0, 0, rot)
    if scale is not None:
        t["scale"] = vec(*scale) if isinstance(scale, (list, tuple)) else vec(scale, scale, 1)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type, fields=None, id=None, enabled=None):
    c = {"type": type}
    if id:
        c["id"] = id
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def instance(prefab, id=None, **overrides):
    o = {"prefab": prefab}
    if id:
        o["id"] = id
    ov = {k: v for k, v in overrides.items() if v is not None}
    if ov:
        o["overrides"] = ov
    return o


def ref(id):
    return {"ref": id}


def asset(name):
    return {"asset": name}


def sprite(art, color=None, order=0, size=None, fields=None, id=None):
    f = {"_sprite": asset(art)}
    if color:
        f["_color"] = color
    if size is not None:
        f["_drawMode"] = "Sliced"
        f["_size"] = vec(*size)
    f["_sortingOrder"] = order
    if fields:
        f.update(fields)
    return comp("SpriteRenderer", f, id=id)


def shade(hex_color, k):
    """The colour darkened (k < 0) or lightened (k > 0) by |k| toward black or white."""
    h = hex_color.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    alpha = h[6:8]
    if k < 0:
        rgb = [round(c * (1 + k)) for c in rgb]
    else:
        rgb = [round(c + (255 - c) * k) for c in rgb]
    return "#" + "".join(f"{c:02X}" for c in rgb) + alpha.upper()


def with_alpha(hex_color, a):
    return hex_color[:7].upper() + f"{round(a * 255):02X}"
