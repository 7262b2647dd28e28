"""Writes scene JSON the way the hand-written files read: short values on one line, the rest
broken up by key, two spaces an indent."""
import json

WIDTH = 110


def _compact(value):
    return json.dumps(value, separators=(", ", ": "), ensure_ascii=False)


def dumps(value, indent=0, lead=0):
    """`lead` is how far into its line the value starts (after a key)."""
    flat = _compact(value)
    if lead + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            key = json.dumps(k) + ": "
            items.append(pad + key + dumps(v, indent + 2, indent + 2 + len(key)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(value) + "\n")
