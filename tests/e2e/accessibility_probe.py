"""Drives the running program through the accessibility bus alone, as a
screen reader or another assistive tool would: finds controls by role and
name, presses them with their actions, reads what they say.

Arguments: the expected interpretation of "snake" (as the answer box shows
it) and the file the stand-in browser writes the addresses it is given to.
"""
import os
import sys

import pyatspi

from atspi_probe import bold_at, fail, find, text_of, wait, window

ANSWER, BROWSER_LOG = sys.argv[1], sys.argv[2]
events = []


def actions(obj):
    a = obj.queryAction()
    return [a.getName(i) for i in range(a.nActions)]


def press(obj):
    a = obj.queryAction()
    for i in range(a.nActions):
        if a.getName(i) == "Press":
            a.doAction(i)
            return
    fail("%s %r has no press action" % (obj.getRoleName(), obj.name))


def labelled_by(obj):
    names = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def expect_controls(root, table, where):
    """Each (role, name, needs a press action) is there, once."""
    found = {}
    for role, name, pressable in table:
        obj = find(root, role, name)
        if obj is None:
            fail("%s: no %s named %r" % (where, role, name))
        if pressable and "Press" not in actions(obj):
            fail("%s: %s %r offers %s, not Press" % (where, role, name, actions(obj)))
        found[name] = obj
    return found


def on_event(event):
    try:
        events.append((event.type, event.source.getRoleName(), event.source.name))
    except Exception:  # the source may be gone already
        events.append((event.type, "", ""))


pyatspi.Registry.registerEventListener(
    on_event, "object:text-changed", "window:activate", "object:state-changed:showing", "window:create")

# The main window: its picture buttons are buttons, its boxes are named.
main = wait(lambda: window(lambda w: w.name == "Dream Dictionary"), "the main window is not on the bus")
if main.getRoleName() != "frame":
    fail("the main window is a %s" % main.getRoleName())
ui = expect_controls(main, [
    ("push button", "Search & Display", True),
    ("push button", "Dream Journal", True),
    ("push button", "Other Goodies", True),
    ("push button", "Donate to breast cancer research", True),
    ("push button", "Close", True),
    ("text", "Dream symbol", False),
    ("text", "Interpretation", False),
], "main window")

# A search by the press action; the answer is read back and its change was
# announced on the answer itself.
ui["Dream symbol"].queryEditableText().setTextContents("snake")
press(ui["Search & Display"])
wait(lambda: text_of(ui["Interpretation"]) == ANSWER, "the answer box does not show the answer for snake")
wait(lambda: any(t.startswith("object:text-changed") and n == "Interpretation" for t, _, n in events),
     "no text change was announced on the answer box")

# A second search with the same objects: they keep their identity.
events.clear()
ui["Dream symbol"].queryEditableText().setTextContents("zzqxv")
press(ui["Search & Display"])
alert = wait(lambda: window(lambda w: w.getRoleName() == "alert"), "the not-found box is not an alert on the bus")
if "PLEASE REDEFINE YOUR ENTRY" not in alert.name:
    fail("the alert is named %r" % alert.name)
message = pyatspi.findDescendant(alert, lambda o: o is not None and o.getRoleName() == "label"
                                 and "Please try typing a similar word" in o.name)
if message is None:
    fail("the alert holds no label with its message")
if "Please try typing a similar word" in alert.description:
    fail("the alert repeats its message as its description")
wait(lambda: any(r == "alert" for _, r, _ in events), "the alert's appearance was not announced")
box = expect_controls(alert, [
    ("push button", "Retry", True),
    ("push button", "Cancel", True),
    ("check box", "Don't display this dialog again.", False),
], "balloon box")
press(box["Cancel"])
wait(lambda: window(lambda w: w.getRoleName() == "alert") is None, "Cancel did not close the balloon box")

# The information page: a category read through its button.
press(ui["Other Goodies"])
info = wait(lambda: window(lambda w: w.name == "Dream Information"), "the information page did not open")
page = expect_controls(info, [
    ("push button", "Sigmund Freud", True),
    ("push button", "Credits", True),
    ("push button", "Close", True),
    ("text", "Dream information text", False),
], "information page")
press(page["Sigmund Freud"])
wait(lambda: text_of(page["Dream information text"]).startswith("Sigmund Freud and Dreams"),
     "the Sigmund Freud category was not shown")
press(page["Close"])
wait(lambda: window(lambda w: w.name == "Dream Information") is None, "the information page did not close")

# The donation page: links are links that say where they go and follow it.
press(ui["Donate to breast cancer research"])
donate = wait(lambda: window(lambda w: w.name.startswith("Donate")), "the donation page did not open")
link = find(donate, "link", "Breast Cancer Donations")
if link is None:
    fail("the donation page has no link named Breast Cancer Donations")
if not link.description.startswith("https://"):
    fail("the link does not say where it goes: %r" % link.description)
press(link)
wait(lambda: os.path.exists(BROWSER_LOG) and link.description in open(BROWSER_LOG).read(),
     "the link's press did not open its address")
press(find(donate, "push button", "Close"))

# The journal: type, select, Bold through the toolbar button's action.
press(ui["Dream Journal"])
journal = wait(lambda: window(lambda w: "Dream Journal" in w.name), "the journal did not open")
parts = expect_controls(journal, [
    ("text", "Journal text", False),
    ("check box", "Bold", True),
    ("check box", "Italic", True),
    ("push button", "Cut", True),
], "journal")
# A combo box is named by its text here; what it is for comes from its label.
combos = pyatspi.findAllDescendants(journal, lambda o: o is not None and o.getRoleName() == "combo box")
labels = sorted(l for c in combos for l in labelled_by(c))
if labels != ["Font", "Font size"]:
    fail("the journal's combo boxes are labelled %s" % labels)
if pyatspi.findDescendant(journal, lambda o: o is not None and o.getRoleName() == "status bar") is None:
    fail("the journal has no status bar on the bus")
text = parts["Journal text"]
text.queryEditableText().insertText(0, "flying dream", len("flying dream"))
wait(lambda: text_of(text) == "flying dream", "the journal text did not take the words")
text.queryText().setSelection(0, 0, len("flying dream")) if text.queryText().getNSelections() else \
    text.queryText().addSelection(0, len("flying dream"))

if bold_at(text, 1):
    fail("the text is bold before Bold was pressed")
press(parts["Bold"])
wait(lambda: bold_at(text, 1), "the text is not bold after the Bold button's press")
wait(lambda: parts["Bold"].getState().contains(pyatspi.STATE_CHECKED),
     "the Bold button is not told as checked over bold text")

# Interpret Dream from the Tools menu: the panel beside the text lists the
# dream's symbols in a table a screen reader can walk.
interpret = pyatspi.findDescendant(journal, lambda o: o is not None and o.getRoleName() == "menu item"
                                   and o.name == "Interpret Dream" and o.parent.parent.name == "Tools")
if interpret is None:
    fail("the journal's Tools menu has no item Interpret Dream on the bus")
press(interpret)
table = wait(lambda: find(journal, "table", "Symbols found"), "Interpret Dream showed no table of symbols")


def cells():
    return [c.name for c in pyatspi.findAllDescendants(table, lambda o: o is not None and o.getRoleName() == "table cell")]


wait(lambda: "flying" in cells() and "dream" in cells(), "the table of symbols does not list flying and dream")
if find(journal, "panel", "Dream Symbols") is None and \
        pyatspi.findDescendant(journal, lambda o: o is not None and o.name == "Dream Symbols") is None:
    fail("the symbols panel has no name on the bus")

print("accessibility probe: all checks passed")
