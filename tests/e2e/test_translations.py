"""The interface speaks the user's language: the tray menu and the panel's pill
under LANGUAGE, English when English comes first, English for a language without a
translation."""
import os
import sys

from e2e_lib import App, check, finish, wait_for

binary = sys.argv[1]

# LANGUAGE, a tray menu item, how the pill on a paused panel begins (the hot key
# that follows is named by the desktop).
CASES = [
    ("de", "Solvane beenden", "Angehalten"),
    ("fr", "Quitter Solvane", "En pause"),
    ("es_ES", "Salir de Solvane", "En pausa"),
    ("en:de", "Quit Solvane", "Paused"),
    ("ja", "Quit Solvane", "Paused"),
]

for language, quit_item, pill in CASES:
    env = dict(os.environ, LANGUAGE=language, LANG="C.UTF-8")
    app = App(binary, env=env)
    try:
        menu = app.status()["menu"]
        check(quit_item in menu, f"LANGUAGE={language}: the tray menu has {quit_item!r} ({menu})")
        app.command("toggle-panel")
        shown = wait_for(lambda: (app.status() or {}).get("panelVisible"), 10)
        overlay = (app.status() or {}).get("panelOverlay") or ""
        check(shown and overlay.startswith(pill),
              f"LANGUAGE={language}: the paused panel says {pill!r} ({overlay!r})")
    finally:
        app.quit()

finish()
