#!/usr/bin/env python3
"""Writes Tovrel's menu screen templates (assets/Objects/CanvasPrefabs/*.json)."""
import json, os, sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "/work/main/assets/Objects/CanvasPrefabs"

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

def canvas(name, order, children, extra=None):
    comps = [{"type": "Canvas", "sortingOrder": order}, {"type": "RectTransform"}]
    if extra: comps += extra
    return N(name, comps, children)

# ---------------------------------------------------------------- shared pieces

def background(name="Background"):
    """Deep navy backdrop with a soft glow at the top and faint parking-bay lines at the bottom."""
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

def round_button(name, glyph, handler, anchor, pos, size=84, color=NAVY_LIGHT, caption=None):
    ch = [N("Glyph", [RT(anchor=[0.5, 0.5], pos=[0, 3], size=[size * 0.62, size * 0.62]), IMG("Glyphs/" + glyph, ray=False)])]
    if caption:
        ch.append(N("Caption", [RT(anchor=[0.5, 0], pos=[0, -16], size=[140, 26]), TXT(caption, 17, a(SOFT_WHITE, 0.9))]))
    return N(name, [RT(anchor=anchor, pos=pos, size=[size, size]), IMG("circle", color), BTN(handler)], ch)

def back_button(handler):
    return N("BackBtn", [RT(anchor=[0, 1], pos=[62, -52], size=[80, 80]), IMG("circle", NAVY_LIGHT), BTN(handler)], [
        N("Glyph", [RT(anchor=[0.5, 0.5], pos=[0, 2], size=[48, 48]), IMG("Glyphs/back", ray=False)])])

def shade(c, k):
    return [c[0] * k, c[1] * k, c[2] * k, c[3]]

def wide_button(name, label, handler, anchor, pos, size, color=NAVY_LIGHT, glyph=None, font=28, text_color=WHITE,
                interactable=True, label_name="Label"):
    """A chunky rounded button: a darker lip under the face, an optional icon at the left, the label."""
    h = size[1]
    ch = [N("Face", [RT(amin=[0, 0], amax=[1, 1], pos=[0, 3], size=[0, -6]), IMG("panel", color, "sliced", False)])]
    if glyph:
        ch.append(N("Icon", [RT(anchor=[0, 0.5], pos=[h * 0.55, 3], size=[h * 0.5, h * 0.5]), IMG("Glyphs/" + glyph, ray=False)]))
        ch.append(N(label_name, [RT(amin=[0, 0], amax=[1, 1], pos=[h * 0.42, 3], size=[-h * 0.84 - 8, 0]), TXT(label, font, text_color)]))
    else:
        ch.append(N(label_name, [RT(amin=[0, 0], amax=[1, 1], pos=[0, 3], size=[-20, 0]), TXT(label, font, text_color)]))
    return N(name, [RT(anchor=anchor, pos=pos, size=size), IMG("panel", shade(color, 0.62), "sliced"), BTN(handler, interactable)], ch)

def screen_title(text, y=-132):
    return N("Title", [RT(amin=[0, 1], amax=[1, 1], pos=[0, y], size=[-40, 60]), TXT(text, 40, AMBER)])

def dim(alpha=0.7):
    return N("Dim", [STRETCH(), IMG(None, a(NAVY_DEEP, alpha))])

def dialog_panel(name, size, children, anim=True):
    comps = [RT(anchor=[0.5, 0.5], size=size), IMG("panel", NAVY_MID, "sliced")]
    if anim: comps.append(ANIM("pop", 0.3))
    return N(name, comps, [
        N("Rim", [RT(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], pos=[0, 0], size=[-40, 8]), IMG(None, a(AMBER, 0.9), ray=False)]),
    ] + children)

# ---------------------------------------------------------------- screens

def main_menu():
    bottom = [("LeaderboardBtn", "leaderboard", "showLeaderBoardUI", AMBER, "RANKS"),
              ("AchievementsBtn", "trophy", "ShowAchievementWindow", AMBER, "AWARDS"),
              ("RateBtn", "rate", "onRateUsClicked", NAVY_LIGHT, "RATE"),
              ("ShareBtn", "share", "OnFacebookShareClicked", NAVY_LIGHT, "SHARE"),
              ("CreditsBtn", "credits", "creditsBtnClicked", NAVY_LIGHT, "CREDITS"),
              ("ExitBtn", "exit", "onExitBtnClicked", RED, "EXIT")]
    row = []
    for i, (n, g, h, c, cap) in enumerate(bottom):
        x = (i - 2.5) * 104
        row.append(round_button(n, g, h, [0.5, 0], [x, 84], 84, c, cap))
    sec = [("DailyChallengeBtn", "DAILY", "onDailyChallengeClicked", "calendar"),
           ("GarageBtn", "GARAGE", "ShowGarage", "garage"),
           ("SettingsBtn", "SETTINGS", "onSettingsBtnClicked", "settings")]
    secs = [wide_button(n, l, h, [0.5, 0.55], [(i - 1) * 228, -160], [216, 92], NAVY_LIGHT, g, 20) for i, (n, l, h, g) in enumerate(sec)]
    start = N("StartBtn", [RT(anchor=[0.5, 0.55], pos=[0, -10], size=[400, 118]), IMG("button", AMBER, "sliced"), BTN("onStartBtnClicked"),
                           ANIM("pulse", 1.6, "loop", 0.04)], [
        N("Label", [RT(amin=[0, 0], amax=[1, 1], pos=[0, 5], size=[0, 0]), TXT("START", 50, NAVY)])])
    return canvas("MainMenuCanvas", 10, [
        background(),
        N("Logo", [RT(anchor=[0.5, 0.86], pos=[0, 4], size=[150, 150]), IMG("logo", ray=False), ANIM("bob", 2.4, "loop", 0.4)]),
        N("GameTitle", [RT(anchor=[0.5, 0.86], pos=[0, -108], size=[600, 80]), TXT("TOVREL", 66, AMBER)]),
        N("Tagline", [RT(anchor=[0.5, 0.86], pos=[0, -150], size=[600, 30]), TXT("PARK  IT  PERFECT", 18, a(SOFT_WHITE, 0.7))]),
        start,
    ] + secs + row + header_totals())

def settings():
    rows = [("Sound", "SOUND : ENABLED", "onSoundBtnClicked", "sound_on"),
            ("Music", "MUSIC : ENABLED", "onMusicBtnClicked", "music_on"),
            ("Graphics", "GRAPHICS : HIGH", "onGraphicsBtnClicked", "settings"),
            ("Type", "TYPE : CASUAL", "onDrivingTypeBtnClicked", "garage")]
    items = [wide_button(n, l, h, [0.5, 1], [0, -118 - i * 82], [500, 72], NAVY_LIGHT, g, 25) for i, (n, l, h, g) in enumerate(rows)]
    items.append(N("SteeringLabel", [RT(anchor=[0.5, 1], pos=[0, -444], size=[500, 30]), TXT("STEERING WHEEL SIDE", 20, a(SOFT_WHITE, 0.8))]))
    items.append(wide_button("LeftSteering", "LEFT", "onLeftSteeringClicked", [0.5, 1], [-127, -496], [246, 68], AMBER, None, 26, NAVY))
    items.append(wide_button("RightSteering", "RIGHT", "onRightSteeringClicked", [0.5, 1], [127, -496], [246, 68], AMBER, None, 26, NAVY))
    items.append(wide_button("RestoreBtn", "RESTORE FROM CLOUD", "onRestoreCloud", [0.5, 1], [0, -590], [500, 66], a(GREEN, 1), None, 22))
    panel = N("SettingsPanel", [RT(anchor=[0.5, 0.5], pos=[0, -6], size=[580, 650]), IMG("panel", a(NAVY_MID, 0.96), "sliced")],
              [N("PanelTitle", [RT(anchor=[0.5, 1], pos=[0, -46], size=[500, 60]), TXT("SETTINGS", 40, AMBER)])] + items)
    restore = N("RestoreMenu", [STRETCH()], [
        dim(0.75),
        dialog_panel("RestorePanel", [560, 300], [
            N("Question", [RT(anchor=[0.5, 1], pos=[0, -60], size=[480, 60]), TXT("RESTORE PROGRESS?", 32, AMBER)]),
            N("Detail", [RT(anchor=[0.5, 0.55], size=[480, 70]), TXT("Your saved game in the cloud replaces the progress on this device.", 20, SOFT_WHITE, bold=False)]),
            wide_button("YesBtn", "RESTORE", "onRestoreCloudYes", [0.5, 0], [-120, 62], [210, 70], GREEN, None, 24),
            wide_button("NoBtn", "CANCEL", "onRestoreCloudNo", [0.5, 0], [120, 62], [210, 70], NAVY_LIGHT, None, 24),
        ])], active=False)
    return canvas("SettingsCanvas", 20, [background(), panel, back_button("onSettingsBackClicked"), restore])

def pack_select():
    names = ["CITY STREETS", "HARBOUR DOCKS", "DESERT MOTEL", "MOUNTAIN PASS"]
    tints = [AMBER, [0.35, 0.75, 0.95, 1], ORANGE, [0.55, 0.85, 0.45, 1]]
    packs = []
    for i in range(4):
        p = i + 1
        packs.append(N("Entry_%d" % p, [RT(anchor=[0.5, 1], pos=[0, -84 - i * 166], size=[620, 148])], [
            N("Pack_%d" % p, [STRETCH(), IMG("panel", NAVY_LIGHT, "sliced"), BTN("packBtnEvent")], [
                N("Stripe", [RT(amin=[0, 0], amax=[0, 1], pivot=[0, 0.5], pos=[12, 0], size=[8, -56]), IMG(None, tints[i], ray=False)]),
                N("Badge", [RT(anchor=[0, 0.5], pos=[84, 0], size=[104, 104]), IMG("circle", a(NAVY_DEEP, 0.8), ray=False)], [
                    N("PackNo", [STRETCH(), TXT(str(p), 52, tints[i])])]),
                N("PackName", [RT(anchor=[0, 1], pivot=[0, 1], pos=[160, -22], size=[400, 40]), TXT("PACK %d  ·  %s" % (p, names[i]), 24, WHITE, "left")]),
            ], tag="PackObj"),
            N("NumText", [RT(anchor=[0, 0], pivot=[0, 0], pos=[160, 24], size=[200, 50]), TXT("0/28", 34, AMBER_LIGHT, "left")], [
                N("DoneBadge", [RT(anchor=[1, 0.5], pos=[300, 0], size=[56, 56]), IMG("levelcompleted", ray=False)], active=False)]),
            N("StarIcon", [RT(anchor=[1, 0], pos=[-176, 50], size=[40, 40]), IMG("StarColor", ray=False)]),
            N("StarGroup", [RT(anchor=[1, 0], pivot=[1, 0], pos=[-26, 28], size=[140, 44]), TXT("0/84", 28, WHITE, "right")]),
        ]))
    scroll = N("Scroll View", [RT(amin=[0, 0], amax=[1, 1], pos=[0, -88], size=[0, -196]), {"type": "ScrollRect", "vertical": True}], [
        N("Viewport", [STRETCH(), {"type": "RectMask"}, IMG(None, [1, 1, 1, 0])], [
            N("Content", [RT(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], size=[0, 680])], packs)])])
    return canvas("PackSelectCanvas", 20, [background(), screen_title("CHOOSE A PACK"), scroll, back_button("gotoMainMenu")] + header_totals(True))

def level_select():
    btns = []
    cols = 7
    for i in range(28):
        L = i + 1
        r, c = divmod(i, cols)
        # Columns are fractions of the grid's width, so the grid fits a phone held upright as well.
        btns.append(N("levelbtn_%d" % L, [RT(amin=[c / cols, 1], amax=[(c + 1) / cols, 1], pivot=[0.5, 1], pos=[0, -8 - r * 134], size=[-10, 102]),
                                         IMG("levelunlocked", preserveAspect=True), BTN("onLevelBtnClicked")], [
            N("Number", [RT(amin=[0, 0.5], amax=[1, 0.5], pos=[0, 4], size=[0, 56]), TXT(str(L), 38, WHITE)]),
            N("Star", [RT(anchor=[0.5, 0], pos=[0, -8], size=[96, 32]), IMG("rating_0", ray=False, preserveAspect=True)]),
        ]))
    content = N("Content", [RT(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], size=[0, 520])], [
        N("LevelButtons", [RT(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], size=[0, 520])], btns)])
    overlay = N("LevelOverlay", [STRETCH()], [
        N("ScrollView", [RT(amin=[0, 0], amax=[1, 1], pos=[0, -88], size=[-24, -196]), {"type": "ScrollRect", "vertical": True}], [
            N("Viewport", [STRETCH(), {"type": "RectMask"}, IMG(None, [1, 1, 1, 0])], [content])])])
    return canvas("LevelSelectCanvas", 20, [background(), screen_title("CHOOSE A LEVEL"), overlay, back_button("gotoPackMenu")] + header_totals(True))

def loading():
    return canvas("LoadingCanvas", 80, [
        N("Background", [STRETCH(), IMG(None, NAVY)]),
        N("Logo", [RT(anchor=[0.5, 0.56], size=[180, 180]), IMG("logo", ray=False), ANIM("pulse", 1.2, "loop", 0.06)]),
        N("Wheel", [RT(anchor=[0.5, 0.3], size=[84, 84]), IMG("SteeringWheel_0", ray=False), ANIM("spin", 1.4, "loop")]),
        N("LoadingText", [RT(anchor=[0.5, 0.19], size=[500, 50]), TXT("LOADING...", 30, AMBER)]),
    ])

def swipe_tutorial():
    return canvas("SwipeTutorialCanvas", 40, [
        N("Hint", [RT(anchor=[0.5, 0.62], size=[460, 260]), IMG("panel", a(NAVY_DEEP, 0.72), "sliced", False)], [
            N("Hand", [RT(anchor=[0.5, 0.62], size=[140, 140]), IMG("swipe", ray=False), ANIM("bob", 1.2, "pingpong", 1)]),
            N("HintText", [RT(anchor=[0.5, 0], pos=[0, 46], size=[420, 60]), TXT("SWIPE TO LOOK AROUND", 26, WHITE)]),
        ])])

def credits():
    return canvas("CreditsCanvas", 90, [
        dim(0.7),
        dialog_panel("CreditsPanel", [620, 380], [
            N("Logo", [RT(anchor=[0.5, 1], pos=[0, -80], size=[100, 100]), IMG("logo", ray=False)]),
            N("Title", [RT(anchor=[0.5, 1], pos=[0, -162], size=[560, 56]), TXT("TOVREL", 44, AMBER)]),
            N("Body", [RT(anchor=[0.5, 0], pos=[0, 92], size=[540, 120]), TXT("Design, code, pictures and sounds\nby the Tovrel team\n\nThanks for playing!", 24, WHITE, bold=False)]),
        ])])

def toast():
    return canvas("ToastCanvas", 100, [
        N("ToastMenu", [RT(anchor=[0.5, 0.2], size=[560, 76]), IMG("panel", a(NAVY_DEEP, 0.92), "sliced", False), ANIM("pop", 0.25)], [
            N("Accent", [RT(amin=[0, 0], amax=[0, 1], pivot=[0, 0.5], pos=[10, 0], size=[8, -30]), IMG(None, AMBER, ray=False)]),
            N("ToastText", [STRETCH((40, 0)), TXT("", 28, WHITE)]),
        ])], [{"type": "ToastManager"}])

def exit_game():
    return canvas("ExitGameCanvas", 70, [
        dim(0.72),
        N("ExitMenu", [RT(anchor=[0.5, 0.5], size=[560, 320]), IMG("panel", NAVY_MID, "sliced"), ANIM("pop", 0.3)], [
            N("Rim", [RT(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], size=[-40, 8]), IMG(None, a(RED, 0.9), ray=False)]),
            N("Icon", [RT(anchor=[0.5, 1], pos=[0, -70], size=[84, 84]), IMG("exit", ray=False)]),
            N("Question", [RT(anchor=[0.5, 1], pos=[0, -150], size=[500, 50]), TXT("LEAVE THE GAME?", 34, WHITE)]),
            wide_button("ConfirmYesButton", "YES", None, [0.5, 0], [-120, 66], [210, 76], RED, None, 28),
            wide_button("ConfirmNoButton", "NO", None, [0.5, 0], [120, 66], [210, 76], AMBER, None, 28, NAVY),
        ])])

def saved_game_loading():
    return canvas("SavedGameLoadingCanvas", 95, [
        dim(0.8),
        N("LoadingPanel", [RT(anchor=[0.5, 0.5], size=[520, 240]), IMG("panel", NAVY_MID, "sliced")], [
            N("Spinner", [RT(anchor=[0.5, 1], pos=[0, -76], size=[80, 80]), IMG("SteeringWheel_0", ray=False), ANIM("spin", 1.2, "loop")]),
            N("LoadingText", [RT(anchor=[0.5, 0], pos=[0, 60], size=[460, 60]), TXT("LOADING YOUR SAVED GAME...", 24, AMBER)]),
        ])])

def rate_it():
    stars = []
    for i in range(5):
        stars.append(N(str(i + 1), [RT(anchor=[0.5, 0.5], pos=[(i - 2) * 92, 10], size=[84, 84]), IMG("StarGrey"), BTN("RateItScript.onStarclicked")]))
    return canvas("RateItCanvas", 60, [
        dim(0.75),
        N("RateItMenu", [RT(anchor=[0.5, 0.5], size=[600, 380]), IMG("panel", NAVY_MID, "sliced"), ANIM("pop", 0.3)], [
            N("Rim", [RT(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], size=[-40, 8]), IMG(None, AMBER, ray=False)]),
            N("Title", [RT(anchor=[0.5, 1], pos=[0, -58], size=[540, 50]), TXT("ENJOYING TOVREL?", 36, AMBER)]),
            N("Subtitle", [RT(anchor=[0.5, 1], pos=[0, -104], size=[540, 36]), TXT("Tap a star to rate the game", 22, SOFT_WHITE, bold=False)]),
        ] + stars + [
            N("RateItDesc", [RT(anchor=[0.5, 0], pos=[0, 70], size=[540, 60]), TXT("Thanks! We will keep making it better.", 22, WHITE, bold=False)], active=False),
            N("CloseBtn", [RT(anchor=[1, 1], pos=[-20, -20], size=[64, 64]), IMG("circle", RED), BTN("RateItScript.closeRateIt")], [
                N("Glyph", [RT(anchor=[0.5, 0.5], size=[34, 34]), IMG("Glyphs/exit", ray=False)])]),
        ])])

def daily_challenge():
    rows = []
    for i in range(10):
        c = i + 1
        rows.append(N(str(c), [RT(anchor=[0.5, 1], pos=[0, -66 - i * 116], size=[620, 104]), IMG("panel", NAVY_LIGHT, "sliced"), BTN("onDCLevelClicked")], [
            N("StatusIMG", [RT(anchor=[0, 0.5], pos=[56, 0], size=[80, 80]), IMG("DC_locked", ray=False)]),
            N("Day", [RT(anchor=[0, 1], pivot=[0, 1], pos=[112, -14], size=[300, 40]), TXT("DAY %d" % c, 28, WHITE, "left")]),
            N("Status", [RT(anchor=[0, 0], pivot=[0, 0], pos=[112, 12], size=[340, 36]), TXT("LOCKED", 20, a(SOFT_WHITE, 0.8), "left")]),
            N("Stars", [RT(anchor=[1, 0.5], pos=[-170, 0], size=[120, 40]), IMG("rating_0", ray=False)]),
            N("PlayBtn", [RT(anchor=[1, 0.5], pos=[-54, 0], size=[72, 72]), IMG("circle", AMBER, ray=False)], [
                N("Glyph", [RT(anchor=[0.5, 0.5], pos=[3, 0], size=[34, 34]), IMG("Glyphs/rate", NAVY, ray=False)])], active=False),
        ]))
    overlay = N("ChallengeOverlay", [STRETCH()], [
        N("ScrollView", [RT(amin=[0, 0], amax=[1, 1], pos=[0, -88], size=[-24, -196]), {"type": "ScrollRect", "vertical": True}], [
            N("Viewport", [STRETCH(), {"type": "RectMask"}, IMG(None, [1, 1, 1, 0])], [
                N("Content", [RT(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], size=[0, 1190])], rows)])])])
    return canvas("DailyChallengeCanvas", 20, [background(), screen_title("DAILY CHALLENGES"), overlay, back_button("gotoMainMenu")] + header_totals(True))

SCREENS = {
    "MainMenuCanvas": main_menu, "SettingsCanvas": settings, "PackSelectCanvas": pack_select,
    "LevelSelectCanvas": level_select, "LoadingCanvas": loading, "SwipeTutorialCanvas": swipe_tutorial,
    "CreditsCanvas": credits, "ToastCanvas": toast, "ExitGameCanvas": exit_game,
    "SavedGameLoadingCanvas": saved_game_loading, "RateItCanvas": rate_it, "DailyChallengeCanvas": daily_challenge,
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
