"""Prefabs of the moving furniture (doors, drawers, cupboard doors, wardrobes) and their clips.

Each prefab root is placed by the level; its moving leaf is a child ("Door", "Drawer") that
carries the state tag, the clip player and (with physics) the collider, so a look ray that hits
it finds the tag, and the clips animate the leaf's local pose under a fixed root. Clip assets are
written to assets/animations/level/; the clip names are those the door components watch.
"""
from __future__ import annotations

from level.geometry import Builder, Style, vec

WOOD_DOOR = (0.42, 0.28, 0.18)
CELLAR_DOOR = (0.30, 0.24, 0.20)
DRAWER = (0.55, 0.40, 0.26)
CABINET = (0.50, 0.36, 0.24)


def clip(name, length, tracks):
    return {"name": name, "length": length, "wrapMode": "once", "tracks": tracks}


def swing(name, length, start, end, path=""):
    return clip(name, length, [{"path": path, "rotation": [[0, 0, start, 0], [length, 0, end, 0]]}])


def rattle(name, length, angle, path=""):
    keys = [[0, 0, 0, 0], [length * 0.2, 0, angle, 0], [length * 0.4, 0, 0, 0],
            [length * 0.6, 0, angle * 0.6, 0], [length * 0.8, 0, 0, 0], [length, 0, 0, 0]]
    return clip(name, length, [{"path": path, "rotation": keys}])


def slide(name, length, start, end):
    return clip(name, length, [{"path": "", "position": [[0, 0, 0, start], [length, 0, 0, end]]}])


DOOR_OPEN = -95.0      # house doors swing into the frame's +z side
DRAWER_OUT = 1.1


def clips() -> dict[str, dict]:
    """Every clip the level's furniture plays, by asset name under assets/animations/."""
    out = {}

    def add(c):
        out[f"level/{c['name']}"] = c

    for prefix, t_open, t_locked in (("HouseDoor", 0.4, 0.5), ("ShedDoor", 0.6, 0.5),
                                     ("SmallDoor", 1.0, 1.0), ("BackDoor", 1.0, 1.3)):
        add(swing(f"{prefix}Open", t_open, 0, DOOR_OPEN))
        add(swing(f"{prefix}Close", t_open, DOOR_OPEN, 0))
        add(rattle(f"{prefix}Locked", t_locked, -2.5))
    add(swing("InnerdoorOpen", 2.0, 0, DOOR_OPEN))
    add(swing("InnerdoorClose", 2.0, DOOR_OPEN, 0))
    for ut, inn in (("lodaUt", "lodaIn"), ("litenLodaUt", "litenLodaIn"), ("lodaHallOut", "lodaHallIn"),
                    ("lodaOldOut", "lodaOldIn")):
        add(slide(ut, 0.5, 0, DRAWER_OUT))
        add(slide(inn, 0.5, DRAWER_OUT, 0))
    add(swing("openGardedoor", 0.5, 0, -100))
    add(swing("closeGardedoor", 0.5, -100, 0))
    add(swing("luckaLopen", 0.5, 0, -100))
    add(swing("luckaLclose", 0.5, -100, 0))
    add(swing("luckaRopen", 0.5, 0, 100))
    add(swing("luckaRclose", 0.5, 100, 0))
    # The rest of the door family, for the fixtures later issues build: swings on the leaf itself.
    for open_, close, t, angle in (("kitchenDoorNereOpen", "kitchenDoorNereClose", 0.5, -100),
                                   ("kitchenDoorOpen", "kitchenDoorClose", 0.5, -100),
                                   ("VitrindoorHallOpen", "VitrindoorHallClose", 1.0, -100),
                                   ("ClosetDoorvOpen", "ClosetDoorvClose", 1.0, -100),
                                   ("ClosetDoorhOpen", "ClosetDoorhClose", 1.0, 100),
                                   ("LockerDoorOpen", "LockerDoorClose", 0.3, -100),
                                   ("WardrobeOpen", "WardrobeClose", 0.5, -100),
                                   ("soprumsDoorOpen", "soprumsDoorClose", 0.6, DOOR_OPEN),
                                   ("GallerDoorOpen", "GallerDoorClose", 0.6, DOOR_OPEN),
                                   ("ElectricDoorOpen", "ElectricDoorClose", 0.6, -100),
                                   ("InnerdoorLeftOpen", "InnerdoorLeftClose", 2.0, -DOOR_OPEN),
                                   ("prisondoorOpen", "prisondoorClose", 1.0, DOOR_OPEN),
                                   ("VgarderobDoorOpen", "VgarderobDoorClose", 0.5, -100),
                                   ("HgarderobDoorOpen", "HgarderobDoorClose", 0.5, 100),
                                   ("TrainDoorOpen", "TrainDoorClose", 0.3, DOOR_OPEN)):
        add(swing(open_, t, 0, angle))
        add(swing(close, t, angle, 0))
    # The torture device's two doors hang on its front: one clip player turns either leaf.
    for open_, close, leaf, angle in (("HDopen", "HDclose", "LeafH", 100), ("VDopen", "VDclose", "LeafV", -100)):
        add(swing(open_, 0.5, 0, angle, path=leaf))
        add(swing(close, 0.5, angle, 0, path=leaf))
    # The car's boot lid lifts about its front edge.
    lid = [[0, 0, 0, 0], [0.5, -70, 0, 0]]
    add(clip("openBaklucka", 0.5, [{"path": "", "rotation": lid}]))
    add(clip("closeBaklucka", 0.5, [{"path": "", "rotation": [[0, -70, 0, 0], [0.5, 0, 0, 0]]}]))
    add(rattle("prisondoorLocked", 1.0, -1.5))
    add(clip("windowOpenClose", 1.7, [{"path": "", "rotation": [[0, 0, 0, 0], [0.85, -60, 0, 0], [1.7, 0, 0, 0]]}]))
    # Train door pairs: the halves slide apart inside the car's side wall.
    for suffix, pair in (("", 1), ("2", 2)):
        for name, a, b, t in ((f"TrainPairOpen{suffix}", 1.0, 2.9, 0.3), (f"TrainPairClose{suffix}", 2.9, 1.0, 0.2)):
            add(clip(name, t, [{"path": f"Subway{pair}_DoorL", "position": [[0, -a, 2.4, 0], [t, -b, 2.4, 0]]},
                               {"path": f"Subway{pair}_DoorR", "position": [[0, a, 2.4, 0], [t, b, 2.4, 0]]}]))
    # The front gate and the drawbridge (the intro, the gate panel and the bridge crank).
    add(swing("IntroGrindOpen", 2.0, 0, 100, path="Hinge"))
    add(swing("IntroGrindClose", 2.0, 100, 0, path="Hinge"))
    add(swing("GrindOpenLittle", 1.0, 0, 12, path="Hinge"))
    add(swing("GrindOpenEscape", 2.0, 12, 100, path="Hinge"))
    add(rattle("GateLocked", 0.6, 1.5, path="Hinge"))
    # The gate's padlock snaps shut (the intro) and springs open (the gate panel).
    add(clip("GrindLocked", 0.6, [{"path": "Lock", "position": [[0, 0, 0.25, 0], [0.35, 0, 0.25, 0], [0.5, 0, -0.05, 0],
                                                                   [0.6, 0, 0, 0]]}]))
    add(clip("GrindUnLocked", 0.6, [{"path": "Lock", "position": [[0, 0, 0, 0], [0.3, 0, 0.3, 0], [0.6, 0, 0.25, 0]]}]))
    add(clip("BryggaUpp", 4.0, [{"path": "", "rotation": [[0, -0.983, 0, 0], [4.0, 80, 0, 0]]}]))
    add(clip("BryggaNer", 4.0, [{"path": "", "rotation": [[0, 80, 0, 0], [4.0, -0.983, 0, 0]]}]))
    return out


def clip_list(*names):
    return [f"level/{n}" for n in names]


HOUSE_DOOR_CLIPS = clip_list("HouseDoorOpen", "HouseDoorClose", "HouseDoorLocked")
SHED_DOOR_CLIPS = clip_list("ShedDoorOpen", "ShedDoorClose", "ShedDoorLocked")
OLD_DOOR_CLIPS = clip_list("InnerdoorOpen", "InnerdoorClose")
DRAWER_CLIPS = {
    "loda": clip_list("lodaUt", "lodaIn"),
    "liten": clip_list("litenLodaUt", "litenLodaIn"),
    "hall": clip_list("lodaHallOut", "lodaHallIn"),
    "old": clip_list("lodaOldOut", "lodaOldIn"),
}


class Prefabs:
    def __init__(self, builder: Builder):
        self.b = builder
        self.f = builder.features

    def player(self, clips_, default=None):
        if not self.f.animation:
            return []
        c = {"type": "Animation", "clips": clips_, "playAutomatically": False}
        return [c]

    def leaf(self, name, tag, hinge, panel_centre, panel_size, colour, clips_, reach=1.0, obstacle=True):
        """A moving part: the object with the tag, the clips and the collider (so a look ray that
        hits it finds the tag); a child draws it. Its trigger reaches `reach` beyond each face, so
        an enemy walking up to it touches it; its obstacle carves the leaf out of the nav mesh
        while the door component switches carving on (the leaf is open)."""
        o = {"name": name, "tag": tag, "position": vec(*hinge),
             "children": [self.b.box("Panel", panel_centre, panel_size, Style(colour=colour, solid=False))]}
        comps = self.player(clips_)
        if self.f.physics:
            comps.append({"type": "BoxCollider", "center": vec(*panel_centre), "size": vec(*panel_size)})
            sx, sy, sz = panel_size
            comps.append({"type": "BoxCollider", "isTrigger": True, "center": vec(*panel_centre),
                          "size": vec(sx, sy, sz + 2 * reach)})
        if self.f.navigation and obstacle:
            sx, sy, sz = panel_size
            comps.append({"type": "NavMeshObstacle", "shape": "box", "center": vec(*panel_centre),
                          "size": vec(sx, sy, max(sz, 0.4)), "carving": False})
        if comps:
            o["components"] = comps
        return o

    def house_door(self) -> dict:
        # Root at the doorway's centre on the floor; the leaf hinges on its -x edge.
        w, h = 3.0, 4.8
        return {"name": "HouseDoor", "children": [
            self.leaf("Door", "innerdoorclosed", (-w / 2, 0, 0), (w / 2, h / 2, 0), (w - 0.04, h - 0.04, 0.15),
                      WOOD_DOOR, HOUSE_DOOR_CLIPS),
        ]}

    def drawer(self) -> dict:
        # Root at the closed drawer's front centre; the drawer slides out along +z.
        return {"name": "Drawer", "children": [
            self.leaf("Drawer", "drawerInne", (0, 0, 0), (0, 0, -0.7), (2.4, 0.7, 1.4), DRAWER, DRAWER_CLIPS["loda"],
                      reach=0.3, obstacle=False),
        ]}

    def hatch(self, side: str) -> dict:
        # A cupboard door 1.4 wide and 1.8 high; the left one hinges on -x, the right one on +x.
        sign = -1 if side == "L" else 1
        w, h = 1.4, 1.8
        tag = "luckalclosed" if side == "L" else "luckarclosed"
        return {"name": f"Hatch{side}", "children": [
            self.leaf("Door", tag, (sign * w / 2, 0, 0), (-sign * w / 2, h / 2, 0), (w - 0.04, h - 0.04, 0.1),
                      CABINET, clip_list(f"lucka{side}open", f"lucka{side}close"), reach=0.3, obstacle=False),
        ]}

    def wardrobe(self) -> dict:
        # Big enough to stand in: 4 wide, 5.2 high, 3 deep; its door hinges on the -x edge of the
        # front (the root is the front's centre on the floor, the body extends to -z).
        w, h, d = 4.0, 5.2, 3.0
        body = Style(colour=CABINET, tag="walls")
        t = 0.2
        return {"name": "Wardrobe", "children": [
            self.b.box("Back", (0, h / 2, -d + t / 2), (w, h, t), body),
            self.b.box("SideL", (-w / 2 + t / 2, h / 2, -d / 2), (t, h, d), body),
            self.b.box("SideR", (w / 2 - t / 2, h / 2, -d / 2), (t, h, d), body),
            self.b.box("Top", (0, h - t / 2, -d / 2), (w, t, d), body),
            self.leaf("Door", "gardeclosed", (-w / 2 + t, 0.1, 0), (w / 2 - t, (h - 0.4) / 2, 0),
                      (w - 2 * t - 0.04, h - 0.44, 0.12), CABINET, clip_list("openGardedoor", "closeGardedoor")),
        ]}

    def all(self) -> dict[str, dict]:
        return {"HouseDoor": self.house_door(), "Drawer": self.drawer(), "HatchL": self.hatch("L"),
                "HatchR": self.hatch("R"), "Wardrobe": self.wardrobe()}
