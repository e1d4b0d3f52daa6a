<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Application</name>
    <message>
        <source>This desktop does not let Solvane take keys only while the prompter is shown, so the clicker works on X11 sessions only.</source>
        <translation>Diese Arbeitsumgebung lässt Solvane Tasten nicht nur für die Zeit belegen, in der der Prompter angezeigt wird; der Präsentations-Klicker funktioniert daher nur in X11-Sitzungen.</translation>
    </message>
    <message>
        <source>Another program holds Page Down or Page Up, so the clicker cannot use them now.</source>
        <translation>Ein anderes Programm belegt Bild ab oder Bild auf, daher kann der Präsentations-Klicker sie gerade nicht nutzen.</translation>
    </message>
    <message>
        <source>Scripts that could not be saved when Solvane last quit are in %1.</source>
        <translation>Skripte, die beim letzten Beenden von Solvane nicht gespeichert werden konnten, liegen in %1.</translation>
    </message>
    <message>
        <source>Your scripts could not be saved, and no copy could be written.</source>
        <translation>Ihre Skripte konnten nicht gespeichert werden, und es ließ sich auch keine Kopie schreiben.</translation>
    </message>
    <message>
        <source>Your scripts could not be saved. A copy was written to %1.</source>
        <translation>Ihre Skripte konnten nicht gespeichert werden. Eine Kopie wurde in %1 geschrieben.</translation>
    </message>
    <message>
        <source>Solvane lives in the tray: its icon shows and hides the prompter, plays and pauses, and opens this window again. Closing this window keeps Solvane running.</source>
        <translation>Solvane wohnt im Infobereich: Sein Symbol blendet den Prompter ein und aus, spielt ab und hält an und öffnet dieses Fenster wieder. Wenn Sie dieses Fenster schließen, läuft Solvane weiter.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons: this window is where Solvane lives. Closing it keeps Solvane running; run solvane again to open it.</source>
        <translation>Diese Arbeitsumgebung zeigt keine Symbole im Infobereich: Solvane wohnt in diesem Fenster. Wenn Sie es schließen, läuft Solvane weiter; starten Sie solvane erneut, um es wieder zu öffnen.</translation>
    </message>
    <message>
        <source>Scripts that could not be saved when Solvane last quit are in %1, a folder that may be emptied when the computer restarts: move the file somewhere safe.</source>
        <translation>Skripte, die beim letzten Beenden von Solvane nicht gespeichert werden konnten, liegen in %1, einem Ordner, der beim Neustart des Computers geleert werden kann: Verschieben Sie die Datei an einen sicheren Ort.</translation>
    </message>
    <message>
        <source>Hot keys</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Streaming</translation>
    </message>
    <message>
        <source>The chosen microphone is not connected</source>
        <translation>Das gewählte Mikrofon ist nicht angeschlossen</translation>
    </message>
</context>
<context>
    <name>DesktopNote</name>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(nicht festgelegt)</translation>
    </message>
    <message>
        <source>Hot keys as set in the desktop&apos;s settings: %1.</source>
        <translation>Tastenkürzel, wie in den Einstellungen der Arbeitsumgebung festgelegt: %1.</translation>
    </message>
    <message>
        <source>This desktop does not let apps register global keys; the shortcuts in GNOME&apos;s keyboard settings run Solvane instead.</source>
        <translation>Diese Arbeitsumgebung lässt Anwendungen keine globalen Tastenkürzel registrieren; stattdessen rufen die Tastenkürzel in den Tastatureinstellungen von GNOME Solvane auf.</translation>
    </message>
    <message>
        <source>Shortcuts in GNOME&apos;s keyboard settings: %1.</source>
        <translation>Tastenkürzel in den Tastatureinstellungen von GNOME: %1.</translation>
    </message>
    <message>
        <source>This desktop does not let apps register global keys, so the hot keys do not work here. Add them to GNOME&apos;s keyboard settings to use them.</source>
        <translation>Diese Arbeitsumgebung lässt Anwendungen keine globalen Tastenkürzel registrieren, daher funktionieren die Tastenkürzel hier nicht. Fügen Sie sie in den Tastatureinstellungen von GNOME hinzu, um sie zu verwenden.</translation>
    </message>
    <message>
        <source>This desktop does not let apps register global keys, so the hot keys do not work here. Set shortcuts in the desktop&apos;s settings that run solvane %1.</source>
        <translation>Diese Arbeitsumgebung lässt Anwendungen keine globalen Tastenkürzel registrieren, daher funktionieren die Tastenkürzel hier nicht. Legen Sie in den Einstellungen der Arbeitsumgebung Tastenkürzel an, die solvane %1 ausführen.</translation>
    </message>
    <message>
        <source>Hot keys: waiting for you to approve the shortcuts in GNOME&apos;s dialog.</source>
        <translation>Tastenkürzel: Es wird darauf gewartet, dass Sie die Tastenkürzel im Dialog von GNOME bestätigen.</translation>
    </message>
    <message>
        <source>Hot keys: waiting for the desktop to confirm the shortcuts.</source>
        <translation>Tastenkürzel: Es wird darauf gewartet, dass die Arbeitsumgebung die Tastenkürzel bestätigt.</translation>
    </message>
    <message>
        <source>Hot keys: the desktop did not approve the shortcuts, so they do not work. Ask again to try once more.</source>
        <translation>Tastenkürzel: Die Arbeitsumgebung hat die Tastenkürzel nicht bestätigt, daher funktionieren sie nicht. Mit „Erneut fragen“ versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>Hot keys: the shortcuts were not approved in GNOME&apos;s dialog, so they do not work. Ask again to see the dialog once more, or add them to GNOME&apos;s keyboard settings.</source>
        <translation>Tastenkürzel: Die Tastenkürzel wurden im Dialog von GNOME nicht bestätigt, daher funktionieren sie nicht. Mit „Erneut fragen“ erscheint der Dialog noch einmal, oder fügen Sie sie in den Tastatureinstellungen von GNOME hinzu.</translation>
    </message>
    <message>
        <source>Hot keys: the shortcuts were not approved in GNOME&apos;s dialog, so they do not work. Ask again to see the dialog once more.</source>
        <translation>Tastenkürzel: Die Tastenkürzel wurden im Dialog von GNOME nicht bestätigt, daher funktionieren sie nicht. Mit „Erneut fragen“ erscheint der Dialog noch einmal.</translation>
    </message>
    <message>
        <source>Hot keys: the desktop&apos;s portal stopped before it answered, so they do not work. Ask again once it runs.</source>
        <translation>Tastenkürzel: Das Portal der Arbeitsumgebung wurde beendet, bevor es geantwortet hat, daher funktionieren sie nicht. Wählen Sie „Erneut fragen“, sobald es wieder läuft.</translation>
    </message>
</context>
<context>
    <name>DesktopSession</name>
    <message>
        <source>Wayland session: the panel runs through XWayland, so it keeps its place at the top centre, above other windows, and never takes the focus.</source>
        <translation>Wayland-Sitzung: Das Panel läuft über XWayland und bleibt daher oben in der Mitte über anderen Fenstern, ohne je den Fokus zu übernehmen.</translation>
    </message>
    <message>
        <source>QT_QPA_PLATFORM chooses &quot;%1&quot;: the desktop may place the panel elsewhere, cover it with other windows or give it the focus when it is clicked.</source>
        <translation>QT_QPA_PLATFORM wählt „%1“: Die Arbeitsumgebung kann das Panel woanders platzieren, es mit anderen Fenstern verdecken oder ihm beim Anklicken den Fokus geben.</translation>
    </message>
    <message>
        <source>XWayland is not available: the panel is an ordinary Wayland window, so the desktop may place it elsewhere, cover it with other windows or give it the focus when it is clicked.</source>
        <translation>XWayland ist nicht verfügbar: Das Panel ist ein gewöhnliches Wayland-Fenster, daher kann die Arbeitsumgebung es woanders platzieren, mit anderen Fenstern verdecken oder ihm beim Anklicken den Fokus geben.</translation>
    </message>
    <message>
        <source>Wayland session: the panel is a layer of the desktop, so it keeps its place at the top centre, above other windows, and never takes the focus.</source>
        <translation>Wayland-Sitzung: Das Panel ist eine Ebene der Arbeitsfläche und bleibt daher oben in der Mitte über anderen Fenstern, ohne je den Fokus zu übernehmen.</translation>
    </message>
</context>
<context>
    <name>EditorColumn</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Back to the start</source>
        <translation>Zurück zum Anfang</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Copy to the clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Save as a text file…</source>
        <translation>Als Textdatei speichern …</translation>
    </message>
    <message>
        <source>Send by e-mail…</source>
        <translation>Per E-Mail senden …</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Einblenden</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <source>Takes</source>
        <translation>Aufnahmen</translation>
    </message>
</context>
<context>
    <name>FontSection</name>
    <message>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Semibold</source>
        <translation>Halbfett</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Letter spacing</source>
        <translation>Zeichenabstand</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>GnomeShortcuts</name>
    <message>
        <source>GNOME&apos;s keyboard settings are not installed on this computer.</source>
        <translation>Die Tastatureinstellungen von GNOME sind auf diesem Computer nicht installiert.</translation>
    </message>
    <message>
        <source>%1 (used by “%2”)</source>
        <translation>%1 (belegt durch „%2“)</translation>
    </message>
    <message>
        <source>Added to GNOME&apos;s keyboard settings: %1.</source>
        <translation>Zu den Tastatureinstellungen von GNOME hinzugefügt: %1.</translation>
    </message>
    <message>
        <source>Already in GNOME&apos;s keyboard settings: %1.</source>
        <translation>Bereits in den Tastatureinstellungen von GNOME: %1.</translation>
    </message>
    <message>
        <source>Not added, because another shortcut uses the combination: %1.</source>
        <translation>Nicht hinzugefügt, weil ein anderes Tastenkürzel die Kombination verwendet: %1.</translation>
    </message>
    <message>
        <source>Removed from GNOME&apos;s keyboard settings: %1.</source>
        <translation>Aus den Tastatureinstellungen von GNOME entfernt: %1.</translation>
    </message>
    <message>
        <source>GNOME&apos;s keyboard settings hold no Solvane shortcuts.</source>
        <translation>Die Tastatureinstellungen von GNOME enthalten keine Tastenkürzel für Solvane.</translation>
    </message>
    <message>
        <source>%1 for %2 (%3 is used by “%4”)</source>
        <translation>%1 für %2 (%3 ist durch „%4“ belegt)</translation>
    </message>
    <message>
        <source>Taken instead: %1.</source>
        <translation>Stattdessen belegt: %1.</translation>
    </message>
</context>
<context>
    <name>HotKeyNote</name>
    <message>
        <source>This desktop does not let Solvane take hot keys: the settings below say how to get them.</source>
        <translation>Diese Arbeitsumgebung lässt Solvane keine Tastenkürzel belegen: Die Einstellungen unten erklären, wie Sie sie trotzdem bekommen.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Hot keys, from any program: %1.</source>
        <translation>Tastenkürzel, aus jedem Programm: %1.</translation>
    </message>
    <message>
        <source>The desktop has yet to confirm the hot keys.</source>
        <translation>Die Arbeitsumgebung muss die Tastenkürzel noch bestätigen.</translation>
    </message>
    <message>
        <source>The desktop has yet to confirm the others.</source>
        <translation>Die übrigen muss die Arbeitsumgebung noch bestätigen.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Taken by another program, so not working here: %1.</source>
        <translation>Von einem anderen Programm belegt, daher hier ohne Funktion: %1.</translation>
    </message>
    <message>
        <source>The hot keys were not approved: the settings below say how to ask for them again.</source>
        <translation>Die Tastenkürzel wurden nicht bestätigt: Die Einstellungen unten sagen, wie Sie erneut danach fragen.</translation>
    </message>
</context>
<context>
    <name>HotKeySection</name>
    <message>
        <source>Add these shortcuts to GNOME&apos;s keyboard settings</source>
        <translation>Diese Tastenkürzel zu den Tastatureinstellungen von GNOME hinzufügen</translation>
    </message>
    <message>
        <source>Remove them from GNOME&apos;s keyboard settings</source>
        <translation>Sie aus den Tastatureinstellungen von GNOME entfernen</translation>
    </message>
    <message>
        <source>These hot keys could not be registered: %1</source>
        <translation>Diese Tastenkürzel konnten nicht registriert werden: %1</translation>
    </message>
    <message>
        <source>%1 play · %2 show or hide · %3 speed · %4 start · %5 paragraph</source>
        <translation>%1 abspielen · %2 ein- oder ausblenden · %3 Tempo · %4 Anfang · %5 Absatz</translation>
    </message>
    <message>
        <source>Ask again</source>
        <translation>Erneut fragen</translation>
    </message>
</context>
<context>
    <name>ImportProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import progress</source>
        <translation>Importfortschritt</translation>
    </message>
    <message>
        <source>Cancel the import</source>
        <translation>Import abbrechen</translation>
    </message>
    <message>
        <source>Importing %1 of %2: %3</source>
        <translation>Import %1 von %2: %3</translation>
    </message>
    <message>
        <source>Importing %1…</source>
        <translation>%1 wird importiert …</translation>
    </message>
</context>
<context>
    <name>LevelMeter</name>
    <message>
        <source>Microphone level</source>
        <translation>Mikrofonpegel</translation>
    </message>
    <message>
        <source>The microphone is not listening.</source>
        <translation>Das Mikrofon hört gerade nicht zu.</translation>
    </message>
    <message>
        <source>Level %1 dB, voice threshold %2 dB</source>
        <translation>Pegel %1 dB, Stimmschwelle %2 dB</translation>
    </message>
    <message>
        <source>, room %1 dB</source>
        <translation>, Raum %1 dB</translation>
    </message>
</context>
<context>
    <name>LinkFallback</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>To: %1</source>
        <translation>An: %1</translation>
    </message>
    <message>
        <source>Subject: %1</source>
        <translation>Betreff: %1</translation>
    </message>
    <message>
        <source>Write an e-mail</source>
        <translation>E-Mail schreiben</translation>
    </message>
    <message>
        <source>No mail program on this computer took the message. Copy it into the one you use:</source>
        <translation>Kein E-Mail-Programm auf diesem Computer hat die Nachricht übernommen. Kopieren Sie sie in das Programm, das Sie verwenden:</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>New script</source>
        <translation>Neues Skript</translation>
    </message>
    <message>
        <source>Import a script</source>
        <translation>Skript importieren</translation>
    </message>
    <message>
        <source>No text could be read from: </source>
        <translation>Aus dieser Datei ließ sich kein Text lesen: </translation>
    </message>
    <message>
        <source>Save as a text file</source>
        <translation>Als Textdatei speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>Die Datei konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Send by e-mail</source>
        <translation>Per E-Mail senden</translation>
    </message>
    <message>
        <source>This script is too long to put into an e-mail here, and this desktop offers no way to attach it. Save it as a text file and attach that file to your e-mail.</source>
        <translation>Dieses Skript ist zu lang, um es hier in eine E-Mail zu setzen, und diese Arbeitsumgebung kann es nicht anhängen. Speichern Sie es als Textdatei und hängen Sie diese Datei an Ihre E-Mail an.</translation>
    </message>
    <message>
        <source>Save as a text file…</source>
        <translation>Als Textdatei speichern …</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Verstanden</translation>
    </message>
    <message>
        <source>The search for “%1” hides the current script. Enter opens the first script it found.</source>
        <translation>Die Suche nach „%1“ blendet das aktuelle Skript aus. Eingabe öffnet das erste gefundene Skript.</translation>
    </message>
    <message>
        <source>No script matches “%1”.</source>
        <translation>Kein Skript passt zu „%1“.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>New script</source>
        <translation>Neues Skript</translation>
    </message>
    <message>
        <source>Import a script from a file (text, Word, PDF, RTF)</source>
        <translation>Skript aus einer Datei importieren (Text, Word, PDF, RTF)</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Undo delete</source>
        <translation>Löschen rückgängig machen</translation>
    </message>
    <message>
        <source>Rename the script</source>
        <translation>Skript umbenennen</translation>
    </message>
    <message>
        <source>Search the scripts</source>
        <translation>Skripte durchsuchen</translation>
    </message>
    <message>
        <source>Close the window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Quit Solvane</source>
        <translation>Solvane beenden</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>About Solvane</source>
        <translation>Über Solvane</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Solvane %1&lt;/h3&gt;&lt;p&gt;A teleprompter for the desktop: it lives in the tray and shows your script in a small panel at the top of the screen.&lt;/p&gt;&lt;p&gt;Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later).&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;mailto:%3&quot;&gt;%3&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Solvane %1&lt;/h3&gt;&lt;p&gt;Ein Teleprompter für den Desktop: Er wohnt im Infobereich und zeigt Ihr Skript in einem kleinen Panel oben am Bildschirm.&lt;/p&gt;&lt;p&gt;Lizenz: GNU General Public License, Version 3 oder neuer (GPL-3.0-or-later).&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;mailto:%3&quot;&gt;%3&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Solvane manual</source>
        <translation>Solvane-Handbuch</translation>
    </message>
    <message>
        <source>No manual viewer on this computer opened the manual page. This is its text:</source>
        <translation>Kein Handbuchbetrachter auf diesem Computer hat die Handbuchseite geöffnet. Hier ist ihr Text:</translation>
    </message>
</context>
<context>
    <name>MarkerGutter</name>
    <message>
        <source>Click to mark this paragraph or take its marker off (Ctrl+M)</source>
        <translation>Klicken, um diesen Absatz zu markieren oder die Markierung zu entfernen (Strg+M)</translation>
    </message>
    <message>
        <source>Markers beside the text</source>
        <translation>Markierungen neben dem Text</translation>
    </message>
</context>
<context>
    <name>MarkerList</name>
    <message>
        <source>Markers</source>
        <translation>Markierungen</translation>
    </message>
</context>
<context>
    <name>Markers</name>
    <message>
        <source>Marker %1</source>
        <translation>Markierung %1</translation>
    </message>
</context>
<context>
    <name>MicrophoneSection</name>
    <message>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>How quiet a voice still moves the text in voice mode: higher hears a softer voice, lower ignores more of the room.</source>
        <translation>Wie leise eine Stimme im Sprachmodus den Text noch bewegt: höher hört auch eine leisere Stimme, niedriger überhört mehr vom Raum.</translation>
    </message>
    <message>
        <source>The microphone %1 is not connected: voice and follow listen to the system default until it is back.</source>
        <translation>Das Mikrofon %1 ist nicht angeschlossen: Sprachmodus und Mitlesen hören auf das Standardmikrofon des Systems, bis es wieder da ist.</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Systemstandard</translation>
    </message>
    <message>
        <source>System default (%1)</source>
        <translation>Systemstandard (%1)</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (nicht angeschlossen)</translation>
    </message>
</context>
<context>
    <name>PacePlot</name>
    <message>
        <source>Pace along the script</source>
        <translation>Tempo entlang des Skripts</translation>
    </message>
    <message>
        <source>start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>words a minute along the script</source>
        <translation>Wörter pro Minute entlang des Skripts</translation>
    </message>
    <message>
        <source>end</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>this take</source>
        <translation>diese Aufnahme</translation>
    </message>
    <message>
        <source>the other take</source>
        <translation>die andere Aufnahme</translation>
    </message>
    <message>
        <source>passed over</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <source>read twice</source>
        <translation>zweimal gelesen</translation>
    </message>
    <message numerus="yes">
        <source>position in the script, from the first word to the last (%n words)</source>
        <translation>
            <numerusform>Stelle im Skript, vom ersten bis zum letzten Wort (%n Wort)</numerusform>
            <numerusform>Stelle im Skript, vom ersten bis zum letzten Wort (%n Wörter)</numerusform>
        </translation>
    </message>
    <message>
        <source>words a minute</source>
        <translation>Wörter pro Minute</translation>
    </message>
</context>
<context>
    <name>PanelPlaceSection</name>
    <message>
        <source>Back to the centre</source>
        <translation>Zurück in die Mitte</translation>
    </message>
    <message>
        <source>Let clicks pass through the panel to the window below</source>
        <translation>Klicks durch das Panel an das Fenster darunter durchlassen</translation>
    </message>
    <message>
        <source>Panel on</source>
        <translation>Panel auf</translation>
    </message>
    <message>
        <source>Drag the panel sideways to put it under your camera; each screen keeps its own place.</source>
        <translation>Ziehen Sie das Panel seitlich unter Ihre Kamera; jeder Bildschirm merkt sich seine eigene Stelle.</translation>
    </message>
    <message>
        <source>The hot keys and the tray menu still play, pause and hide it.</source>
        <translation>Tastenkürzel und das Menü im Systembereich starten, pausieren und verbergen es weiterhin.</translation>
    </message>
    <message>
        <source>the primary screen</source>
        <translation>dem Hauptbildschirm</translation>
    </message>
    <message>
        <source>%1 (not connected: the panel is on the primary screen)</source>
        <translation>%1 (nicht angeschlossen: das Panel ist auf dem Hauptbildschirm)</translation>
    </message>
</context>
<context>
    <name>PanelView</name>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Click to play</source>
        <translation>Zum Abspielen klicken</translation>
    </message>
    <message>
        <source>Waiting to listen: starting speech recognition and the microphone</source>
        <translation>Warte aufs Zuhören: Spracherkennung und Mikrofon werden gestartet</translation>
    </message>
    <message>
        <source>End of the script  ·  %1 back to the start</source>
        <translation>Ende des Skripts  ·  %1 zurück zum Anfang</translation>
    </message>
    <message>
        <source>Paused  ·  %1</source>
        <translation>Angehalten  ·  %1</translation>
    </message>
    <message>
        <source>Held while the pointer is over the prompter</source>
        <translation>Angehalten, solange der Mauszeiger über dem Prompter ist</translation>
    </message>
    <message>
        <source>Listening again…</source>
        <translation>Höre wieder zu…</translation>
    </message>
    <message>
        <source>Waiting for your voice</source>
        <translation>Wartet auf Ihre Stimme</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Preferences – Solvane</source>
        <translation>Einstellungen – Solvane</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>PrompterViewSettings</name>
    <message>
        <source>Prompter view for streaming</source>
        <translation>Prompter-Ansicht für Streaming</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Prompter view port</source>
        <translation>Port der Prompter-Ansicht</translation>
    </message>
    <message>
        <source>The prompter&apos;s text without controls, moving with the prompter, for OBS or another streaming program, on this computer only. In OBS, add a Browser Source, paste the address below as its URL and give it a width and height. In the address, size is the letter size and width the text&apos;s width, in pixels; background=solid shows the script&apos;s background colour instead of none.</source>
        <translation>Der Text des Prompters ohne Bedienelemente, der mit dem Prompter mitläuft, für OBS oder ein anderes Streaming-Programm, nur auf diesem Computer. Fügen Sie in OBS eine Browserquelle hinzu, fügen Sie die Adresse unten als URL ein und geben Sie ihr eine Breite und Höhe. In der Adresse ist size die Schriftgröße und width die Breite des Texts, in Pixeln; background=solid zeigt die Hintergrundfarbe des Skripts statt keiner.</translation>
    </message>
    <message>
        <source>Prompter view address</source>
        <translation>Adresse der Prompter-Ansicht</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the prompter view address</source>
        <translation>Adresse der Prompter-Ansicht kopieren</translation>
    </message>
    <message>
        <source>New pairing code</source>
        <translation>Neuer Kopplungscode</translation>
    </message>
    <message>
        <source>New prompter view pairing code</source>
        <translation>Neuer Kopplungscode für die Prompter-Ansicht</translation>
    </message>
    <message>
        <source>Disconnects every prompter view; each needs the new address.</source>
        <translation>Trennt jede Prompter-Ansicht; jede braucht die neue Adresse.</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>No view open.</source>
        <translation>Keine Ansicht geöffnet.</translation>
    </message>
    <message>
        <source>One view open.</source>
        <translation>Eine Ansicht geöffnet.</translation>
    </message>
    <message>
        <source>%1 views open.</source>
        <translation>%1 Ansichten geöffnet.</translation>
    </message>
</context>
<context>
    <name>ReadingControls</name>
    <message>
        <source>Speed</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Size of the letters</source>
        <translation type="vanished">Schriftgröße</translation>
    </message>
    <message>
        <source>Show the prompter:</source>
        <translation>Prompter anzeigen:</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Colours, panel size, voice, hot keys and more (%1)</source>
        <translation>Farben, Panelgröße, Stimme, Tastenkürzel und mehr (%1)</translation>
    </message>
    <message>
        <source>about %1 words a minute</source>
        <translation>etwa %1 Wörter pro Minute</translation>
    </message>
    <message>
        <source>Not used while the prompter follows your words</source>
        <translation>Nicht verwendet, solange der Prompter Ihren Worten folgt</translation>
    </message>
    <message>
        <source>in the panel at the top (default)</source>
        <translation>im Panel oben (Standard)</translation>
    </message>
    <message>
        <source>full screen on %1</source>
        <translation>im Vollbild auf %1</translation>
    </message>
    <message>
        <source>The screen %1 is not connected: the prompter shows in the panel at the top until it is.</source>
        <translation>Der Bildschirm %1 ist nicht angeschlossen: Der Prompter erscheint im Panel oben, bis er es wieder ist.</translation>
    </message>
    <message>
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
    <message>
        <source>Letter size on the panel</source>
        <translation>Schriftgröße im Panel</translation>
    </message>
    <message>
        <source>Letter size in full screen on %1</source>
        <translation>Schriftgröße im Vollbild auf %1</translation>
    </message>
</context>
<context>
    <name>ReadingTimeLine</name>
    <message numerus="yes">
        <source>%n words · about %1:%2 at this speed (%3)</source>
        <translation>
            <numerusform>%n Wort · etwa %1:%2 bei diesem Tempo (%3)</numerusform>
            <numerusform>%n Wörter · etwa %1:%2 bei diesem Tempo (%3)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>ReadingTimer</name>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>on time</source>
        <translation>im Plan</translation>
    </message>
    <message>
        <source>%1 ahead</source>
        <translation>%1 voraus</translation>
    </message>
    <message>
        <source>%1 behind</source>
        <translation>%1 hinterher</translation>
    </message>
</context>
<context>
    <name>RemoteSettings</name>
    <message>
        <source>Control from a phone or tablet</source>
        <translation>Vom Smartphone oder Tablet steuern</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Open the address below on a phone or tablet on the same network, or scan the code with its camera. The connection is plain HTTP on your local network: anyone on that network could watch it, so use it on networks you trust. Only devices with the pairing code can control Solvane.</source>
        <translation>Öffnen Sie die Adresse unten auf einem Smartphone oder Tablet im selben Netzwerk, oder scannen Sie den Code mit dessen Kamera. Die Verbindung ist unverschlüsseltes HTTP in Ihrem lokalen Netzwerk: Jeder in diesem Netzwerk könnte mitlesen, verwenden Sie sie also nur in Netzwerken, denen Sie vertrauen. Nur Geräte mit dem Kopplungscode können Solvane steuern.</translation>
    </message>
    <message>
        <source>Pairing code to scan</source>
        <translation>Kopplungscode zum Scannen</translation>
    </message>
    <message>
        <source>Address to open on the phone</source>
        <translation>Adresse zum Öffnen auf dem Smartphone</translation>
    </message>
    <message>
        <source>New pairing code</source>
        <translation>Neuer Kopplungscode</translation>
    </message>
    <message>
        <source>Disconnects every phone and tablet; they need the new code.</source>
        <translation>Trennt alle Smartphones und Tablets; sie brauchen den neuen Code.</translation>
    </message>
    <message>
        <source>No phone connected.</source>
        <translation>Kein Smartphone verbunden.</translation>
    </message>
    <message>
        <source>One phone connected.</source>
        <translation>Ein Smartphone verbunden.</translation>
    </message>
    <message>
        <source>%1 phones connected.</source>
        <translation>%1 Smartphones verbunden.</translation>
    </message>
</context>
<context>
    <name>Script</name>
    <message>
        <source>about %1:%2 to read aloud</source>
        <translation>etwa %1:%2 zum Vorlesen</translation>
    </message>
    <message>
        <source>This script is empty.</source>
        <translation>Dieses Skript ist leer.</translation>
    </message>
</context>
<context>
    <name>ScriptEditor</name>
    <message>
        <source>Script text</source>
        <translation>Text des Skripts</translation>
    </message>
    <message>
        <source>Mark the paragraph</source>
        <translation>Absatz markieren</translation>
    </message>
    <message>
        <source>Prompt from here</source>
        <translation>Ab hier prompten</translation>
    </message>
    <message>
        <source>Take the marker off</source>
        <translation>Markierung entfernen</translation>
    </message>
</context>
<context>
    <name>ScriptImport</name>
    <message>
        <source>Plain text</source>
        <translation>Reiner Text</translation>
    </message>
    <message>
        <source>Rich text</source>
        <translation>Formatierter Text (RTF)</translation>
    </message>
    <message>
        <source>Web pages</source>
        <translation>Webseiten</translation>
    </message>
    <message>
        <source>PDF documents</source>
        <translation>PDF-Dokumente</translation>
    </message>
    <message>
        <source>Markdown</source>
        <translation>Markdown</translation>
    </message>
    <message>
        <source>Word documents</source>
        <translation>Word-Dokumente</translation>
    </message>
    <message>
        <source>Older Word documents</source>
        <translation>Ältere Word-Dokumente</translation>
    </message>
    <message>
        <source>OpenDocument texts</source>
        <translation>OpenDocument-Texte</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Skripte</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 could not be read (no permission, or not a regular file).</source>
        <translation>%1 konnte nicht gelesen werden (keine Berechtigung, oder keine gewöhnliche Datei).</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>%1 is too large to import (%2 bytes; the limit is %3 bytes).</source>
        <translation>%1 ist zu groß zum Importieren (%2 Bytes; die Grenze liegt bei %3 Bytes).</translation>
    </message>
    <message>
        <source>%1 was refused: it unpacks to far more than a script (a zip bomb).</source>
        <translation>%1 wurde abgelehnt: entpackt ergibt es weit mehr als ein Skript (eine Zip-Bombe).</translation>
    </message>
    <message>
        <source>%1 is protected by a password; save it without one to import it.</source>
        <translation>%1 ist durch ein Passwort geschützt; speichern Sie es ohne Passwort, um es zu importieren.</translation>
    </message>
    <message>
        <source>%1 holds %2 characters of text; a script may hold at most %3 (about 350,000 words).</source>
        <translation>%1 enthält %2 Zeichen Text; ein Skript darf höchstens %3 enthalten (etwa 350.000 Wörter).</translation>
    </message>
    <message>
        <source>%1 was refused: it holds more than %2 elements, far more than a page with a script needs.</source>
        <translation>%1 wurde abgelehnt: es enthält mehr als %2 Elemente, weit mehr, als eine Seite mit einem Skript braucht.</translation>
    </message>
    <message>
        <source>%1 could not be read: the document reader crashed on it (the file may be damaged).</source>
        <translation>%1 konnte nicht gelesen werden: Das Leseprogramm für Dokumente ist daran abgestürzt (die Datei ist vielleicht beschädigt).</translation>
    </message>
    <message>
        <source>%1 could not be read: it took longer than %2 seconds.</source>
        <translation>%1 konnte nicht gelesen werden: Es dauerte länger als %2 Sekunden.</translation>
    </message>
    <message>
        <source>%1 could not be read: it needed more than %2 MB of memory.</source>
        <translation>%1 konnte nicht gelesen werden: Es brauchte mehr als %2 MB Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>%1 could not be read: the import program could not be started (is Solvane installed completely?).</source>
        <translation>%1 konnte nicht gelesen werden: Das Importprogramm ließ sich nicht starten (ist Solvane vollständig installiert?).</translation>
    </message>
    <message>
        <source>No text could be read from: %1</source>
        <translation>Aus dieser Datei konnte kein Text gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>ScriptListModel</name>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n Wort</numerusform>
            <numerusform>%n Wörter</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>ScriptSidebar</name>
    <message>
        <source>Scripts</source>
        <translation>Skripte</translation>
    </message>
    <message>
        <source>New script</source>
        <translation>Neues Skript</translation>
    </message>
    <message>
        <source>Import a script from a file (text, Word, PDF, RTF)</source>
        <translation>Skript aus einer Datei importieren (Text, Word, PDF, RTF)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Delete this script</source>
        <translation>Dieses Skript löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Search scripts</source>
        <translation>Skripte durchsuchen</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>Delete the script (in the list)</source>
        <translation>Skript löschen (in der Liste)</translation>
    </message>
</context>
<context>
    <name>ScriptStore</name>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>Your scripts could not be saved to %1 (%2). They are kept in memory until a save succeeds.</source>
        <translation>Ihre Skripte konnten nicht in %1 gespeichert werden (%2). Sie bleiben im Speicher, bis das Speichern gelingt.</translation>
    </message>
    <message>
        <source>Your scripts file could not be read. It was kept as %1 and a new one started.</source>
        <translation>Ihre Skriptdatei konnte nicht gelesen werden. Sie wurde als %1 aufbewahrt und eine neue begonnen.</translation>
    </message>
    <message>
        <source>Your scripts file %1 links to %2, which cannot be found. Nothing is saved until it is back; your scripts are kept in memory.</source>
        <translation>Ihre Skriptdatei %1 verweist auf %2, das nicht gefunden wird. Bis es wieder da ist, wird nichts gespeichert; Ihre Skripte bleiben im Speicher.</translation>
    </message>
    <message>
        <source>Your scripts file %1 could not be read, and it could not be moved aside to start a new one (%2). Nothing is saved until it can be; your scripts are kept in memory.</source>
        <translation>Ihre Skriptdatei %1 konnte nicht gelesen und auch nicht beiseitegelegt werden, um eine neue zu beginnen (%2). Bis das möglich ist, wird nichts gespeichert; Ihre Skripte bleiben im Speicher.</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Welcome to Solvane.

Paste or type your script here. Press Play and read it while you look at the camera.

Change the speed and the size of the letters to suit how you speak. You can pause at any moment and carry on from the same place.</source>
        <translation>Willkommen bei Solvane.

Fügen Sie Ihr Skript hier ein oder tippen Sie es. Drücken Sie auf „Abspielen“ und lesen Sie es, während Sie in die Kamera schauen.

Passen Sie Tempo und Schriftgröße an Ihre Sprechweise an. Sie können jederzeit anhalten und an derselben Stelle weitermachen.</translation>
    </message>
</context>
<context>
    <name>ScriptTiming</name>
    <message>
        <source>Remember speed and size for this script</source>
        <translation>Geschwindigkeit und Größe für dieses Skript merken</translation>
    </message>
    <message>
        <source>Target time:</source>
        <translation>Zieldauer:</translation>
    </message>
    <message>
        <source>5:00</source>
        <translation>5:00</translation>
    </message>
    <message>
        <source>How long this script&apos;s reading should take; the prompter&apos;s timer says how far ahead or behind you are.</source>
        <translation>Wie lange das Lesen dieses Skripts dauern soll; der Timer des Prompters zeigt, wie weit Sie voraus oder hinterher sind.</translation>
    </message>
    <message>
        <source>Write the time as 5:00 or 1:30:00.</source>
        <translation>Schreiben Sie die Zeit als 5:00 oder 1:30:00.</translation>
    </message>
</context>
<context>
    <name>SettingsPane</name>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>1.5 lines</source>
        <translation>1,5 Zeilen</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Doppelt</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Lines shown</source>
        <translation>Sichtbare Zeilen</translation>
    </message>
    <message>
        <source>Follow my words: light up each word as I say it, and keep pace with me</source>
        <translation>Meinen Worten folgen: jedes Wort hervorheben, sobald ich es sage, und mit mir Schritt halten</translation>
    </message>
    <message>
        <source>Move only while I am speaking, and wait when I stop</source>
        <translation>Nur weiterlaufen, während ich spreche, und warten, wenn ich aufhöre</translation>
    </message>
    <message>
        <source>Keep the prompter out of screen sharing and screen recordings</source>
        <translation>Prompter aus Bildschirmfreigaben und -aufnahmen heraushalten</translation>
    </message>
    <message>
        <source>This desktop cannot keep windows out of screen sharing and recordings: the prompter stays visible in them.</source>
        <translation>Diese Arbeitsumgebung kann Fenster nicht aus Bildschirmfreigaben und Aufnahmen heraushalten: Der Prompter bleibt darin sichtbar.</translation>
    </message>
    <message>
        <source>Pause while the pointer is over the prompter</source>
        <translation>Anhalten, solange der Mauszeiger über dem Prompter ist</translation>
    </message>
    <message>
        <source>Count 3, 2, 1 before it starts</source>
        <translation>Vor dem Start 3, 2, 1 zählen</translation>
    </message>
    <message>
        <source>Mirror the text (for a teleprompter glass)</source>
        <translation>Text spiegeln (für eine Teleprompter-Scheibe)</translation>
    </message>
    <message>
        <source>Line the text up on the left (instead of centred)</source>
        <translation>Text linksbündig ausrichten (statt zentriert)</translation>
    </message>
    <message>
        <source>Space between lines</source>
        <translation>Zeilenabstand</translation>
    </message>
    <message>
        <source>Start Solvane when I log in</source>
        <translation>Solvane bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Solvane could not change how it starts: %1</source>
        <translation>Solvane konnte seinen Start nicht ändern: %1</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Words already said</source>
        <translation>Bereits gesagte Wörter</translation>
    </message>
    <message>
        <source>White on black</source>
        <translation>Weiß auf Schwarz</translation>
    </message>
    <message>
        <source>Request a feature</source>
        <translation>Funktion vorschlagen</translation>
    </message>
    <message>
        <source>The words are recognised on this computer only. Nothing is recorded or sent anywhere. The speed setting is not used while this is on.</source>
        <translation>Die Wörter werden nur auf diesem Computer erkannt. Nichts wird aufgenommen oder irgendwohin gesendet. Die Tempo-Einstellung wird dabei nicht verwendet.</translation>
    </message>
    <message>
        <source>Presentation clicker</source>
        <translation>Präsentations-Klicker</translation>
    </message>
    <message>
        <source>While the prompter is shown, Page Down plays or pauses and Page Up moves the text back a little (held, back a paragraph), as a presentation clicker or foot pedal sends them. Other programs get these keys back when the prompter hides.</source>
        <translation>Solange der Prompter angezeigt wird, startet oder pausiert Bild ab, und Bild auf schiebt den Text ein Stück zurück (gehalten: einen Absatz zurück) – so, wie ein Präsentations-Klicker oder Fußschalter sie sendet. Andere Programme erhalten diese Tasten zurück, sobald der Prompter verborgen wird.</translation>
    </message>
    <message>
        <source>Keep a report of each take</source>
        <translation>Von jeder Aufnahme einen Bericht behalten</translation>
    </message>
    <message>
        <source>While following your voice, the time each word was reached is kept for the Takes tab, never the sound. It stays on this computer.</source>
        <translation>Während der Stimme gefolgt wird, wird für den Reiter „Aufnahmen“ festgehalten, wann jedes Wort erreicht wurde, nie der Ton. Es bleibt auf diesem Computer.</translation>
    </message>
    <message>
        <source>Prompter</source>
        <translation>Prompter</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Voice and follow</source>
        <translation>Stimme und Mitlesen</translation>
    </message>
    <message>
        <source>Start-up</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n Zeile</numerusform>
            <numerusform>%n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>The text and the background are too close to read (contrast %1:1; at least 3:1 is needed).</source>
        <translation>Text und Hintergrund sind zu ähnlich, um lesbar zu sein (Kontrast %1:1; mindestens 3:1 ist nötig).</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Turn the text upside down (for a rig that flips it)</source>
        <translation>Text auf den Kopf stellen (für einen Aufbau, der ihn umdreht)</translation>
    </message>
    <message>
        <source>Show a timer: time read, time left and the lead on the script&apos;s target</source>
        <translation>Einen Timer zeigen: gelesene Zeit, verbleibende Zeit und Vorsprung auf die Zieldauer des Skripts</translation>
    </message>
    <message>
        <source>Show a reading line where the eye should rest</source>
        <translation>Eine Lesezeile zeigen, auf der das Auge ruhen soll</translation>
    </message>
    <message>
        <source>Reading line</source>
        <translation>Lesezeile</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>Counted from the top. In follow mode the next word&apos;s line is kept on the reading line, with what you just said above it.</source>
        <translation>Von oben gezählt. Beim Mitlesen bleibt die Zeile des nächsten Worts auf der Lesezeile, darüber steht, was Sie gerade gesagt haben.</translation>
    </message>
    <message>
        <source>Show text in [square brackets] as cue notes: dimmed, in italics and never read</source>
        <translation>Text in [eckigen Klammern] als Regiehinweise zeigen: abgeblendet, kursiv und nie gelesen</translation>
    </message>
</context>
<context>
    <name>ShortcutsWindow</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Anywhere (hot keys)</source>
        <translation>Überall (globale Tastenkürzel)</translation>
    </message>
    <message>
        <source>While the prompter shows</source>
        <translation>Während der Prompter angezeigt wird</translation>
    </message>
    <message>
        <source>Play or pause (with the presentation clicker option on)</source>
        <translation>Abspielen oder anhalten (mit eingeschalteter Option „Präsentations-Klicker“)</translation>
    </message>
    <message>
        <source>Back a few lines (with the presentation clicker option on)</source>
        <translation>Ein paar Zeilen zurück (mit eingeschalteter Option „Präsentations-Klicker“)</translation>
    </message>
    <message>
        <source>Hide the full-screen prompter (with the pointer on it)</source>
        <translation>Vollbild-Prompter ausblenden (mit dem Mauszeiger darauf)</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>Klick</translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>Abspielen oder anhalten</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Mausrad</translation>
    </message>
    <message>
        <source>Move the text by hand</source>
        <translation>Text von Hand verschieben</translation>
    </message>
    <message>
        <source>In this window</source>
        <translation>In diesem Fenster</translation>
    </message>
    <message>
        <source>%1, held</source>
        <translation>%1, gehalten</translation>
    </message>
    <message>
        <source>Previous paragraph (with the presentation clicker option on)</source>
        <translation type="vanished">Vorheriger Absatz (mit eingeschalteter Option „Präsentations-Klicker“)</translation>
    </message>
    <message>
        <source>Previous marker, or paragraph in a script without markers (with the presentation clicker option on)</source>
        <translation>Vorherige Markierung oder, in einem Skript ohne Markierungen, vorheriger Absatz (mit eingeschalteter Option Präsentations-Klicker)</translation>
    </message>
    <message>
        <source>Next marker, or paragraph in a script without markers (with the presentation clicker option on)</source>
        <translation>Nächste Markierung oder, in einem Skript ohne Markierungen, nächster Absatz (mit eingeschalteter Option Präsentations-Klicker)</translation>
    </message>
    <message>
        <source>In the script&apos;s text</source>
        <translation>Im Text des Skripts</translation>
    </message>
    <message>
        <source>Mark the paragraph, or take its marker off</source>
        <translation>Absatz markieren oder seine Markierung entfernen</translation>
    </message>
    <message>
        <source>Prompt from here: the caret&apos;s paragraph to the top of the prompter</source>
        <translation>Ab hier prompten: der Absatz an der Schreibmarke an den Anfang des Prompters</translation>
    </message>
</context>
<context>
    <name>SpeedNote</name>
    <message>
        <source>Speed %1</source>
        <translation>Tempo %1</translation>
    </message>
    <message>
        <source>Speed %1  ·  about %2 words a minute</source>
        <translation>Tempo %1  ·  etwa %2 Wörter pro Minute</translation>
    </message>
</context>
<context>
    <name>TakesView</name>
    <message>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <source>Take</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>The text as it was read</source>
        <translation>Der Text, wie er gelesen wurde</translation>
    </message>
    <message>
        <source>Struck through: passed over. Underlined: read twice. Click a word to move the prompter there.</source>
        <translation>Durchgestrichen: übersprungen. Unterstrichen: zweimal gelesen. Ein Klick auf ein Wort bringt den Prompter dorthin.</translation>
    </message>
    <message>
        <source>Compare with no other take</source>
        <translation>Mit keiner anderen Aufnahme vergleichen</translation>
    </message>
    <message>
        <source>Take %1 · %2 · %3</source>
        <translation>Aufnahme %1 · %2 · %3</translation>
    </message>
    <message>
        <source>Compare with take %1</source>
        <translation>Mit Aufnahme %1 vergleichen</translation>
    </message>
    <message>
        <source>No takes of this script yet. Switch on following your voice and play from the start: each reading is kept here, as times only, never as sound.</source>
        <translation>Noch keine Aufnahmen dieses Skripts. Schalten Sie das Folgen der Stimme ein und spielen Sie von vorn ab: Jede Lesung wird hier behalten, nur als Zeiten, nie als Ton.</translation>
    </message>
    <message>
        <source>Takes are not kept: &quot;Keep a report of each take&quot; is off in the settings.</source>
        <translation>Aufnahmen werden nicht behalten: „Von jeder Aufnahme einen Bericht behalten“ ist in den Einstellungen aus.</translation>
    </message>
    <message>
        <source>%1 long, %2 words a minute</source>
        <translation>%1 lang, %2 Wörter pro Minute</translation>
    </message>
    <message>
        <source>, longest pause %1 s before “%2”</source>
        <translation>, längste Pause %1 s vor „%2“</translation>
    </message>
    <message>
        <source>, no pause longer than %1 s</source>
        <translation>, keine Pause über %1 s</translation>
    </message>
    <message>
        <source>%1 of %2 words read, %3 passed over, %4 read twice</source>
        <translation>%1 von %2 Wörtern gelesen, %3 übersprungen, %4 zweimal gelesen</translation>
    </message>
    <message>
        <source>The text has changed since this take: the marks may not line up.</source>
        <translation>Der Text hat sich seit dieser Aufnahme geändert: Die Markierungen passen vielleicht nicht.</translation>
    </message>
    <message>
        <source>There is no take to export.</source>
        <translation>Es gibt keine Aufnahme zum Exportieren.</translation>
    </message>
    <message>
        <source>the picture of the pace could not be written to %1</source>
        <translation>das Bild des Tempos konnte nicht nach %1 geschrieben werden</translation>
    </message>
    <message>
        <source>Export the take</source>
        <translation>Aufnahme exportieren</translation>
    </message>
    <message>
        <source> take</source>
        <translation> Aufnahme</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The take could not be exported: %1</source>
        <translation>Die Aufnahme konnte nicht exportiert werden: %1</translation>
    </message>
    <message>
        <source>Take %1</source>
        <translation>Aufnahme %1</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Scripts and settings…</source>
        <translation>Skripte und Einstellungen …</translation>
    </message>
    <message>
        <source>Request a feature…</source>
        <translation>Funktion vorschlagen …</translation>
    </message>
    <message>
        <source>Quit Solvane</source>
        <translation>Solvane beenden</translation>
    </message>
    <message>
        <source>Solvane could not save your scripts</source>
        <translation>Solvane konnte Ihre Skripte nicht speichern</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Skripte</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Startet</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>At the end</source>
        <translation>Am Ende</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
    <message>
        <source>%1:%2 left</source>
        <translation>noch %1:%2</translation>
    </message>
    <message>
        <source>%1  (%2)</source>
        <translation>%1  (%2)</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Hide the prompter</source>
        <translation>Prompter ausblenden</translation>
    </message>
    <message>
        <source>Show the prompter</source>
        <translation>Prompter einblenden</translation>
    </message>
    <message>
        <source>Waiting for your voice</source>
        <translation>Wartet auf Ihre Stimme</translation>
    </message>
</context>
<context>
    <name>UndoDeleteBar</name>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
    <message>
        <source>Deleted “%1”</source>
        <translation>„%1“ gelöscht</translation>
    </message>
</context>
<context>
    <name>UnsavedScripts</name>
    <message>
        <source>Quit Solvane</source>
        <translation>Solvane beenden</translation>
    </message>
    <message>
        <source>Your scripts could not be saved.</source>
        <translation>Ihre Skripte konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>If you quit now, the changes since the last successful save are lost. You can save a copy of all your scripts somewhere else first.</source>
        <translation>Wenn Sie jetzt beenden, gehen die Änderungen seit dem letzten erfolgreichen Speichern verloren. Sie können vorher eine Kopie aller Ihrer Skripte an einem anderen Ort speichern.</translation>
    </message>
    <message>
        <source>Save a Copy…</source>
        <translation>Kopie speichern …</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Beenden ohne Speichern</translation>
    </message>
    <message>
        <source>Save a copy of your scripts</source>
        <translation>Kopie Ihrer Skripte speichern</translation>
    </message>
    <message>
        <source>Scripts (*.json)</source>
        <translation>Skripte (*.json)</translation>
    </message>
    <message>
        <source>The copy could not be saved to %1 (%2).</source>
        <translation>Die Kopie konnte nicht in %1 gespeichert werden (%2).</translation>
    </message>
</context>
<context>
    <name>UserActions</name>
    <message>
        <source>Play or pause</source>
        <translation>Abspielen oder anhalten</translation>
    </message>
    <message>
        <source>play or pause</source>
        <translation>abspielen oder anhalten</translation>
    </message>
    <message>
        <source>Show or hide the prompter</source>
        <translation>Prompter ein- oder ausblenden</translation>
    </message>
    <message>
        <source>show or hide the prompter</source>
        <translation>Prompter ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Back to the start</source>
        <translation>Zurück zum Anfang</translation>
    </message>
    <message>
        <source>back to the start</source>
        <translation>zurück zum Anfang</translation>
    </message>
    <message>
        <source>Next paragraph</source>
        <translation>Nächster Absatz</translation>
    </message>
    <message>
        <source>next paragraph</source>
        <translation>nächster Absatz</translation>
    </message>
    <message>
        <source>Previous paragraph</source>
        <translation>Vorheriger Absatz</translation>
    </message>
    <message>
        <source>previous paragraph</source>
        <translation>vorheriger Absatz</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>faster</source>
        <translation>schneller</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Langsamer</translation>
    </message>
    <message>
        <source>slower</source>
        <translation>langsamer</translation>
    </message>
    <message>
        <source>Choose the script</source>
        <translation>Skript wählen</translation>
    </message>
    <message>
        <source>choose the script</source>
        <translation>Skript wählen</translation>
    </message>
    <message>
        <source>Set the speed</source>
        <translation>Tempo einstellen</translation>
    </message>
    <message>
        <source>set the speed</source>
        <translation>Tempo einstellen</translation>
    </message>
    <message>
        <source>Set the mode</source>
        <translation>Modus wählen</translation>
    </message>
    <message>
        <source>set the mode</source>
        <translation>Modus wählen</translation>
    </message>
    <message>
        <source>Show the prompter</source>
        <translation>Prompter einblenden</translation>
    </message>
    <message>
        <source>show the prompter</source>
        <translation>Prompter einblenden</translation>
    </message>
    <message>
        <source>Hide the prompter</source>
        <translation>Prompter ausblenden</translation>
    </message>
    <message>
        <source>hide the prompter</source>
        <translation>Prompter ausblenden</translation>
    </message>
    <message>
        <source>Prompt in full screen</source>
        <translation>Im Vollbild anzeigen</translation>
    </message>
    <message>
        <source>prompt in full screen</source>
        <translation>im Vollbild anzeigen</translation>
    </message>
    <message>
        <source>Prompt in the panel</source>
        <translation>Im Panel anzeigen</translation>
    </message>
    <message>
        <source>prompt in the panel</source>
        <translation>im Panel anzeigen</translation>
    </message>
    <message>
        <source>Next marker</source>
        <translation>Nächste Markierung</translation>
    </message>
    <message>
        <source>next marker</source>
        <translation>nächste Markierung</translation>
    </message>
    <message>
        <source>Previous marker</source>
        <translation>Vorherige Markierung</translation>
    </message>
    <message>
        <source>previous marker</source>
        <translation>vorherige Markierung</translation>
    </message>
    <message>
        <source>Go to a marker</source>
        <translation>Zu einer Markierung springen</translation>
    </message>
    <message>
        <source>go to a marker</source>
        <translation>zu einer Markierung springen</translation>
    </message>
    <message>
        <source>Let clicks through the panel</source>
        <translation>Klicks durch das Panel lassen</translation>
    </message>
    <message>
        <source>let clicks through the panel</source>
        <translation>Klicks durch das Panel lassen</translation>
    </message>
</context>
<context>
    <name>WebRemoteBridge</name>
    <message>
        <source>This script is too long to show on the phone (%L1 characters; up to %L2 are shown). The buttons still work.</source>
        <translation>Dieses Skript ist zu lang für die Anzeige auf dem Telefon (%L1 Zeichen; bis zu %L2 werden angezeigt). Die Schaltflächen funktionieren weiterhin.</translation>
    </message>
</context>
<context>
    <name>WebRemoteServer</name>
    <message>
        <source>This computer is not on a local network. Connect it to the same Wi-Fi or network as your phone.</source>
        <translation>Dieser Computer ist mit keinem lokalen Netzwerk verbunden. Verbinden Sie ihn mit demselben WLAN oder Netzwerk wie Ihr Smartphone.</translation>
    </message>
    <message>
        <source>Choose a port between 1024 and 65535.</source>
        <translation>Wählen Sie einen Port zwischen 1024 und 65535.</translation>
    </message>
    <message>
        <source>Port %1 is already in use by another program. Choose another port.</source>
        <translation>Port %1 wird bereits von einem anderen Programm verwendet. Wählen Sie einen anderen Port.</translation>
    </message>
    <message>
        <source>Cannot listen on port %1: %2</source>
        <translation>Auf Port %1 kann nicht gelauscht werden: %2</translation>
    </message>
</context>
<context>
    <name>WordTracker</name>
    <message>
        <source>Speech recognition is not available on this device just now.</source>
        <translation>Spracherkennung ist auf diesem Gerät gerade nicht verfügbar.</translation>
    </message>
    <message>
        <source>No microphone was found.</source>
        <translation>Es wurde kein Mikrofon gefunden.</translation>
    </message>
    <message>
        <source>The microphone could not be started.</source>
        <translation>Das Mikrofon konnte nicht gestartet werden.</translation>
    </message>
</context>
</TS>
