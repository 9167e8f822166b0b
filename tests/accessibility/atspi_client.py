#!/usr/bin/python3
"""Drives Chansmatika through AT-SPI, the accessibility bus screen readers use.

Finds the main window by role and name, reads the problem text, runs both
scenarios through the buttons' actions (reading and dismissing each dialog,
entering a count through the edit), reads the results and checks that the
texts reach the bus exactly, CR LF included. Then it opens every window the
main window's buttons and menu entries lead to, walks each accessible tree and
fails on any element a screen reader could not name, and ends the program
through its menu.

Run by atspi.sh inside its own D-Bus session, accessibility bus and X server.
"""

import re
import signal
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

DEADLINE_SECONDS = 150
CALL_TIMEOUT_MS = 10000
APP_NAME = "chansmatika"
QUIT_ENTRY = "Avsluta"

PROBLEM = (
    "Individ I har vunnit en tävling och får därför tävla om en bil. Tävlingsledaren "
    "presenterar för I tre stycken dörrar: A, B och C. Bakom två av dörrarna finns "
    "leksaksbilar och bakom en av dörrarna finns den riktiga bilen. Individ I väljer dörr "
    "A. Sedan öppnar tävlingsledaren den dörr av de I inte har valt som innehåller en av "
    "leksaksbilarna, B. För att få maximalt hög sannolikhet att få den riktiga bilen, ska "
    "individ I stå kvar vid dörr A eller byta till dörr C?")
EXPLANATION = (
    "Scenariot där individ I {} kommer nu att upprepas ett flertal gånger, och antalet "
    "vinster kommer att sparas. Sedan bestäms sannolikheten för att vinna den riktiga bilen.")
QUESTION = ("Ange antalet repetitioner av scenariot. Högre antal ger säkrare resultat. "
            "10000000 rekommenderas.")
BADGE = "Chansmatikas märke"

# Elements that only hold others or draw lines; a screen reader passes over them.
# A "panel" is Qt's pane: a container, or the corner where a table's headers
# meet, which Qt offers no way to name and which takes no focus; what a panel
# holds is checked, and a focusable one must have a name.
STRUCTURAL_ROLES = {"filler", "panel", "scroll bar", "separator"}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


def on_deadline(signum, frame):
    print(f"FAIL: not done within {DEADLINE_SECONDS} s", flush=True)
    sys.exit(1)


def wait_for(what, probe, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def children(accessible):
    try:
        return [c for c in accessible if c is not None]
    except Exception:
        return []


def descendants(root):
    for child in children(root):
        yield child
        yield from descendants(child)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def the_app():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.name == APP_NAME:
            return app
    return None


def showing(accessible):
    try:
        return accessible.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def windows(app):
    """The windows on screen. The exploring windows are hidden on closing and
    shown again later; a hidden window stays among the program's children but
    is out of a screen reader's reach."""
    return [w for w in children(app) if showing(w)]


def press(accessible, what):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{what} has no Press action ({names})")
    index = names.index("Press") if "Press" in names else 0
    if accessible.getRoleName() != "menu item":
        action.doAction(index)
        return
    # Qt answers a menu entry's action only once the command returns, which a
    # modal dialog delays until it closes; the window is awaited instead.
    Atspi.set_timeout(500, -1)
    try:
        action.doAction(index)
    except GLib.GError:
        pass
    finally:
        Atspi.set_timeout(CALL_TIMEOUT_MS, -1)


def sensitive(accessible):
    return accessible.getState().contains(pyatspi.STATE_SENSITIVE)


def path(node):
    parts = []
    while node is not None and node.getRoleName() != "application":
        parts.append(f"{node.getRoleName()} '{node.name}'")
        node = node.parent
    return " / ".join(reversed(parts))


def check_names(window):
    """Every element a screen reader would stop at has a name."""
    check(bool(window.name), f"window without a name: {window.getRoleName()}")
    for node in descendants(window):
        if node.name:
            continue
        role = node.getRoleName()
        focusable = node.getState().contains(pyatspi.STATE_FOCUSABLE)
        if not focusable and role in STRUCTURAL_ROLES:
            continue
        # Qt shows a plain frame inside a window as a "frame": a line, a band,
        # a badge's background or a panel holding other controls. It is no
        # control of its own; what it holds is checked.
        if not focusable and role == "frame":
            continue
        fail(f"no accessible name: {path(node)}" + (" (focusable)" if focusable else ""))


def message_text(dialog):
    """The text a message dialog shows: its label other than the badge."""
    labels = [n for n in descendants(dialog) if n.getRoleName() == "label" and n.name != BADGE]
    check(len(labels) == 1, f"message dialog has {len(labels)} text labels: "
          f"{[n.name for n in labels]}")
    return labels[0].name if labels else ""


def new_window(app, known, what, seconds=20):
    return wait_for(what, lambda: next((w for w in windows(app) if w not in known), None),
                    seconds)


def wait_closed(app, window):
    wait_for("the window to close", lambda: window not in windows(app))


def run_scenario(app, main, button_name, explanation, count):
    """Runs one scenario through its button; returns the summary shown."""
    known = [main]
    press(find(main, "push button", button_name), button_name)

    dialog = new_window(app, known, "the explanation")
    check_names(dialog)
    check(dialog.getRoleName() == "dialog", f"explanation window is a {dialog.getRoleName()}")
    check(message_text(dialog) == explanation, f"explanation reads {message_text(dialog)!r}")
    press(find(dialog, "push button", "OK"), "OK")
    wait_closed(app, dialog)

    dialog = new_window(app, known, "the count dialog")
    check_names(dialog)
    edit = find(dialog, "text")
    check(edit.name == QUESTION, f"count edit is named {edit.name!r}")
    check(edit.description == "Ett heltal från 1 till 1000000000",
          f"count edit describes itself as {edit.description!r}")
    check(edit.queryText().getText(0, -1) == "10000000", "count edit does not propose 10000000")
    edit.queryEditableText().setTextContents(str(count))
    check(edit.queryText().getText(0, -1) == str(count), "count did not reach the edit")
    press(find(dialog, "push button", "OK"), "OK")
    wait_closed(app, dialog)

    dialog = new_window(app, known, "the summary")
    check_names(dialog)
    summary = message_text(dialog)
    press(find(dialog, "push button", "OK"), "OK")
    wait_closed(app, dialog)
    return summary


def check_summary(summary, title, count):
    match = re.fullmatch(title + "\r\nAntal repetitioner=(\\d+)\r\nAntal vinster=(\\d+)"
                         "\r\nP\\(vinst\\)=(\\d+(?:,\\d+)?(?:E-?\\d+)?)", summary)
    if not check(match is not None, f"summary reads {summary!r}"):
        return
    repetitions, wins = int(match.group(1)), int(match.group(2))
    probability = float(match.group(3).replace(",", "."))
    check(repetitions == count, f"summary counts {repetitions} games, not {count}")
    check(0 < wins < count, f"{wins} wins of {count}")
    check(abs(probability - wins / count) < 1e-9,
          f"P(vinst)={match.group(3)} is not {wins}/{count}")


def commands(main):
    """The main window's buttons and menu entries that lead somewhere."""
    found = []
    for node in descendants(main):
        role = node.getRoleName()
        if role == "push button" or (role == "menu item" and not children(node)):
            if node.name != QUIT_ENTRY:
                found.append(node)
    return found


def dismiss(app, window):
    """Closes a window the way a user would: Avbryt, else OK or Stäng, else
    Escape. Returns whether it closed; a window that only the window manager
    closes (there is none here) stays open."""
    for name in ("Avbryt", "OK", "Stäng"):
        button = find(window, "push button", name)
        if button is not None and sensitive(button):
            press(button, name)
            wait_closed(app, window)
            return True
    pyatspi.Registry.generateKeyboardEvent(9, None, pyatspi.KEY_PRESSRELEASE)  # Escape
    try:
        wait_closed(app, window)
        return True
    except AssertionError:
        return False


def walk_every_window(app, main):
    """Opens every window a command of the main window leads to and checks it."""
    seen = 0
    known = [main]
    for command in commands(main):
        if not sensitive(command):
            continue
        press(command, command.name)
        # A command may lead through several windows, one after another.
        while True:
            try:
                window = new_window(app, known, "a window", seconds=3 if seen else 20)
            except AssertionError:
                break
            seen += 1
            print(f"  {command.getRoleName()} '{command.name}' -> "
                  f"{window.getRoleName()} '{window.name}'", flush=True)
            check_names(window)
            if not dismiss(app, window):
                print(f"  (left open: {window.getRoleName()} '{window.name}')", flush=True)
                known.append(window)
    check(seen > 0, "no command opened a window")


def main():
    signal.signal(signal.SIGALRM, on_deadline)
    signal.alarm(DEADLINE_SECONDS)
    Atspi.set_timeout(CALL_TIMEOUT_MS, -1)

    app = wait_for("Chansmatika on the accessibility bus", the_app, seconds=60)
    main = wait_for("the main window",
                    lambda: next((w for w in windows(app) if w.getRoleName() == "frame"
                                  and w.name == "Chansmatika"), None))
    check_names(main)

    problem = find(main, "text", "Problemet")
    check(problem.queryText().getText(0, -1) == PROBLEM, "problem text differs on the bus")
    results = find(main, "push button", "Resultat & slutsats")
    check(not sensitive(results), "results button enabled at start")

    count = 250000
    keep = run_scenario(app, main, "Byt inte dörr", EXPLANATION.format("inte byter dörr"), count)
    check_summary(keep, "EJ DÖRRBYTE", count)
    check(not sensitive(results), "results button enabled after one scenario")
    change = run_scenario(app, main, "Byt dörr", EXPLANATION.format("byter dörr"), count)
    check_summary(change, "DÖRRBYTE", count)
    check(sensitive(results), "results button still disabled after both scenarios")

    press(results, "Resultat & slutsats")
    dialog = new_window(app, [main], "the results")
    check_names(dialog)
    verdict = "Slutsats: P(vinst, DÖRRBYTE)>P(vinst, EJ DÖRRBYTE)"
    check(message_text(dialog) == keep + "\r\n\r\n" + change + "\r\n\r\n" + verdict,
          f"results read {message_text(dialog)!r}")
    press(find(dialog, "push button", "OK"), "OK")
    wait_closed(app, dialog)

    walk_every_window(app, main)

    quit_entry = find(main, "menu item", QUIT_ENTRY)
    press(quit_entry, QUIT_ENTRY)
    wait_for("the program to end", lambda: the_app() is None)

    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    print("AT-SPI test passed")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as error:
        print(f"FAIL: {error}", flush=True)
        sys.exit(1)
