"""The interface speaks the user's language: the tray menu, the panel's pill and the
welcome script a first run makes under LANGUAGE, English when English comes first,
English for a language without a translation."""
import os
import sys

from e2e_lib import App, check, finish, wait_for

binary = sys.argv[1]

# LANGUAGE, a tray menu item, how the pill on a paused panel begins (the hot key
# that follows is named by the desktop), the first run's script.
CASES = [
    ("de", "Solvane beenden", "Angehalten", "Willkommen"),
    ("fr", "Quitter Solvane", "En pause", "Bienvenue"),
    ("es_ES", "Salir de Solvane", "En pausa", "Bienvenida"),
    ("en:de", "Quit Solvane", "Paused", "Welcome"),
    ("ja", "Quit Solvane", "Paused", "Welcome"),
]
scripts_file = os.path.join(os.environ["XDG_DATA_HOME"], "Solvane", "scripts.json")
settings_file = os.path.join(os.environ["XDG_CONFIG_HOME"], "Solvane", "Solvane.conf")

for language, quit_item, pill, welcome in CASES:
    # Each run is a first run: the previous one's welcome script and settings go
    # (among them whether the prompter was shown at quit).
    for left in (scripts_file, settings_file):
        if os.path.exists(left):
            os.remove(left)
    env = dict(os.environ, LANGUAGE=language, LANG="C.UTF-8")
    app = App(binary, env=env)
    try:
        status = app.status()
        menu = status["menu"]
        check(quit_item in menu, f"LANGUAGE={language}: the tray menu has {quit_item!r} ({menu})")
        check(status.get("currentTitle") == welcome,
              f"LANGUAGE={language}: a first run's script is {welcome!r} ({status.get('currentTitle')!r})")
        app.command("toggle-panel")
        shown = wait_for(lambda: (app.status() or {}).get("panelVisible"), 10)
        overlay = (app.status() or {}).get("panelOverlay") or ""
        check(shown and overlay.startswith(pill),
              f"LANGUAGE={language}: the paused panel says {pill!r} ({overlay!r})")
    finally:
        app.quit()

finish()
