#!/usr/bin/env python3
"""Jumping by paragraph in the running app: the hot keys, the command line, and a
presentation clicker's Page Up held down."""
import sys
import time

from e2e_lib import App, check, finish, key, set_prefs, wait_for, write_scripts, xdotool

binary = sys.argv[1]
# Paragraphs of one short line each with an empty line between them: paragraph i
# starts on line 2 i.
TEXT = "\n\n".join(f"Paragraph {i}." for i in range(40))


def settled_at(app, lines, what):
    """The offset comes to rest with paragraph line `lines` at the top."""
    line_height = app.status()["lineHeight"]
    want = lines * line_height
    got = wait_for(lambda: (s := app.status()) and abs(s["offset"] - want) < 1 and s, 3)
    check(bool(got), f"{what} ({app.status()['offset']:.1f}, want {want:.1f})")
    return got


write_scripts([("Paragraphs", TEXT)])
set_prefs({"countdown": "false", "presentationClicker": "true"})
app = App(binary)
app.command("toggle-panel")
check(wait_for(lambda: app.status()["panelVisible"], 3), "the prompter shows")

key("ctrl+alt+Right")
settled_at(app, 2, "Ctrl+Alt+Right moves the second paragraph to the top")
key("ctrl+alt+Right")
settled_at(app, 4, "and again the third, over the empty line")
key("ctrl+alt+Left")
settled_at(app, 2, "Ctrl+Alt+Left at a paragraph's start goes to the one before")
check(app.command("next-paragraph") == 0, "--next-paragraph answers")
settled_at(app, 4, "--next-paragraph moves on a paragraph")
check(app.command("previous-paragraph") == 0, "--previous-paragraph answers")
settled_at(app, 2, "--previous-paragraph goes back one")

# While playing: the jump keeps playing.
key("Page_Down")
check(wait_for(lambda: app.status()["playing"], 2), "Page Down plays")
key("ctrl+alt+Right")
check(wait_for(lambda: app.status()["offset"] >= 4 * app.status()["lineHeight"] - 1, 3),
      "a jump while playing moves on")
check(app.status()["playing"], "and keeps playing")
key("Page_Down")
check(wait_for(lambda: not app.status()["playing"], 2), "Page Down pauses")

# Page Up held: back a paragraph, once, and not the three lines too. From well
# into paragraph 10 (line 20), past its start by more than a line.
app.command("back-to-start")
for _ in range(10):
    app.command("next-paragraph")
settled_at(app, 20, "ten paragraphs on")
state = app.status()
x, y, w, h = state["panelGeometry"]
xdotool("mousemove", str(x + w // 2), str(y + h // 2))
notches = int(1.5 * state["lineHeight"] / 8) + 1  # 8 points each: over a line in
xdotool("click", "--repeat", str(notches), "5")
xdotool("mousemove", "50", "700")
want = 20 * state["lineHeight"] + notches * 8
check(wait_for(lambda: abs(app.status()["offset"] - want) < 0.5, 2), "the wheel moves on a little")
xdotool("keydown", "Page_Up")
time.sleep(1.5)  # well past the half second, into the system's key repeat
xdotool("keyup", "Page_Up")
settled_at(app, 20, "Page Up held goes back to the paragraph's start, once")
time.sleep(0.3)
check(abs(app.status()["offset"] - 20 * state["lineHeight"]) < 1,
      "and the key's release does not step back three lines as well")
key("Page_Up")
settled_at(app, 17, "a short press still steps back three lines")

app.quit()
finish()
