"""Writing generated content into assets/ the way the game's own files are laid out (one-space indents, a final
newline), so that regenerating an unchanged design leaves git with nothing to show."""

import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write(path, value):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(value, out, indent=1)
        out.write("\n")
