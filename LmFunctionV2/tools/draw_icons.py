#!/usr/bin/env python3
"""Draws the function tool's icons (SVG) into res/imgs and writes res/LmFunction.qrc.

Run by hand after changing a drawing: python3 tools/draw_icons.py (from LmFunctionV2/).
Every icon that has a hot or pressed look gets its "_P" (or "_D", "_pressed")
sibling in the second colour.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "res", "imgs")

DARK = "#333333"
RED = "#DE6F6F"
WHITE = "#FFFFFF"
GREY = "#999999"


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (w, h, w, h, body))


def stroke(c, width=2):
    return 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (c, width)


def text(x, y, s, c, size, italic=False, anchor="middle"):
    style = ' font-style="italic"' if italic else ''
    return ('<text x="%s" y="%s" fill="%s" font-family="Times New Roman, serif" font-size="%s"%s '
            'text-anchor="%s">%s</text>' % (x, y, c, size, style, anchor, s))


# name -> (w, h, function(colour) -> body)
ICONS = {
    # plot overlay controls
    "ID_Grid": (30, 30, lambda c: '<path d="M8 8h14v14H8zM8 15h14M15 8v14" %s/>' % stroke(c, 1.6)),
    "ID_Reset": (14, 14, lambda c: '<path d="M11.5 4.5A5.5 5.5 0 1 0 12.5 8" %s/><path d="M12 1v4H8" %s/>'
                 % (stroke(c, 1.6), stroke(c, 1.6))),
    "ID_Zoom_In": (14, 14, lambda c: '<circle cx="6" cy="6" r="4.5" %s/><path d="M9.5 9.5l3.5 3.5M4 6h4M6 4v4" %s/>'
                   % (stroke(c, 1.4), stroke(c, 1.4))),
    "ID_Zoom_Out": (14, 14, lambda c: '<circle cx="6" cy="6" r="4.5" %s/><path d="M9.5 9.5l3.5 3.5M4 6h4" %s/>'
                    % (stroke(c, 1.4), stroke(c, 1.4))),
    # item edit buttons
    "ID_Edit": (38, 38, lambda c: '<circle cx="19" cy="19" r="18" fill="%s"/>'
                '<path d="M12 26l2-6 10-10 4 4-10 10zM22 12l4 4" %s/>' % (c, stroke(WHITE, 1.8))),
    "ID_FunctionItem_Edit": (38, 38, lambda c: '<rect x="1" y="1" width="36" height="36" rx="6" fill="%s"/>'
                             '<path d="M12 26l2-6 10-10 4 4-10 10zM22 12l4 4" %s/>' % (c, stroke(WHITE, 1.8))),
    # presets (51 x 49): small axes and a curve
    "ID_Linear": (51, 49, lambda c: '<path d="M6 40h40M12 44V5" %s/><path d="M8 44L44 8" %s/>'
                  % (stroke(GREY, 1.2), stroke(c, 2.2))),
    "ID_Quadratic": (51, 49, lambda c: '<path d="M6 40h40M25.5 44V5" %s/><path d="M10 6Q25.5 74 41 6" %s/>'
                     % (stroke(GREY, 1.2), stroke(c, 2.2))),
    "ID_Power": (51, 49, lambda c: '<path d="M6 25h40M25.5 44V5" %s/><path d="M28 5Q29 22 46 23M23 45Q22 28 5 27" %s/>'
                 % (stroke(GREY, 1.2), stroke(c, 2.2))),
    "ID_Index": (51, 49, lambda c: '<path d="M6 40h40M20 44V5" %s/><path d="M5 38Q30 36 40 5" %s/>'
                 % (stroke(GREY, 1.2), stroke(c, 2.2))),
    "ID_Logarithm": (51, 49, lambda c: '<path d="M6 30h40M10 44V5" %s/><path d="M12 46Q14 18 46 12" %s/>'
                     % (stroke(GREY, 1.2), stroke(c, 2.2))),
    "ID_Triangle": (51, 49, lambda c: '<path d="M4 25h43M8 44V5" %s/><path d="M8 25C14 5 18 5 24 25S34 45 40 25" %s/>'
                    % (stroke(GREY, 1.2), stroke(c, 2.2))),
    "ID_No_FunctionList": (48, 48, lambda c: '<rect x="6" y="4" width="36" height="40" rx="4" %s/>'
                           '<path d="M14 16h20M14 24h20M14 32h12" %s/>' % (stroke(c, 2), stroke(c, 2))),
    "ID_Function_Add": (16, 16, lambda c: '<circle cx="8" cy="8" r="7" %s/><path d="M8 4.5v7M4.5 8h7" %s/>'
                        % (stroke(c, 1.4), stroke(c, 1.4))),
    "ID_Close": (17, 17, lambda c: '<path d="M3 3l11 11M14 3L3 14" %s/>' % stroke(c, 1.6)),
    "ID_Edit_Key": (20, 13, lambda c: '<rect x="1" y="1" width="18" height="11" rx="2" %s/>'
                    '<path d="M4 4.5h1M7.5 4.5h1M11 4.5h1M14.5 4.5h1M6 9h8" %s/>' % (stroke(c, 1.2), stroke(c, 1.2))),
    "ID_Function_remove": (8, 8, lambda c: '<path d="M1 1l6 6M7 1L1 7" %s/>' % stroke(c, 1.4)),
    "ID_Key_Close": (16, 16, lambda c: '<path d="M3 3l10 10M13 3L3 13" %s/>' % stroke(c, 1.6)),
    # keypad icons
    "ID_Key_X": (13, 12, lambda c: text(6.5, 10.5, "x", c, 15, True)),
    "ID_Key_BackSpace": (37, 17, lambda c: '<path d="M10 1h25v15H10L2 8.5z" %s/><path d="M17 5l7 7M24 5l-7 7" %s/>'
                         % (stroke(c, 1.5), stroke(c, 1.5))),
    "ID_Key_PI": (14, 13, lambda c: '<path d="M1 2.5h12M4.5 2.5Q4.5 9 2.5 12M9.5 2.5V10.5Q9.5 12 12 11.5" %s/>'
                  % stroke(c, 1.5)),
    "ID_Key_Log": (38, 26, lambda c: text(1, 16, "log", c, 17, False, "start")
                   + '<rect x="27" y="15" width="8" height="9" fill="none" stroke="%s" stroke-dasharray="2 1.5"/>' % c),
    "ID_Key_In": (22, 13, lambda c: text(11, 12, "ln", c, 16)),
    "ID_Key_Function_x_one": (25, 28, lambda c: '<rect x="1.5" y="11" width="13" height="15" fill="none" '
                              'stroke="%s" stroke-dasharray="2 1.5"/>' % c + text(20, 11, "x", c, 13, True)),
    "ID_Key_Function_qrt_one": (36, 28, lambda c: '<rect x="1.5" y="1.5" width="8" height="9" fill="none" '
                                'stroke="%s" stroke-dasharray="2 1.5"/>' % c
                                + '<path d="M3 18l3-2 4 10 5-24h20" %s/>' % stroke(c, 1.5)
                                + '<rect x="18" y="8" width="13" height="15" fill="none" stroke="%s" '
                                'stroke-dasharray="2 1.5"/>' % c),
    "ID_Key_Function_qrt_two": (34, 22, lambda c: '<path d="M1 12l3-2 4 10 5-19h20" %s/>' % stroke(c, 1.5)
                                + '<rect x="16" y="5" width="14" height="14" fill="none" stroke="%s" '
                                'stroke-dasharray="2 1.5"/>' % c),
    "ID_Key_Function_x_two": (28, 15, lambda c: text(7, 14, "x", c, 17, True)
                              + '<rect x="16" y="1" width="9" height="9" fill="none" stroke="%s" '
                              'stroke-dasharray="2 1.5"/>' % c),
    "ID_Key_enter": (41, 30, lambda c: '<path d="M36 3v16H5M12 11l-7 8 7 8" %s/>' % stroke(c, 2)),
    "ID_Key_Chu": (26, 10, lambda c: '<path d="M5 5h16" %s/><circle cx="13" cy="1.8" r="1.6" fill="%s"/>'
                   '<circle cx="13" cy="8.2" r="1.6" fill="%s"/>' % (stroke(c, 1.6), c, c)),
    "ID_Key_imageOne": (22, 17, lambda c: '<path d="M2 1v15M20 1v15" %s/>' % stroke(c, 1.6)
                        + '<rect x="6" y="3" width="10" height="11" fill="none" stroke="%s" stroke-dasharray="2 1.5"/>' % c),
    "ID_Key_imageTwo": (5, 21, lambda c: '<path d="M4 1Q0 10.5 4 20" %s/>' % stroke(c, 1.5)),
    "ID_Key_imageThree": (5, 21, lambda c: '<path d="M1 1Q5 10.5 1 20" %s/>' % stroke(c, 1.5)),
    "ID_Key_imageFour": (19, 31, lambda c: '<rect x="4" y="1" width="11" height="11" fill="none" stroke="%s" '
                         'stroke-dasharray="2 1.5"/>' % c + '<path d="M1 15.5h17" %s/>' % stroke(c, 1.6)
                         + '<rect x="4" y="19" width="11" height="11" fill="none" stroke="%s" '
                         'stroke-dasharray="2 1.5"/>' % c),
    "ID_Key_imageFive": (26, 10, lambda c: '<path d="M24 5H3M7 1L3 5l4 4" %s/>' % stroke(c, 1.6)),
    "ID_Key_imageSix": (26, 10, lambda c: '<path d="M2 5h21M19 1l4 4-4 4" %s/>' % stroke(c, 1.6)),
    # tool button (board toolbar)
    "ID_Tool_Function": (48, 48, lambda c: '<path d="M6 40h36M12 44V6" %s/><path d="M9 8Q20 44 44 14" %s/>'
                         % (stroke(c, 2.4), stroke(RED, 3))),
}

# (normal colour, second-look suffix, second colour)
LOOKS = {
    "ID_Grid": (WHITE, "_P", "#FFE9E9"),
    "ID_Reset": (WHITE, None, None),
    "ID_Zoom_In": (WHITE, None, None),
    "ID_Zoom_Out": (WHITE, None, None),
    "ID_Edit": (RED, None, None),
    "ID_FunctionItem_Edit": (RED, "_P", "#B84F4F"),
    "ID_No_FunctionList": ("#CCCCCC", None, None),
    "ID_Function_Add": (RED, "_D", GREY),
    "ID_Close": ("#666666", None, None),
    "ID_Edit_Key": ("#666666", "_P", RED),
    "ID_Function_remove": ("#666666", "_P", RED),
    "ID_Key_Close": ("#666666", None, None),
    "ID_Tool_Function": (DARK, "_pressed", RED),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    names = []
    for name, (w, h, draw) in sorted(ICONS.items()):
        normal, suffix, second = LOOKS.get(name, (DARK, "_P", WHITE))
        if name in ("ID_Linear", "ID_Quadratic", "ID_Power", "ID_Index", "ID_Logarithm", "ID_Triangle"):
            normal, suffix, second = (RED, None, None)
        files = [(name, normal)]
        if suffix:
            files.append((name + suffix, second))
        for fname, colour in files:
            with open(os.path.join(OUT, fname + ".svg"), "w") as f:
                f.write(svg(w, h, draw(colour)))
            names.append(fname + ".svg")
    with open(os.path.join(HERE, "..", "res", "LmFunction.qrc"), "w") as f:
        f.write("<RCC>\n  <qresource prefix=\"/function/res\">\n")
        for n in sorted(names):
            f.write("    <file>imgs/%s</file>\n" % n)
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
