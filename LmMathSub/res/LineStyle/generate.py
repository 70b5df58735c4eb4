#!/usr/bin/env python3
# Draws the pictures of the ten segment styles of the line-style pop-up
# (34 x 15 buttons): a segment with the end markers that style sets.
# lineStyleN.svg shows style N-1; lineStyleNDown.svg is the chosen look.
# Run from this folder after changing a marker.

STYLES = [
    ("tick", True, True), ("tick", True, False), ("tick", False, True),
    ("square", True, True), ("square", True, False), ("square", False, True),
    ("dot", True, True), ("dot", True, False), ("dot", False, True),
    (None, False, False),
]


def marker(kind, x, colour):
    if kind == "tick":
        return f'<line x1="{x}" y1="7.5" x2="{x}" y2="3" stroke="{colour}" stroke-width="1.5"/>'
    if kind == "square":
        return f'<rect x="{x - 2.5}" y="5" width="5" height="5" fill="{colour}"/>'
    if kind == "dot":
        return f'<circle cx="{x}" cy="7.5" r="2.75" fill="{colour}"/>'
    return ""


def picture(style, chosen):
    kind, start, end = STYLES[style]
    colour = "#2F7CF6" if chosen else "#333333"
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="34" height="15" viewBox="0 0 34 15">']
    if chosen:
        parts.append('<rect x="0.5" y="0.5" width="33" height="14" rx="3" fill="#EAF2FE" stroke="#2F7CF6"/>')
    parts.append(f'<line x1="5" y1="7.5" x2="29" y2="7.5" stroke="{colour}" stroke-width="1.5"/>')
    if start:
        parts.append(marker(kind, 5, colour))
    if end:
        parts.append(marker(kind, 29, colour))
    parts.append("</svg>\n")
    return "".join(parts)


for i in range(10):
    with open(f"lineStyle{i + 1}.svg", "w") as f:
        f.write(picture(i, False))
    with open(f"lineStyle{i + 1}Down.svg", "w") as f:
        f.write(picture(i, True))
