"""What a screen reader learns of the game through AT-SPI: screen_reader_check.py PROGRAM.

Run on a desktop with an accessibility bus (screen_reader_test.sh sets one up). Starts the game in
a fresh folder, checks the role, name and size of every control, then plays a game with the keys
1 and Enter and chooses a stake with an arrow, and checks that each is announced.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TITLE = "Бросвель  https://www.example.com/programs"
PROMPT = "Введите одну из цифр 0 или 1 и нажмите Enter"

# (role, name, width, height) of what the window holds; None: any. The roles are AT-SPI's own,
# not their English names, which at-spi2 renames now and then ("push button" became "button").
EXPECTED = [
    (pyatspi.ROLE_FRAME, TITLE, 800, 544),
    (pyatspi.ROLE_TEXT, PROMPT, 33, 39),
    (pyatspi.ROLE_PANEL, "Ваша ставка", 185, 105),
    (pyatspi.ROLE_RADIO_BUTTON, "10 монет", 169, None),
    (pyatspi.ROLE_RADIO_BUTTON, "20 монет", 169, None),
    (pyatspi.ROLE_RADIO_BUTTON, "30 монет", 169, None),
    (pyatspi.ROLE_RADIO_BUTTON, "40 монет", 169, None),
    (pyatspi.ROLE_RADIO_BUTTON, "50 монет", 169, None),
    (pyatspi.ROLE_RADIO_BUTTON, "100 монет", 169, None),
    (pyatspi.ROLE_CHECK_BOX, "Записывать в БД не более 10000000", 169, 49),
    (pyatspi.ROLE_PUSH_BUTTON, "Записать в файл Kvadrel.txt", 225, 41),
    (pyatspi.ROLE_NOTIFICATION, None, None, None),
]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


# Longer than the game takes to start or to play on the slowest machine: only a hang waits it.
LONGER_THAN_ANY_WAIT = 120


def find_game():
    deadline = time.monotonic() + LONGER_THAN_ANY_WAIT
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == "brosvel":
                return application
        time.sleep(0.2)
    return None


def nodes(node):
    yield node
    for child in node:
        yield from nodes(child)


def check_tree(application):
    found = []
    shown = []  # the same, with the roles as this at-spi2 names them, for the messages
    for node in nodes(application):
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) if node is not application else None
        size = (extents.width, extents.height) if extents else (None, None)
        found.append((node.getRole(), node.name, *size))
        shown.append((node.getRoleName(), node.name, *size))
    for role, name, width, height in EXPECTED:
        matches = [f for f in found if f[0] == role and (name is None or f[1] == name)]
        if not matches:
            fail(f"no {role} named {name!r}; the tree holds {shown}")
            continue
        _, _, found_width, found_height = matches[0]
        if (width is not None and found_width != width) or (height is not None and found_height != height):
            fail(f"the {role} {name!r} is {found_width}x{found_height}, not {width}x{height}")
    boxes = [f for f in found if f[0] == pyatspi.ROLE_CHECK_BOX]
    if len(boxes) != 1:
        fail(f"{len(boxes)} check boxes, not the switch alone: {shown}")
    fillers = [f for f in found if f[0] == pyatspi.ROLE_FILLER]
    if fillers:
        fail(f"fillers are in the tree: {shown}")


# What the announcements must tell, in order, and the keys that cause each: the game's end, then
# the stake the arrow chooses.
ANNOUNCED = [
    ("1 Return", lambda text: "Вы проиграли всего:" in text and "Число сделанных ходов равно" in text),
    ("Tab Down", lambda text: text == "20 монет"),
]


def check_announcements():
    heard = []
    expected = list(ANNOUNCED)

    def type_next():
        subprocess.run(["xdotool", "key"] + expected[0][0].split())
        return False

    def on_showing(event):
        # The window's own showing shows the announcement too, with nothing to say yet; and the
        # total is told as the window opens, before the game.
        if (event.type == "object:state-changed:showing" and event.detail1 == 1
                and event.source.getRole() == pyatspi.ROLE_NOTIFICATION and event.source.name):
            heard.append(event.source.name)
            if expected and expected[0][1](event.source.name):
                expected.pop(0)
                if expected:
                    GLib.idle_add(type_next)
                else:
                    pyatspi.Registry.stop()

    # For changes of state and of names, as a screen reader asks: Qt sends only what clients ask
    # for, and Qt 6.4 sent no change of state here to a client that asked for those alone.
    pyatspi.Registry.registerEventListener(
        on_showing, "object:state-changed", "object:property-change:accessible-name")
    GLib.timeout_add(1500, type_next)
    GLib.timeout_add(LONGER_THAN_ANY_WAIT * 1000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    if expected:
        fail(f"after {expected[0][0]!r}, nothing that tells it was announced; heard {heard!r}")
    else:
        print("ok: heard", " | ".join(text.replace("\n", " / ") for text in heard))


def main():
    program = sys.argv[1]
    folder = tempfile.mkdtemp()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    game = subprocess.Popen([program], cwd=folder, env=environment)
    try:
        application = find_game()
        if application is None:
            fail("the game never appeared on the accessibility bus")
        else:
            check_tree(application)
            check_announcements()
    finally:
        game.terminate()
        game.wait(10)
    if not failures:
        print("ok: every control has its role, name and size; the game's end and the stake were announced")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
