#!/usr/bin/env python3
"""Writes the demolition mode's camera rig, its camera state machine and the gameplay display:

  assets/Animators/Camera.json          one state and one trigger per camera state
  assets/Cameras/CrushwellCameras.json  the real camera with its brain, and one virtual camera per state
  assets/UI/GameplayView.json           the display over a level in play (progress, currencies, controls)

Run it from the repository root after changing a shot or the display's layout.
"""
from content_files import write

CAMERA_STATES = ["None", "Mainmenu", "UpgradeMenu", "Gameplay", "BuildingPlacement", "PostBuildingPlacement",
                 "CityView", "TrenchView", "BirdsEyeView"]

NAVY = "#1B2440"


# ---- Camera state machine ----

def camera_controller():
    states = [{"name": name} for name in CAMERA_STATES]
    any_state = [{"to": name, "conditions": [{"parameter": name}], "duration": 0} for name in CAMERA_STATES
                 if name != "None"]
    return {"type": "AnimatorController",
            "parameters": [{"name": name, "type": "Trigger"} for name in CAMERA_STATES if name != "None"],
            "defaultState": "None", "states": states, "anyStateTransitions": any_state}


# ---- Camera rig ----

def vcam(name, fov, transposer=None, aim=None, noise=None, position=None, rotation=None, extra=None, look_at=None,
         children=None):
    components = [{"type": "VirtualCamera", "fieldOfView": fov, "nearClipPlane": 0.5, "farClipPlane": 400}]
    if look_at:
        components[0]["lookAt"] = look_at
    if transposer:
        components.append({"type": "Transposer", **transposer})
    if aim is not None:
        components.append({"type": "LookAtAim", **aim})
    if noise:
        components.append({"type": "CameraNoise", **noise})
    components += extra or []
    node = {"name": name, "components": components}
    if children:
        node["children"] = children
    transform = {}
    if position:
        transform["position"] = position
    if rotation:
        transform["rotation"] = rotation
    if transform:
        node["transform"] = transform
    return node


# The city view rides on a pivot that the card screen's trackpad pans along the row of plots (they stand 13 m
# apart towards -x, each a quarter metre higher). The pan area runs two plots, from the row's far end (local
# x = 0) to its first plot (x = 26, half a metre lower); the pivot rests in the middle, where the shot frames all
# three plots from a high corner. Dragging to the left brings the first plot towards the middle.
CITY_PIVOT = "Vantage/CityPan/Pivot"
CITY_PAN_LENGTH = 26
CITY_PAN_DROP = -0.5
CITY_REST = [CITY_PAN_LENGTH / 2, CITY_PAN_DROP / 2, 0]
CITY_SHOT = [-58, 49.5, -29.5]


def city_pan():
    shot_offset = [CITY_SHOT[i] - CITY_REST[i] for i in range(3)]
    return {"name": "CityPan",
            "components": [{"type": "CB.CameraController", "CameraPivot": CITY_PIVOT,
                            "MaxPanArea": [CITY_PAN_LENGTH, CITY_PAN_DROP], "Bounds": [3.7, 0]}],
            "children": [{"name": "Pivot", "transform": {"position": CITY_REST},
                          "children": [vcam("CityView", 44, position=shot_offset, rotation=[42, 55, 0])]}]}


def camera_rig():
    shots = [
        # The hero shot of the menu: low, behind and to the side of the machine, the town it will knock down
        # beyond it (nothing stands behind the start in any level).
        vcam("Mainmenu", 46, transposer={"followOffset": [-8, 5.5, -13], "xDamping": 0.4, "yDamping": 0.4,
                                     "zDamping": 0.4},
             aim={"trackedObjectOffset": [0, -1.2, 2]}),
        # Later levels: the machine higher in the frame, room below for the upgrade cards.
        vcam("UpgradeMenu", 48, transposer={"followOffset": [8.5, 5.0, -12.5], "xDamping": 0.4, "yDamping": 0.4,
                                            "zDamping": 0.4},
             aim={"trackedObjectOffset": [0, -1.6, 3]}),
        # The chase view: behind and above, looking well ahead, so the portrait frame shows what is coming; far
        # enough back that a tall building beside the machine leaves the street beyond it in view.
        vcam("Gameplay", 55, transposer={"followOffset": [0, 16.5, -15], "xDamping": 0.45, "yDamping": 0.7,
                                         "zDamping": 0.45},
             aim={"trackedObjectOffset": [0, 0, 0], "damping": 0.1},
             noise={"amplitudeGain": 0, "positionAmplitude": [0.25, 0.25, 0.12], "rotationAmplitude": [1.2, 1.2, 0.8],
                    "frequency": 9, "seed": 3},
             extra=[{"type": "VantageShake"},
                    {"type": "ChaseLookAhead", "_lookPoint": "LookAhead", "_distance": 9,
                     "_damping": 0.35}],
             look_at="LookAhead"),
        # Placing a building: high over the middle of the town, looking down at its streets and plots.
        vcam("BuildingPlacement", 50, position=[0, 44, -6], rotation=[60, 0, 0]),
        vcam("PostBuildingPlacement", 46, position=[10, 22, -16], rotation=[42, -28, 0]),
        # Low along the ground behind the machine.
        vcam("TrenchView", 60, transposer={"followOffset": [0, 2.4, -6.5], "xDamping": 0.3, "yDamping": 0.3,
                                           "zDamping": 0.3},
             aim={"trackedObjectOffset": [0, -1.2, 2]}),
        # High over the machine and what is around it. A camera zone hands it its group (the only camera that
        # takes a zone's targets): it then stands back along its own steep direction until the group fits,
        # no further than the fog allows.
        vcam("BirdsEyeView", 50, transposer={"bindingMode": "WorldSpace", "followOffset": [0, 42, -9],
                                             "xDamping": 0.8, "yDamping": 0.8, "zDamping": 0.8},
             aim={"trackedObjectOffset": [0, 0, 2], "damping": 0.3}, rotation=[70, 0, 0],
             extra=[{"type": "GroupFraming", "framingSize": 0.9, "minimumDistance": 30, "maximumDistance": 62,
                     "damping": 0.8},
                    {"type": "OverrideTargetListener"}]),
    ]
    instructions = [{"state": shot["name"], "camera": {"ref": f"Vantage/{shot['name']}", "component": "VirtualCamera"}}
                    for shot in shots]
    instructions.insert(0, {"state": "None", "camera": {"ref": "Vantage/Mainmenu", "component": "VirtualCamera"}})
    instructions.append({"state": "CityView", "camera": {"ref": f"{CITY_PIVOT}/CityView", "component": "VirtualCamera"}})
    return {"name": "Cameras", "children": [
        # The brain moves this object; the lens below it trembles on its own while the level breaks.
        {"name": "Main Camera", "transform": {"position": [-8, 5.5, -13]},
         "components": [{"type": "CameraBrain", "defaultBlend": {"style": "EaseInOut", "time": 1}},
                        {"type": "AudioListener"},
                        {"type": "CameraShake", "_cameraTransform": "Main Camera/Lens"}],
         "children": [{"name": "Lens", "tag": "MainCamera",
                       "components": [{"type": "Camera", "fieldOfView": 56, "nearClipPlane": 0.5,
                                       "farClipPlane": 400}]}]},
        {"name": "Vantage", "components": [
            {"type": "Animator", "controller": "Animators/Camera"},
            {"type": "StateDrivenCamera", "animatedTarget": {"ref": "Vantage", "component": "Animator"},
             "defaultBlend": {"style": "EaseInOut", "time": 1.4},
             "customBlends": [{"from": "Mainmenu", "to": "Gameplay", "blend": {"style": "EaseInOut", "time": 1.1}},
                              {"from": "UpgradeMenu", "to": "Gameplay", "blend": {"style": "EaseInOut", "time": 1.1}},
                              {"from": "Gameplay", "to": "BirdsEyeView", "blend": {"style": "EaseInOut", "time": 1.6}},
                              {"from": "*", "to": "Mainmenu", "blend": {"style": "Cut"}}],
             "instructions": instructions},
            {"type": "VantageStatesHandler", "m_StateDrivenCamera": {"ref": "Vantage", "component": "StateDrivenCamera"}},
            {"type": "VantageInputWrapper"}], "children": shots + [city_pan()]},
        # The point the chase view looks at, ahead of the machine (kept apart from the moving cameras).
        {"name": "LookAhead"}]}


# ---- Gameplay display ----

def rect(anchor_min, anchor_max, pivot=None, pos=None, size=None, offset_min=None, offset_max=None):
    r = {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max}
    if pivot:
        r["pivot"] = pivot
    if pos:
        r["anchoredPosition"] = pos
    if size:
        r["sizeDelta"] = size
    if offset_min is not None:
        r["offsetMin"] = offset_min
    if offset_max is not None:
        r["offsetMax"] = offset_max
    return r


def stretch(inset=0):
    return rect([0, 0], [1, 1], offset_min=[inset, inset], offset_max=[-inset, -inset])


def label(text, size, color="#FFFFFF", outline=4, alignment="MiddleCenter"):
    return {"type": "Label", "text": text, "fontSize": size, "alignment": alignment, "color": color, "wrap": False,
            "outlineWidth": outline, "outlineColor": NAVY, "shadow": True, "shadowColor": "#00000066",
            "shadowOffset": [0, -5]}


def ui(name, components, children=None, active=None, rotation=None):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    if rotation:
        n["transform"] = {"rotation": rotation}
    return n


def counter(name, icon, anchor, x, view):
    path = "Top/" + name
    return ui(name, [rect(anchor, anchor, pos=[x, -100], size=[280, 92]),
                     {"type": "Image", "color": "#1B2440B8", "sprite": "Circle", "outlineWidth": 5,
                      "outlineColor": "#FFFFFF40"},
                     {"type": view, "_container": path, "_text": {"ref": path + "/Amount", "component": "Label"}}], [
        ui("Icon", [rect([0, 0.5], [0, 0.5], pos=[22, 2], size=[112, 112]),
                    {"type": "Image", "sprite": icon, "shadow": True, "shadowColor": "#00000055",
                     "shadowOffset": [0, -6], "raycastTarget": False}]),
        ui("Amount", [rect([0, 0], [1, 1], offset_min=[86, 0], offset_max=[-20, 0]), label("0", 56)]),
    ])


def progress_bar():
    return ui("Progress", [rect([0.5, 1], [0.5, 1], pos=[0, -236], size=[720, 64]),
                           {"type": "Image", "sprite": "Circle", "color": "#1B2440CC", "shadow": True,
                            "shadowOffset": [0, -6], "outlineWidth": 6, "outlineColor": "#FFFFFF"}], [
        ui("Fill", [stretch(12), {"type": "Image", "sprite": "Circle", "color": "#FFD23A", "fillMethod": "Horizontal",
                                  "fillAmount": 0, "raycastTarget": False}], [
            ui("Icon", [rect([0, 0.5], [0, 0.5], size=[96, 96]),
                        {"type": "Image", "sprite": "Star", "shadow": True, "shadowOffset": [0, -5],
                         "raycastTarget": False}]),
        ]),
        ui("Percent", [rect([0, 0], [1, 1], offset_min=[0, 0], offset_max=[-34, 0]),
                       {**label("0%", 40), "alignment": "MiddleRight", "shadow": False}]),
    ])


def square_button(name, color, icon, anchor, pos, size, component, icon_rotation=None, caption=None):
    children = [ui("Icon", [stretch(size[0] * 0.24), {"type": "Image", "sprite": icon, "raycastTarget": False}],
                   rotation=icon_rotation)]
    if caption:
        children.append(ui("Caption", [rect([0, 0], [1, 0], pivot=[0.5, 0], pos=[0, 6], size=[0, 46]),
                                       {**label(caption, 40, outline=3), "shadow": False}]))
    return ui(name, [rect(anchor, anchor, pos=pos, size=size),
                     {"type": "Image", "color": color, "cornerRadius": 44, "shadow": True, "shadowOffset": [0, -10],
                      "outlineWidth": 6, "outlineColor": "#FFFFFF"}, component], children)


def gear_lever():
    def handle(name, y, color, text, active):
        return ui(name, [rect([0.5, 0.5], [0.5, 0.5], pos=[0, y], size=[124, 110]),
                         {"type": "Image", "color": color, "cornerRadius": 30, "shadow": True, "shadowOffset": [0, -8],
                          "outlineWidth": 6, "outlineColor": "#FFFFFF", "raycastTarget": False}],
                  [ui("Text", [stretch(), {**label(text, 60), "shadow": False}])], active=active)

    lever = ui("Lever", [rect([0.5, 0.5], [0.5, 0.5], pos=[0, 0], size=[150, 330]),
                         {"type": "Image", "color": "#1B244099", "cornerRadius": 60, "outlineWidth": 5,
                          "outlineColor": "#FFFFFF66"},
                         {"type": "GearInput", "_reverseGearMaxY": 0}], [
        ui("Slot", [rect([0.5, 0], [0.5, 1], offset_min=[-10, 40], offset_max=[10, -40]),
                    {"type": "Image", "color": "#0E1428CC", "cornerRadius": 10, "raycastTarget": False}]),
        handle("Drive", 92, "#35C96A", "D", True),
        handle("Neutral", 0, "#8A93A6", "N", False),
        handle("Reverse", -92, "#FF5A5F", "R", False),
    ])
    return ui("GearContainer", [rect([0, 0], [0, 0], pivot=[0, 0], pos=[0, 90], size=[230, 720]),
                                {"type": "Image", "color": "#1B244066", "cornerRadius": 56, "raycastTarget": False}], [
        square_button("GearUp", "#35C96A", "Arrow", [0.5, 1], [0, -110], [150, 150],
                      {"type": "InputButton", "buttonName": "GearUp"}, icon_rotation=[0, 0, 90]),
        lever,
        square_button("GearDown", "#FF5A5F", "Arrow", [0.5, 0], [0, 110], [150, 150],
                      {"type": "InputButton", "buttonName": "GearDown"}, icon_rotation=[0, 0, -90]),
    ])


def joystick():
    return ui("Stick", [rect([0.24, 0], [1, 0.42], offset_min=[0, 0], offset_max=[0, 0]),
                        {"type": "Image", "sprite": "None", "color": "#00000000"},
                        {"type": "Joystick", "background": "Controls/Stick/Base",
                         "handle": "Controls/Stick/Base/Knob", "floating": True, "deadZone": 0.08}], [
        ui("Base", [rect([0.62, 0], [0.62, 0], pos=[0, 270], size=[330, 330]),
                    {"type": "Image", "sprite": "Circle", "color": "#1B244055", "outlineWidth": 8,
                     "outlineColor": "#FFFFFFCC", "raycastTarget": False}], [
            ui("Knob", [rect([0.5, 0.5], [0.5, 0.5], size=[150, 150]),
                        {"type": "Image", "sprite": "Circle", "color": "#FFFFFF", "shadow": True,
                         "shadowOffset": [0, -8], "outlineWidth": 6, "outlineColor": "#D7DEEA",
                         "raycastTarget": False}]),
        ]),
    ])


# ---- Developer panel (only with --dev) ----

DEV_KEYS = [["7", "8", "9", "back"], ["4", "5", "6", "-"], ["1", "2", "3", "."], ["0", "done"]]
DEV_KEY_CAPTIONS = {"back": "DEL", "done": "OK"}
DEV_LINE_HEIGHT = 100
DEV_TUNED_VALUES = 8  # the panel makes one line per tuned value, 12 units apart, from the template line


def dev_field(path, content="Decimal"):
    """A number field: a white box with its text, showing the panel's keypad while it is edited."""
    return ui("Field", [rect([1, 0.5], [1, 0.5], pivot=[1, 0.5], pos=[-24, 0], size=[300, 84]),
                        {"type": "Image", "color": "#FFFFFF", "cornerRadius": 22, "outlineWidth": 4,
                         "outlineColor": "#8A93A6"},
                        {"type": "NumberField", "textComponent": {"ref": path + "/Field/Text", "component": "Label"},
                         "keypad": "DevView/Container/Panel/Keypad", "contentType": content}], [
        ui("Text", [stretch(10), {**label("0", 46, color=NAVY, outline=0), "shadow": False}]),
    ])


def dev_line(name, text, components, path, content="Decimal", active=None):
    return ui(name, [rect([0, 1], [1, 1], pivot=[0.5, 1], pos=[0, -150], size=[-40, DEV_LINE_HEIGHT]),
                     {"type": "Image", "color": "#FFFFFF14", "cornerRadius": 20, "raycastTarget": False}] + components, [
        ui("Name", [rect([0, 0], [1, 1], offset_min=[24, 0], offset_max=[-340, 0]),
                    {**label(text, 40, outline=0, alignment="MiddleLeft"), "shadow": False, "autoFit": True,
                     "minFontSize": 22}]),
        dev_field(path, content),
    ], active=active)


def dev_keypad():
    keys = []
    for row, names in enumerate(DEV_KEYS):
        x = 0
        for key in names:
            width = 3 if key == "done" else 1
            caption = DEV_KEY_CAPTIONS.get(key, key)
            colour = "#35C96A" if key == "done" else ("#FF5A5F" if key == "back" else "#3D4A6B")
            keys.append(ui("Key_" + caption, [
                rect([0, 1], [0, 1], pivot=[0, 1], pos=[x * 232, -row * 112], size=[width * 232 - 16, 100]),
                {"type": "Image", "color": colour, "cornerRadius": 24},
                {"type": "Button", "punchScale": 0.06},
                {"type": "NumberPadKey", "key": key}], [
                ui("Caption", [stretch(), {**label(caption, 52, outline=3), "shadow": False}])]))
            x += width
    return ui("Keypad", [rect([0.5, 0], [0.5, 0], pivot=[0.5, 0], pos=[8, 40], size=[928, 436])], keys, active=False)


def dev_view():
    """A hidden tuning panel: five quick taps on the level badge open it. The tuned values' lines are made from
    the template line; the A/B group's line sits below them."""
    panel_path = "DevView/Container/Panel"
    template = dev_line("LineTemplate", "Value", [{"type": "DevListItem",
                                                   "_labelText": {"ref": panel_path + "/Lines/LineTemplate/Name",
                                                                  "component": "Label"},
                                                   "_inputField": {"ref": panel_path + "/Lines/LineTemplate/Field",
                                                                   "component": "NumberField"}}],
                        panel_path + "/Lines/LineTemplate", active=False)
    ab = dev_line("ABGroup", "A/B GROUP", [{"type": "DevABControls",
                                            "_inputField": {"ref": panel_path + "/ABGroup/Field",
                                                            "component": "NumberField"}}],
                  panel_path + "/ABGroup", content="Integer")
    ab["components"][0]["anchoredPosition"] = [0, -150 - DEV_TUNED_VALUES * (DEV_LINE_HEIGHT + 12)]
    panel = ui("Panel", [rect([0.5, 0.5], [0.5, 0.5], size=[1000, 1720]),
                         {"type": "Image", "color": "#1B2440F2", "cornerRadius": 48, "outlineWidth": 6,
                          "outlineColor": "#FFFFFF", "shadow": True}], [
        ui("Title", [rect([0, 1], [1, 1], pivot=[0.5, 1], pos=[0, -30], size=[-200, 90]),
                     {**label("DEVELOPER", 64), "shadow": False}]),
        square_button("Close", "#FF5A5F", "Close", [1, 1], [-80, -80], [110, 110], {"type": "Button"}),
        ui("Lines", [stretch()], [template]),
        ab,
        dev_keypad(),
    ])
    container = ui("Container", [stretch()], [
        ui("Shade", [stretch(), {"type": "Image", "sprite": "None", "color": "#0E142899"}]),
        panel,
    ], active=False)
    show = ui("ShowButton", [rect([0.5, 1], [0.5, 1], pos=[0, -100], size=[290, 100]),
                             {"type": "Image", "sprite": "None", "color": "#00000000"}, {"type": "Button",
                                                                                         "punchScale": 0}])
    return ui("DevView", [stretch(),
                          {"type": "DevView", "_container": "DevView/Container",
                           "_closeButton": {"ref": panel_path + "/Close", "component": "Button"},
                           "_showButton": {"ref": "DevView/ShowButton", "component": "Button"},
                           "_listItemTemplate": {"ref": panel_path + "/Lines/LineTemplate", "component": "DevListItem"},
                           "_itemsContainer": panel_path + "/Lines"}], [show, container])


def building_pointer():
    """A disc at the screen's edge with an arrow towards the nearest building left and its distance; the
    pointer places and turns it, and fades it in only while no standing building is on screen."""
    marker = ui("Marker", [rect([0.5, 0.5], [0.5, 0.5], size=[150, 150])], [
        ui("Disc", [stretch(), {"type": "Image", "sprite": "Circle", "color": "#FF7A2F", "shadow": True,
                                "shadowOffset": [0, -8], "outlineWidth": 6, "outlineColor": "#FFFFFF",
                                "raycastTarget": False}]),
        ui("Arrow", [stretch(30), {"type": "Image", "sprite": "Arrow", "raycastTarget": False}]),
        ui("Distance", [rect([0.5, 0], [0.5, 0], pivot=[0.5, 1], pos=[0, -6], size=[260, 64]),
                        {**label("0 m", 46, outline=4), "raycastTarget": False}]),
    ])
    return ui("Pointer", [stretch(), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False, "interactable": False},
                          {"type": "BuildingPointer",
                           "_marker": {"ref": "Pointer/Marker", "component": "RectTransform"},
                           "_arrow": {"ref": "Pointer/Marker/Arrow", "component": "RectTransform"},
                           "_distance": {"ref": "Pointer/Marker/Distance", "component": "Label"},
                           "_group": {"ref": "Pointer", "component": "CanvasGroup"}}], [marker])


def first_play_hint():
    """A hand dragging the joystick up, and what it means, over the stick's resting place: the first level's
    hint until the player first drives. Nothing in it catches the pointer, so the stick under it works."""
    def shape(name, pos, size, radius, sprite=None):
        image = {"type": "Image", "color": "#FFE3C8", "cornerRadius": radius, "outlineWidth": 6,
                 "outlineColor": NAVY, "raycastTarget": False}
        if sprite:
            image["sprite"] = sprite
        return ui(name, [rect([0.5, 0.5], [0.5, 0.5], pos=pos, size=size), image])

    hand = ui("Hand", [rect([0.62, 0], [0.62, 0], pos=[0, 270], size=[120, 120]),
                       {"type": "CanvasGroup", "blocksRaycasts": False}], [
        ui("Press", [rect([0.5, 0.5], [0.5, 0.5], size=[150, 150]),
                     {"type": "Image", "sprite": "Circle", "color": "#FFFFFF55", "raycastTarget": False}]),
        shape("Palm", [18, -150], [150, 170], 56),
        shape("Finger", [0, -40], [62, 150], 31),
        shape("Tip", [0, 18], [62, 62], 31, sprite="Circle"),
    ])
    caption = ui("Caption", [rect([0.62, 0], [0.62, 0], pos=[-40, 640], size=[560, 110]),
                             {"type": "Image", "color": "#1B2440CC", "cornerRadius": 55, "outlineWidth": 5,
                              "outlineColor": "#FFFFFF", "raycastTarget": False}], [
        ui("Text", [stretch(), {**label("DRAG TO DRIVE", 58, outline=4), "raycastTarget": False}])])
    content = ui("Content", [rect([0.24, 0], [1, 0.42], offset_min=[0, 0], offset_max=[0, 0])], [caption, hand],
                 active=False)
    return ui("Hint", [stretch(),
                       {"type": "FirstPlayHint", "_content": "Hint/Content",
                        "_hand": {"ref": "Hint/Content/Hand", "component": "RectTransform"},
                        "_handGroup": {"ref": "Hint/Content/Hand", "component": "CanvasGroup"}}], [content])


def gameplay_view():
    P = ""
    refs = {"type": "GameplayViewRefs",
            "HomeButton": {"ref": P + "Home", "component": "Button"},
            "CompleteButton": {"ref": P + "Complete", "component": "Button"},
            "HomeButtonTransform": {"ref": P + "Home", "component": "RectTransform"},
            "CompleteButtonTransform": {"ref": P + "Complete", "component": "RectTransform"},
            "LevelProgressBarImage": {"ref": P + "Top/Progress/Fill", "component": "Image"},
            "LevelProgressBarIconTransform": {"ref": P + "Top/Progress/Fill/Icon", "component": "RectTransform"},
            "LevelProgressPercentageText": {"ref": P + "Top/Progress/Percent", "component": "Label"},
            "VehicleControlsContainer": P + "Controls",
            "LevelText": {"ref": P + "Top/LevelBadge/Level", "component": "Label"},
            "BrickText": {"ref": P + "Top/Bricks/Amount", "component": "Label"},
            "CashText": {"ref": P + "Top/Cash/Amount", "component": "Label"},
            "BrickViewTransform": {"ref": P + "Top/Bricks/Icon", "component": "RectTransform"},
            "CashViewTransform": {"ref": P + "Top/Cash/Icon", "component": "RectTransform"},
            "GearContainerTransform": {"ref": P + "Controls/GearContainer", "component": "RectTransform"},
            "CashView": {"ref": P + "Top/Cash", "component": "CashView"},
            "BrickView": {"ref": P + "Top/Bricks", "component": "BrickView"},
            "BrickCollectionAnimation": {"ref": P + "BrickFlight", "component": "CurrencyAnimation"},
            "BrickCollectionOrigin": P + "Top/Progress/Fill/Icon",
            "topHudBanner": {"ref": P + "Top", "component": "RectTransform"}}
    top = ui("Top", [rect([0, 1], [1, 1], pivot=[0.5, 1], size=[0, 330])], [
        ui("Shade", [stretch(), {"type": "Image", "sprite": "None", "color": "#1B244040", "raycastTarget": False}]),
        counter("Bricks", "Brick", [0, 1], 205, "BrickView"),
        counter("Cash", "Cash", [1, 1], -195, "CashView"),
        ui("LevelBadge", [rect([0.5, 1], [0.5, 1], pos=[0, -100], size=[290, 100]),
                          {"type": "Image", "sprite": "Circle", "color": "#FF7A2F", "shadow": True,
                           "shadowOffset": [0, -8], "outlineWidth": 6, "outlineColor": "#FFFFFF"}], [
            ui("Level", [rect([0, 0], [1, 1], offset_min=[0, 4], offset_max=[0, 0]), label("LEVEL 1", 56)]),
        ]),
        progress_bar(),
    ])
    home = square_button("Home", "#3D9BFF", "Home", [1, 1], [-100, -400], [128, 128], {"type": "Button"})
    complete = ui("Complete", [rect([0, 0.56], [0, 0.56], pivot=[0, 0.5], pos=[0, 0], size=[420, 150]),
                               {"type": "Image", "color": "#35C96A", "cornerRadius": 48, "shadow": True,
                                "shadowOffset": [0, -10], "outlineWidth": 6, "outlineColor": "#FFFFFF"},
                               {"type": "Button"}], [
        ui("Caption", [stretch(), label("COMPLETE", 60, outline=5)]),
    ], active=False)
    controls = ui("Controls", [stretch()], [joystick(), gear_lever()])
    # The bricks earned in play fly from the progress icon into the brick counter, beneath the top bar: drawn
    # first, they pass under its panels and numbers, so the counter they fly to stays readable throughout.
    flight = ui("BrickFlight", [stretch(),
                                {"type": "CurrencyAnimation", "CashContainer": "BrickFlight",
                                 "CashIcon": "Top/Bricks/Icon", "CashInitialPoint": "BrickFlight/Start"}], [
        ui("Start", [rect([0.5, 0.5], [0.5, 0.5], size=[96, 96])]),
    ])
    return {"name": "GameplayView",
            "components": [rect([0, 0], [1, 1], size=[0, 0]),
                           {"type": "GameplayView", "_ViewRefs": {"ref": "", "component": "GameplayViewRefs"}},
                           refs,
                           {"type": "GearViewController",
                            "_handleDriveObj": P + "Controls/GearContainer/Lever/Drive",
                            "_handleNeutralObj": P + "Controls/GearContainer/Lever/Neutral",
                            "_handleReverseObj": P + "Controls/GearContainer/Lever/Reverse",
                            "_gearInput": {"ref": P + "Controls/GearContainer/Lever", "component": "GearInput"}}],
            "children": [flight, top, home, complete, controls, building_pointer(), first_play_hint(), dev_view()]}


# ---- A test drive: the machine, a few streets of buildings, the cameras and the display ----

BUILDING_COLORS = ["#F28C6B", "#4FB3A9", "#F2C14E", "#7D9BE0", "#E57AA0", "#9BCB6B", "#F2A65A", "#B48CD9"]


def building(index, position, size, rotation=0):
    w, h, d = size
    return {"name": f"Building_{index}", "tag": "Destructible", "layer": "Destructable",
            "transform": {"position": position, "rotation": [0, rotation, 0]},
            "components": [
                {"type": "Rigidbody", "mass": 400 * w * d * h / 12},
                {"type": "BoxCollider", "size": size, "center": [0, h / 2, 0]},
                {"type": "MeshRenderer", "mesh": "building", "size": size, "center": [0, h / 2, 0],
                 "material": {"color": BUILDING_COLORS[index % len(BUILDING_COLORS)]}},
                {"type": "WreckRigid", "simulationType": "Kinematic", "objectType": "ConnectedCluster",
                 "maxDamage": 40, "lifeTime": 4, "fadeTime": 1, "columnWidth": 2.2, "storeyHeight": 2.6},
                {"type": "WreckConnectivity", "shardHealth": 6, "firstBreakRadius": 3.5}]}


def drive_scene():
    objects = [
        {"name": "Sky", "components": [{"type": "RenderSettings", "skyTopColor": "#4F95E8",
                                        "skyHorizonColor": "#F4E6C8", "groundColor": "#9C8C70",
                                        "ambientSkyColor": "#A8C4E8", "ambientIntensity": 0.62, "fogColor": "#EDE3CC",
                                        "fogStart": 50, "fogEnd": 200, "sunGlow": 0.45}]},
        {"name": "Sun", "transform": {"position": [0, 20, 0], "rotation": [48, 35, 0]},
         "components": [{"type": "Light", "color": "#FFF1D6", "intensity": 1.05, "shadowStrength": 0.8,
                         "shadowDistance": 80}]},
        {"name": "Ground", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5, 40]},
         "components": [{"type": "BoxCollider", "size": [400, 1, 400]}],
         "children": [{"name": "Grass", "transform": {"position": [0, 0.5, 0]},
                       "components": [{"type": "MeshRenderer", "mesh": "plane", "size": [400, 1, 400],
                                       "material": {"color": "#8CC665"}}]}]},
        {"name": "Road", "transform": {"position": [0, 0.02, 40]},
         "components": [{"type": "MeshRenderer", "mesh": "box", "size": [10, 0.04, 200],
                         "material": {"color": "#5C6169"}}]},
        {"name": "CrossRoad", "transform": {"position": [0, 0.025, 30]},
         "components": [{"type": "MeshRenderer", "mesh": "box", "size": [120, 0.04, 10],
                         "material": {"color": "#5C6169"}}]},
    ]
    buildings = []
    spots = [(-11, 12, (7, 9, 7)), (11, 14, (8, 12, 7)), (-12, 44, (8, 15, 8)), (12, 45, (7, 10, 8)),
             (0, 60, (10, 13, 7)), (-24, 30, (7, 8, 7)), (24, 30, (7, 11, 7)), (-11, 70, (8, 9, 8)),
             (12, 72, (7, 14, 7)), (-26, 50, (6, 7, 6)), (26, 52, (7, 9, 6)), (0, 88, (12, 16, 8))]
    for i, (x, z, size) in enumerate(spots):
        buildings.append(building(i, [x, 0, z], list(size)))
    objects.append({"name": "Buildings", "children": buildings})
    objects.append({"name": "Spawner", "components": [{"type": "VehicleSpawner"}]})
    objects.append({"template": "Cameras/CrushwellCameras", "name": "Cameras"})
    objects.append({"name": "UI", "components": [{"type": "Canvas"}],
                    "children": [{"template": "UI/GameplayView", "name": "GameplayView", "active": False}]})
    objects.append({"name": "TestDrive", "components": [{
        "type": "VehicleTestDrive", "_spawner": {"ref": "Spawner", "component": "VehicleSpawner"},
        "_gears": {"ref": "UI/GameplayView", "component": "GearViewController"},
        "_cameras": {"ref": "Cameras/Vantage", "component": "VantageStatesHandler"},
        "_display": {"ref": "UI/GameplayView", "component": "GameplayView"},
        "_uiCamera": {"ref": "Cameras/Main Camera/Lens", "component": "Camera"}, "_bricksToReward": 100}]})
    return {"name": "VehicleDrive", "objects": objects}


def dev_view_scene():
    """The gameplay display with the developer panel open (run it with --dev), over a patch of lawn."""
    return {"name": "PreviewDevView", "objects": [
        {"name": "Configs", "components": [{"type": "ConfigsInjector"}]},
        {"name": "Sky", "components": [{"type": "RenderSettings", "skyTopColor": "#4F95E8",
                                        "skyHorizonColor": "#F4E6C8", "fogColor": "#EDE3CC"}]},
        {"name": "Sun", "transform": {"position": [0, 20, 0], "rotation": [48, 35, 0]},
         "components": [{"type": "Light", "color": "#FFF1D6"}]},
        {"name": "Lawn", "components": [{"type": "MeshRenderer", "mesh": "plane", "size": [200, 1, 200],
                                         "material": {"color": "#8CC665"}}]},
        {"template": "Cameras/CrushwellCameras", "name": "Cameras"},
        {"name": "UI", "components": [{"type": "Canvas"}],
         "children": [{"template": "UI/GameplayView", "name": "GameplayView"}]},
        {"name": "Preview", "components": [{"type": "DevViewPreview",
                                            "_devView": {"ref": "UI/GameplayView/DevView", "component": "DevView"},
                                            "_editLine": 0}]}]}


def main():
    write("Scenes/VehicleDrive.json", drive_scene())
    write("Scenes/PreviewDevView.json", dev_view_scene())
    write("Animators/Camera.json", camera_controller())
    write("Cameras/CrushwellCameras.json", camera_rig())
    write("UI/GameplayView.json", gameplay_view())


if __name__ == "__main__":
    main()
