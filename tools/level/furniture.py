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
    add(clip("openBaklucka", 0.5, [{"path": "", "rotation": [[0, 0, 0, 0], [0.5, 70, 0, 0]]}]))
    add(clip("closeBaklucka", 0.5, [{"path": "", "rotation": [[0, 70, 0, 0], [0.5, 0, 0, 0]]}]))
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
DRAWER_CLIPS = {
    "loda": clip_list("lodaUt", "lodaIn"),
    "liten": clip_list("litenLodaUt", "litenLodaIn"),
    "hall": clip_list("lodaHallOut", "lodaHallIn"),
    "old": clip_list("lodaOldOut", "lodaOldIn"),
}

# The sounds of the door family (assets/sounds, made by tools/make_sounds.py).
DOOR_SOUNDS = {"doorOpen": "door_creak", "doorClose": "door_close", "doorLockedLjud": "door_locked",
               "doorUnLockedLjud": "door_unlock"}
# Each member's own names for its sounds.
DRAWER_SOUNDS = {"LodaUt": "drawer_out", "LodaIn": "drawer_in"}
HATCH_SOUNDS = {"doorljudOpen": "cupboard_creak", "doorljudClose": "door_close"}
CABINET_SOUNDS = {"doorLjud": "door_creak", "doorLjudClose": "door_close"}
KITCHEN_SOUNDS = {"doorLjudOpen": "cupboard_creak", "doorLjudClose": "door_close"}
GLASS_SOUNDS = {"doorOpen": "cupboard_creak", "doorClose": "door_close"}
TRAIN_SOUNDS = {"doorOpen": "train_door", "doorClose": "train_door"}


def member(component, fields=None, **more):
    """A door-family component with its field values."""
    return {"type": component, **(fields or {}), **more}


# Full-size doors with the house door's leaf: prefab -> (component, clips, closed tag, sounds, extra).
DOORS = {
    "HouseDoor": ("OpenCloseDoors", HOUSE_DOOR_CLIPS, "innerdoorclosed", DOOR_SOUNDS, {}),
    "ShedDoor": ("OpenCloseDoorShed", clip_list("ShedDoorOpen", "ShedDoorClose", "ShedDoorLocked"), "sheddoorlocked",
                 DOOR_SOUNDS, {}),
    # Its closed tag is the house doors': the open button opens it; closeSecDoor shuts it again.
    "SecurityDoor": ("OpenCloseSecDoor", HOUSE_DOOR_CLIPS, "innerdoorclosed", DOOR_SOUNDS,
                     {"tagName": "innerdoorclosed"}),
    "BackyardDoor": ("openCloseBackyardDoor", HOUSE_DOOR_CLIPS[:2], "innerdoorClosed", DOOR_SOUNDS, {"animHolder": "."}),
    "BackDoor": ("OpenCloseBackdoor", clip_list("BackDoorOpen", "BackDoorClose", "BackDoorLocked"), "innerdoorLocked",
                 DOOR_SOUNDS, {}),
    "AtticStoreDoor": ("OpenCloseDoorVind", HOUSE_DOOR_CLIPS, "innerdoorLocked", DOOR_SOUNDS, {}),
    "SmallDoor": ("OpenCloseSmallDoors", clip_list("SmallDoorOpen", "SmallDoorClose", "SmallDoorLocked"),
                  "smalldoorClosed", DOOR_SOUNDS, {}),
    "GalleryDoor": ("OpenGallerDoors", clip_list("GallerDoorOpen", "GallerDoorClose"), "gallerdoorclosed",
                    {"doorOpen": "door_creak", "doorClose": "door_close"}, {}),
    "RefuseRoomDoor": ("openCloseSoprumDoor", clip_list("soprumsDoorOpen", "soprumsDoorClose"), "soprumclosed",
                       {"doorSound": "door_creak"}, {}),
    "OldDoor": ("OpenCloseOldDoor", clip_list("InnerdoorOpen", "InnerdoorClose"), "doorClosed",
                {"doorOpen": "door_creak", "doorClose": "door_close"}, {}),
    "LeftOldDoor": ("OpenCloseLeftOldDoor", clip_list("InnerdoorLeftOpen", "InnerdoorLeftClose"), "doorLeftClosed",
                    {"doorOpen": "door_creak", "doorClose": "door_close"}, {}),
    "ShopDoor": ("openElectricDoor", clip_list("ElectricDoorOpen", "ElectricDoorClose"), "Untagged",
                 {"doorOpen": "train_door"}, {}),
}
# The field that names a member's obstacle, where it is not "Innerdoor".
OBSTACLE_FIELD = {"OpenGallerDoors": "GallerDoor", "openCloseCabinetdoor": "gardedoor"}
NO_OBSTACLE_FIELD = {"openElectricDoor", "OpenCloseOldDoor", "OpenCloseLeftOldDoor", "lockerdoorscript"}

# Cupboard-size doors on the hatch leaf: prefab -> (component, clips, closed tag, sounds, hinge side).
HATCHES = {
    "HatchL": ("openCloseLuckaL", clip_list("luckaLopen", "luckaLclose"), "luckalclosed", HATCH_SOUNDS, "L"),
    "HatchR": ("openCloseLuckaR", clip_list("luckaRopen", "luckaRclose"), "luckarclosed", HATCH_SOUNDS, "R"),
    "KitchenDoorLower": ("OpenCloseKitchenDoor1", clip_list("kitchenDoorNereOpen", "kitchenDoorNereClose"),
                         "kitchendoornereclosed", KITCHEN_SOUNDS, "L"),
    "KitchenDoorUpper": ("OpenCloseKitchenDoor2", clip_list("kitchenDoorOpen", "kitchenDoorClose"),
                         "kitchendoorclosed", KITCHEN_SOUNDS, "L"),
    "GlassCabinetDoor": ("openCloseVitrindoorR", clip_list("VitrindoorHallOpen", "VitrindoorHallClose"),
                         "vitrindoorRclosed", GLASS_SOUNDS, "L"),
    "ClosetDoorLeft": ("openCloseVitrindoorVRL", clip_list("ClosetDoorvOpen", "ClosetDoorvClose"), "closetvclosed",
                       GLASS_SOUNDS, "L"),
    "ClosetDoorRight": ("openCloseVitrindoorVRR", clip_list("ClosetDoorhOpen", "ClosetDoorhClose"), "closethclosed",
                        GLASS_SOUNDS, "R"),
}
# Tall narrow doors (lockers, the fridge): prefab -> (component, clips, closed tag, sounds).
LOCKERS = {
    "Locker": ("OpenCloseGarde1", clip_list("LockerDoorOpen", "LockerDoorClose"), "gardedoorclosed", CABINET_SOUNDS),
    "PlainLocker": ("lockerdoorscript", clip_list("LockerDoorOpen", "LockerDoorClose"), "Untagged", {}),
    "Fridge": ("OpenCloseKyl", clip_list("WardrobeOpen", "WardrobeClose"), "lockerdoorclosed",
               CABINET_SOUNDS),
}
DRAWERS = {"Drawer": ("OpenCloseLoda1", "loda", "drawerInne"), "DrawerSmall": ("OpenCloseLoda2", "liten", "drawerLitenInne"),
           "DrawerHall": ("OpenCloseLoda3", "hall", "drawerHallInne"), "DrawerOld": ("OpenCloseLoda4", "old", "lodaoldinne")}
DRAWER_PREFAB = {kind: name for name, (_, kind, _) in DRAWERS.items()}


class Prefabs:
    def __init__(self, builder: Builder):
        self.b = builder
        self.f = builder.features

    def player(self, clips_, default=None):
        if not self.f.animation:
            return []
        c = {"type": "Animation", "clips": clips_, "playAutomatically": False}
        return [c]

    def leaf(self, name, tag, hinge, panel_centre, panel_size, colour, clips_, reach=1.0, obstacle=True, door=None):
        """A moving part: the object with the tag, the clips and the collider (so a look ray that
        hits it finds the tag); a child draws it. Its trigger reaches `reach` beyond each face, so
        an enemy walking up to it touches it; its obstacle carves the leaf out of the nav mesh
        while the door component switches carving on (the leaf is open). `door` is its member of
        the door family, which plays its sounds on the leaf's own voice."""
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
        if door and self.f.animation and self.f.physics:
            comps.append({"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 3,
                          "maxDistance": 30})
            door = dict(door)
            if self.f.navigation and obstacle and door["type"] not in NO_OBSTACLE_FIELD:
                door[OBSTACLE_FIELD.get(door["type"], "Innerdoor")] = "."
            comps.append(door)
        if comps:
            o["components"] = comps
        return o

    def house_door(self, prefab) -> dict:
        # Root at the doorway's centre on the floor; the leaf hinges on its -x edge.
        component, clips_, tag, sounds, extra = DOORS[prefab]
        w, h = 3.0, 4.8
        return {"name": prefab, "children": [
            self.leaf("Door", tag, (-w / 2, 0, 0), (w / 2, h / 2, 0), (w - 0.04, h - 0.04, 0.15),
                      WOOD_DOOR, clips_, door=member(component, sounds, **extra)),
        ]}

    def drawer(self, prefab) -> dict:
        # Root at the closed drawer's front centre; the drawer slides out along +z.
        component, kind, tag = DRAWERS[prefab]
        return {"name": prefab, "children": [
            self.leaf("Drawer", tag, (0, 0, 0), (0, 0, -0.7), (2.4, 0.7, 1.4), DRAWER, DRAWER_CLIPS[kind],
                      reach=0.3, obstacle=False, door=member(component, DRAWER_SOUNDS)),
        ]}

    def hatch(self, prefab) -> dict:
        # A cupboard door 1.4 wide and 1.8 high; the left one hinges on -x, the right one on +x.
        component, clips_, tag, sounds, side = HATCHES[prefab]
        sign = -1 if side == "L" else 1
        w, h = 1.4, 1.8
        return {"name": prefab, "children": [
            self.leaf("Door", tag, (sign * w / 2, 0, 0), (-sign * w / 2, h / 2, 0), (w - 0.04, h - 0.04, 0.1),
                      CABINET, clips_, reach=0.3, obstacle=False, door=member(component, sounds)),
        ]}

    def locker(self, prefab) -> dict:
        # A locker or fridge 1.4 wide and 4.2 high standing on the floor, hinged on -x; its body
        # extends to -z.
        component, clips_, tag, sounds = LOCKERS[prefab]
        w, h, d = 1.4, 4.2, 1.4
        body = Style(colour=(0.55, 0.57, 0.58) if prefab == "Fridge" else (0.36, 0.40, 0.38), tag="walls")
        return {"name": prefab, "children": [
            self.b.box("Body", (0, h / 2, -d / 2 - 0.08), (w, h, d), body),
            self.leaf("Door", tag, (-w / 2, 0.05, 0), (w / 2, h / 2, 0), (w - 0.04, h - 0.1, 0.08),
                      body.colour, clips_, reach=0.3, door=member(component, sounds)),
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
                      (w - 2 * t - 0.04, h - 0.44, 0.12), CABINET, clip_list("openGardedoor", "closeGardedoor"),
                      door=member("openCloseCabinetdoor", CABINET_SOUNDS)),
        ]}

    def all(self) -> dict[str, dict]:
        out = {name: self.house_door(name) for name in DOORS}
        out.update({name: self.drawer(name) for name in DRAWERS})
        out.update({name: self.hatch(name) for name in HATCHES})
        out.update({name: self.locker(name) for name in LOCKERS})
        out["Wardrobe"] = self.wardrobe()
        return out
