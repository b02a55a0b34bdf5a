#!/usr/bin/env python3
"""Writes the menu scene: assets/scenes/Menu.json, the title scenery's clips
(assets/animations/menu/*.json) and its nightmare pictures (assets/textures/menu/*.png).

Run `python3 tools/make_menu.py` after editing; the files are committed so the game needs no
Python. `--check` fails when a committed file differs from what this script writes (a test runs it).

The title scenery is a night yard in front of the house: the camera looks north (+z) at the
facade; the old woman and the old man stand on the lawn right of centre, acting their loop, the
ghost girl stands at one of four places further back, and the nightmare props (fence, graves,
trees, lamps, well, bench and the old man's shotgun) change their pictures with the nightmare
option. The interface is laid out on a 1280x720 canvas matched to the screen height, so a phone
in landscape (wider) gets more room at the sides and nothing moves off screen.

Screens: the consent question (first start), the title screen (play, options, links, quit), the
new-game screen (difficulty, enemies and the other play options), the options screen (graphics,
music, look sensitivity, the consent question again), the mission and tip screens and the
loading screen.
"""
from __future__ import annotations

import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools" / "render"))
import make_textures  # noqa: E402  (the plain textures the nightmare pictures are tinted from)

sys.path.insert(0, str(ROOT / "tools"))
from scene_json import comp, json_text, obj, run_generator  # noqa: E402

SCENE = ROOT / "assets" / "scenes" / "Menu.json"
CLIPS = ROOT / "assets" / "animations" / "menu"
TEXTURES = ROOT / "assets" / "textures" / "menu"

# ---- the camera and the projection of world points onto the canvas ------------------------------

CAMERA_POS = (0.0, 2.4, -9.0)
CAMERA_PITCH = 6.0  # degrees down
FOV = 60.0
CANVAS_HALF_HEIGHT = 360.0  # the canvas is 720 units tall whatever the screen's width


def canvas_offset(point):
    """Where a world point appears, in canvas units from the screen's centre (the canvas matches
    the screen height, so the same offset fits every aspect ratio)."""
    x, y, z = (p - c for p, c in zip(point, CAMERA_POS))
    pitch = math.radians(CAMERA_PITCH)
    # Into the camera's frame (it is pitched down about x).
    yc = y * math.cos(pitch) + z * math.sin(pitch)
    zc = -y * math.sin(pitch) + z * math.cos(pitch)
    k = CANVAS_HALF_HEIGHT / (zc * math.tan(math.radians(FOV / 2)))
    return [round(x * k, 1), round(yc * k, 1)]


# ---- scene helpers --------------------------------------------------------------------------------

def material(colour, texture=None, world_scale=None):
    m = {"shader": "Standard", "color": [*colour, 1]}
    if texture:
        m["mainTexture"] = texture
    if world_scale:
        m["floats"] = {"_WorldScale": world_scale}
    return m


def shape(name, kind, pos, size, colour, rot=None, texture=None, world_scale=None, active=True, extra=(),
          children=()):
    return obj(name, pos=pos, rot=rot, scale=size, active=active, children=children, components=[
        comp("MeshFilter", mesh=kind), comp("MeshRenderer", materials=[material(colour, texture, world_scale)]),
        *extra])


def box(name, pos, size, colour, **kw):
    return shape(name, "Cube", pos, size, colour, **kw)


# The props whose pictures turn to nightmare ones: (texture it starts with, its nightmare one).
NIGHTMARE = {
    "wood_floor": "menu/nightmare_wood",
    "brick": "menu/nightmare_brick",
    "concrete": "menu/nightmare_stone",
    "metal": "menu/nightmare_metal",
}


def prop(name, kind, pos, size, colour, texture, rot=None, children=()):
    swap = comp("ChangeToNightmareColorMenu", normalTexture=texture, nightmareTexture=NIGHTMARE[texture])
    return shape(name, kind, pos, size, colour, rot=rot, texture=texture, world_scale=1.0, extra=[swap],
                 children=children)


# ---- the title scenery ----------------------------------------------------------------------------

KROLLA_SP = (2.3, 0, 0.5)
GRANPA_SP = (5.6, 0, 2.0)
VEXANDRIA_SPS = [(-6.5, 0, 7.5), (8.5, 0, 6.0), (-1.5, 0, 10.0), (-9.5, 0, 3.5)]
BEARTRAP_POS = (-0.6, 0.05, -5.0)


def figure_parts(skin, clothes, hair, height):
    """A greybox figure: body, head, hair and arms, for the clips to move."""
    return [
        shape("Body", "Capsule", (0, height * 0.45, 0), (1.0, height * 0.45, 0.8), clothes),
        shape("Head", "Sphere", (0, height * 0.93, 0), (0.55, 0.62, 0.55), skin, children=[
            shape("Hair", "Sphere", (0, 0.18, 0.08), (1.05, 0.8, 1.05), hair)]),
        obj("ArmL", pos=(-0.62, height * 0.72, 0), children=[
            shape("Sleeve", "Capsule", (0, -0.55, 0), (0.26, 0.6, 0.26), clothes)]),
        obj("ArmR", pos=(0.62, height * 0.72, 0), children=[
            shape("Sleeve", "Capsule", (0, -0.55, 0), (0.26, 0.6, 0.26), clothes)]),
    ]


def krolla():
    return obj("krolla", pos=KROLLA_SP, rot=(0, 200, 0), children=[
        obj("krollaAnim", components=[comp("Animation", clips=["menu/krollaIdle", "menu/krollaLook"],
                                             playAutomatically=False)],
            children=figure_parts((0.78, 0.68, 0.6), (0.32, 0.2, 0.26), (0.82, 0.82, 0.8), 3.4))])


def granpa():
    parts = figure_parts((0.74, 0.62, 0.55), (0.24, 0.24, 0.2), (0.55, 0.55, 0.52), 3.7)
    # The shotgun in his right hand: barrel and stock.
    parts[3]["children"].append(obj("Shotgun", pos=(0, -1.1, 0.3), children=[
        prop("ShotgunPart1", "Cube", (0, 0, 0.7), (0.09, 0.09, 1.5), (0.5, 0.5, 0.52), "metal"),
        prop("ShotgunPart2", "Cube", (0, -0.05, -0.25), (0.14, 0.2, 0.6), (0.45, 0.3, 0.2), "wood_floor")]))
    return obj("granpa", pos=GRANPA_SP, rot=(0, 195, 0), children=[
        obj("granpaAnim", components=[comp("Animation", clips=["menu/granpaSearch", "menu/granpaShootGun"],
                                             playAutomatically=False)],
            children=parts)])


def vexandria():
    return obj("vexandria", pos=VEXANDRIA_SPS[0], rot=(0, 180, 0), children=[
        shape("Dress", "Capsule", (0, 1.3, 0), (0.8, 1.3, 0.7), (0.86, 0.86, 0.9)),
        shape("Head", "Sphere", (0, 2.75, 0), (0.48, 0.55, 0.48), (0.9, 0.9, 0.92), children=[
            shape("Hair", "Sphere", (0, 0.05, 0.12), (1.1, 1.15, 1.1), (0.04, 0.04, 0.05))])])


def nightmare_props():
    props = []
    # Object1..8: the fence along the lawn; 9..12: graves; 13..16: dead trees; 17, 18: lamp posts;
    # 19: the well; 20: the bench.
    for i, x in enumerate([-11, -8, -5, -2, 7, 10, 13, 16]):
        props.append(prop(f"Object{i + 1}", "Cube", (x, 0.9, 4.5), (0.25, 1.8, 0.25), (0.6, 0.5, 0.4), "wood_floor"))
    for i, (x, z) in enumerate([(-7.5, 1.5), (-5.5, 2.5), (8.0, -0.5), (10.5, 1.0)]):
        props.append(prop(f"Object{9 + i}", "Cube", (x, 0.7, z), (1.0, 1.4, 0.25), (0.7, 0.7, 0.72), "concrete",
                          rot=(0, 8 * (i - 1.5), 4 * (i % 2))))
    for i, (x, z) in enumerate([(-12, 8), (11, 9), (-4, 12.5), (15, 4)]):
        props.append(prop(f"Object{13 + i}", "Cylinder", (x, 3, z), (0.5, 3, 0.5), (0.5, 0.42, 0.35), "wood_floor"))
    for i, x in enumerate([-3.8, 3.2]):
        props.append(prop(f"Object{17 + i}", "Cylinder", (x, 2.2, 11), (0.15, 2.2, 0.15), (0.3, 0.3, 0.32), "metal"))
    props.append(prop("Object19", "Cylinder", (-9.0, 0.6, -1.0), (2.0, 0.6, 2.0), (0.7, 0.6, 0.55), "brick"))
    props.append(prop("Object20", "Cube", (6.8, 0.45, -2.2), (2.2, 0.15, 0.7), (0.6, 0.5, 0.4), "wood_floor"))
    return props


def rats():
    return obj("Rats", active=False, children=[
        obj(f"Rat{i + 1}", pos=(x, 0.18, z), rot=(0, yaw, 0), children=[
            shape("Body", "Capsule", (0, 0, 0), (0.3, 0.18, 0.55), (0.25, 0.22, 0.22), rot=(90, 0, 0)),
            shape("Tail", "Cube", (0, 0, -0.55), (0.04, 0.04, 0.6), (0.45, 0.32, 0.32))])
        for i, (x, z, yaw) in enumerate([(-2.5, -2.0, 40), (-0.8, -1.0, 200), (2.8, -3.0, 120), (-4.5, 0.5, 300)])])


def house():
    wall = (0.55, 0.45, 0.4)
    window = (0.95, 0.75, 0.35)
    return obj("House", children=[
        box("Facade", (0, 5, 15), (26, 10, 1), wall, texture="brick", world_scale=0.5),
        box("Roof", (0, 11.2, 15.5), (28, 2.4, 3), (0.18, 0.14, 0.14), texture="metal", world_scale=0.5),
        box("Door", (0, 2.0, 14.45), (2.2, 4.0, 0.2), (0.35, 0.22, 0.15), texture="wood_floor"),
        *[box(f"Window{i + 1}", (x, y, 14.45), (2.0, 2.4, 0.1), window)
          for i, (x, y) in enumerate([(-8, 3), (-4, 3), (4, 3), (8, 3), (-8, 7.5), (0, 7.5), (8, 7.5)])],
        obj("KrollaLogo", pos=(0, 9.3, 14.2), components=[
            comp("Animation", clips=["menu/KrollaText"], playAutomatically=False)], children=[
            box("Sign", (0, 0, 0), (6, 1.2, 0.2), (0.4, 0.08, 0.06), texture="wood_floor")]),
    ])


def scenery():
    return obj("Scenery", children=[
        box("Lawn", (0, -0.05, 5), (60, 0.1, 40), (0.3, 0.36, 0.24), texture="grass", world_scale=0.25),
        box("Path", (0, 0.0, 6), (3, 0.1, 18), (0.5, 0.46, 0.4), texture="dirt", world_scale=0.5),
        house(),
        obj("krollaSP", pos=KROLLA_SP, rot=(0, 200, 0)),
        obj("granpaSP", pos=GRANPA_SP, rot=(0, 195, 0)),
        *[obj(f"vexandriaSP{i + 1}", pos=p, rot=(0, 180 + 12 * (i - 1.5), 0)) for i, p in enumerate(VEXANDRIA_SPS)],
        krolla(), granpa(), vexandria(),
        obj("NightmareProps", children=nightmare_props()),
        rats(),
        obj("BearTrap", pos=BEARTRAP_POS, children=[
            obj("beartrapOpen", children=[
                box("Plate", (0, 0.02, 0), (0.2, 0.04, 0.2), (0.45, 0.45, 0.48), texture="metal"),
                box("JawL", (-0.3, 0, 0), (0.4, 0.04, 0.55), (0.55, 0.55, 0.58), texture="metal"),
                box("JawR", (0.3, 0, 0), (0.4, 0.04, 0.55), (0.55, 0.55, 0.58), texture="metal")]),
            obj("beartrapClose", active=False, components=[
                comp("AudioSource", clip="door_locked", playOnAwake=True, volume=0.8)], children=[
                box("Plate", (0, 0.02, 0), (0.2, 0.04, 0.2), (0.45, 0.45, 0.48), texture="metal"),
                box("JawL", (-0.04, 0.2, 0), (0.05, 0.4, 0.55), (0.55, 0.55, 0.58), rot=(0, 0, -10), texture="metal"),
                box("JawR", (0.04, 0.2, 0), (0.05, 0.4, 0.55), (0.55, 0.55, 0.58), rot=(0, 0, 10), texture="metal")])]),
    ])


def environment():
    return [
        obj("Environment", components=[comp("RenderSettings", skyColor=[0.03, 0.035, 0.07], fog=True,
                                             fogColor=[0.04, 0.045, 0.07], fogStartDistance=14, fogEndDistance=60,
                                             ambientLight=[0.2, 0.2, 0.26])]),
        obj("Moon", rot=(40, 150, 0), components=[
            comp("Light", lightType="Directional", color=[0.55, 0.62, 0.9], intensity=0.55)]),
        obj("PorchLight", pos=(0, 4.5, 12.5), components=[
            comp("Light", lightType="Point", color=[1.0, 0.72, 0.45], intensity=1.2, range=16)]),
        obj("FrontLight", pos=(3, 5, -3), components=[
            comp("Light", lightType="Point", color=[0.7, 0.7, 0.9], intensity=0.8, range=14)]),
        obj("Main Camera", pos=CAMERA_POS, rot=(CAMERA_PITCH, 0, 0), components=[
            comp("Camera", fieldOfView=FOV, clearFlags="SolidColor", backgroundColor=[0.03, 0.035, 0.07, 1]),
            comp("AudioListener")]),
    ]


def sounds():
    return [
        obj("ljudHolder", components=[comp("ButtonClicks", buttonclick="button_click"),
                                      comp("AudioSource", playOnAwake=False),
                                      comp("soundEffectsMenu", knappLjud="button_click")]),
        obj("Music", components=[comp("musicControll", musicHolder="Music/musicHolder",
                                      NightmareMusicHolder="Music/NightmareMusicHolder", Rats="Scenery/Rats")],
            children=[
                obj("musicHolder", active=False, components=[
                    comp("AudioSource", clip="daycycle/musicNormal", loop=True, volume=0.5)]),
                obj("NightmareMusicHolder", active=False, components=[
                    comp("AudioSource", clip="daycycle/musicNightmare", loop=True, volume=0.5)]),
                # The night outside the house: plays with the music, whatever the look.
                obj("NightAmbience", components=[
                    comp("AudioSource", clip="ambience_night", loop=True, volume=0.25, playOnAwake=False),
                    comp("stopMusik")])]),
        obj("shotgunSound", components=[comp("AudioSource", clip="daycycle/granpaJumpscare", playOnAwake=False)]),
    ]


def managers():
    return [
        obj("MenuControl", components=[comp(
            "menuControl", vexandria="Scenery/vexandria", krolla="Scenery/krolla", granpa="Scenery/granpa",
            krollaAnim="Scenery/krolla/krollaAnim", granpaAnim="Scenery/granpa/granpaAnim",
            krollaSP="Scenery/krollaSP", granpaSP="Scenery/granpaSP",
            **{f"vexandriaSP{i + 1}": f"Scenery/vexandriaSP{i + 1}" for i in range(4)}), comp("backToMenu")]),
        obj("GameQuality", components=[comp("setGameQuality")]),
        # Kept for the whole run; the copies a later visit makes remove themselves.
        obj("AppLovinAdsManager", components=[comp("AppLovinAdsManager", isLiveBuild=True)]),
        obj("LevelPlayManager", components=[comp("LevelPlayManager", isLiveBuild=True)]),
        obj("SensitivityHolder", components=[comp("saveSensitivityData")]),
    ]


# ---- interface helpers ----------------------------------------------------------------------------

TEXT = [0.92, 0.88, 0.82, 1]
DIM_TEXT = [0.72, 0.68, 0.64, 1]
RED = [0.78, 0.09, 0.07, 1]
BUTTON = [0.28, 0.06, 0.05, 0.92]
PANEL = [0.03, 0.03, 0.04, 0.82]
SHADE = [0, 0, 0, 0.6]
CANVAS = "MenuCanvas"
SCREENS = f"{CANVAS}/allButtons"  # every screen with buttons; the loading screen hides them all


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(0, 0), pos=(0, 0), pivot=None):
    r = comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max or anchor_min),
             sizeDelta=list(size), anchoredPosition=list(pos))
    if pivot:
        r["pivot"] = list(pivot)
    return r


def full():
    return rect((0, 0), (1, 1))


def text(name, value, size, *, colour=TEXT, align=4, r=None, active=True):
    return obj(name, active=active, components=[
        r or full(), comp("Text", text=value, fontSize=size, alignment=align, color=colour, raycastTarget=False)])


def panel(name, r, colour=PANEL, active=True, children=(), components=()):
    return obj(name, active=active, components=[r, comp("Image", color=colour), *components], children=children)


def group(name, r=None, active=True, children=(), components=()):
    return obj(name, active=active, components=[r or full(), *components], children=children)


def click(path):
    return {"target": path, "component": "ButtonClicks", "method": "clickButton"}


def call(path, component, method):
    return {"target": path, "component": component, "method": method}


def button(name, label, pos, *, size=(300, 74), anchor=(0.5, 0.5), on_click=(), components=(), colour=BUTTON,
           font=34, active=True):
    return obj(name, active=active, components=[
        rect(anchor, size=size, pos=pos), comp("Image", color=colour), comp("Button", onClick=list(on_click)),
        *components], children=[text("Label", label, font)])


def switch(path):
    """A button's click: its panel switch (which panels it shows and hides), and the click sound."""
    return [call(path, "panelSwitch", "Switch"), click("ljudHolder")]


def toggle(name, label, pos, *, width=280, anchor=(0.5, 0.5), components=(), on=True, font=28):
    return obj(name, components=[
        rect(anchor, size=(width, 58), pos=pos), comp("Image", color=[0.14, 0.12, 0.12, 0.95]),
        comp("Toggle", isOn=on, graphic="./Checkmark", onValueChanged=[click("ljudHolder")]), *components],
        children=[
            obj("Box", components=[rect((0, 0.5), size=(38, 38), pos=(30, 0)), comp("Image", color=[0.05, 0.05, 0.05, 1],
                                                                                   raycastTarget=False)]),
            obj("Checkmark", components=[rect((0, 0.5), size=(26, 26), pos=(30, 0)),
                                         comp("Image", color=RED, raycastTarget=False)]),
            text("Label", label, font, align=3, r=rect((0, 0), (1, 1), size=(-70, 0), pos=(30, 0)))])


# ---- screens --------------------------------------------------------------------------------------

def title_screen():
    path = f"{SCREENS}/StartButtons/menuButtons"
    column_x, top, step = 210, 170, 92
    trap = canvas_offset(BEARTRAP_POS)
    return group("StartButtons", components=[comp("GDPROkOrNot", GDPRmenu=f"{CANVAS}/GDPRmenu", menuButtons=path)],
                 children=[
        text("Title", "FIVE DAYS", 118, colour=RED, r=rect((0.5, 1), size=(1000, 150), pos=(0, -110))),
        text("Subtitle", "five nights to get out of the house", 30, colour=DIM_TEXT,
             r=rect((0.5, 1), size=(1000, 50), pos=(0, -190))),
        # Shown once the consent question is answered (CheckingGDPR).
        group("menuButtons", active=False, children=[
            button("PlayButton", "PLAY", (column_x, top), anchor=(0, 0.5), font=40, size=(320, 84),
                   on_click=[call(f"{path}/PlayButton", "ClickPlayButton", "ClickYesButton")],
                   components=[comp("ClickPlayButton", StartButtons=f"{SCREENS}/StartButtons",
                                    OptionButtons=f"{SCREENS}/OptionButtons", ljudHolder="ljudHolder",
                                    KrollaLogo="Scenery/House/KrollaLogo")]),
            button("OptionsButton", "OPTIONS", (column_x, top - step), anchor=(0, 0.5),
                   on_click=switch(f"{path}/OptionsButton"),
                   components=[comp("panelSwitch", show=[f"{SCREENS}/OptionsMenu"], hide=[f"{SCREENS}/StartButtons"]),
                               comp("ClickOptionButton", ljudHolder="ljudHolder", OptionsMenu=f"{SCREENS}/OptionsMenu",
                                    MenuButtons=path)]),
            button("QuitButton", "QUIT", (column_x, top - 2 * step), anchor=(0, 0.5),
                   on_click=[call(f"{path}/QuitButton", "clickQuitButton", "QuitTheGame")],
                   components=[comp("clickQuitButton", menuButtons=path, ljudHolder="ljudHolder")]),
            # The maker's pages, in the corner (each hidden when the build names no page for it).
            button("MoreGamesButton", "MORE GAMES", (-150, 50), anchor=(1, 0), size=(260, 56), font=26,
                   components=[comp("ClickMoregamesButton", ljudHolder="ljudHolder", btn1=".")]),
            button("VideoButton", "VIDEO", (-150, 118), anchor=(1, 0), size=(260, 56), font=26,
                   components=[comp("ClickRadioButton", ljudHolder="ljudHolder", btn1=".")]),
            # The music and the consent question, in the other corner.
            toggle("TitleMusicToggle", "Music", (120, 118), width=200, anchor=(0, 0), font=26, components=[comp(
                "stopMusicMenu", musicHolder="Music/musicHolder", musicHolderNightmare="Music/NightmareMusicHolder")]),
            button("PrivacyOptionButton", "PRIVACY", (120, 50), anchor=(0, 0), size=(200, 56), font=26,
                   on_click=[click("ljudHolder")],
                   components=[comp("clickPrivacyOption", GDPRmenu=f"{CANVAS}/GDPRmenu", menuButtons=path, btn1=".")]),
            # Over the bear trap on the lawn: a tap snaps it shut.
            obj("BearTrapButton", components=[
                rect(size=(150, 90), pos=trap), comp("Image", color=[0, 0, 0, 0]), comp("Button"),
                comp("clickBeartrapMenu", beartrapOpen="Scenery/BearTrap/beartrapOpen",
                     beartrapClose="Scenery/BearTrap/beartrapClose", btn1=".")]),
        ]),
    ])


CONSENT_TEXT = ("This game is free because it shows adverts between some days.\n"
                "May the advertising service use data about this device\n"
                "to show you adverts that suit you?\n\n"
                "Either answer lets you play; you can change it in the options.")


def consent_panel(name, accept, refuse, active):
    """The consent question on a shade that keeps every other button out of reach."""
    gdpr = f"{CANVAS}/GDPR"
    return panel(name, full(), SHADE, active=active, children=[
        panel("Dialog", rect(size=(900, 470)), [0.07, 0.06, 0.07, 0.97], children=[
            text("Heading", "ADVERTS AND YOUR DATA", 40, colour=RED, r=rect((0.5, 1), size=(860, 60), pos=(0, -50))),
            text("Question", CONSENT_TEXT, 26, r=rect((0.5, 0.5), size=(860, 220), pos=(0, 35))),
            button("AcceptButton", "YES, ACCEPT", (-215, -160), size=(320, 74),
                   on_click=[call(gdpr, "CheckingGDPR", accept), click("ljudHolder")]),
            button("RefuseButton", "NO, REFUSE", (215, -160), size=(320, 74),
                   on_click=[call(gdpr, "CheckingGDPR", refuse), click("ljudHolder")]),
            button("MoreInfoButton", "more information", (0, -95), size=(320, 44), font=24,
                   colour=[0, 0, 0, 0], components=[comp("clickMoreInfo2", btn1=".")]),
        ])])


DIFFICULTIES = [("Easy", "easyDiffToggle", "EASY"), ("Normal", "normalDiffToggle", "NORMAL"),
                ("Hard", "hardDiffToggle", "HARD"), ("Extreme", "extremeDiffToggle", "EXTREME"),
                ("Practice", "practiceDiffToggle", "PRACTICE")]
DIFFICULTY_TEXTS = {
    "diffEasyText": "Easy: the old couple are slow and soon give up a chase.\nFour shotgun shells are hidden in the house.",
    "diffNormalText": "Normal: faster enemies and a creaking floor.\nThree shells; the lift needs the generator.",
    "diffHardText": "Hard: they run you down and aim quickly.\nTwo shells and an extra plank to break.",
    "diffExtremeText": "Extreme: they see further and come back fast.\nOne shell; both enemies always play.",
    "diffPractiseText": "Practice: the old couple walk unseen and harmless,\nso you can learn the house.",
}


def new_game_screen():
    """The options of a play (the game's options screen), on the left half, so the figures on the
    lawn show which enemies the play will have."""
    path = f"{SCREENS}/OptionButtons/Panel"
    diff = [toggle(t, label, (-240 + 120 * i, 178), width=116, font=18, on=(i == 0))
            for i, (_, t, label) in enumerate(DIFFICULTIES)]
    for t in diff:  # a level's toggle: a box above its name
        t["children"][0]["components"][0] = rect((0.5, 1), size=(30, 30), pos=(0, -18))
        t["children"][1]["components"][0] = rect((0.5, 1), size=(20, 20), pos=(0, -18))
        t["children"][2]["components"][0] = rect((0, 0), (1, 0.55))
        t["children"][2]["components"][1]["alignment"] = 4
        t["components"][0]["sizeDelta"] = [116, 78]
    texts = [text(name, value, 21, colour=DIM_TEXT, active=(name == "diffEasyText"),
                  r=rect(size=(620, 60), pos=(0, 103))) for name, value in DIFFICULTY_TEXTS.items()]
    choose = group("ChooseEnemy", r=rect(size=(600, 64), pos=(0, 35)), children=[
        text("Label", "Enemies", 28, align=3, r=rect((0, 0), (0.4, 1))),
        obj("KrollaGrampsBothToggle", components=[
            rect((0.4, 0), (1, 1)), comp("Image", color=[0.14, 0.12, 0.12, 0.95]),
            comp("Dropdown", options=["Old woman and old man", "Old woman only", "Old man only"],
                 captionText="./Label"),
            comp("KrollaOrGranpa", dropdownOptions=".", krolla="Scenery/krolla", granpa="Scenery/granpa",
                 shotgunSound="shotgunSound")],
            children=[text("Label", "Old woman and old man", 24)])])
    left, right = -150, 150
    rows = [(63 - 66 * i) for i in range(3)]
    play_toggles = [
        toggle("GhostGirlToggle", "Ghost girl", (left, rows[0] - 100),
               components=[comp("VexandriaOnOff", m_Toggle=".", vexandriaHolder="Scenery/vexandria")]),
        toggle("IntroToggle", "Intro", (right, rows[0] - 100), components=[comp("ShowIntroOrNot", m_Toggle=".")]),
        toggle("LimpingToggle", "Limping", (left, rows[1] - 100), components=[comp("LimpingOnOff", m_Toggle=".")]),
        toggle("NightmareToggle", "Nightmare", (right, rows[1] - 100), on=False, components=[comp(
            "nightmareOnOff", musicHolder="Music/musicHolder", NightmareMusicHolder="Music/NightmareMusicHolder",
            nightmareProps=[f"Scenery/NightmareProps/Object{i}" for i in range(1, 21)]
            + ["Scenery/granpa/granpaAnim/ArmR/Shotgun/ShotgunPart1", "Scenery/granpa/granpaAnim/ArmR/Shotgun/ShotgunPart2"],
            Rats="Scenery/Rats")]),
        toggle("FogToggle", "Fog", (left, rows[2] - 100), on=False, components=[comp("FogOnOff", m_Toggle=".")]),
        toggle("LocksToggle", "Two locks", (right, rows[2] - 100), on=False,
               components=[comp("LocksOnOff", m_Toggle=".")]),
    ]
    return group("OptionButtons", active=False, children=[
        panel("Panel", rect((0, 0), (0, 1), size=(680, -60), pos=(370, 0)), children=[
            text("Heading", "NEW GAME", 44, colour=RED, r=rect((0.5, 1), size=(600, 60), pos=(0, -40))),
            text("DifficultyLabel", "Difficulty", 26, colour=DIM_TEXT, r=rect(size=(600, 30), pos=(0, 240))),
            group("Difficulty", components=[comp(
                "dropDownOptions", **{t: f"./{t}" for _, t, _ in DIFFICULTIES},
                KrollaGrampsBothToggle=f"{path}/ChooseEnemy/KrollaGrampsBothToggle", ChooseEnemy=f"{path}/ChooseEnemy",
                krolla="Scenery/krolla", granpa="Scenery/granpa", shotgunSound="shotgunSound")],
                children=diff),
            group("DifficultyTexts", components=[comp("DiffEasyTextCheck", **{n: f"./{n}" for n in DIFFICULTY_TEXTS})],
                  children=texts),
            choose,
            *play_toggles,
            button("BackButton", "BACK", (-150, -290), size=(260, 70), on_click=switch(f"{path}/BackButton"),
                   components=[comp("panelSwitch", show=[f"{SCREENS}/StartButtons"],
                                    hide=[f"{SCREENS}/OptionButtons"]), comp("ClickBackButton")]),
            button("ContinueButton", "CONTINUE", (150, -290), size=(260, 70),
                   on_click=switch(f"{path}/ContinueButton"),
                   components=[comp("panelSwitch", show=[f"{SCREENS}/MissionScreen"],
                                    hide=[f"{SCREENS}/OptionButtons"])]),
        ])])


def options_screen():
    """The device options: graphics, music, look sensitivity, the consent question and the advert
    service's own privacy screen (its button is hidden when the service has none); a test build
    also offers the service's test screen."""
    path = f"{SCREENS}/OptionsMenu"
    buttons = f"{path}/Panel/menuButtons_Optionmenu"
    return group("OptionsMenu", active=False, components=[comp(
        "AdMenuController", privacyButton=f"{buttons}/PartnerPrivacyButton", testSuiteButton=f"{path}/Panel/TestSuiteButton",
        localLoadingOverlay=f"{path}/PrivacyLoading")], children=[
        panel("Panel", rect(size=(760, 600)), children=[
            text("Heading", "OPTIONS", 44, colour=RED, r=rect((0.5, 1), size=(600, 60), pos=(0, -45))),
            button("TestSuiteButton", "TEST ADS", (-100, -45), anchor=(1, 1), size=(170, 50), font=22, active=False),
            group("menuButtons_Optionmenu", children=[
                text("GraphicsLabel", "Graphics", 28, align=3, r=rect(size=(200, 50), pos=(-230, 170))),
                group("Graphics", components=[comp("graphicsSettings", lowQualityToggle="./LowQualityToggle",
                                                   highQualityToggle="./HighQualityToggle")], children=[
                    toggle("HighQualityToggle", "High", (40, 170), width=200),
                    toggle("LowQualityToggle", "Low", (250, 170), width=200, on=False)]),
                text("MusicLabel", "Music", 28, align=3, r=rect(size=(200, 50), pos=(-230, 90))),
                toggle("MusicToggle", "On", (40, 90), width=200, components=[comp(
                    "ClickOnOffMusic", m_Toggle=".", musicHolder="Music/musicHolder",
                    NightmareMusicHolder="Music/NightmareMusicHolder")]),
                text("SensitivityLabel", "Look speed", 28, align=3, r=rect(size=(200, 50), pos=(-230, 10))),
                obj("SensitivitySlider", components=[
                    rect(size=(420, 34), pos=(145, 10)), comp("Image", color=[0.14, 0.12, 0.12, 0.95]),
                    comp("Slider", minValue=30, maxValue=300, wholeNumbers=True, value=150,
                         fillRect="./Fill", handleRect="./Handle",
                         onValueChanged=[{"target": f"{buttons}/SensitivitySlider", "component": "SensitivitySlider",
                                          "method": "DragSlider"}]),
                    comp("SensitivitySlider", slider=".", savedValue="SensitivityHolder")],
                    children=[
                        obj("Fill", components=[rect((0, 0), (0.5, 1)), comp("Image", color=[0.55, 0.08, 0.06, 1],
                                                                             raycastTarget=False)]),
                        obj("Handle", components=[rect((0.5, 0.5), size=(30, 54)),
                                                  comp("Image", color=TEXT, raycastTarget=False)])]),
                button("PrivacyButton", "ADVERTS AND DATA", (0, -90), size=(420, 70),
                       on_click=[call(f"{CANVAS}/GDPR", "CheckingGDPR", "GDPR_OptionMenu"), click("ljudHolder")]),
                # A link in the corner, as it is there only with some advert services.
                button("PartnerPrivacyButton", "partner privacy", (-110, 40), anchor=(1, 0), size=(200, 44), font=22,
                       colour=[0, 0, 0, 0]),
                button("CloseButton", "CLOSE", (0, -220), size=(300, 70), on_click=switch(f"{buttons}/CloseButton"),
                       components=[comp("panelSwitch", show=[f"{SCREENS}/StartButtons"], hide=[path]),
                                   comp("ClickCloseButton")]),
            ]),
        ]),
        # Over the options while the advert service's privacy screen opens.
        panel("PrivacyLoading", full(), SHADE, active=False, children=[
            text("LoadingText", "Loading...", 40, colour=DIM_TEXT, r=rect(size=(600, 100)))]),
        consent_panel("GDPR_Optionmenu", "AcceptGdprButton_OptionMenu", "RejectGdprButton_OptionMenu", active=False),
    ])


MISSION_TEXT = ("You wake up in a locked house.\n"
                "An old woman and an old man live here, and they will not let you go.\n\n"
                "Find a way out before the fifth day ends.\n"
                "Every time they catch you, a day is over.")
TIP_TEXT = ("Things you drop make noise, and they come to look.\n"
            "Hide under a bed or in a wardrobe when they chase you.\n"
            "If you see the ghost girl, look away.")


def story_screen(name, heading, body, button_name, label, scripts):
    return panel(name, full(), [0.02, 0.02, 0.03, 0.9], active=False, children=[
        text("Heading", heading, 56, colour=RED, r=rect((0.5, 1), size=(1000, 80), pos=(0, -120))),
        text("Body", body, 32, r=rect(size=(1100, 300), pos=(0, 40))),
        button(button_name, label, (0, -230), size=(340, 84), font=40, components=scripts),
    ])


def loading_screen():
    return panel("LoadingScreen", full(), [0, 0, 0, 1], active=False, children=[
        text("LoadingText", "Loading...", 48, colour=DIM_TEXT, r=rect(size=(600, 100))),
        obj("LoadingSnurra", components=[
            rect(size=(96, 96), pos=(0, -110)), comp("Image", sprite="menu/spinner", raycastTarget=False),
            comp("RotateLoadingSnurra")])])


def interface():
    c = CANVAS
    # The tip screen's play button opens the game; as it does, every screen with buttons goes.
    play = [comp("ClickContinueButton", LoadingScreen=f"{c}/LoadingScreen", TipScreen=f"{SCREENS}/TipScreen",
                 ljudHolder="ljudHolder", btn1="."),
            comp("ClickContinueButton2", LoadingScreen=f"{c}/LoadingScreen", allButtons=SCREENS,
                 ljudHolder="ljudHolder", btn1=".")]
    return obj(CANVAS, components=[comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=1)], children=[
        group("allButtons", children=[
            title_screen(),
            new_game_screen(),
            options_screen(),
            story_screen("MissionScreen", "YOUR MISSION", MISSION_TEXT, "ContinueButton", "CONTINUE", [
                comp("ClickContinueButton3", TipScreen=f"{SCREENS}/TipScreen", MissionScreen=f"{SCREENS}/MissionScreen",
                     ljudHolder="ljudHolder", btn1=".")]),
            story_screen("TipScreen", "TIPS", TIP_TEXT, "PlayGameButton", "PLAY", play),
        ]),
        loading_screen(),
        consent_panel("GDPRmenu", "AcceptGdprButton", "RejectGdprButton", active=False),
        obj("GDPR", components=[comp(
            "CheckingGDPR", GDPRmenu=f"{c}/GDPRmenu", menuButtons=f"{SCREENS}/StartButtons/menuButtons",
            GDPR_Optionmenu=f"{SCREENS}/OptionsMenu/GDPR_Optionmenu",
            menuButtons_Optionmenu=f"{SCREENS}/OptionsMenu/Panel/menuButtons_Optionmenu")]),
    ])


def menu_scene():
    return {"objects": [*environment(), *sounds(), scenery(), *managers(), interface()]}


# ---- clips ----------------------------------------------------------------------------------------

def clip(name, length, wrap, tracks):
    return {"name": name, "length": length, "wrapMode": wrap, "tracks": tracks, "events": []}


def keys(*frames):
    return [[t, *v] for t, v in frames]


def clips():
    return {
        # The old woman breathes and nods, then looks about.
        "krollaIdle": clip("idle", 3.0, "loop", [
            {"path": "Head", "rotation": keys((0, (0, 0, 0)), (1.5, (8, 0, 0)), (3.0, (0, 0, 0)))},
            {"path": "Body", "scale": keys((0, (1.0, 1.53, 0.8)), (1.5, (1.04, 1.53, 0.84)), (3.0, (1.0, 1.53, 0.8)))}]),
        "krollaLook": clip("Look", 4.0, "loop", [
            {"path": "Head", "rotation": keys((0, (0, 0, 0)), (1.0, (0, -45, 0)), (3.0, (0, 45, 0)), (4.0, (0, 0, 0)))},
            {"path": "ArmR", "rotation": keys((0, (0, 0, 0)), (2.0, (-30, 0, 10)), (4.0, (0, 0, 0)))}]),
        # The old man sways as he searches, then raises the shotgun and fires.
        "granpaSearch": clip("search", 4.0, "loop", [
            {"path": "", "rotation": keys((0, (0, 0, 0)), (2.0, (0, 30, 0)), (4.0, (0, 0, 0)))},
            {"path": "Head", "rotation": keys((0, (10, -20, 0)), (2.0, (10, 20, 0)), (4.0, (10, -20, 0)))},
            {"path": "ArmR", "rotation": keys((0, (-20, 0, 0)), (4.0, (-20, 0, 0)))}]),
        "granpaShootGun": clip("shootGun", 2.0, "once", [
            {"path": "ArmR", "rotation": keys((0, (-20, 0, 0)), (0.6, (-85, 0, 0)), (1.2, (-85, 0, 0)),
                                               (1.3, (-100, 0, 0)), (2.0, (-85, 0, 0)))},
            {"path": "Head", "rotation": keys((0, (10, 0, 0)), (0.6, (5, 0, 0)), (2.0, (5, 0, 0)))}]),
        # The house's sign swings when the play button is pressed.
        "KrollaText": clip("KrollaText", 2.0, "once", [
            {"path": "", "rotation": keys((0, (0, 0, 0)), (0.4, (0, 0, 12)), (0.9, (0, 0, -8)), (1.4, (0, 0, 4)),
                                          (2.0, (0, 0, 0)))}]),
    }


# ---- nightmare pictures ---------------------------------------------------------------------------

def nightmare_textures():
    """Each nightmare picture is its plain texture soaked in red and darkened."""
    sources = {"nightmare_wood": "wood_floor", "nightmare_brick": "brick", "nightmare_stone": "concrete",
               "nightmare_metal": "metal"}
    out = {}
    for name, source in sources.items():
        w, h, px = make_textures.TEXTURES[source]()

        def tinted(x, y, px=px):
            r, g, b = px(x, y)
            v = (r + g + b) / 3
            return v * 0.8 + 30, v * 0.12, v * 0.1
        out[name] = (w, h, tinted)
    return out


def spinner_texture():
    """The loading spinner: three quarters of a ring fading towards its tail, on black (the
    loading screen's colour, so the picture needs no transparency)."""
    size, outer, inner = 64, 30.0, 21.0

    def px(x, y):
        dx, dy = x + 0.5 - size / 2, y + 0.5 - size / 2
        r = math.hypot(dx, dy)
        if not inner <= r <= outer:
            return 0, 0, 0
        turn = (math.atan2(dx, dy) / (2 * math.pi)) % 1.0  # 0 at the top, growing clockwise
        strength = max(0.0, (turn - 0.25) / 0.75)
        edge = min(1.0, outer - r, r - inner)  # a soft rim
        k = strength * max(0.0, edge)
        return 200 * k, 30 * k, 22 * k
    return size, size, px


# ---- writing --------------------------------------------------------------------------------------

def outputs():
    files = {SCENE: json_text(menu_scene())}
    for name, data in clips().items():
        files[CLIPS / f"{name}.json"] = json_text(data)
    for name, (w, h, px) in {**nightmare_textures(), "spinner": spinner_texture()}.items():
        files[TEXTURES / f"{name}.png"] = make_textures.png_bytes(w, h, px)
    return files


def main():
    return run_generator(outputs(), "tools/make_menu.py", __doc__.splitlines()[0], lists_assets=True)


if __name__ == "__main__":
    sys.exit(main())
