"""What the accessibility probes share: waiting on the bus, finding the
program's windows and controls, reading their text."""
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Lets the bus's events reach the listeners for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait(condition, what, timeout=30):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            value = condition()
        except GLib.Error:
            value = None
        if value:
            return value
        pump(0.1)
    fail(what)


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "dreamdict":
            return app
    return None


def window(predicate):
    """The program's shown window that satisfies the predicate, or None."""
    for w in program() or []:
        if w is not None and predicate(w) and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def find(root, role, name):
    return pyatspi.findDescendant(root, lambda o: o is not None and o.getRoleName() == role and o.name == name)


def text_of(obj):
    return obj.queryText().getText(0, -1)


def bold_at(text, offset):
    return any("weight" in a and ("700" in a or "bold" in a) for a in text.queryText().getAttributeRun(offset)[0])
