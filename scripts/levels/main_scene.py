"""The main scene: managers, camera rig, the game screen and the level list."""
from scene import asset, comp, obj, ref, instance, vec

# Canvas units of the 1080 x 1920 reference layout.
INK = "#4A2A7A"         # outlines of light text
ACCENT = "#FF4F8B"      # level-up ribbon
GOLD = "#FFC233"
GREEN = "#2FCB6B"
ORANGE = "#FF8A3D"
VIOLET = "#7C5CFF"
PRAISES = ["Awesome!", "Great!", "Splendid!", "Juicy!", "Sweet!", "Perfect!", "Wow!"]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    return comp("RectTransform", {
        "_anchorMin": vec(*anchor_min), "_anchorMax": vec(*(anchor_max or anchor_min)),
        "_pivot": vec(*pivot), "_sizeDelta": vec(*size), "_anchoredPosition": vec(*pos)})


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def image(color="#FFFFFF", art=None, sliced=False, raycast=False, fields=None):
    f = {"_color": color, "_raycastTarget": raycast}
    if art:
        f["_sprite"] = asset(art)
    if sliced:
        f["_type"] = "Sliced"
    if fields:
        f.update(fields)
    return comp("Image", f)


def text(value, size, color="#FFFFFF", outline=0, outline_color=INK, align="Center", wrap=0):
    f = {"_text": value, "_fontSize": size, "_bold": True, "_color": color, "_alignH": align}
    if outline:
        f["_outlineWidth"] = outline
        f["_outlineColor"] = outline_color
    if wrap:
        f["_wrapWidth"] = wrap
    return comp("Text", f)


def label(name, value, size, layout, **kw):
    return obj(name, components=[layout, text(value, size, **kw)])


def button(name, id, action, color, caption, layout, icon=None):
    shadow = obj("Shadow", components=[rect((0, 0), (1, 1), size=(0, 0), pos=(0, -12)),
                                       image("#00000033", "roundedRect", sliced=True)])
    face = obj("Face", components=[stretch(), image(color, "roundedRect", sliced=True)])
    gloss = obj("Gloss", components=[rect((0, 0.5), (1, 1), pivot=(0.5, 1), size=(-28, -14), pos=(0, -8)),
                                     image("#FFFFFF38", "roundedRect", sliced=True)])
    kids = [shadow, face, gloss,
            label("Label", caption, 64, stretch(), outline=4, outline_color="#00000055")]
    if icon:
        kids.append(icon)
    return obj(name, id=id, components=[
        layout,
        image("#FFFFFF00", raycast=True),
        comp("Button", {"_targetGraphic": ref(id), "_pressedScale": 0.92}),
        comp("GameScreenButton", {"_action": action}),
    ], children=kids)


def hud():
    level_label = obj("Level label", id="levelLabel", components=[
        rect((0.5, 1), pivot=(0.5, 1), size=(560, 110), pos=(0, -64)),
        text("Lv. 1", 76, outline=6),
        comp("LevelText", {"_levelText": ref("levelLabel")}),
    ])
    progress = obj("Level progress", id="progress", components=[
        rect((0.5, 1), pivot=(0.5, 1), size=(640, 58), pos=(0, -188)),
        comp("Slider", {"_interactable": False, "_minValue": 0, "_maxValue": 1, "_value": 0,
                        "_fillRect": ref("progressFill")}),
        comp("LevelProgressController", {"_levelSlider": ref("progress")}),
        comp("MainPlayerProgressHandler", {"_defaultProgressController": ref("progress"),
                                           "_multiplayerProgressController": ref("progress")}),
    ], children=[
        obj("Frame", components=[rect((0, 0), (1, 1), size=(16, 16)),
                                 image(INK + "AA", "roundedRect", sliced=True)]),
        obj("Trough", components=[stretch(), image("#FFFFFF", "roundedRect", sliced=True)]),
        obj("Fill area", components=[stretch(5)], children=[
            obj("Fill", id="progressFill", components=[
                rect((0, 0), (0, 1), pivot=(0, 0.5), size=(0, 0)),
                image(GOLD, "roundedRect", sliced=True)], children=[
                obj("Shine", components=[rect((0, 0.55), (1, 1), size=(-16, -4)),
                                         image("#FFFFFF66", "roundedRect", sliced=True)])]),
        ]),
    ])
    haptics = obj("Haptics toggle", id="hapticBtn", components=[
        rect((0, 1), size=(136, 136), pos=(104, -112)),
        image("#FFFFFF00", raycast=True),
        comp("Toggle", {"_targetGraphic": ref("hapticFace"), "_isOn": True}),
    ], children=[
        obj("Shadow", components=[rect((0, 0), (1, 1), size=(0, 0), pos=(0, -8)),
                                  image("#00000030", "roundedRect", sliced=True)]),
        obj("Face", id="hapticFace", components=[stretch(), image(VIOLET, "roundedRect", sliced=True)]),
        obj("On icon", id="hapticOn", components=[stretch(22), image("#FFFFFF", "vibrationOn")]),
        obj("Off icon", id="hapticOff", components=[stretch(22), image("#FFFFFFCC", "vibrationOff")]),
    ])
    tutorial_text = obj("Tutorial text", id="tutorialText", components=[
        rect((0.5, 0), size=(980, 110), pos=(0, 130)),
        text("Pop every jelly on the spikes!", 50, outline=5),
    ])
    skip = button("Skip button", "skipButton", "Skip", ORANGE, "Skip",
                  rect((0.5, 0), size=(380, 140), pos=(0, -220)))
    skip_marker = obj("Skip button place", id="skipButtonPosition",
                      components=[rect((0.5, 0), size=(380, 140), pos=(0, 170))])
    return obj("HUD", id="hud", components=[stretch()],
               children=[level_label, progress, haptics, tutorial_text, skip_marker, skip])


def tutorial():
    # The hand swings about its world position taken as anchored coordinates, so it lives on a
    # layer measured in screen pixels; placed in canvas units right of the board's centre, over
    # the empty upper part where the jellies are not, at every screen size.
    hand = obj("Hand", id="hand", components=[
        rect((0.5, 0.5), pivot=(0.42, 0.92), size=(230, 230), pos=(120, 200)),
        image("#FFFFFF", "hand"),
        comp("SwipeTutorialHandController", {"_easeType": "InOutSine", "_offset": 90}),
    ])
    hand_layer = obj("Hand layer", components=[rect((0, 0), pivot=(0, 0), size=(0, 0)), comp("ScreenPixelLayer")],
                     children=[hand])
    hint = obj("Hint", components=[
        rect((0.5, 0), size=(980, 100), pos=(0, 240)),
        text("Drag around the board to turn it", 46, outline=5),
    ])
    return obj("Tutorial", id="tutorialPanel", components=[stretch()], children=[hint, hand_layer])


def popup(name, id, ribbon_color, title, lines, btn):
    dim = obj("Dim", components=[stretch(), image("#2A0F4A8C", raycast=True)])
    card = obj("Card", components=[rect(size=(820, 900), pos=(0, 40))], children=[
        obj("Shadow", components=[rect((0, 0), (1, 1), size=(0, 0), pos=(0, -18)),
                                  image("#00000040", "roundedRect", sliced=True)]),
        obj("Face", components=[stretch(), image("#FFFFFF", "roundedRect", sliced=True)]),
        obj("Ribbon", components=[rect((0.5, 1), size=(720, 150), pos=(0, 0)),
                                  image(ribbon_color, "roundedRect", sliced=True)], children=[
            label("Title", title, 70, stretch(), outline=5, outline_color="#00000040")]),
    ] + lines + [btn])
    return obj(name, id=id, active=False, components=[stretch()], children=[dim, card])


def level_up():
    stars = []
    for i, (x, y, s, rot) in enumerate([(-220, -260, 170, 14), (0, -225, 230, 0), (220, -260, 170, -14)]):
        stars.append(obj(f"Star {i + 1}", rot=rot, components=[
            rect((0.5, 1), size=(s, s), pos=(x, y)),
            comp("Image", {"_sprite": asset("star"), "_color": GOLD, "_raycastTarget": False})]))
    # The praise is picked and pulsed each time the popup opens; hidden until then.
    praise_text = text("Awesome!", 96, color="#FF4F8B", outline=6, outline_color="#FFFFFF")
    praise_text["id"] = "praiseText"
    praise_text["enabled"] = False
    praise = obj("Praise", components=[
        rect((0.5, 0.5), size=(760, 140), pos=(0, -40)), praise_text,
        comp("WinTextController", {"_winText": ref("praiseText"), "_winTexts": PRAISES}, id="praiseController"),
        comp("WinTextOnEnable", {"_winTextController": ref("praiseController")}),
    ])
    # The game manager rewrites the subtitle at each win: a Skip leaves jellies unpopped.
    subtitle = text("Every jelly popped", 46, color="#8A73B8")
    subtitle["id"] = "winSubtitle"
    lines = stars + [
        praise,
        obj("Message", components=[rect((0.5, 0.5), size=(760, 80), pos=(0, -140)), subtitle]),
    ]
    nxt = button("Next button", "nextButton", "NextLevel", GREEN, "Next",
                 rect((0.5, 0), size=(460, 150), pos=(0, 130)))
    return popup("Level up", "levelUpPanel", ACCENT, "Level Complete!", lines, nxt)


def game_over():
    bomb = obj("Bomb", components=[rect((0.5, 1), size=(210, 210), pos=(0, -300))], children=[
        obj("Fuse", rot=-12, components=[rect((0.5, 0.5), size=(90, 180), pos=(16, 120)),
                                         image("#FFFFFF", "fuse")]),
        obj("Shell", components=[stretch(), image("#3A3650", "glossyCircle")]),
        obj("Mark", components=[rect(size=(80, 80), pos=(0, -6)), image("#FF5A4E", "star")]),
    ])
    lines = [
        bomb,
        label("Message", "Keep the bombs off the spikes!", 50,
              rect((0.5, 0.5), size=(760, 160), pos=(0, -110)), color="#8A73B8", wrap=700),
    ]
    replay = button("Replay button", "replayButton", "Replay", ORANGE, "Replay",
                    rect((0.5, 0), size=(460, 150), pos=(0, 130)))
    return popup("Game over", "gameOverPanel", VIOLET, "Oops!", lines, replay)


def canvas():
    return obj("Canvas", id="canvas", components=[
        comp("Canvas", {"_referenceResolution": [1080, 1920], "_matchWidthOrHeight": 0.7, "_sortingOrder": 10}),
        comp("UIController", {
            "_levelProgressController": ref("progress"), "_levelText": ref("levelLabel"),
            "_hudPanel": ref("hud"), "_levelUpPanel": ref("levelUpPanel"), "_gameOverPanel": ref("gameOverPanel"),
            "_tutorialPanel": ref("tutorialPanel"), "_hapticBtn": ref("hapticBtn"), "_hapticOn": ref("hapticOn"),
            "_hapticOff": ref("hapticOff"), "_skipButton": ref("skipButton"),
            "_skipButtonPosition": ref("skipButtonPosition"), "_tutorialText": ref("tutorialText"),
            "_gameOverPopupShowDelay": 0.1, "_levelUpPopupShowDelay": 2}),
    ], children=[hud(), tutorial(), level_up(), game_over()])


def win_particles():
    # Two cannons low on the sides shooting up and inward, one fountain under the middle.
    sources = [("Left confetti", (-6.2, -9.5, -2), (-62, 90, 0), "#FF3D7F", "#FFD23D"),
               ("Right confetti", (6.2, -9.5, -2), (-118, 90, 0), "#3DD6FF", "#7DFF6B"),
               ("Middle confetti", (0, -10.5, -2), (-90, 90, 0), "#B36BFF", "#FF9E3D")]
    kids, refs = [], []
    for i, (name, pos, rot, a, b) in enumerate(sources):
        kids.append(instance("prefabs/win_particles.json", id=f"confetti{i}", name=name,
                             transform={"position": vec(*pos), "rotation": vec(*rot)},
                             components={"ParticleSystem": {"_startColorA": a, "_startColorB": b}}))
        refs.append(ref(f"confetti{i}"))
    return obj("Win particles", id="winParticles", components=[comp("WinAnimPlayer", {"_threeSources": refs})],
               children=kids)


def camera_rig(background):
    cam = obj("Main Camera", id="camera", tag="MainCamera", components=[
        comp("Camera", {"_fieldOfView": 58, "_backgroundColor": background, "_nearClipPlane": 0.3,
                        "_farClipPlane": 200}),
        # Wider screens bring the camera closer, taller ones move it back, so the turning board
        # keeps about the same room on every phone and the landscape window.
        comp("CameraAspectRatioScaler", {"_referenceResolution": [1080, 1920], "_zoomFactor": [0, 0, 4],
                                         "_alwaysUpdate": True}),
    ])
    return obj("Camera rig", id="cameraRig", pos=(0, 0, -20), components=[
        comp("LookAtCameraFollower", {"_target": ref("levelContainer"), "_offset": [0, 0, -20],
                                      "_shouldFollow": False, "_smoothTime": 0.2}),
    ], children=[cam])


def build(level_files, background="#7FD6F7"):
    levels = [{"levelTemplate": asset(f)} for f in level_files]
    objects = [
        camera_rig(background),
        obj("Level container", id="levelContainer", pos=(0, 0, 0)),
        obj("Game manager", id="gameManager", components=[
            comp("GameManager", {"_winSubtitle": ref("winSubtitle")}),
            comp("AudioSource", {"_volume": 0.9}),
        ]),
        obj("Level manager", id="levelManager", components=[
            comp("LevelManager", {"_levelLoader": ref("levelLoader"), "_levelDataProvider": ref("levelData"),
                                  "_levelCompleteDetector": ref("levelComplete"),
                                  "_rotationHandler": ref("rotationHandler")}),
            comp("LevelLoader", {"_levelContainer": ref("levelContainer")}, id="levelLoader"),
            comp("LevelDataProvider", {"_levelData": {"items": levels}, "_fixedLevelIndex": -1}, id="levelData"),
            comp("LevelCompleteDetector", {"_gameManager": ref("gameManager")}, id="levelComplete"),
        ]),
        obj("Board input", id="boardInput", components=[
            comp("RotationHandler", {"_mouseInputController": ref("boardInput"), "_cameraMain": ref("cameraRig"),
                                     "_rotateSpeed": 430, "_tableLayerMask": 0}, id="rotationHandler"),
            comp("MouseInputController", {"_camera": ref("camera")}),
        ]),
        obj("Flier maker", components=[
            comp("TextFlierManager", {"_flyerTextTemplate": asset("prefabs/flier_text.json"),
                                      "_frameCountToSkipForNextFlier": 1}),
        ]),
        win_particles(),
        obj("Feedback", components=[
            comp("VibrationManager"),
            comp("AnalyticsManager", {"_gameManager": ref("gameManager")}),
            comp("ProgressionAnalyticsHandler"),
            comp("RetentionAnalytics"),
            comp("TimerUpdater"),
        ]),
        canvas(),
        # Last, so that what loading the scene has to say is still written: in play the log is
        # off, or every physics step of a drag and every pop would write a line.
        obj("Debug log", components=[comp("DebugLogController")]),
    ]
    return {"objects": objects}
