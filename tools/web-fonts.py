#!/usr/bin/env python3
"""Cuts a font down for the browser build.

  web-fonts.py text SRC OUT            Western European text and common signs
  web-fonts.py icons SRC OUT SOURCES   only the icon glyphs the game's sources name ("\\uE..." escapes)
"""
import pathlib
import re
import sys

from fontTools import subset

TEXT = "U+0020-007E,U+00A0-00FF,U+2000-206F,U+20AC,U+2190-21FF,U+2212"


def icon_points(sources):
    points = set()
    for source in sources:
        text = pathlib.Path(source).read_text(encoding="utf-8", errors="replace")
        points.update(int(m, 16) for m in re.findall(r"\\u([Ee][0-9A-Fa-f]{3})", text))
    if not points:
        sys.exit("web-fonts: no icon escapes found in the sources given")
    return ",".join(f"U+{p:04X}" for p in sorted(points))


def main():
    kind, src, out = sys.argv[1:4]
    unicodes = TEXT if kind == "text" else icon_points(sys.argv[4:])
    subset.main([src, f"--output-file={out}", f"--unicodes={unicodes}", "--drop-tables+=FFTM"])


if __name__ == "__main__":
    main()
