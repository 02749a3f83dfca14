#!/usr/bin/env python3
"""Writes Tovrel's menu screen templates (assets/Objects/CanvasPrefabs/*.json)."""
import json, os, sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Objects", "CanvasPrefabs")

# Palette
NAVY_DEEP = [0.043, 0.078, 0.157, 1]
NAVY = [0.059, 0.106, 0.2, 1]
NAVY_MID = [0.106, 0.192, 0.388, 1]
NAVY_LIGHT = [0.153, 0.29, 0.54, 1]
AMBER = [1.0, 0.714, 0.153, 1]
AMBER_LIGHT = [1.0, 0.831, 0.361, 1]
ORANGE = [1.0, 0.549, 0.102, 1]
WHITE = [1, 1, 1, 1]
SOFT_WHITE = [0.85, 0.9, 1, 1]
GREEN = [0.2, 0.72, 0.35, 1]
RED = [0.88, 0.26, 0.24, 1]
GREY = [0.45, 0.52, 0.62, 1]

def a(c, alpha):
    return [c[0], c[1], c[2], alpha]

def RT(anchor=None, amin=None, amax=None, pos=None, size=None, pivot=None):
    r = {"type": "RectTransform"}
    if anchor is not None: r["anchor"] = anchor
    if amin is not None: r["anchorMin"] = amin
    if amax is not None: r["anchorMax"] = amax
    if pos is not None: r["anchoredPosition"] = pos
    if size is not None: r["size"] = size
    if pivot is not None: r["pivot"] = pivot
    return r

def STRETCH(inset=(0, 0)):
    return RT(amin=[0, 0], amax=[1, 1], size=[-inset[0], -inset[1]])

def IMG(sprite=None, color=WHITE, kind=None, ray=None, **kw):
    i = {"type": "Image", "color": color}
    if sprite: i["sprite"] = "Images/UI/" + sprite
    if kind: i["imageType"] = kind
    if ray is not None: i["raycastTarget"] = ray
    i.update(kw)
    return i

def TXT(text, size=28, color=WHITE, align=None, bold=True):
    t = {"type": "Text", "text": text, "fontSize": size, "color": color}
    if align: t["alignment"] = align
    if not bold: t["bold"] = False
    return t

def BTN(handler=None, interactable=True):
    b = {"type": "Button"}
    if handler: b["onClick"] = "MenuScript." + handler if "." not in handler else handler
    if not interactable: b["interactable"] = False
    return b

def ANIM(clip, length=0.4, wrap=None, amplitude=None):
    an = {"type": "Animation", "clip": clip, "length": length}
    if wrap: an["wrapMode"] = wrap
    if amplitude is not None: an["amplitude"] = amplitude
    return an

def N(name, comps, children=None, **kw):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    n.update(kw)
    return n

def canvas(name, order, children, extra=None, canvas_fields=None):
    c = {"type": "Canvas"}
    c.update(canvas_fields or {})
    c["sortingOrder"] = order
    comps = [c, {"type": "RectTransform"}]
    if extra: comps += extra
    return N(name, comps, children)

# ---------------------------------------------------------------- two layouts

# The reference screen is 1280x720 held sideways and 720x1280 held upright (the canvas scales by the geometric
# mean of the two ratios, so a phone held upright is 720 reference pixels wide). Screens that fill the display
# are designed for both: `dual` takes a rectangle for each and solves anchors and offsets so that every edge
# lands where it should in both; other sizes fall in between, each edge following the parent's width or height.
LAND = (1280, 720)
PORT = (720, 1280)

def _r(v):
    v = round(v, 4)
    return int(v) if v == int(v) else v

def dual(land, port, parent_land=LAND, parent_port=PORT):
    """`land` and `port` are (centre x, centre y from the top, width, height) inside the parent."""
    def edges(box, parent):
        cx, cy, w, h = box
        return [cx - w / 2, cx + w / 2, parent[1] - cy - h / 2, parent[1] - cy + h / 2]
    el, ep = edges(land, parent_land), edges(port, parent_port)
    spans = [(parent_land[0], parent_port[0])] * 2 + [(parent_land[1], parent_port[1])] * 2
    k, off = [], []
    for l, p, (sl, sp) in zip(el, ep, spans):
        if sl == sp:
            if abs(l - p) > 1e-6:
                raise ValueError("a parent of one size cannot place a child two ways")
            k.append(0.0)
            off.append(l)
        else:
            k.append((l - p) / (sl - sp))
            off.append(l - k[-1] * sl)
    size = [off[1] - off[0], off[3] - off[2]]
    pos = [(off[0] + off[1]) / 2, (off[2] + off[3]) / 2]
    # Past the two parent sizes the rectangle keeps its size and its place in proportion (see RectTransform).
    return {"type": "RectTransform", "anchorMin": [_r(k[0]), _r(k[2])], "anchorMax": [_r(k[1]), _r(k[3])],
            "anchoredPosition": [_r(pos[0]), _r(pos[1])], "size": [_r(size[0]), _r(size[1])],
            "spanMin": [min(parent_land[0], parent_port[0]), min(parent_land[1], parent_port[1])],
            "spanMax": [max(parent_land[0], parent_port[0]), max(parent_land[1], parent_port[1])]}

# ---------------------------------------------------------------- shared pieces

def background(name="Background"):
    """Deep navy backdrop with a soft glow at the top and a darker pool at the bottom."""
    return N(name, [STRETCH(), IMG(None, NAVY, ray=True)], [
        N("GlowTop", [RT(anchor=[0.5, 1], pos=[0, -40], size=[1100, 1100]), IMG("circle", a(NAVY_LIGHT, 0.35), ray=False)]),
        N("GlowLow", [RT(anchor=[0.5, 0], pos=[0, -380], size=[1500, 900]), IMG("circle", a(NAVY_DEEP, 0.8), ray=False)]),
    ])

def pill(name, icon, label_name, text, anchor, pos, pivot, handler=None):
    """A header pill: icon and a number, e.g. the star and coin totals."""
    comps = [RT(anchor=anchor, pos=pos, size=[200, 60], pivot=pivot), IMG("panel", a(NAVY_DEEP, 0.85), "sliced")]
    if handler: comps.append(BTN(handler))
    return N(name, comps, [
        N("Icon", [RT(anchor=[0, 0.5], pos=[34, 2], size=[58, 58]), IMG(icon, ray=False, preserveAspect=True)]),
        N(label_name, [RT(amin=[0, 0], amax=[1, 1], pos=[26, 0], size=[-68, 0]), TXT(text, 28, WHITE)]),
    ])

def header_totals(right_only=False):
    """StarBtn and CoinBtn. On the home menu they sit in the two top corners; elsewhere side by side at the top right."""
    if right_only:
        return [pill("StarBtn", "StarColor", "StarCount", "0/366", [1, 1], [-236, -22], [1, 1]),
                pill("CoinBtn", "coin", "CoinCount", "0", [1, 1], [-22, -22], [1, 1])]
    return [pill("StarBtn", "StarColor", "StarCount", "0/366", [0, 1], [22, -22], [0, 1]),
            pill("CoinBtn", "coin", "CoinCount", "0", [1, 1], [-22, -22], [1, 1])]

def round_button(name, glyph, handler, anchor, pos, size=84, color=NAVY_LIGHT, caption=None, caption_width=140, caption_font=17):
    ch = [N("Glyph", [RT(anchor=[0.5, 0.5], pos=[0, 3], size=[size * 0.62, size * 0.62]), IMG("Glyphs/" + glyph, ray=False)])]
    if caption:
        ch.append(N("Caption", [RT(anchor=[0.5, 0], pos=[0, -16], size=[caption_width, 26]), TXT(caption, caption_font, a(SOFT_WHITE, 0.9))]))
    return N(name, [RT(anchor=anchor, pos=pos, size=[size, size]), IMG("circle", color), BTN(handler)], ch)

def back_button(handler):
    return N("BackBtn", [RT(anchor=[0, 1], pos=[62, -52], size=[80, 80]), IMG("circle", NAVY_LIGHT), BTN(handler)], [
        N("Glyph", [RT(anchor=[0.5, 0.5], pos=[0, 2], size=[48, 48]), IMG("Glyphs/back", ray=False)])])

def shade(c, k):
    return [c[0] * k, c[1] * k, c[2] * k, c[3]]

def wide_button(name, label, handler, anchor, pos, size, color=NAVY_LIGHT, glyph=None, font=28, text_color=WHITE,
                interactable=True, label_name="Label", rect=None):
    """A chunky rounded button: a darker lip under the face, an optional icon at the left, the label."""
    h = size[1]
    ch = [N("Face", [RT(amin=[0, 0], amax=[1, 1], pos=[0, 3], size=[0, -6]), IMG("panel", color, "sliced", False)])]
    if glyph:
        path = glyph[1:] if glyph.startswith("/") else "Glyphs/" + glyph  # "/name": a picture of its own
        ch.append(N("Icon", [RT(anchor=[0, 0.5], pos=[h * 0.62, 3], size=[h * 0.8, h * 0.8]), IMG(path, ray=False, preserveAspect=True)]))
        ch.append(N(label_name, [RT(amin=[0, 0], amax=[1, 1], pos=[h * 0.5, 3], size=[-h * 1.0 - 16, 0]), TXT(label, font, text_color)]))
    else:
        ch.append(N(label_name, [RT(amin=[0, 0], amax=[1, 1], pos=[0, 3], size=[-20, 0]), TXT(label, font, text_color)]))
    comps = [rect or RT(anchor=anchor, pos=pos, size=size), IMG("panel", shade(color, 0.62), "sliced"), BTN(handler, interactable)]
    return N(name, comps, ch)

def tile_button(name, label, handler, glyph, rect, color=NAVY_LIGHT, font=20):
    """A square-ish menu tile: the icon above its label."""
    return N(name, [rect, IMG("panel", shade(color, 0.62), "sliced"), BTN(handler)], [
        N("Face", [RT(amin=[0, 0], amax=[1, 1], pos=[0, 3], size=[0, -6]), IMG("panel", color, "sliced", False)]),
        N("Icon", [RT(anchor=[0.5, 0.5], pos=[0, 17], size=[66, 66]), IMG("Glyphs/" + glyph, ray=False, preserveAspect=True)]),
        N("Label", [RT(amin=[0, 0], amax=[1, 0], pivot=[0.5, 0], pos=[0, 14], size=[-16, 30]), TXT(label, font, WHITE)]),
    ])

def screen_title(text):
    """The title of a full screen: in the top bar between the back button and the totals when held sideways,
    on a line of its own below them when held upright (in between it stays clear of the totals)."""
    return N("Title", [dual((473, 52, 560, 60), (360, 132, 640, 60)), TXT(text, 34, AMBER)])

def dim(alpha=0.7):
    return N("Dim", [STRETCH(), IMG(None, a(NAVY_DEEP, alpha))])

def accent(color=AMBER):
    """A short bar centred at the top of a dialog, inside its rounded corners."""
    return N("Rim", [RT(anchor=[0.5, 1], pos=[0, -14], size=[96, 6]), IMG("panel", a(color, 0.95), "sliced", False)])

def dialog_panel(name, size, children, anim=True, color=AMBER):
    comps = [RT(anchor=[0.5, 0.5], size=size), IMG("panel", NAVY_MID, "sliced")]
    if anim: comps.append(ANIM("pop", 0.3))
    return N(name, comps, [accent(color)] + children)

def heading(name, text, y, size=36, color=AMBER, width=560, height=56):
    return N(name, [RT(anchor=[0.5, 1], pos=[0, y], size=[width, height]), TXT(text, size, color)])

# ---------------------------------------------------------------- screens

def main_menu():
    # Sideways: logo, title, START and the three tiles in the middle column, the round buttons along the bottom.
    # Upright: a bigger logo and START lower down, so the column fills the height.
    bottom = [("LeaderboardBtn", "leaderboard", "showLeaderBoardUI", AMBER, "RANKS"),
              ("AchievementsBtn", "trophy", "ShowAchievementWindow", AMBER, "AWARDS"),
              ("RateBtn", "rate", "onRateUsClicked", NAVY_LIGHT, "RATE"),
              ("ShareBtn", "share", "OnFacebookShareClicked", NAVY_LIGHT, "SHARE"),
              ("CreditsBtn", "credits", "creditsBtnClicked", NAVY_LIGHT, "CREDITS"),
              ("ExitBtn", "exit", "onExitBtnClicked", RED, "EXIT")]
    # Each caption keeps to its own button's slot, so a long word in another language (MITWIRKENDE,
    # UDOSTĘPNIJ) does not run into its neighbour's.
    row = []
    slot = 120
    for i, (n, g, h, c, cap) in enumerate(bottom):
        x = (i - 2.5) * slot
        row.append(round_button(n, g, h, [0.5, 0], [x, 96], 84, c, cap, caption_width=slot - 4, caption_font=14))
    sec = [("DailyChallengeBtn", "DAILY", "onDailyChallengeClicked", "calendar"),
           ("GarageBtn", "GARAGE", "ShowGarage", "garage"),
           ("SettingsBtn", "SETTINGS", "onSettingsBtnClicked", "settings")]
    secs = [tile_button(n, l, h, g, dual((640 + (i - 1) * 228, 474, 212, 104), (360 + (i - 1) * 216, 900, 200, 112)))
            for i, (n, l, h, g) in enumerate(sec)]
    start = N("StartBtn", [dual((640, 334, 400, 118), (360, 730, 440, 130)), IMG("button", AMBER, "sliced"), BTN("onStartBtnClicked"),
                           ANIM("pulse", 1.6, "loop", 0.04)], [
        N("Label", [RT(amin=[0, 0], amax=[1, 1], pos=[0, 5], size=[0, 0]), TXT("START", 50, NAVY)])])
    return canvas("MainMenuCanvas", 10, [
        background(),
        N("Logo", [dual((640, 96, 150, 150), (360, 300, 250, 250)), IMG("logo", ray=False, preserveAspect=True), ANIM("bob", 2.4, "loop", 0.4)]),
        N("GameTitle", [dual((640, 206, 600, 80), (360, 490, 600, 80)), TXT("TOVREL", 66, AMBER)]),
        N("Tagline", [dual((640, 250, 600, 30), (360, 538, 600, 30)), TXT("PARK  IT  PERFECT", 18, a(SOFT_WHITE, 0.7))]),
        start,
    ] + secs + row + header_totals())

def with_sound_icon(node, music):
    """Gives a button's icon the component that shows the sound (or the music) on or off."""
    for c in node.get("children", []):
        if c["name"] in ("Icon", "Glyph"):
            c["components"].append({"type": "SoundIcon", "music": music})
    return node

def desktop_settings():
    """The settings a desktop player expects: a button on the settings panel opens a panel of volume
    sliders and the keys of a level; the type button gets a line saying what the two types mean."""
    opener = round_button("ControlsBtn", "settings", "DesktopSettings.openControls", [1, 1], [-52, -45], 60)
    type_hint = N("TypeHint", [RT(anchor=[0.5, 1], pos=[0, -399], size=[564, 22]),
                              TXT("Casual: the wheels turn further.  Simulation: they turn like a real car's.", 15, a(SOFT_WHITE, 0.85), bold=False)])
    def slider(name, label, music, y):
        return N(name, [RT(anchor=[0.5, 1], pos=[0, y], size=[500, 50])], [
            N("Label", [RT(anchor=[0, 0.5], pos=[70, 0], size=[140, 40]), TXT(label, 22, SOFT_WHITE, "left")]),
            N("Bar", [RT(anchor=[0, 0.5], pos=[290, 0], size=[250, 22]), IMG("panel", a(NAVY_DEEP, 0.9), "sliced"),
                      {"type": "VolumeSlider", "music": music}], [
                N("Fill", [STRETCH((-8, -8)), IMG(None, AMBER, kind="filled", ray=False, fillMethod="horizontal", fillAmount=1)])]),
            N("Value", [RT(anchor=[1, 0.5], pos=[-40, 0], size=[80, 40]), TXT("100 %", 20, WHITE)]),
        ])
    keys = [("Gas", "W"), ("Brake", "S"), ("Left", "A"), ("Right", "D"), ("Gear", "Space"), ("Camera", "C"), ("Pause", "P"),
            ("Handbrake", "Left Shift")]
    rows = []
    for i, (action, key) in enumerate(keys):
        col, row = i % 2, i // 2
        x = -126 + col * 252
        rows.append(N("Key_" + action, [RT(anchor=[0.5, 1], pos=[x, -262 - row * 62], size=[240, 54]),
                                        IMG("panel", shade(NAVY_LIGHT, 0.8), "sliced"), BTN(), {"type": "KeyBindingButton", "action": i}], [
            N("Action", [RT(anchor=[0, 0.5], pos=[58, 0], size=[104, 40]),
                         TXT(action.upper(), 18 if len(action) <= 7 else 12, a(SOFT_WHITE, 0.85), "left")]),
            N("Key", [RT(anchor=[1, 0.5], pos=[-78, 0], size=[150, 40]), TXT(key, 20, AMBER_LIGHT)]),
        ]))
    panel = N("ControlsPanel", [RT(anchor=[0.5, 0.5], pos=[0, -4], size=[580, 654]), IMG("panel", a(NAVY_MID, 0.98), "sliced")], [
        N("PanelTitle", [RT(anchor=[0.5, 1], pos=[0, -44], size=[500, 56]), TXT("VOLUME & KEYS", 34, AMBER)]),
        slider("Effects", "EFFECTS", False, -112),
        slider("Music", "MUSIC", True, -170),
        N("KeysLabel", [RT(anchor=[0.5, 1], pos=[0, -222], size=[500, 28]), TXT("KEYS (TAP ONE, THEN PRESS THE NEW KEY)", 16, a(SOFT_WHITE, 0.8))]),
    ] + rows + [
        wide_button("RearViewBtn", "REAR VIEW IN REVERSE : ON", "DesktopSettings.toggleRearView", [0.5, 1], [0, -503], [500, 44], NAVY_LIGHT, None, 18),
        N("Fixed", [RT(anchor=[0.5, 0], pos=[0, 112], size=[560, 24]),
                    TXT("Arrows, Tab, right and middle mouse buttons and a gamepad always work.", 14, a(SOFT_WHITE, 0.7), bold=False)]),
        wide_button("DoneBtn", "DONE", "DesktopSettings.closeControls", [0.5, 0], [0, 56], [260, 64], AMBER, None, 24, NAVY),
    ], active=False)
    return opener, type_hint, panel

def analytics_switch(pos, size):
    """ANALYTICS : ON / OFF: whether the game keeps its analytics on this computer (its component writes the label)."""
    b = wide_button("Analytics", "ANALYTICS : ON", "AnalyticsToggle.toggle", [0.5, 1], pos, size, NAVY_LIGHT, None, 19)
    b["components"].append({"type": "AnalyticsToggle"})
    return b

def settings():
    rows = [("Sound", "SOUND : ENABLED", "onSoundBtnClicked", "sound_on"),
            ("Music", "MUSIC : ENABLED", "onMusicBtnClicked", "music_on"),
            ("Graphics", "GRAPHICS : HIGH", "onGraphicsBtnClicked", "settings"),
            ("Type", "TYPE : CASUAL", "onDrivingTypeBtnClicked", "garage")]
    items = [wide_button(n, l, h, [0.5, 1], [0, -112 - i * 80], [500, 70], NAVY_LIGHT, g, 25) for i, (n, l, h, g) in enumerate(rows)]
    with_sound_icon(items[0], False)
    with_sound_icon(items[1], True)
    opener, type_hint, controls = desktop_settings()
    items += [opener, type_hint]
    items.append(N("SteeringLabel", [RT(anchor=[0.5, 1], pos=[0, -424], size=[500, 30]), TXT("STEERING WHEEL SIDE", 20, a(SOFT_WHITE, 0.8))]))
    items.append(wide_button("LeftSteering", "LEFT", "onLeftSteeringClicked", [0.5, 1], [-127, -472], [246, 66], NAVY_LIGHT, None, 26))
    items.append(wide_button("RightSteering", "RIGHT", "onRightSteeringClicked", [0.5, 1], [127, -472], [246, 66], NAVY_LIGHT, None, 26))
    # The side in use cannot be pressed; the game shows this amber "chosen" face over its button instead
    # of the dimmed look of a disabled button. It lets touches through to the button below.
    for side, x in (("Left", -127), ("Right", 127)):
        items.append(N(side + "SteeringInUse", [RT(anchor=[0.5, 1], pos=[x, -472], size=[246, 66])], [
            N("Lip", [STRETCH(), IMG("panel", shade(AMBER, 0.62), "sliced", False)]),
            N("Face", [RT(amin=[0, 0], amax=[1, 1], pos=[0, 3], size=[0, -6]), IMG("panel", AMBER, "sliced", False)]),
            N("Label", [RT(amin=[0, 0], amax=[1, 1], pos=[0, 3], size=[-20, 0]), TXT("\u2713 " + side.upper(), 26, NAVY)]),
        ], active=(side == "Left")))
    # The language of the game's texts, one tap to the next (its component writes the label).
    items.append(wide_button("LanguageBtn", "LANGUAGE : ENGLISH", "DesktopSettings.nextLanguage", [0.5, 1], [0, -532], [500, 42],
                             NAVY_LIGHT, None, 18))
    items.append(wide_button("RestoreBtn", "RESTORE FROM CLOUD", "onRestoreCloud", [0.5, 1], [127, -592], [246, 64], a(GREEN, 1), None, 19))
    items.append(analytics_switch([-127, -592], [246, 64]))
    panel = N("SettingsPanel", [RT(anchor=[0.5, 0.5], pos=[0, -4], size=[580, 654]), IMG("panel", a(NAVY_MID, 0.96), "sliced")],
              [N("PanelTitle", [RT(anchor=[0.5, 1], pos=[0, -44], size=[500, 56]), TXT("SETTINGS", 38, AMBER)])] + items)
    restore = N("RestoreMenu", [STRETCH()], [
        dim(0.75),
        dialog_panel("RestorePanel", [560, 300], [
            heading("Question", "RESTORE PROGRESS?", -64, 32),
            N("Detail", [RT(anchor=[0.5, 0.55], size=[480, 70]), TXT("Your saved game in the cloud replaces the progress on this device.", 20, SOFT_WHITE, bold=False)]),
            wide_button("YesBtn", "RESTORE", "onRestoreCloudYes", [0.5, 0], [-120, 62], [210, 70], GREEN, None, 24),
            wide_button("NoBtn", "CANCEL", "onRestoreCloudNo", [0.5, 0], [120, 62], [210, 70], NAVY_LIGHT, None, 24),
        ])], active=False)
    return canvas("SettingsCanvas", 20, [background(), panel, controls, back_button("onSettingsBackClicked"), restore],
                  [{"type": "DesktopSettings"}])

def list_area(name, land_top=100, port_top=196, land_w=660, port_w=680, bottom_gap=10, children=None, comps=None):
    """The scrolling body of a list screen, under the title."""
    lh = LAND[1] - land_top - bottom_gap
    ph = PORT[1] - port_top - bottom_gap
    rect = dual((640, land_top + lh / 2, land_w, lh), (360, port_top + ph / 2, port_w, ph))
    return N(name, [rect, {"type": "ScrollRect", "vertical": True}] + (comps or []), children)

LIST_LAND = (660, 610)   # the list area's size when held sideways
LIST_PORT = (680, 1074)  # and upright

def pack_select():
    names = ["CITY STREETS", "HARBOUR DOCKS", "DESERT MOTEL", "MOUNTAIN PASS"]
    tints = [AMBER, [0.35, 0.75, 0.95, 1], ORANGE, [0.55, 0.85, 0.45, 1]]
    # Sideways the four packs fit the height; upright they are taller and centred.
    land_h, land_pitch = 136, 150
    port_h, port_pitch = 170, 196
    land_top = (LIST_LAND[1] - (3 * land_pitch + land_h)) / 2
    port_top = 60
    packs = []
    for i in range(4):
        p = i + 1
        rect = dual((LIST_LAND[0] / 2, land_top + land_h / 2 + i * land_pitch, 620, land_h),
                    (LIST_PORT[0] / 2, port_top + port_h / 2 + i * port_pitch, 640, port_h), LIST_LAND, LIST_PORT)
        # Everything of the entry sits on its button, so that a locked pack is dimmed as a whole.
        packs.append(N("Entry_%d" % p, [rect], [
            N("Pack_%d" % p, [STRETCH(), IMG("panel", NAVY_LIGHT, "sliced"), BTN("packBtnEvent")], [
                N("Stripe", [RT(amin=[0, 0], amax=[0, 1], pivot=[0, 0.5], pos=[12, 0], size=[8, -56]), IMG(None, tints[i], ray=False)]),
                N("Badge", [RT(anchor=[0, 0.5], pos=[84, 0], size=[104, 104]), IMG("circle", a(NAVY_DEEP, 0.8), ray=False)], [
                    N("PackNo", [STRETCH(), TXT(str(p), 52, tints[i])])]),
                N("PackName", [RT(amin=[0, 1], amax=[1, 1], pivot=[0, 1], pos=[160, -22], size=[-180, 40]), TXT("PACK %d  \u00b7  %s" % (p, names[i]), 24, WHITE, "left")]),
                # "0/28", or what opens a locked pack; the badge of a completed pack beside the count.
                N("NumText", [RT(anchor=[0, 0], pivot=[0, 0], pos=[160, 22], size=[250, 50]), TXT("0/28", 34, AMBER_LIGHT, "left")], [
                    N("DoneBadge", [RT(anchor=[0, 0.5], pos=[150, 0], size=[52, 52]), IMG("levelcompleted", ray=False)], active=False)]),
                N("StarIcon", [RT(anchor=[1, 0], pos=[-176, 46], size=[40, 40]), IMG("StarColor", ray=False)]),
                N("StarGroup", [RT(anchor=[1, 0], pivot=[1, 0], pos=[-26, 24], size=[140, 44]), TXT("0/84", 28, WHITE, "right")]),
            ], tag="PackObj"),
        ]))
    scroll = list_area("Scroll View", children=[
        N("Viewport", [STRETCH(), {"type": "RectMask"}, IMG(None, [1, 1, 1, 0])], [
            N("Content", [STRETCH()], packs)])])
    return canvas("PackSelectCanvas", 20, [background(), screen_title("CHOOSE A PACK"), scroll, back_button("gotoMainMenu")] + header_totals(True))

def level_select():
    # Sideways seven columns of four rows; upright four columns of seven; in between as many columns as fit.
    # The grid lays itself out (GridLayout) and scrolls when its rows do not fit.
    land, port = (1240, 600), (700, 1060)
    btns = []
    for i in range(28):
        L = i + 1
        btns.append(N("levelbtn_%d" % L, [RT(anchor=[0, 1], size=[112, 112]), IMG("levelunlocked", preserveAspect=True), BTN("onLevelBtnClicked")], [
            N("Number", [RT(amin=[0, 0.5], amax=[1, 0.5], pos=[0, 4], size=[0, 56]), TXT(str(L), 38, WHITE)]),
            N("Star", [RT(anchor=[0.5, 0], pos=[0, -8], size=[84, 28]), IMG("rating_0", ray=False, preserveAspect=True)]),
        ]))
    grid = {"type": "GridLayout", "cellSize": [112, 112], "minPitchX": 160, "pitchY": 148, "minColumns": 3, "maxColumns": 7,
            "padTop": 4, "padBottom": 28}  # the stars hang 24 below a button
    content = N("Content", [STRETCH()], [N("LevelButtons", [STRETCH(), grid], btns)])
    area = dual((640, 96 + land[1] / 2, land[0], land[1]), (360, 200 + port[1] / 2, port[0], port[1]))
    # The game moves "LevelOverlay" 15 down when the grid opens; the area leaves room for it.
    overlay = N("LevelOverlay", [STRETCH()], [
        N("ScrollView", [area, {"type": "ScrollRect", "vertical": True}], [
            N("Viewport", [STRETCH(), {"type": "RectMask"}, IMG(None, [1, 1, 1, 0])], [content])])])
    return canvas("LevelSelectCanvas", 20, [background(), screen_title("CHOOSE A LEVEL"), overlay, back_button("gotoPackMenu")] + header_totals(True))

def loading():
    return canvas("LoadingCanvas", 80, [
        N("Background", [STRETCH(), IMG(None, NAVY)]),
        N("Logo", [RT(anchor=[0.5, 0.56], size=[180, 180]), IMG("logo", ray=False), ANIM("pulse", 1.2, "loop", 0.06)]),
        N("Wheel", [RT(anchor=[0.5, 0.56], pos=[0, -170], size=[84, 84]), IMG("SteeringWheel_0", ray=False), ANIM("spin", 1.4, "loop")]),
        N("LoadingText", [RT(anchor=[0.5, 0.56], pos=[0, -250], size=[500, 50]), TXT("LOADING...", 30, AMBER)]),
    ])

def swipe_tutorial():
    # Over the car, not the road ahead of it: at night the headlights' pool there shows through.
    return canvas("SwipeTutorialCanvas", 8, [  # over the driving screen, under every dialog
        N("Hint", [RT(anchor=[0.5, 0.45], size=[440, 230]), IMG("panel", a(NAVY_DEEP, 0.66), "sliced", False)], [
            N("Hand", [RT(anchor=[0.5, 0.62], size=[130, 130]), IMG("swipe", ray=False), ANIM("bob", 1.2, "pingpong", 1)]),
            N("HintText", [RT(anchor=[0.5, 0], pos=[0, 42], size=[400, 60]), TXT("SWIPE TO LOOK AROUND", 26, WHITE)]),
        ])])

def credits():
    return canvas("CreditsCanvas", 90, [
        dim(0.7),
        dialog_panel("CreditsPanel", [600, 380], [
            N("Logo", [RT(anchor=[0.5, 1], pos=[0, -86], size=[100, 100]), IMG("logo", ray=False)]),
            heading("Title", "TOVREL", -168, 44),
            N("Body", [RT(anchor=[0.5, 0], pos=[0, 88], size=[540, 120]), TXT("Design, code, pictures and sounds\nby the Tovrel team\n\nThanks for playing!", 24, WHITE, bold=False)]),
        ])])

def toast():
    # Near the top, clear of the driving controls and of the dialogs' buttons.
    return canvas("ToastCanvas", 100, [
        # Wide enough for the longest message on one line, clear of the accent bar, and still inside a phone
        # held upright.
        N("ToastMenu", [RT(anchor=[0.5, 1], pos=[0, -150], size=[640, 76]), IMG("panel", a(NAVY_DEEP, 0.92), "sliced", False), ANIM("pop", 0.25)], [
            N("Accent", [RT(amin=[0, 0], amax=[0, 1], pivot=[0, 0.5], pos=[18, 0], size=[8, -34]), IMG("panel", AMBER, "sliced", False)]),
            N("ToastText", [STRETCH((96, 0)), TXT("", 28, WHITE)]),
        ])], [{"type": "ToastManager"}])

def exit_game():
    return canvas("ExitGameCanvas", 70, [
        dim(0.72),
        dialog_panel("ExitMenu", [560, 320], [
            N("Icon", [RT(anchor=[0.5, 1], pos=[0, -78], size=[84, 84]), IMG("exit", ray=False)]),
            heading("Question", "LEAVE THE GAME?", -156, 34, WHITE, 500, 50),
            wide_button("ConfirmYesButton", "YES", None, [0.5, 0], [-120, 62], [210, 76], RED, None, 28),
            wide_button("ConfirmNoButton", "NO", None, [0.5, 0], [120, 62], [210, 76], AMBER, None, 28, NAVY),
        ], color=RED)])

def saved_game_loading():
    return canvas("SavedGameLoadingCanvas", 95, [
        dim(0.8),
        dialog_panel("LoadingPanel", [520, 230], [
            N("Spinner", [RT(anchor=[0.5, 1], pos=[0, -84], size=[80, 80]), IMG("SteeringWheel_0", ray=False), ANIM("spin", 1.2, "loop")]),
            N("LoadingText", [RT(anchor=[0.5, 0], pos=[0, 52], size=[460, 50]), TXT("LOADING YOUR SAVED GAME...", 24, AMBER)]),
        ], anim=False)])

def rate_it():
    stars = []
    for i in range(5):
        stars.append(N(str(i + 1), [RT(anchor=[0.5, 1], pos=[(i - 2) * 96, -190], size=[86, 86]), IMG("StarGrey"), BTN("RateItScript.onStarclicked")]))
    return canvas("RateItCanvas", 60, [
        dim(0.75),
        dialog_panel("RateItMenu", [600, 340], [
            heading("Title", "ENJOYING TOVREL?", -62, 36),
            N("Subtitle", [RT(anchor=[0.5, 1], pos=[0, -108], size=[540, 36]), TXT("Tap a star to rate the game", 22, SOFT_WHITE, bold=False)]),
        ] + stars + [
            N("RateItDesc", [RT(anchor=[0.5, 0], pos=[0, 48], size=[540, 56]), TXT("Thanks! We will keep making it better.", 22, WHITE, bold=False)], active=False),
            N("CloseBtn", [RT(anchor=[1, 1], pos=[-44, -44], size=[60, 60]), IMG("circle", NAVY_LIGHT), BTN("RateItScript.closeRateIt")], [
                N("Glyph", [STRETCH(), TXT("\u2715", 30, WHITE)])]),
        ])], [{"type": "RateItScript", "GreyStar": "Images/UI/StarGrey", "ColorStar": "Images/UI/StarColor"}])

# The games service's own screens on a desktop: the ten achievements and the leaderboard of star totals,
# each a panel over the home menu that fits both aspects. Rows are filled in by their components.
def _service_panel(name, title, rows, script):
    return canvas(name, 85, [
        dim(0.8),
        dialog_panel("Panel", [680, 650], [
            heading("Title", title, -44, 36),
        ] + rows + [
            N("BackBtn", [RT(anchor=[1, 1], pos=[-44, -44], size=[60, 60]), IMG("circle", NAVY_LIGHT), BTN(script + ".close")], [
                N("Glyph", [STRETCH(), TXT("\u2715", 30, WHITE)])]),
        ])], [{"type": script}])

def achievements_screen():
    rows = []
    for i in range(10):
        rows.append(N(str(i + 1), [RT(anchor=[0.5, 1], pos=[0, -108 - i * 52], size=[624, 48]), IMG("panel", NAVY_LIGHT, "sliced", False)], [
            N("Icon", [RT(anchor=[0, 0.5], pos=[30, 0], size=[38, 38]), IMG("trophy", ray=False)]),
            N("Title", [RT(anchor=[0, 1], pos=[246, -13], size=[350, 24]), TXT("ACHIEVEMENT", 19, WHITE, "left")]),
            N("Desc", [RT(anchor=[0, 0], pos=[246, 12], size=[350, 20]), TXT("", 15, SOFT_WHITE, "left", False)]),
            N("State", [RT(anchor=[1, 0.5], pos=[-70, 0], size=[130, 40]), TXT("LOCKED", 15, GREY)]),
        ]))
    return _service_panel("AchievementsCanvas", "ACHIEVEMENTS", rows, "AchievementsScreen")

def leaderboard_screen():
    rows = []
    for i in range(10):
        rows.append(N(str(i + 1), [RT(anchor=[0.5, 1], pos=[0, -108 - i * 52], size=[624, 48]), IMG("panel", NAVY_LIGHT, "sliced", False)], [
            N("Own", [STRETCH(), IMG("panel", a(AMBER, 0.9), "sliced", False)], active=False),
            N("Rank", [RT(anchor=[0, 0.5], pos=[40, 0], size=[60, 40]), TXT(str(i + 1), 22, AMBER)]),
            N("Name", [RT(anchor=[0, 0.5], pos=[250, 0], size=[340, 40]), TXT("", 22, WHITE, "left")]),
            N("StarIcon", [RT(anchor=[1, 0.5], pos=[-140, 0], size=[32, 32]), IMG("StarColor", ray=False)]),
            N("Stars", [RT(anchor=[1, 0.5], pos=[-70, 0], size=[100, 40]), TXT("0", 22, WHITE)]),
        ], active=False))
    rows.append(N("Empty", [RT(anchor=[0.5, 0.5], size=[560, 80]), TXT("No star totals at your cloud location yet.", 22, SOFT_WHITE, bold=False)], active=False))
    return _service_panel("LeaderboardCanvas", "LEADERBOARD", rows, "LeaderboardScreen")

def scaled(node, k):
    """The node with its rectangles' offsets and sizes and its text sizes divided by k (anchors stay)."""
    n = json.loads(json.dumps(node))
    def walk(o):
        for c in o.get("components", []):
            if c["type"] == "RectTransform":
                for key in ("anchoredPosition", "size", "spanMin", "spanMax"):
                    if key in c:
                        c[key] = [_r(v / k) for v in c[key]]
            elif c["type"] == "Text":
                c["fontSize"] = max(1, int(round(c["fontSize"] / k)))
        for ch in o.get("children", []):
            walk(ch)
    walk(n)
    return n

# The challenge list is laid out in units of two reference pixels (its canvas is 640x360 held sideways):
# the game writes the rows' status lines in those units, 10 for a status and 20 for the COMPLETED stamp.
DC_UNIT = 2
DC_ROW_PITCH, DC_ROW_H = 60, 54

def dc_row(c):
    """One challenge: the day at the left, the status line (the game places it; a completed challenge gets a
    tilted COMPLETED stamp with its best stars under it), the calendar picture right of the middle and the
    play cue at the right."""
    return N(str(c), [RT(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], pos=[0, -6 - (c - 1) * DC_ROW_PITCH], size=[-12, DC_ROW_H]),
                      IMG("panel", NAVY_LIGHT, "sliced"), BTN("onDCLevelClicked")], [
        N("Day", [RT(anchor=[0, 0.5], pivot=[0, 0.5], pos=[14, 0], size=[62, 24]), TXT("DAY %d:" % c, 13, AMBER_LIGHT, "left")]),
        N("Status", [RT(anchor=[0.22, 0.5], pivot=[0, 0.5], pos=[4.9, 0], size=[170, 24]), TXT("", 10, WHITE, "left")]),
        N("Stars", [RT(anchor=[0.22, 0.5], pivot=[0, 0.5], pos=[6, -13], size=[66, 20]), IMG("rating_0", ray=False, preserveAspect=True)], active=False),
        N("StatusIMG", [RT(anchor=[0.6542565, 0.5], pos=[40, 0], size=[40, 40]), IMG("DC_locked", ray=False, preserveAspect=True)]),
        N("PlayBtn", [RT(anchor=[1, 0.5], pos=[-26, 0], size=[36, 36]), IMG("circle", AMBER, ray=False)], [
            N("Glyph", [RT(anchor=[0.5, 0.5], pos=[1.5, 0.5], size=[30, 30]), TXT("\u25b6", 17, NAVY)])], active=False),
    ])

# The sign-in to the cloud copy on a desktop: a profile name and where the copy lives, a folder (which a
# sync tool may share between computers) or a WebDAV server with its user and password.
def text_field(name, label, pos, width, placeholder="", password=False):
    """A label above a one-line entry box; the box's TextField writes its "Value"."""
    x, y = pos
    tf = {"type": "TextField", "placeholder": placeholder, "textColor": WHITE, "placeholderColor": GREY}
    if password: tf["password"] = True
    return [
        N(name + "Label", [RT(anchor=[0.5, 1], pos=[x, y + 36], size=[width, 24]), TXT(label, 16, GREY, "left")]),
        N(name, [RT(anchor=[0.5, 1], pos=[x, y], size=[width, 46]), IMG("panel", NAVY_DEEP, "sliced"), tf], [
            N("Value", [RT(amin=[0, 0], amax=[1, 1], size=[-28, 0]), TXT(placeholder, 20, GREY, "left", False)])]),
    ]

def sign_in_screen():
    kinds = [wide_button("FolderKind", "FOLDER", "SignInDialog.chooseFolder", [0.5, 1], [-136, -110], [264, 56], NAVY_LIGHT, None, 20),
             wide_button("ServerKind", "WEBDAV SERVER", "SignInDialog.chooseServer", [0.5, 1], [136, -110], [264, 56], NAVY_LIGHT, None, 20)]
    folder = N("FolderFields", [STRETCH()], text_field("Folder", "FOLDER", (0, -276), 560, "/home/you/Sync/tovrel") + [
        N("Hint", [RT(anchor=[0.5, 1], pos=[0, -336], size=[560, 46]), TXT("Any folder; a sync tool such as Syncthing can keep it the same on your computers.", 16, SOFT_WHITE, bold=False)])])
    server = N("ServerFields", [STRETCH()], text_field("Url", "SERVER ADDRESS", (0, -276), 560, "https://dav.example.org/tovrel")
               + text_field("User", "USER", (-142, -356), 276) + text_field("Password", "PASSWORD", (142, -356), 276, password=True), active=False)
    return canvas("SignInCanvas", 88, [
        dim(0.8),
        dialog_panel("Panel", [640, 560], [
            heading("Title", "CLOUD SAVE", -48, 34),
        ] + kinds + text_field("Profile", "PROFILE", (0, -196), 560, "Your name") + [folder, server,
            N("Message", [RT(anchor=[0.5, 1], pos=[0, -418], size=[560, 44]), TXT("", 17, [1.0, 0.5, 0.45, 1], bold=False)]),
            wide_button("SignInBtn", "SIGN IN", "SignInDialog.accept", [0.5, 0], [-130, 56], [230, 66], GREEN, None, 24),
            wide_button("CancelBtn", "NOT NOW", "SignInDialog.cancel", [0.5, 0], [130, 56], [230, 66], NAVY_LIGHT, None, 24),
        ])], [{"type": "SignInDialog"}])

def daily_challenge():
    k = DC_UNIT
    # Held sideways the list is wide and shows five days at a time; upright it is the width of the screen.
    area = scaled(list_area("ScrollView", land_w=880, port_w=690), k)
    content_h = 10 * DC_ROW_PITCH + 8
    area["children"] = [N("Viewport", [STRETCH(), {"type": "RectMask"}, IMG(None, [1, 1, 1, 0])], [
        N("Content", [RT(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], size=[0, content_h])], [dc_row(c) for c in range(1, 11)])])]
    overlay = N("ChallengeOverlay", [STRETCH()], [area])
    full = [background(), screen_title("DAILY CHALLENGES")]
    chrome = [scaled(n, k) for n in full] + [overlay] + [scaled(n, k) for n in [back_button("gotoMainMenu")] + header_totals(True)]
    return canvas("DailyChallengeCanvas", 20, chrome, [{"type": "DailyChallengeScreenManager"}],
                  {"referenceResolution": [LAND[0] / k, LAND[1] / k]})

# ---------------------------------------------------------------- the level's screens

def hud_clock():
    """The seconds left of the running star, just right of the stars (the game writes it and turns it red
    in a star's last ten seconds)."""
    return [N("Clock", [RT(anchor=[1, 0.5], pos=[34, 0], size=[64, 56], pivot=[0.5, 0.5]), IMG("panel", a(NAVY_DEEP, 0.55), "sliced", False)],
              [N("Seconds", [STRETCH(), TXT("30", 30, WHITE, "center")])])]

def hud_sensors():
    """The parking sensors' bars under the camera button: they fill red as an obstacle nears the front or
    the rear bumper."""
    def bar(name, label, y):
        return N(name, [RT(anchor=[1, 1], pos=[-70, y], size=[120, 22])], [
            N("Label", [RT(anchor=[0, 0.5], pos=[-28, 0], size=[52, 20]), TXT(label, 13, a(SOFT_WHITE, 0.9), "right")]),
            N("Track", [RT(anchor=[1, 0.5], pos=[-34, 0], size=[68, 12]), IMG("panel", a(NAVY_DEEP, 0.7), "sliced", False)]),
            N("Fill", [RT(anchor=[1, 0.5], pos=[-34, 0], size=[64, 8]), IMG(None, RED, kind="filled", ray=False, fillMethod="horizontal", fillAmount=0)]),
        ])
    return [bar("FrontSensor", "FRONT", -112), bar("RearSensor", "REAR", -138)]

def hud_hint():
    """One line of explanation, shown for a few seconds the first time it applies. A banner: it lies over no
    control (the layout check holds it to that)."""
    # Low on the screen, off the course ahead: sideways a strip along the bottom edge under the wheel, the gear
    # box and the pedals, upright under the pedals.
    return [N("LevelHint", [dual((640, 692, 820, 50), (360, 1218, 560, 84)), IMG("panel", a(NAVY_DEEP, 0.7), "sliced", False)],
              [N("Text", [STRETCH((24, 0)), TXT("", 18, AMBER_LIGHT, "center")])], active=False, tag="Banner")]

def camera_name():
    """The camera's name, a moment beside the camera button after each press (the game writes and hides it)."""
    return [N("CameraName", [RT(anchor=[1, 1], pos=[-235, -55], size=[280, 46]), IMG("panel", a(NAVY_DEEP, 0.8), "sliced", False)], [
        N("Text", [STRETCH((24, 0)), TXT("", 20, WHITE, "right")])], active=False)]

def bay_stage():
    """In a level of several bays, which one is due (the game writes and shows it): under the stars."""
    return [N("BayStage", [RT(anchor=[0, 1], pos=[240, -112], size=[220, 44]), IMG("panel", a(NAVY_DEEP, 0.7), "sliced", False)], [
        N("Text", [STRETCH((12, 0)), TXT("", 22, AMBER_LIGHT, "center")])], active=False)]

def bay_arrow():
    """The way to the bay while it is out of view: the game puts the arrow at the screen's edge, turned toward it."""
    return [N("BayArrow", [RT(anchor=[0.5, 0.5], size=[84, 84]), IMG("circle", a(AMBER, 0.92), ray=False)], [
        N("Glyph", [RT(anchor=[0.5, 0.5], size=[52, 52]), IMG("Glyphs/back", NAVY, ray=False)]),
    ], active=False)]

def bay_view():
    """The last metre from above, under the parking sensors while the car is near its bay: the game places
    the bay's floor and lines, the car and its four edges (coloured by where each lies against the lines)."""
    def bar(name, colour):
        return N(name, [RT(anchor=[0.5, 0.5], size=[10, 3]), IMG(None, colour, ray=False)])
    paint = a([1.0, 0.9, 0.45, 1], 0.95)
    return [N("BayView", [RT(anchor=[1, 1], pos=[-100, -255], size=[170, 170]), IMG("panel", a(NAVY_DEEP, 0.72), "sliced", False),
                          {"type": "RectMask"}], [
        bar("Floor", a(GREY, 0.22)),
        bar("LineLeft", paint), bar("LineRight", paint), bar("LineRear", paint), bar("LineFront", paint),
        bar("Car", a(SOFT_WHITE, 0.45)),
        bar("EdgeFront", GREEN), bar("EdgeRear", GREEN), bar("EdgeLeft", GREEN), bar("EdgeRight", GREEN),
    ], active=False)]

def game_screen():
    """The driving controls. The game places the wheel and the two pedals for the steering side (anchors
    as fractions of the screen), so their sizes must leave room for that either way up; the gear box sits in
    between them."""
    def star(n, x):
        return N("Star%d" % n, [RT(anchor=[0.5, 0.5], pos=[x, 0], size=[56, 56]), IMG("StarGrey", ray=False)], [
            N("StarFilled", [STRETCH(), IMG("StarColor", ray=False, imageType="filled", fillMethod="horizontal", fillAmount=1)])])
    def pedal(name, sprite):
        return N(name, [RT(anchor=[1, 0], pos=[-90, 130], size=[94, 156]), IMG(sprite, preserveAspect=True),
                        {"type": "ButtonLongPress", "holdTime": 1}])
    def corner(name, sprite, handler, anchor, pos):
        return N(name, [RT(anchor=anchor, pos=pos, size=[80, 80]), IMG(sprite), BTN(handler)])
    return canvas("GameCanvas", 5, [
        N("SteeringWheel", [RT(anchor=[0, 0], pos=[190, 190], size=[236, 236]), IMG("SteeringWheel_0", preserveAspect=True), {"type": "EventTrigger"}]),
        pedal("GasPedal", "GasPedal"),
        pedal("BrakePedal", "BrakePedal"),
        # Left of the pedals when the wheel is on the left; clear of the wheel when it is on the right.
        N("GearBox", [dual((860, 600, 86, 130), (420, 1040, 86, 130)), IMG("fw_gearbox", preserveAspect=True), BTN()]),
        # The stars sit beside the pause button, anchored to the same corner so that no window shape
        # (very wide, upright) brings the two together.
        N("StarObj", [RT(anchor=[0, 1], pos=[240, -50], size=[220, 70]), IMG("panel", a(NAVY_DEEP, 0.55), "sliced", False)],
          [star(1, -66), star(2, 0), star(3, 66)] + hud_clock()),
        corner("CameraBtn", "Camera", "MenuScript.onCameraChange", [1, 1], [-60, -55]),
        corner("PauseBtn", "Pause", "MainScript.pauseBtnEvent", [0, 1], [60, -55]),
    ] + hud_hint() + hud_sensors() + bay_view() + camera_name() + bay_stage() + bay_arrow(),
        [{"type": "LevelHud"}, {"type": "ParkingCameras"}, {"type": "ParkingSensors"}, {"type": "BayPointer"},
         {"type": "BayView"}])

def pause_sound_buttons():
    """Sound and music switches in the pause menu, beside its heading; their icons show each on or off."""
    return [with_sound_icon(round_button("SoundBtn", "sound_on", "onSoundBtnClicked", [0.5, 1], [-196, -64], 60), False),
            with_sound_icon(round_button("MusicBtn", "music_on", "onMusicBtnClicked", [0.5, 1], [196, -64], 60), True)]

def paused():
    return canvas("PausedCanvas", 20, [
        dim(0.7),
        dialog_panel("PausedMenu", [520, 440], [
            heading("Heading", "PAUSED", -64, 40),
            wide_button("ResumeButton", "RESUME", None, [0.5, 1], [0, -158], [320, 78], AMBER, None, 28, NAVY),
            wide_button("RetryButton", "RETRY", None, [0.5, 1], [0, -250], [320, 70], NAVY_LIGHT, None, 26),
            wide_button("MenuButton", "MENU", None, [0.5, 1], [0, -334], [320, 70], NAVY_LIGHT, None, 26),
        ] + pause_sound_buttons())])

def skip_hint():
    """Why the skip button is off, under it (the game shows it when the level wants more tries)."""
    return [N("SkipHint", [RT(anchor=[0.5, 0], pos=[136, 205], size=[252, 26]), TXT("Skip after 3 tries", 18, SOFT_WHITE, "center", False)], active=False)]

def show_me():
    """After a second failure: watch the game park the car (shown by the game)."""
    return [wide_button("ShowMeButton", "SHOW ME", "ShowMeOffer.watch", [0.5, 0], [-212, 58], [150, 60], GREEN, None, 20)]

def game_over():
    # The game writes both headings ("You Have" / "CRASHED", "Level Failed" / "OUT OF TIME") and the
    # second one's size; the skip button plays a rewarded video.
    return canvas("GameOverCanvas", 20, [
        dim(0.7),
        dialog_panel("CrashedMenu", [620, 440], [
            heading("Heading1", "You Have", -56, 24, SOFT_WHITE, 560, 40),
            heading("Heading2", "CRASHED", -98, 25, [1, 0.42, 0.34, 1], 560, 44),
            N("LostStars", [RT(anchor=[0.5, 1], pos=[0, -178], size=[240, 80])], [
                N("Empty1", [RT(anchor=[0.5, 0.5], pos=[-76, -6], size=[60, 60]), IMG("StarGrey", a(WHITE, 0.75), ray=False)]),
                N("Empty2", [RT(anchor=[0.5, 0.5], pos=[0, 4], size=[72, 72]), IMG("StarGrey", a(WHITE, 0.75), ray=False)]),
                N("Empty3", [RT(anchor=[0.5, 0.5], pos=[76, -6], size=[60, 60]), IMG("StarGrey", a(WHITE, 0.75), ray=False)]),
            ]),
            wide_button("RetryButton", "RETRY", None, [0.5, 0], [-136, 150], [252, 78], AMBER, None, 28, NAVY),
            wide_button("SkipButton", "SKIP", None, [0.5, 0], [136, 150], [252, 78], NAVY_LIGHT, "/video", 28),
            wide_button("MenuButton", "MENU", None, [0.5, 0], [0, 58], [252, 68], NAVY_LIGHT, None, 26),
        ] + skip_hint() + show_me(), color=RED)], [{"type": "ShowMeOffer"}])

def level_up():
    # Three star slots in a shallow arc; the earned stars appear over them from the right ("Star3" first), the
    # same order in which the driving screen's stars are left standing. The header shows the new totals.
    def slot(n, x, y, s):
        return [N("Star%d" % n, [RT(anchor=[0.5, 1], pos=[x, y], size=[s, s]), IMG("StarGrey", ray=False, preserveAspect=True)]),
                N("Star%dEnabled" % n, [RT(anchor=[0.5, 1], pos=[x, y], size=[s, s]), IMG("StarColor", ray=False, preserveAspect=True),
                                        ANIM("pop", 0.35)], active=False)]
    stars = slot(1, -140, -178, 104) + slot(2, 0, -160, 132) + slot(3, 140, -178, 104)
    return canvas("LevelUpCanvas", 25, [
        dim(0.7),
        dialog_panel("LevelUpMenu", [640, 470], [heading("Heading", "PARKED!", -62, 44)] + stars + [
            wide_button("RetryButton", "RETRY", None, [0.5, 0], [-140, 148], [256, 76], NAVY_LIGHT, None, 28),
            wide_button("NextLevelButton", "NEXT", None, [0.5, 0], [140, 148], [256, 76], AMBER, None, 28, NAVY),
            wide_button("MenuButton", "MENU", None, [0.5, 0], [0, 58], [256, 66], NAVY_LIGHT, None, 26),
        ]),
    ] + header_totals(True), [{"type": "LevelUpAnimManager"}], {"renderMode": "camera", "planeDistance": 1})


# ---------------------------------------------------------------- the garage

def arrow_button(name, handler, rect, glyph):
    """A big round step button beside the turntable; the game disables it at either end of the line."""
    return N(name, [rect, IMG("circle", a(NAVY_DEEP, 0.78)), BTN(handler)], [
        N("Ring", [STRETCH((10, 10)), IMG("circle", NAVY_LIGHT, ray=False)]),
        N("Glyph", [STRETCH(), TXT(glyph, 36, WHITE)])])

def garage_canvas():
    """The garage's own screen, a child of the scene's "Garage" object: the car panel beside the turntable
    (held sideways) or under it (upright), the step buttons, the header totals and the wheel shop button."""
    H = "VehicleScreenScript."
    PL, PP = (390, 560), (680, 400)  # the panel, sideways and upright
    def inp(land, port):
        return dual(land, port, PL, PP)
    def bar(name, label, land_y, port_y, port_x):
        # A labelled bar with its figure at the right: the fill image (the game sets its fill amount and the
        # figure) over a darker track.
        return [N(name + "Label", [inp((195, land_y, 330, 26), (port_x, port_y, 300, 26)), TXT(label, 18, a(SOFT_WHITE, 0.85), "left")]),
                N(name + "Value", [inp((195, land_y, 330, 26), (port_x, port_y, 300, 26)), TXT("", 18, AMBER_LIGHT, "right")]),
                N(name + "Track", [inp((195, land_y + 30, 330, 20), (port_x, port_y + 30, 300, 20)), IMG("panel", a(NAVY_DEEP, 0.9), "sliced", False)]),
                N(name, [inp((195, land_y + 30, 330, 20), (port_x, port_y + 30, 300, 20)),
                         IMG(None, AMBER, "filled", False, fillMethod="horizontal", fillAmount=0.5)], []),
                ]
    cost = N("Cost", [inp((120, 400, 58, 58), (440, 176, 58, 58)), IMG("coin", ray=False, preserveAspect=True)], [
        N("Text", [RT(anchor=[1, 0.5], pivot=[0, 0.5], pos=[12, 0], size=[200, 50]), TXT("0", 38, AMBER_LIGHT, "left")]),
        # The car's state, in the middle of the panel where the price would be.
        N("Status", [RT(anchor=[0.5, 0.5], size=[330, 50]), TXT("SELECTED", 32, GREEN)], position=[75, 0, 0]),
    ])
    price = wide_button("Price", "BUY", H + "purchaseCar", None, None, [310, 86], AMBER, None, 34, NAVY,
                        rect=inp((195, 497, 310, 80), (340, 336, 420, 76)))
    panel = N("Background", [dual((1055, 415, PL[0], PL[1]), (360, 1045, PP[0], PP[1])), IMG("panel", a(NAVY_MID, 0.94), "sliced"),
                             ANIM("slide", 0.25, amplitude=0.12)], [
        N("Rim", [RT(anchor=[0.5, 1], pos=[0, -14], size=[96, 6]), IMG("panel", a(AMBER, 0.95), "sliced", False)]),
        N("CarName", [inp((195, 50, 340, 48), (200, 48, 340, 48)), TXT("", 36, WHITE)]),
        N("StarsLabel", [inp((195, 92, 330, 24), (510, 84, 300, 24)), TXT("MOST STARS PER LEVEL", 16, a(SOFT_WHITE, 0.8))]),
        N("Star", [inp((195, 130, 162, 54), (510, 44, 150, 50)), IMG("rating_3", ray=False, preserveAspect=True)]),
    ] + bar("Speed", "TOP SPEED", 168, 116, 185) + bar("PickUp", "0 TO 3 M/S", 230, 176, 185) + bar(
        "Turn", "TURNING CIRCLE", 292, 236, 185) + [
        N("Divider", [inp((195, 358, 330, 2), (375, 176, 2, 110)), IMG(None, a(SOFT_WHITE, 0.15), ray=False)]),
        cost, price])
    steering = wide_button("SteeringBtn", "WHEEL SHOP", H + "onSteeringSelect", None, None, [290, 72], NAVY_LIGHT, "/SteeringWheel_0", 24,
                           rect=dual((185, 150, 290, 72), (360, 208, 320, 70)))
    # The car's four paints under the wheel shop button: a ring, bright round the paint in use, with the
    # paint's dot on it (the game colours them for the car on show).
    paints = [N("Paint%d" % (i + 1), [dual((78 + 62 * i, 222, 46, 46), (267 + 62 * i, 272, 46, 46)), IMG("circle", a(WHITE, 0.25)),
                                      BTN(H + "onPaintSelect")], [
        N("Dot", [STRETCH((10, 10)), IMG("circle", [0.5, 0.5, 0.5, 1], ray=False)])]) for i in range(4)]
    return canvas("Canvas", 20, [
        screen_title("GARAGE"),
        arrow_button("PrevBtn", H + "prevCarBtn", dual((420, 600, 92, 92), (70, 640, 96, 96)), "\u25c0"),
        arrow_button("NextBtn", H + "nextCarBtn", dual((780, 600, 92, 92), (650, 640, 96, 96)), "\u25b6"),
        # "CAR 2 OF 4", between the step buttons.
        N("CarIndexPill", [dual((600, 600, 200, 44), (360, 790, 200, 44)), IMG("panel", a(NAVY_DEEP, 0.8), "sliced", False)], [
            N("CarIndex", [STRETCH(), TXT("CAR 1 OF 4", 22, a(SOFT_WHITE, 0.95))])]),
        panel, steering] + paints + [
        N("BackBtn", [RT(anchor=[0, 1], pos=[62, -52], size=[80, 80]), IMG("circle", NAVY_LIGHT), BTN(H + "goToMainMenu")], [
            N("Glyph", [RT(anchor=[0.5, 0.5], pos=[0, 2], size=[48, 48]), IMG("Glyphs/back", ray=False)])]),
    ] + header_totals(True) + [
        # A car that costs more than a hundred coins is bought only once the player says so.
        N("BuyConfirm", [STRETCH()], [
            dim(0.72),
            dialog_panel("Panel", [560, 330], [
                heading("Question", "BUY THIS CAR?", -70, 34, WHITE, 500, 50),
                N("Coin", [RT(anchor=[0.5, 1], pos=[-60, -150], size=[56, 56]), IMG("coin", ray=False, preserveAspect=True)]),
                N("Cost", [RT(anchor=[0.5, 1], pos=[56, -150], size=[160, 56]), TXT("0", 38, AMBER_LIGHT, "left")]),
                wide_button("YesBtn", "BUY", H + "confirmPurchase", [0.5, 0], [-120, 62], [210, 76], AMBER, None, 28, NAVY),
                wide_button("NoBtn", "CANCEL", H + "cancelPurchase", [0.5, 0], [120, 62], [210, 76], NAVY_LIGHT, None, 28),
            ]),
        ], active=False),
        # A car bought or won: a moment of celebration over the turntable.
        N("NewCar", [dual((640, 470, 420, 90), (360, 720, 420, 90)), IMG("panel", a(GREEN, 0.95), "sliced", False), ANIM("pop", 0.35)], [
            N("Text", [STRETCH((20, 0)), TXT("NEW CAR!", 40, WHITE)])], active=False),
    ])

def garage_shop_canvas():
    """The steering-wheel shop over the garage: fifteen designs in a grid (five across when held sideways, three
    upright), each with its price and coin icon, or its state ("OWNED", "SELECTED") alone in the middle."""
    H = "VehicleScreenScript."
    PL, PP = (1060, 650), (690, 1150)
    # The designs lay themselves out (GridLayout): five across sideways, three upright, as many as fit between.
    area_l = (1000, 528)
    area_p = (660, 1000)
    items = []
    for i in range(15):
        n = i + 1
        rect = RT(anchor=[0, 1], size=[190, 166])
        price = [N("ItemPrice", [RT(anchor=[0.5, 0.5], size=[150, 36]), TXT("SELECTED", 22, AMBER_LIGHT)])]
        if n != 1:  # wheel 1 is owned from the start: its state sits alone in the middle
            price = [N("Image", [RT(anchor=[0.5, 0.5], pos=[-30, 0], size=[30, 30]), IMG("coin", ray=False, preserveAspect=True)]),
                     N("ItemPrice", [RT(anchor=[0.5, 0.5], size=[150, 36]), TXT("50", 24, AMBER_LIGHT)], position=[16, 0, 0])]
        items.append(N(str(n), [rect, IMG("panel", NAVY_LIGHT, "sliced"), BTN(H + "OnAccessoriesPurchase")], [
            N("Wheel", [RT(amin=[0.5, 1], amax=[0.5, 1], pivot=[0.5, 1], pos=[0, -8], size=[108, 108]),
                        IMG("SteeringWheel_%d" % i, ray=False, preserveAspect=True)]),
            N("Item", [RT(amin=[0, 0], amax=[1, 0], pivot=[0.5, 0], pos=[0, 8], size=[-16, 38]), IMG("panel", a(NAVY_DEEP, 0.7), "sliced", False)], [
                N("ItemPrice", [STRETCH()], price)]),
        ]))
    area = dual((PL[0] / 2, 108 + area_l[1] / 2, area_l[0], area_l[1]), (PP[0] / 2, 150 + area_p[1] / 2, area_p[0], area_p[1]), PL, PP)
    scroll = N("Scroll View", [area, {"type": "ScrollRect", "vertical": True}], [
        N("Viewport", [STRETCH(), {"type": "RectMask"}, IMG(None, [1, 1, 1, 0])], [
            N("Content", [STRETCH(), {"type": "GridLayout", "cellSize": [190, 166], "minPitchX": 200, "pitchY": 176,
                                      "minColumns": 2, "maxColumns": 5, "padTop": 5, "padBottom": 5, "isContent": True}], items)])])
    shop = N("AccessoriesShop", [dual((640, 372, PL[0], PL[1]), (360, 660, PP[0], PP[1])), IMG("panel", NAVY_MID, "sliced"), ANIM("pop", 0.25)], [
        accent(),
        N("ShopTitle", [dual((PL[0] / 2, 50, 600, 50), (PP[0] / 2, 52, 600, 50), PL, PP), TXT("STEERING WHEELS", 34, AMBER)]),
        N("ShopHint", [dual((PL[0] / 2, 86, 700, 26), (PP[0] / 2, 92, 640, 26), PL, PP),
                       TXT("50 coins each, yours for good. Tap one you own to drive with it.", 18, a(SOFT_WHITE, 0.85), bold=False)]),
        N("CoinBtn", [dual((110, 50, 170, 54), (110, 128, 170, 54), PL, PP), IMG("panel", a(NAVY_DEEP, 0.85), "sliced")], [
            N("Icon", [RT(anchor=[0, 0.5], pos=[30, 2], size=[48, 48]), IMG("coin", ray=False, preserveAspect=True)]),
            N("CoinCount", [RT(amin=[0, 0], amax=[1, 1], pos=[22, 0], size=[-60, 0]), TXT("0", 26, WHITE)])]),
        N("CloseBtn", [RT(anchor=[1, 1], pos=[-46, -46], size=[64, 64]), IMG("circle", NAVY_LIGHT), BTN(H + "onSteeringClose")], [
            N("Glyph", [STRETCH(), TXT("\u2715", 32, WHITE)])]),
        scroll])
    return canvas("GarageShopCanvas", 40, [dim(0.75), shop], canvas_fields=None)

def rewarded_video_canvas():
    """The tip reel that stands in for a rewarded video on a desktop: a top-view car drives into a bay on a little
    stage while each tip shows, a bar and a countdown run to the reward, and a close button ends it without one."""
    PL, PP = (900, 580), (680, 900)
    def inp(land, port):
        return dual(land, port, PL, PP)
    SL = (560, 280)  # the stage, the same size either way up
    def line(name, x, y, w, h):
        return N(name, [RT(anchor=[0.5, 0.5], pos=[x, y], size=[w, h]), IMG(None, a(WHITE, 0.9), ray=False)])
    car = N("Car", [RT(anchor=[0.5, 0.5], pos=[0, -100], size=[50, 92])], [
        N("Body", [STRETCH(), IMG("panel", AMBER, "sliced", False)]),
        N("Windscreen", [RT(anchor=[0.5, 1], pos=[0, -24], size=[40, 18]), IMG("panel", NAVY, "sliced", False)]),
        N("RearWindow", [RT(anchor=[0.5, 0], pos=[0, 16], size=[38, 12]), IMG("panel", NAVY, "sliced", False)]),
        N("LampL", [RT(anchor=[0, 1], pos=[10, -4], size=[10, 6]), IMG(None, [1, 1, 0.85, 1], ray=False)]),
        N("LampR", [RT(anchor=[1, 1], pos=[-10, -4], size=[10, 6]), IMG(None, [1, 1, 0.85, 1], ray=False)]),
    ])
    stage = N("Stage", [inp((450, 258, SL[0], SL[1]), (340, 330, SL[0], SL[1])), IMG("panel", [0.17, 0.19, 0.23, 1], "sliced")], [
        # The bay at the top of the stage, open toward the car, with cones either side.
        line("BayLeft", -46, 62, 6, 110), line("BayRight", 46, 62, 6, 110), line("BayBack", 0, 117, 98, 6),
        N("BayP", [RT(anchor=[0.5, 0.5], pos=[0, 62], size=[60, 60]), TXT("P", 40, a(WHITE, 0.18))]),
        N("ConeL", [RT(anchor=[0.5, 0.5], pos=[-110, 90], size=[26, 26]), IMG("circle", ORANGE, ray=False)]),
        N("ConeR", [RT(anchor=[0.5, 0.5], pos=[110, 90], size=[26, 26]), IMG("circle", ORANGE, ray=False)]),
        car,
        N("Swipe", [RT(anchor=[0.5, 0.5], pos=[150, -40], size=[110, 110]), IMG("swipe", ray=False), ANIM("bob", 1.0, "pingpong", 1)], active=False),
        N("GearBadge", [RT(anchor=[0, 1], pos=[44, -40], size=[56, 56]), IMG("circle", a(NAVY_DEEP, 0.9), ray=False)], [
            N("Gear", [STRETCH(), TXT("D", 30, AMBER)])]),
    ])
    tips = [
        {"title": "EASE IN GENTLY", "text": "Feather the gas near the bay: one touch of a cone ends the level.",
         "from": [0, -100, 0], "to": [0, 60, 0]},
        {"title": "TURN LATE, SWING IN", "text": "The front wheels steer, so start the turn once the nose passes the bay.",
         "from": [-230, -70, -90], "bend": [10, -80], "to": [0, 60, 0]},
        {"title": "BACK INTO TIGHT BAYS", "text": "Shift to R: backing in, the car pivots on its rear wheels and slips in straight.",
         "gear": "R", "from": [-190, -80, 90], "bend": [20, -90], "to": [0, 60, 180]},
        {"title": "LOOK BEFORE YOU ROLL", "text": "Swipe the screen to swing the camera round and check every corner.",
         "from": [0, 60, 0], "to": [0, 60, 0], "extra": "Swipe"},
    ]
    panel = N("ReelPanel", [dual((640, 360, PL[0], PL[1]), (360, 640, PP[0], PP[1])), IMG("panel", NAVY_MID, "sliced"), ANIM("pop", 0.25)], [
        accent(),
        N("Sponsor", [inp((300, 46, 520, 36), (300, 50, 520, 36)), TXT("TOVREL DRIVING TIPS", 22, AMBER, "left")]),
        N("Countdown", [inp((620, 46, 240, 36), (490, 104, 300, 36)), TXT("REWARD IN 12 s", 22, WHITE, "right")]),
        N("CloseBtn", [RT(anchor=[1, 1], pos=[-46, -46], size=[64, 64]), IMG("circle", NAVY_LIGHT), BTN("TipReel.onCloseReel")], [
            N("Glyph", [STRETCH(), TXT("\u2715", 32, WHITE)])]),
        stage,
        N("TipTitle", [inp((450, 440, 800, 44), (340, 560, 620, 44)), TXT("", 32, AMBER_LIGHT)]),
        N("TipText", [inp((450, 488, 800, 56), (340, 640, 600, 100)), TXT("", 22, WHITE, bold=False)]),
        N("ProgressTrack", [inp((450, 540, 800, 12), (340, 770, 600, 12)), IMG("panel", a(NAVY_DEEP, 0.9), "sliced", False)]),
        N("ProgressFill", [inp((450, 540, 800, 12), (340, 770, 600, 12)),
                           IMG(None, GREEN, "filled", False, fillMethod="horizontal", fillAmount=0)]),
        N("Rule", [inp((450, 566, 800, 26), (340, 820, 600, 50)),
                   TXT("Watch to the end for your reward.  \u2715 closes the reel without it.", 16, a(SOFT_WHITE, 0.75), bold=False)]),
    ])
    c = canvas("RewardedVideoCanvas", 120, [dim(0.86), panel], [{"type": "TipReel", "length": 12, "tips": tips}])
    c["active"] = False
    return c

SCREENS = {
    "MainMenuCanvas": main_menu, "SettingsCanvas": settings, "PackSelectCanvas": pack_select,
    "LevelSelectCanvas": level_select, "GameOverCanvas": game_over, "PausedCanvas": paused, "GameCanvas": game_screen,
    "LevelUpCanvas": level_up, "LoadingCanvas": loading, "SwipeTutorialCanvas": swipe_tutorial,
    "CreditsCanvas": credits, "ToastCanvas": toast, "ExitGameCanvas": exit_game,
    "SavedGameLoadingCanvas": saved_game_loading, "RateItCanvas": rate_it, "DailyChallengeCanvas": daily_challenge,
    "AchievementsCanvas": achievements_screen, "LeaderboardCanvas": leaderboard_screen, "SignInCanvas": sign_in_screen,
    "GarageCanvas": garage_canvas, "GarageShopCanvas": garage_shop_canvas, "RewardedVideoCanvas": rewarded_video_canvas,
}

def dump(node, indent=0):
    """Compact JSON: one object per line for each node, components inline."""
    pad = " " * indent
    head = {k: v for k, v in node.items() if k != "children"}
    s = json.dumps(head, separators=(", ", ": "))
    if "children" not in node:
        return pad + s
    s = s[:-1] + ', "children": [\n' + ",\n".join(dump(c, indent + 1) for c in node["children"]) + "]}"
    return pad + s

for name, fn in SCREENS.items():
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(dump(fn()) + "\n")
print("wrote", len(SCREENS), "screens")
