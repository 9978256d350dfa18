#!/usr/bin/env python3
"""Writes the layouts of the windows around a game (shop, free coins, new-game
choices, win banner, results, statistics, tasks) into assets/UI/Card/, one
file per component, portrait and landscape ("_" + name).

The layouts are data the game reads as they stand; this script only keeps the
twelve files consistent (one frame, one button style, one set of
transitions). Run it after changing a window's arrangement:

    python3 tools/layouts/win_windows.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "UI", "Card")
CENTRE = [{"target": "", "types": ["centerX", "centerY"]}]
FILL = [{"target": "", "types": ["size"]}]

INK = "#FF5A3412"       # dark brown text on the cream panel
GOLD = "#FFFFD25A"
WHITE = "#FFFFFFFF"


def text(name, xy, size, font, color=INK, align="center", bold=False, outline=0, text="", valign="middle", **kw):
    t = {"type": "text", "name": name, "xy": xy, "size": size, "fontSize": font, "color": color, "align": align,
         "valign": valign, "autoSize": "shrink", "singleLine": kw.pop("singleLine", True), "bold": bold,
         "touchable": False, "text": text}
    if outline:
        t["outline"] = outline
        t["outlineColor"] = kw.pop("outlineColor", "#FF5E0D12")
    t.update(kw)
    return t


def image(name, url, xy, size, scale9=None, **kw):
    i = {"type": "image", "name": name, "url": url, "xy": xy, "size": size, "touchable": kw.pop("touchable", False)}
    if scale9:
        i["scale9"] = scale9
    i.update(kw)
    return i


def button(name, src, xy, size=None, **kw):
    b = {"type": "button", "name": name, "src": src, "xy": xy}
    if size:
        b["size"] = size
    b.update(kw)
    return b


def centred(children):
    for c in children:
        c.setdefault("relations", CENTRE)
    return children


def frame(w, h, panel, title=True, close=True, blank=True, extra=()):
    """The shade, the bottom panel with its panel picture, ribbon, title and
    close button; `extra` goes on the panel. `panel` is [x, y, w, h]."""
    px, py, pw, ph = panel
    rw = min(520, pw - 40)
    rx = px + (pw - rw) // 2
    inner = []
    if blank:
        inner.append({"type": "graph", "name": "_Blank", "xy": [0, 0], "size": [w, h], "shape": "rect",
                      "fill": "#00000000", "relations": FILL})
    inner.append(image("bg", "_WinPanel", [px, py], [pw, ph], [96, 96, 96, 96], touchable=True))
    if title:
        inner.append(image("ribbon", "_WinRibbon", [rx, py - 52], [rw, 118]))
        inner.append(text("title", [rx + 86, py - 40], [rw - 172, 70], 40, WHITE, bold=True, outline=2))
    inner += list(extra)
    if close:
        inner.append(button("_CloseBtn", "BtnClose", [px + pw - 64, py - 20]))
    centred(inner)
    inner[0]["relations"] = FILL if blank else CENTRE
    return [
        {"type": "graph", "name": "shade", "xy": [0, 0], "size": [w, h], "shape": "rect", "fill": "#C8000000",
         "relations": FILL},
        {"type": "component", "name": "_BtmPanel", "xy": [0, 0], "size": [w, h], "relations": FILL,
         "children": inner},
    ]


def coin_btn(w):
    return {"type": "button", "src": "ui://UtilsPkg/CoinBtn", "name": "_CoinBtn", "xy": [w - 236, 28],
            "relations": [{"target": "", "types": ["right", "top"]}]}


def transitions(h):
    return [
        {"name": "up_in", "items": [
            {"target": "_BtmPanel", "type": "xy", "time": 0, "duration": 0.32, "from": [0, h], "to": [0, 0],
             "relative": True, "ease": "backOut"},
            {"target": "shade", "type": "alpha", "time": 0, "duration": 0.25, "from": 0, "to": 1}]},
        {"name": "down_out", "items": [
            {"target": "_BtmPanel", "type": "xy", "time": 0, "duration": 0.2, "from": [0, 0], "to": [0, h],
             "relative": True, "ease": "quadIn"},
            {"target": "shade", "type": "alpha", "time": 0, "duration": 0.2, "from": 1, "to": 0}]},
    ]


def window(w, h, children, **kw):
    c = {"size": [w, h], "opaque": True, "children": children, "transitions": transitions(h)}
    c.update(kw)
    return c


def write(name, comp):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(comp, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- shared buttons -------------------------------------------------------

def colour_button(colour, bw=300, fit_group=None):
    title = dict(text("title", [24, 6], [bw - 48, 72], 36, WHITE, bold=True, outline=2, singleLine=False,
                      outlineColor="#80000000"), relations=FILL,
                 gears={"button": {"down": {"xy": [24, 12]}}})
    if fit_group:
        # A column of choices: titles wrap to two lines and share one size.
        title["fitGroup"] = fit_group
        title["maxLines"] = 2
    return {
        "extends": "button", "size": [bw, 96],
        "controllers": [{"name": "button", "pages": ["up", "down"], "selected": 0}],
        "children": [
            image("up", "_Btn" + colour, [0, 0], [bw, 96], [40, 0, 40, 0],
                  gears={"button": {"down": {"visible": False}}}, relations=FILL),
            image("down", "_Btn" + colour + "_down", [0, 0], [bw, 96], [40, 0, 40, 0], visible=False,
                  gears={"button": {"down": {"visible": True}}}, relations=FILL),
            title,
        ],
    }


for colour in ("Green", "Blue", "Orange", "Grey"):
    write("Btn" + colour, colour_button(colour))

write("BtnClose", {
    "extends": "button", "size": [84, 84],
    "controllers": [{"name": "button", "pages": ["up", "down"], "selected": 0}],
    "children": [
        image("up", "_BtnClose", [2, 2], [80, 80], gears={"button": {"down": {"visible": False}}}),
        image("down", "_BtnClose_down", [2, 4], [80, 80], visible=False,
              gears={"button": {"down": {"visible": True}}}),
    ],
})

# ---- the shop --------------------------------------------------------------

def shop(w, h, land):
    pw, ph = (560, 560) if land else (600, 660)
    px, py = (w - pw) // 2, (h - ph) // 2 + (20 if land else 0)
    cx = pw // 2
    ads = {"type": "component", "name": "AdsBtn", "xy": [px + 40, py + 70], "size": [pw - 80, ph - 110],
           "children": [
               image("coins", "_CoinPile", [(pw - 80) // 2 - (100 if land else 120), 0 if land else 10],
                     [200, 146] if land else [240, 175]),
               image("coin", "ui://UtilsPkg/_Coin", [(pw - 80) // 2 - 100, 158 if land else 218], [56, 56]),
               text("freeNumLab", [(pw - 80) // 2 - 36, 150 if land else 210], [170, 72], 60, "#FFE0781A",
                    align="left", bold=True, outline=2, outlineColor="#FFFFF2C8"),
               text("_DescLab", [10, 226 if land else 300], [pw - 100, 84 if land else 96], 28 if land else 30,
                    INK, singleLine=False, lineSpacing=2, maxLines=2),
               button("freeBtn", "BtnGreen", [(pw - 80) // 2 - 150, ph - 110 - 118]),
           ]}
    return window(w, h, frame(w, h, [px, py, pw, ph], extra=[ads]) + [coin_btn(w)])


write("ShopWnd", shop(720, 1280, False))
write("_ShopWnd", shop(1280, 720, True))

# ---- the free-coins offer ---------------------------------------------------

def free_coins(w, h, land):
    pw, ph = (600, 560) if land else (600, 700)
    px, py = (w - pw) // 2, (h - ph) // 2 + (20 if land else 0)
    cx = px + pw // 2
    # Landscape is 140 units shorter: a smaller chest and tighter rows.
    cw, chh = (200, 163) if land else (260, 212)
    chest_y = py + (46 if land else 60)
    row_y = chest_y + chh + 8
    desc_y = row_y + 78
    desc_h = 70 if land else 100
    extra = [
        {"type": "component", "name": "imgEffect1", "xy": [cx - 150, chest_y + 60], "size": [0, 0]},
        image("chest", "_Chest", [cx - cw // 2, chest_y], [cw, chh]),
        {"type": "component", "name": "imgEffect2", "xy": [cx + 150, chest_y + 60], "size": [0, 0]},
        image("coin", "ui://UtilsPkg/_Coin", [cx - 110, row_y + 8], [60, 60]),
        text("_CoinLabel", [cx - 44, row_y], [200, 76], 62, "#FFE0781A", align="left", bold=True,
             outline=2, outlineColor="#FFFFF2C8"),
        text("_DescLab", [px + 50, desc_y], [pw - 100, desc_h], 30, INK, singleLine=False, lineSpacing=4,
             maxLines=2),
        {"type": "button", "name": "_LookAdsBtn", "src": "BtnGreen", "xy": [cx - 150, py + ph - 142]},
        # Wide enough for the longest "free" (Russian) at the size of the others.
        image("freeTag", "_BtnOrange", [cx + 40, py + ph - 166], [180, 54], [40, 0, 40, 0]),
        text("_FreeLab", [cx + 50, py + ph - 164], [160, 40], 26, WHITE, bold=True, outline=1,
             outlineColor="#80000000"),
    ]
    return window(w, h, frame(w, h, [px, py, pw, ph], extra=extra) + [coin_btn(w)])


write("FreeCoinsWnd", free_coins(720, 1280, False))
write("_FreeCoinsWnd", free_coins(1280, 720, True))

# ---- new-game choices -------------------------------------------------------

def new_game(w, h, land):
    # Portrait leaves room for the large banner above and the banner below.
    if land:
        pw, ph = 760, 500
        px, py = (w - pw) // 2, (h - ph) // 2 + 20
    else:
        # Between the large banner at the top (500 units) and the banner at
        # the bottom (from 1168): the ribbon starts 14 below the large one.
        pw, ph = 600, 590
        px, py = (w - pw) // 2, 566
    extra = []
    names = [("btn1", "Green"), ("btn2", "Blue"), ("btn4", "Orange"), ("btn3", "Blue")]
    bw = 320 if land else 400
    if land:
        slots = [(px + 40, py + 110), (px + pw - 40 - bw, py + 110), (px + 40, py + 250), (px + pw - 40 - bw, py + 250)]
    else:
        slots = [(px + (pw - bw) // 2, py + 62 + i * 102) for i in range(4)]
    for (name, colour), (x, y) in zip(names, slots):
        # The four choices are one column (or grid) of titles: one size for all.
        b = dict(colour_button(colour, bw, "choices"), type="button", name=name, xy=[x, y])
        if name == "btn3":
            b["children"] = b["children"] + [image("red", "_RedDot", [bw - 30, -10], [38, 38])]
        extra.append(b)
    shop_y = py + ph - 124 if land else py + ph - 114
    # Portrait: the coin counter would sit under the large banner at the top,
    # so it stands in the panel next to the shop it opens.
    shop_x = px + pw // 2 - 60 if land else px + pw // 2 - 175
    extra.append({"type": "button", "name": "ads", "xy": [shop_x, shop_y], "size": [120, 96],
                  "controllers": [{"name": "button", "pages": ["up", "down"], "selected": 0}],
                  "children": [
                      image("pile", "_CoinPile", [0, 6], [120, 87]),
                      image("plus", "_RedDot", [88, 0], [32, 32]),
                      text("plusSign", [88, -2], [32, 32], 28, WHITE, bold=True, text="+"),
                  ]})
    coins = coin_btn(w) if land else dict(coin_btn(w), xy=[shop_x + 140, shop_y + 16], relations=CENTRE)
    return window(w, h, frame(w, h, [px, py, pw, ph], extra=extra) + [coins])


write("new_game", new_game(720, 1280, False))
write("_new_game", new_game(1280, 720, True))

# ---- win banner -------------------------------------------------------------

def success(w, h, land):
    cx, cy = w // 2, h // 2
    children = [
        {"type": "graph", "name": "shade", "xy": [0, 0], "size": [w, h], "shape": "rect", "fill": "#90000000",
         "relations": FILL},
        {"type": "component", "name": "_BtmPanel", "xy": [0, 0], "size": [w, h], "relations": FILL, "children": centred([
            image("glow", "_Trophy", [cx - 170, cy - 300], [340, 340]),
            image("ribbon", "_WinRibbon", [cx - 290, cy + 40], [580, 133]),
            text("win", [cx - 190, cy + 56], [380, 84], 54, WHITE, bold=True, outline=3),
        ])},
    ]
    comp = window(w, h, children)
    comp["transitions"][0]["items"][0]["ease"] = "backOut"
    return comp


write("SuccessWnd", success(720, 1280, False))
write("_SuccessWnd", success(1280, 720, True))

# ---- results ----------------------------------------------------------------

def stat_cell(name, label_name, x, y, w):
    return [
        {"type": "graph", "name": name + "Box", "xy": [x, y], "size": [w, 112], "shape": "rect",
         "fill": "#30B07A1C", "radius": 18},
        text(label_name, [x + 8, y + 8], [w - 16, 40], 28, "#FFA0622A"),
        text(name, [x + 8, y + 48], [w - 16, 56], 44, INK, bold=True),
    ]


def result(w, h, land):
    if land:
        pw, ph = 900, 560
    else:
        pw, ph = 620, 860
    px, py = (w - pw) // 2, (h - ph) // 2 + (20 if land else 30)
    cx = px + pw // 2
    extra = [text("score", [cx - 200, py + 66], [400, 90], 80, "#FFE0781A", bold=True, outline=3,
                  outlineColor="#FFFFF2C8")]
    if land:
        cw = 250
        xs = [px + 60, px + 60 + cw + 20]
        extra += stat_cell("time", "_Time", xs[0], py + 170, cw) + stat_cell("step", "_Step", xs[1], py + 170, cw)
        extra += [text("_History", [px + 60, py + 300], [cw * 2 + 20, 44], 30, INK)]
        rx, ry = px + pw - 290, py + 160
        extra += [
            {"type": "graph", "name": "rewardBox", "xy": [rx, ry], "size": [230, 170], "shape": "rect",
             "fill": "#40FFD25A", "radius": 22},
            image("_CoinImage", "ui://UtilsPkg/_Coin", [rx + 20, ry + 70], [72, 72]),
            text("reward", [rx + 98, ry + 72], [120, 70], 54, "#FFE0781A", align="left", bold=True),
            text("rewardHead", [rx + 10, ry + 12], [210, 44], 30, "#FFA0622A"),
            button("rank", "BtnBlue", [px + 40, py + ph - 150], [250, 96], titleFitGroup="actions", titleMaxLines=2),
            button("goShop", "BtnOrange", [px + 310, py + ph - 150], [300, 96], titleFitGroup="actions",
                   titleMaxLines=2),
            button("close", "BtnGreen", [px + 630, py + ph - 150], [230, 96], titleFitGroup="actions",
                   titleMaxLines=2),
        ]
    else:
        cw = 250
        xs = [px + 50, px + pw - 50 - cw]
        extra += stat_cell("time", "_Time", xs[0], py + 176, cw) + stat_cell("step", "_Step", xs[1], py + 176, cw)
        extra += [text("_History", [px + 50, py + 306], [pw - 100, 44], 30, INK)]
        ry = py + 370
        extra += [
            {"type": "graph", "name": "rewardBox", "xy": [px + 50, ry], "size": [pw - 100, 150], "shape": "rect",
             "fill": "#40FFD25A", "radius": 22},
            text("rewardHead", [px + 60, ry + 10], [pw - 120, 44], 30, "#FFA0622A"),
            image("_CoinImage", "ui://UtilsPkg/_Coin", [cx - 100, ry + 62], [72, 72]),
            text("reward", [cx - 20, ry + 62], [160, 72], 56, "#FFE0781A", align="left", bold=True),
            button("close", "BtnGreen", [cx - 150, py + ph - 300]),
            # One word ("Leaderboard") cannot wrap: the blue one is the wider.
            button("rank", "BtnBlue", [px + 40, py + ph - 170], [260, 96], titleFitGroup="actions", titleMaxLines=2),
            button("goShop", "BtnOrange", [px + 320, py + ph - 170], [260, 96], titleFitGroup="actions",
                   titleMaxLines=2),
        ]
    return window(w, h, frame(w, h, [px, py, pw, ph], close=False, blank=False, extra=extra) + [coin_btn(w)])


write("ResultWnd", result(720, 1280, False))
write("_ResultWnd", result(1280, 720, True))

# ---- statistics ----------------------------------------------------------------

ROWS = ["win", "fail", "mintime", "maxtime", "sharetime", "minstep", "maxstep", "backwin", "highscore"]


def stat_label():
    # Arabic reads the row from the right: the name at the right edge, the
    # figure at the left, instead of both pressed together on the right.
    return {"size": [520, 56], "mirrorRtl": True, "children": [
        {"type": "graph", "name": "line", "xy": [0, 54], "size": [520, 2], "shape": "rect", "fill": "#30A0622A"},
        # Row names are the long side: the figure needs a third of the row.
        text("head", [8, 4], [372, 48], 28, INK, align="left", fitGroup="heads"),
        text("title", [384, 4], [128, 48], 30, "#FFB0561A", align="right", bold=True),
    ]}


write("ScoreLabel", stat_label())


def pice(name, heading, x, y):
    kids = [{"type": "graph", "name": "bg", "xy": [0, 0], "size": [560, 600], "shape": "rect",
             "fill": "#26B07A1C", "radius": 20},
            text(heading, [20, 10], [520, 56], 36, "#FFB51F28", bold=True)]
    for i, row in enumerate(ROWS):
        kids.append({"type": "component", "name": row, "src": "ScoreLabel", "xy": [20, 72 + i * 58]})
    return {"type": "component", "name": name, "xy": [x, y], "size": [560, 600], "children": kids}


def score(w, h, land):
    if land:
        # Two suit counts side by side, the third under them: the wide screen
        # shows twice what the portrait column does.
        pw, ph = 1240, 640
        px, py = (w - pw) // 2, (h - ph) // 2 + 30
        sw = 1140
        pices = [pice("pice1", "one_pice", 0, 0), pice("pice3", "two_pice", 580, 0),
                 pice("pice4", "four_pice", 290, 620)]
    else:
        pw, ph = 640, 900
        px, py = (w - pw) // 2, (h - ph) // 2 + 20
        sw = 560
        pices = [pice("pice1", "one_pice", 0, 0), pice("pice3", "two_pice", 0, 620),
                 pice("pice4", "four_pice", 0, 1240)]
    sh = ph - 110
    scroller = {"type": "component", "name": "scroller", "xy": [px + (pw - sw) // 2, py + 70], "size": [sw, sh],
                "scroll": {"direction": "vertical", "bounce": True}, "children": pices}
    return window(w, h, frame(w, h, [px, py, pw, ph], extra=[scroller]))


write("ScoreWnd", score(720, 1280, False))
write("_ScoreWnd", score(1280, 720, True))


# ---- tasks ------------------------------------------------------------------

GREEN_INK = "#FF2F7A3A"


def task_bar(name, xy, size, font=22):
    """A progress bar from the task pictures: the track, the fill "bar" the
    toolkit stretches, and "title" with the count."""
    w, h = size
    return {"type": "progress", "name": name, "xy": xy, "size": size, "progress": {"min": 0, "max": 1, "value": 0, "titleType": "valueAndMax"},
            "children": [
                image("track", "_TaskBar", [0, 0], [w, h], [14, 0, 14, 0]),
                image("bar", "_TaskBarFill", [0, 0], [w, h], [14, 0, 14, 0]),
                text("title", [0, -2], [w, h + 4], font, WHITE, bold=True, outline=2, outlineColor="#A0204010"),
            ]}


def task_item():
    w, h = 580, 128
    bx = 410  # the buttons' column
    return {"size": [w, h], "children": [
        image("plate", "_TaskRow", [0, 0], [w, h], [24, 24, 24, 24]),
        {"type": "loader", "name": "icon", "xy": [14, 22], "size": [84, 84], "url": "ui://Card/_TaskIcon_star",
         "fill": "scale", "touchable": False},
        # wraps at the font size of its neighbours; the window steps the font
        # down only for a translation longer than two lines
        text("desc", [110, 4], [290, 74], 26, INK, align="left", singleLine=False, lineSpacing=0, autoSize="none"),
        task_bar("bar", [110, 84], [290, 28], 20),
        text("reward", [bx, 6], [160, 30], 22, "#FFA0622A"),
        image("coin", "ui://UtilsPkg/_Coin", [bx + 24, 38], [34, 34]),
        text("coinLab", [bx + 56, 34], [90, 40], 30, "#FFE0781A", align="left", bold=True),
        button("_ClaimBtn", "BtnGreen", [bx, 72], [160, 54], titleFontSize=24),
        button("_GoToBtn", "BtnBlue", [bx, 72], [160, 54], titleFontSize=24),
        image("_Done", "_Tick", [bx + 58, 76], [44, 44], visible=False),
    ]}


write("TaskItem", task_item())


def day_chest(i, x, y):
    return {"type": "button", "name": "_Libao%d" % i, "xy": [x, y], "size": [150, 150],
            "button": {"downEffect": "scale"},
            "controllers": [{"name": "state", "pages": ["closed", "ready", "open"], "selected": 0}],
            "children": [
                image("_Effect", "_TaskGlow", [0, -10], [150, 150], visible=False),
                image("closed", "_ChestClosed", [25, 6], [100, 100],
                      gears={"state": {"1": {"visible": False}, "2": {"visible": False}}}),
                image("ready", "_ChestReady", [25, 6], [100, 100], visible=False,
                      gears={"state": {"1": {"visible": True}}}),
                image("open", "_ChestOpen", [25, 6], [100, 100], visible=False,
                      gears={"state": {"2": {"visible": True}}}),
                {"type": "graph", "name": "needBg", "xy": [104, 4], "size": [38, 38], "shape": "ellipse",
                 "fill": "#FF3E9A4E", "lineSize": 2, "lineColor": "#FFFFFFFF"},
                text("need", [104, 4], [38, 38], 24, WHITE, bold=True),
                image("coin", "ui://UtilsPkg/_Coin", [34, 110], [34, 34]),
                text("title", [68, 106], [70, 40], 28, "#FFE0781A", align="left", bold=True,
                     outline=1, outlineColor="#FFFFF2C8"),
            ]}


def task_window(w, h, land):
    if land:
        pw, ph = 1120, 600
        px, py = (w - pw) // 2, (h - ph) // 2 + 40
        # the chests and the overall bar on the left, the list on the right
        lx, lw, bh = px + 30, 420, 300
        by = py + 70 + (ph - 110 - bh) // 2
        extra = [
            {"type": "graph", "name": "chestBox", "xy": [lx, by], "size": [lw, bh], "shape": "rect",
             "fill": "#30B07A1C", "radius": 22},
            task_bar("bar", [lx + 30, by + 36], [lw - 60, 34], 24),
        ]
        for i in range(3):
            extra.append(day_chest(i, lx + 10 + i * 135, by + 112))
        lst_x, lst_y = lx + lw + 20, py + 70
        lst_w, lst_h = 580, ph - 100
    else:
        pw, ph = 660, 1010
        px, py = (w - pw) // 2, 140
        extra = [
            {"type": "graph", "name": "chestBox", "xy": [px + 30, py + 66], "size": [pw - 60, 250], "shape": "rect",
             "fill": "#30B07A1C", "radius": 22},
            task_bar("bar", [px + 70, py + 90], [pw - 140, 34], 24),
        ]
        for i in range(3):
            extra.append(day_chest(i, px + 70 + i * 185, py + 148))
        lst_x, lst_y = px + (pw - 580) // 2, py + 336
        lst_w, lst_h = 580, ph - 336 - 40
    extra.append({"type": "list", "name": "_List", "xy": [lst_x, lst_y], "size": [lst_w, lst_h],
                  "scroll": {"direction": "vertical", "bounce": True},
                  "list": {"defaultItem": "ui://Card/TaskItem", "layout": "column", "lineGap": 10,
                           "selectionMode": "none"}})
    return window(w, h, frame(w, h, [px, py, pw, ph], extra=extra) + [coin_btn(w)])


write("TaskWnd", task_window(720, 1280, False))
write("_TaskWnd", task_window(1280, 720, True))
