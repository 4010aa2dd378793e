"""Uses the program from the keyboard alone, from start to exit: every input
is a key sent with xdotool to whatever has the focus. The accessibility bus is
only read, to learn where the focus is and what the windows show.

Arguments: the expected interpretation of "snake", the journal file to save,
the stand-in browser's log.
"""
import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

from atspi_probe import bold_at, fail, find, program, text_of, wait, window

ANSWER, JOURNAL_FILE, BROWSER_LOG = sys.argv[1], sys.argv[2], sys.argv[3]


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def focused():
    """(role, name) of what has the keyboard focus in the active window."""
    app = program()
    for w in app or []:
        if w is None or not w.getState().contains(pyatspi.STATE_ACTIVE):
            continue
        # Containers whose focus passes to a control inside (a box around
        # its editor, an editor's viewport) say they are focused too; the
        # deepest control that is not a bare container is what has the keys.
        found = pyatspi.findAllDescendants(
            w, lambda o: o is not None and o.getRoleName() != "filler" and o.getState().contains(pyatspi.STATE_FOCUSED))
        if found:
            return (found[-1].getRoleName(), found[-1].name)
    return None


def wait_focus(role, name, what):
    wait(lambda: focused() == (role, name), "%s (the focus is on %s)" % (what, focused()))


def tab_to(role, name, limit=25):
    """Tabs until the control has the focus: it can be reached by Tab."""
    for _ in range(limit):
        before = focused()
        if before == (role, name):
            return
        keys("Tab")
        wait(lambda: focused() != before, "Tab did not move the focus on from %s" % (before,))
    fail("Tab never reaches the %s %r (the focus is on %s)" % (role, name, focused()))


def text_named(root, name):
    obj = find(root, "text", name)
    return text_of(obj) if obj else None


def focused_text_in(root):
    """Whether a text box inside root has the focus; the walk steps over
    children that are not there (the file list while it fills)."""
    try:
        if root.getRoleName() == "text" and root.getState().contains(pyatspi.STATE_FOCUSED):
            return True
        children = list(root)
    except (GLib.Error, TypeError):
        return False
    return any(child is not None and focused_text_in(child) for child in children)


def browser_opened(address):
    return os.path.exists(BROWSER_LOG) and address in open(BROWSER_LOG).read()


# Search: the focus starts in the search box; Enter searches.
main = wait(lambda: window(lambda w: w.name == "Dream Dictionary"), "the main window is not there")
wait_focus("text", "Dream symbol", "the search box does not have the focus at start")
# The list of symbols under the box: the line the arrow keys choose is told
# to a screen reader as the focus, and Up from the first line leaves it.
focus_events = []


def on_focus(event):
    try:
        if event.detail1:
            focus_events.append((event.source.getRoleName(), event.source.name))
    except Exception:  # the source may be gone already
        pass


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
type_text("sna")
symbols = wait(lambda: pyatspi.findDescendant(main, lambda o: o is not None and o.getRoleName() == "list"
                                              and o.name == "Matching symbols"
                                              and o.getState().contains(pyatspi.STATE_SHOWING) and o.childCount > 0),
               "typing sna showed no list of symbols")
first_line = symbols.getChildAtIndex(0).name
if not first_line.startswith("sna"):
    fail("the list's first line for sna is %r" % first_line)
keys("Down")
wait(lambda: ("list item", first_line) in focus_events, "Down chose a line but a screen reader was not told")
keys("Up")
wait(lambda: focus_events[-1] == ("text", "Dream symbol"), "Up from the first line did not give the box back")
pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
type_text("ke")
keys("Return")
wait(lambda: text_named(main, "Interpretation") == ANSWER, "Enter in the search box did not show the answer")

# The journal: opened from its picture button with Space.
tab_to("push button", "Dream Journal")
keys("space")
journal = wait(lambda: window(lambda w: "Dream Journal" in w.name), "Space on Dream Journal did not open the journal")
journal_name = journal.name
wait_focus("text", "Journal text", "the journal's text does not have the focus")
type_text("a dream of keys")
wait(lambda: text_named(journal, "Journal text") == "a dream of keys", "typing did not reach the journal")
# A letter with Alt that no menu uses types nothing.
# The keys arrive in order: once the x has, Alt+O has been handled.
keys("alt+o")
keys("x")
wait(lambda: text_named(journal, "Journal text") == "a dream of keysx", "the next key did not arrive")
if "o" in text_named(journal, "Journal text")[len("a dream of keys"):]:
    fail("Alt+O typed a letter into the journal")
keys("BackSpace")
# Alt+F twice: File, then Format, the next menu with the same letter.
keys("alt+f")
wait(lambda: focused() == ("menu item", "New"), "Alt+F did not open the File menu")
keys("alt+f")
wait(lambda: focused() == ("menu item", "Bold"), "Alt+F again did not move on to the Format menu")
keys("Escape", "Escape")
wait_focus("text", "Journal text", "Escape did not bring the focus back to the text")
# Bold through the toolbar, reached from the text with Ctrl+Shift+Tab.
keys("ctrl+a", "ctrl+shift+Tab")
wait_focus("text", "Font size", "Ctrl+Shift+Tab did not leave the text for the font size box")
keys("shift+Tab", "shift+Tab")
wait_focus("push button", "Cut", "Shift+Tab did not reach the toolbar's first button")
for _ in range(5):
    keys("Right")
wait_focus("check box", "Bold", "the arrows did not move along the toolbar to Bold")
if bold_at(find(journal, "text", "Journal text"), 1):
    fail("the journal text is bold before Bold was pressed")
keys("space")
wait(lambda: bold_at(find(journal, "text", "Journal text"), 1), "Space on the toolbar's Bold did not make the text bold")
# Save through the dialog, then leave by the File menu.
keys("ctrl+s")
dialog = wait(lambda: window(lambda w: w.getRoleName() in ("dialog", "file chooser") and w.name != "Dream Journal"),
              "Ctrl+S did not open a save dialog")

# The keys go to the dialog once its name box has them.
wait(lambda: dialog.getState().contains(pyatspi.STATE_ACTIVE) and focused_text_in(dialog),
     "the save dialog's name box did not get the focus")
keys("ctrl+a")
type_text(JOURNAL_FILE)
keys("Return")
wait(lambda: os.path.exists(JOURNAL_FILE) and b"a dream of keys" in open(JOURNAL_FILE, "rb").read(),
     "the journal was not saved through the dialog")
keys("alt+f")
wait(lambda: focused() == ("menu item", "New"), "Alt+F did not open the File menu")
keys("x")
# Saving leaves the text marked as changed, so closing asks; No closes.
wait(lambda: window(lambda w: w.name == "Brevanta"), "Exit did not ask about the changed text")
keys("alt+n")
wait(lambda: window(lambda w: "Dream Journal" in w.name or "Scrivel" in w.name) is None, "Exit did not close the journal")

# The information page: a category, the credits and a link, then Close.
wait(lambda: window(lambda w: w.name == "Dream Dictionary" and w.getState().contains(pyatspi.STATE_ACTIVE)),
     "the main window did not get the keyboard back after the journal")
tab_to("push button", "Other Goodies")
keys("Return")
info = wait(lambda: window(lambda w: w.name == "Dream Information"), "Enter on Other Goodies did not open the page")
tab_to("push button", "Sigmund Freud")
keys("space")
wait(lambda: (text_named(info, "Dream information text") or "").startswith("Sigmund Freud and Dreams"),
     "Space on Sigmund Freud did not show the category")
tab_to("push button", "Credits")
keys("space")
credits = wait(lambda: window(lambda w: w.name == "Credits"), "Space on Credits did not open the credits")
links = pyatspi.findAllDescendants(credits, lambda o: o is not None and o.getRoleName() == "link")
if not links:
    fail("the credits have no links")
tab_to("link", links[0].name)
keys("Return")
wait(lambda: browser_opened(links[0].description), "Enter on a credits link did not open its address")
keys("alt+F4")
wait(lambda: window(lambda w: w.name == "Credits") is None, "Alt+F4 did not close the credits")
tab_to("push button", "Close")
keys("space")
wait(lambda: window(lambda w: w.name == "Dream Information") is None, "Space on Close did not close the page")

# The donation page and one of its links.
wait(lambda: window(lambda w: w.name == "Dream Dictionary" and w.getState().contains(pyatspi.STATE_ACTIVE)),
     "the main window did not get the keyboard back after the page")
tab_to("push button", "Donate to breast cancer research")
keys("Return")
donate = wait(lambda: window(lambda w: w.name.startswith("Donate")), "Enter on the ribbon did not open the donation page")
tab_to("link", "Make A Wish")
keys("space")
wish = pyatspi.findDescendant(donate, lambda o: o is not None and o.name == "Make A Wish")
wait(lambda: browser_opened(wish.description), "Space on Make A Wish did not open its address")
tab_to("push button", "Close")
keys("Return")
wait(lambda: window(lambda w: w.name.startswith("Donate")) is None, "Enter on Close did not close the donation page")

# Close the program from its Close button.
wait(lambda: window(lambda w: w.name == "Dream Dictionary" and w.getState().contains(pyatspi.STATE_ACTIVE)),
     "the main window did not get the keyboard back after the donation page")
tab_to("push button", "Close")
keys("space")
print("keyboard probe: all steps done")
