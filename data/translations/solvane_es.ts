<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Application</name>
    <message>
        <source>This desktop does not let Solvane take keys only while the prompter is shown, so the clicker works on X11 sessions only.</source>
        <translation>Este escritorio no permite a Solvane tomar teclas solo mientras se muestra el apuntador, así que el presentador inalámbrico solo funciona en sesiones X11.</translation>
    </message>
    <message>
        <source>Another program holds Page Down or Page Up, so the clicker cannot use them now.</source>
        <translation>Otro programa ocupa Av Pág o Re Pág, así que el presentador inalámbrico no puede usarlas ahora.</translation>
    </message>
    <message>
        <source>Scripts that could not be saved when Solvane last quit are in %1.</source>
        <translation>Los guiones que no se pudieron guardar la última vez que se cerró Solvane están en %1.</translation>
    </message>
    <message>
        <source>Your scripts could not be saved, and no copy could be written.</source>
        <translation>No se pudieron guardar sus guiones, y tampoco se pudo escribir una copia.</translation>
    </message>
    <message>
        <source>Your scripts could not be saved. A copy was written to %1.</source>
        <translation>No se pudieron guardar sus guiones. Se escribió una copia en %1.</translation>
    </message>
    <message>
        <source>Solvane lives in the tray: its icon shows and hides the prompter, plays and pauses, and opens this window again. Closing this window keeps Solvane running.</source>
        <translation>Solvane vive en la bandeja del sistema: su icono muestra y oculta el apuntador, reproduce y pausa, y vuelve a abrir esta ventana. Al cerrar esta ventana, Solvane sigue en marcha.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons: this window is where Solvane lives. Closing it keeps Solvane running; run solvane again to open it.</source>
        <translation>Este escritorio no muestra iconos en la bandeja: Solvane vive en esta ventana. Al cerrarla, Solvane sigue en marcha; vuelva a ejecutar solvane para abrirla.</translation>
    </message>
    <message>
        <source>Scripts that could not be saved when Solvane last quit are in %1, a folder that may be emptied when the computer restarts: move the file somewhere safe.</source>
        <translation>Los guiones que no se pudieron guardar la última vez que se cerró Solvane están en %1, una carpeta que puede vaciarse al reiniciar el equipo: mueva el archivo a un lugar seguro.</translation>
    </message>
    <message>
        <source>Hot keys</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Transmisión en directo</translation>
    </message>
    <message>
        <source>The chosen microphone is not connected</source>
        <translation>El micrófono elegido no está conectado</translation>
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
        <translation>(sin asignar)</translation>
    </message>
    <message>
        <source>Hot keys as set in the desktop&apos;s settings: %1.</source>
        <translation>Atajos tal como están definidos en los ajustes del escritorio: %1.</translation>
    </message>
    <message>
        <source>This desktop does not let apps register global keys; the shortcuts in GNOME&apos;s keyboard settings run Solvane instead.</source>
        <translation>Este escritorio no permite que las aplicaciones registren atajos globales; en su lugar, los atajos de los ajustes de teclado de GNOME ejecutan Solvane.</translation>
    </message>
    <message>
        <source>Shortcuts in GNOME&apos;s keyboard settings: %1.</source>
        <translation>Atajos en los ajustes de teclado de GNOME: %1.</translation>
    </message>
    <message>
        <source>This desktop does not let apps register global keys, so the hot keys do not work here. Add them to GNOME&apos;s keyboard settings to use them.</source>
        <translation>Este escritorio no permite que las aplicaciones registren atajos globales, así que los atajos no funcionan aquí. Añádalos a los ajustes de teclado de GNOME para usarlos.</translation>
    </message>
    <message>
        <source>This desktop does not let apps register global keys, so the hot keys do not work here. Set shortcuts in the desktop&apos;s settings that run solvane %1.</source>
        <translation>Este escritorio no permite que las aplicaciones registren atajos globales, así que los atajos no funcionan aquí. Cree en los ajustes del escritorio atajos que ejecuten solvane %1.</translation>
    </message>
    <message>
        <source>Hot keys: waiting for you to approve the shortcuts in GNOME&apos;s dialog.</source>
        <translation>Atajos: esperando a que apruebe los atajos en el diálogo de GNOME.</translation>
    </message>
    <message>
        <source>Hot keys: waiting for the desktop to confirm the shortcuts.</source>
        <translation>Atajos: esperando a que el escritorio confirme los atajos.</translation>
    </message>
    <message>
        <source>Hot keys: the desktop did not approve the shortcuts, so they do not work. Ask again to try once more.</source>
        <translation>Atajos: el escritorio no aprobó los atajos, así que no funcionan. Pulse «Volver a preguntar» para intentarlo de nuevo.</translation>
    </message>
    <message>
        <source>Hot keys: the shortcuts were not approved in GNOME&apos;s dialog, so they do not work. Ask again to see the dialog once more, or add them to GNOME&apos;s keyboard settings.</source>
        <translation>Atajos: los atajos no se aprobaron en el diálogo de GNOME, así que no funcionan. Pulse «Volver a preguntar» para ver el diálogo otra vez, o añádalos a los ajustes de teclado de GNOME.</translation>
    </message>
    <message>
        <source>Hot keys: the shortcuts were not approved in GNOME&apos;s dialog, so they do not work. Ask again to see the dialog once more.</source>
        <translation>Atajos: los atajos no se aprobaron en el diálogo de GNOME, así que no funcionan. Pulse «Volver a preguntar» para ver el diálogo otra vez.</translation>
    </message>
    <message>
        <source>Hot keys: the desktop&apos;s portal stopped before it answered, so they do not work. Ask again once it runs.</source>
        <translation>Atajos: el portal del escritorio se detuvo antes de responder, así que no funcionan. Pulse «Volver a preguntar» cuando vuelva a funcionar.</translation>
    </message>
</context>
<context>
    <name>DesktopSession</name>
    <message>
        <source>Wayland session: the panel runs through XWayland, so it keeps its place at the top centre, above other windows, and never takes the focus.</source>
        <translation>Sesión Wayland: el panel funciona a través de XWayland, así que conserva su sitio arriba en el centro, por encima de otras ventanas, y nunca toma el foco.</translation>
    </message>
    <message>
        <source>QT_QPA_PLATFORM chooses &quot;%1&quot;: the desktop may place the panel elsewhere, cover it with other windows or give it the focus when it is clicked.</source>
        <translation>QT_QPA_PLATFORM elige «%1»: el escritorio puede colocar el panel en otro sitio, taparlo con otras ventanas o darle el foco al hacer clic en él.</translation>
    </message>
    <message>
        <source>XWayland is not available: the panel is an ordinary Wayland window, so the desktop may place it elsewhere, cover it with other windows or give it the focus when it is clicked.</source>
        <translation>XWayland no está disponible: el panel es una ventana Wayland normal, así que el escritorio puede colocarlo en otro sitio, taparlo con otras ventanas o darle el foco al hacer clic en él.</translation>
    </message>
    <message>
        <source>Wayland session: the panel is a layer of the desktop, so it keeps its place at the top centre, above other windows, and never takes the focus.</source>
        <translation>Sesión Wayland: el panel es una capa del escritorio, así que conserva su sitio arriba en el centro, por encima de otras ventanas, y nunca toma el foco.</translation>
    </message>
</context>
<context>
    <name>EditorColumn</name>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Back to the start</source>
        <translation>Volver al principio</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Copy to the clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Save as a text file…</source>
        <translation>Guardar como archivo de texto…</translation>
    </message>
    <message>
        <source>Send by e-mail…</source>
        <translation>Enviar por correo…</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Guion</translation>
    </message>
    <message>
        <source>Takes</source>
        <translation>Tomas</translation>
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
        <translation>Seminegrita</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Letter spacing</source>
        <translation>Espaciado entre letras</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Tipo de letra</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Grosor</translation>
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
        <translation>Los ajustes de teclado de GNOME no están instalados en este ordenador.</translation>
    </message>
    <message>
        <source>%1 (used by “%2”)</source>
        <translation>%1 (usado por «%2»)</translation>
    </message>
    <message>
        <source>Added to GNOME&apos;s keyboard settings: %1.</source>
        <translation>Añadidos a los ajustes de teclado de GNOME: %1.</translation>
    </message>
    <message>
        <source>Already in GNOME&apos;s keyboard settings: %1.</source>
        <translation>Ya están en los ajustes de teclado de GNOME: %1.</translation>
    </message>
    <message>
        <source>Not added, because another shortcut uses the combination: %1.</source>
        <translation>No se añadieron porque otro atajo usa la combinación: %1.</translation>
    </message>
    <message>
        <source>Removed from GNOME&apos;s keyboard settings: %1.</source>
        <translation>Quitados de los ajustes de teclado de GNOME: %1.</translation>
    </message>
    <message>
        <source>GNOME&apos;s keyboard settings hold no Solvane shortcuts.</source>
        <translation>Los ajustes de teclado de GNOME no contienen ningún atajo de Solvane.</translation>
    </message>
    <message>
        <source>%1 for %2 (%3 is used by “%4”)</source>
        <translation>%1 para %2 (%3 lo usa «%4»)</translation>
    </message>
    <message>
        <source>Taken instead: %1.</source>
        <translation>Usados en su lugar: %1.</translation>
    </message>
</context>
<context>
    <name>HotKeyNote</name>
    <message>
        <source>This desktop does not let Solvane take hot keys: the settings below say how to get them.</source>
        <translation>Este escritorio no deja que Solvane use atajos globales: los ajustes de abajo explican cómo conseguirlos.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Hot keys, from any program: %1.</source>
        <translation>Atajos, desde cualquier programa: %1.</translation>
    </message>
    <message>
        <source>The desktop has yet to confirm the hot keys.</source>
        <translation>El escritorio aún tiene que confirmar los atajos.</translation>
    </message>
    <message>
        <source>The desktop has yet to confirm the others.</source>
        <translation>El escritorio aún tiene que confirmar los demás.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Taken by another program, so not working here: %1.</source>
        <translation>Ocupados por otro programa, así que no funcionan aquí: %1.</translation>
    </message>
    <message>
        <source>The hot keys were not approved: the settings below say how to ask for them again.</source>
        <translation>Los atajos no se aprobaron: los ajustes de abajo explican cómo volver a pedirlos.</translation>
    </message>
</context>
<context>
    <name>HotKeySection</name>
    <message>
        <source>Add these shortcuts to GNOME&apos;s keyboard settings</source>
        <translation>Añadir estos atajos a los ajustes de teclado de GNOME</translation>
    </message>
    <message>
        <source>Remove them from GNOME&apos;s keyboard settings</source>
        <translation>Quitarlos de los ajustes de teclado de GNOME</translation>
    </message>
    <message>
        <source>These hot keys could not be registered: %1</source>
        <translation>No se pudieron registrar estos atajos: %1</translation>
    </message>
    <message>
        <source>%1 play · %2 show or hide · %3 speed · %4 start · %5 paragraph</source>
        <translation>%1 reproducir · %2 mostrar u ocultar · %3 velocidad · %4 inicio · %5 párrafo</translation>
    </message>
    <message>
        <source>Ask again</source>
        <translation>Volver a preguntar</translation>
    </message>
</context>
<context>
    <name>ImportProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Import progress</source>
        <translation>Progreso de la importación</translation>
    </message>
    <message>
        <source>Cancel the import</source>
        <translation>Cancelar la importación</translation>
    </message>
    <message>
        <source>Importing %1 of %2: %3</source>
        <translation>Importando %1 de %2: %3</translation>
    </message>
    <message>
        <source>Importing %1…</source>
        <translation>Importando %1…</translation>
    </message>
</context>
<context>
    <name>LevelMeter</name>
    <message>
        <source>Microphone level</source>
        <translation>Nivel del micrófono</translation>
    </message>
    <message>
        <source>The microphone is not listening.</source>
        <translation>El micrófono no está escuchando.</translation>
    </message>
    <message>
        <source>Level %1 dB, voice threshold %2 dB</source>
        <translation>Nivel %1 dB, umbral de voz %2 dB</translation>
    </message>
    <message>
        <source>, room %1 dB</source>
        <translation>, sala %1 dB</translation>
    </message>
</context>
<context>
    <name>LinkFallback</name>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>To: %1</source>
        <translation>Para: %1</translation>
    </message>
    <message>
        <source>Subject: %1</source>
        <translation>Asunto: %1</translation>
    </message>
    <message>
        <source>Write an e-mail</source>
        <translation>Escribir un correo</translation>
    </message>
    <message>
        <source>No mail program on this computer took the message. Copy it into the one you use:</source>
        <translation>Ningún programa de correo de este equipo aceptó el mensaje. Cópielo en el que usa:</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>New script</source>
        <translation>Nuevo guion</translation>
    </message>
    <message>
        <source>Import a script</source>
        <translation>Importar un guion</translation>
    </message>
    <message>
        <source>No text could be read from: </source>
        <translation>No se pudo leer ningún texto de: </translation>
    </message>
    <message>
        <source>Save as a text file</source>
        <translation>Guardar como archivo de texto</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>No se pudo guardar el archivo: %1</translation>
    </message>
    <message>
        <source>Send by e-mail</source>
        <translation>Enviar por correo</translation>
    </message>
    <message>
        <source>This script is too long to put into an e-mail here, and this desktop offers no way to attach it. Save it as a text file and attach that file to your e-mail.</source>
        <translation>Este guion es demasiado largo para ponerlo en un correo desde aquí, y este escritorio no permite adjuntarlo. Guárdelo como archivo de texto y adjunte ese archivo a su correo.</translation>
    </message>
    <message>
        <source>Save as a text file…</source>
        <translation>Guardar como archivo de texto…</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Entendido</translation>
    </message>
    <message>
        <source>The search for “%1” hides the current script. Enter opens the first script it found.</source>
        <translation>La búsqueda de «%1» oculta el guion actual. Intro abre el primer guion encontrado.</translation>
    </message>
    <message>
        <source>No script matches “%1”.</source>
        <translation>Ningún guion coincide con «%1».</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>New script</source>
        <translation>Nuevo guion</translation>
    </message>
    <message>
        <source>Import a script from a file (text, Word, PDF, RTF)</source>
        <translation>Importar un guion desde un archivo (texto, Word, PDF, RTF)</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferencias…</translation>
    </message>
    <message>
        <source>Undo delete</source>
        <translation>Deshacer la eliminación</translation>
    </message>
    <message>
        <source>Rename the script</source>
        <translation>Cambiar el nombre del guion</translation>
    </message>
    <message>
        <source>Search the scripts</source>
        <translation>Buscar en los guiones</translation>
    </message>
    <message>
        <source>Close the window</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>Quit Solvane</source>
        <translation>Salir de Solvane</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menú principal</translation>
    </message>
    <message>
        <source>About Solvane</source>
        <translation>Acerca de Solvane</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Solvane %1&lt;/h3&gt;&lt;p&gt;A teleprompter for the desktop: it lives in the tray and shows your script in a small panel at the top of the screen.&lt;/p&gt;&lt;p&gt;Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later).&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;mailto:%3&quot;&gt;%3&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Solvane %1&lt;/h3&gt;&lt;p&gt;Un teleprompter para el escritorio: vive en la bandeja del sistema y muestra su guion en un pequeño panel en la parte superior de la pantalla.&lt;/p&gt;&lt;p&gt;Licencia: GNU General Public License, versión 3 o posterior (GPL-3.0-or-later).&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;mailto:%3&quot;&gt;%3&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Solvane manual</source>
        <translation>Manual de Solvane</translation>
    </message>
    <message>
        <source>No manual viewer on this computer opened the manual page. This is its text:</source>
        <translation>Ningún visor de manuales de este equipo abrió la página del manual. Este es su texto:</translation>
    </message>
</context>
<context>
    <name>MarkerGutter</name>
    <message>
        <source>Click to mark this paragraph or take its marker off (Ctrl+M)</source>
        <translation>Haga clic para marcar este párrafo o quitarle la marca (Ctrl+M)</translation>
    </message>
    <message>
        <source>Markers beside the text</source>
        <translation>Marcas junto al texto</translation>
    </message>
</context>
<context>
    <name>MarkerList</name>
    <message>
        <source>Markers</source>
        <translation>Marcas</translation>
    </message>
</context>
<context>
    <name>Markers</name>
    <message>
        <source>Marker %1</source>
        <translation>Marca %1</translation>
    </message>
</context>
<context>
    <name>MicrophoneSection</name>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilidad</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>How quiet a voice still moves the text in voice mode: higher hears a softer voice, lower ignores more of the room.</source>
        <translation>Lo baja que puede ser una voz y aún mover el texto en el modo de voz: más alto oye una voz más suave, más bajo ignora más la sala.</translation>
    </message>
    <message>
        <source>The microphone %1 is not connected: voice and follow listen to the system default until it is back.</source>
        <translation>El micrófono %1 no está conectado: la voz y el seguimiento escuchan el predeterminado del sistema hasta que vuelva.</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Predeterminado del sistema</translation>
    </message>
    <message>
        <source>System default (%1)</source>
        <translation>Predeterminado del sistema (%1)</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (no conectado)</translation>
    </message>
</context>
<context>
    <name>PacePlot</name>
    <message>
        <source>Pace along the script</source>
        <translation>Ritmo a lo largo del guion</translation>
    </message>
    <message>
        <source>start</source>
        <translation>inicio</translation>
    </message>
    <message>
        <source>words a minute along the script</source>
        <translation>palabras por minuto a lo largo del guion</translation>
    </message>
    <message>
        <source>end</source>
        <translation>final</translation>
    </message>
    <message>
        <source>this take</source>
        <translation>esta toma</translation>
    </message>
    <message>
        <source>the other take</source>
        <translation>la otra toma</translation>
    </message>
    <message>
        <source>passed over</source>
        <translation>saltado</translation>
    </message>
    <message>
        <source>read twice</source>
        <translation>leído dos veces</translation>
    </message>
    <message numerus="yes">
        <source>position in the script, from the first word to the last (%n words)</source>
        <translation>
            <numerusform>posición en el guion, de la primera palabra a la última (%n palabra)</numerusform>
            <numerusform>posición en el guion, de la primera palabra a la última (%n palabras)</numerusform>
        </translation>
    </message>
    <message>
        <source>words a minute</source>
        <translation>palabras por minuto</translation>
    </message>
</context>
<context>
    <name>PanelPlaceSection</name>
    <message>
        <source>Back to the centre</source>
        <translation>Volver al centro</translation>
    </message>
    <message>
        <source>Let clicks pass through the panel to the window below</source>
        <translation>Dejar que los clics atraviesen el panel hasta la ventana de debajo</translation>
    </message>
    <message>
        <source>Panel on</source>
        <translation>Panel en</translation>
    </message>
    <message>
        <source>Drag the panel sideways to put it under your camera; each screen keeps its own place.</source>
        <translation>Arrastre el panel hacia un lado para ponerlo bajo su cámara; cada pantalla guarda su propio lugar.</translation>
    </message>
    <message>
        <source>The hot keys and the tray menu still play, pause and hide it.</source>
        <translation>Los atajos y el menú de la bandeja siguen reproduciéndolo, pausándolo y ocultándolo.</translation>
    </message>
    <message>
        <source>the primary screen</source>
        <translation>la pantalla principal</translation>
    </message>
    <message>
        <source>%1 (not connected: the panel is on the primary screen)</source>
        <translation>%1 (no conectada: el panel está en la pantalla principal)</translation>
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
        <translation>Haga clic para reproducir</translation>
    </message>
    <message>
        <source>Waiting to listen: starting speech recognition and the microphone</source>
        <translation>Esperando para escuchar: iniciando el reconocimiento de voz y el micrófono</translation>
    </message>
    <message>
        <source>End of the script  ·  %1 back to the start</source>
        <translation>Fin del guion  ·  %1 vuelve al principio</translation>
    </message>
    <message>
        <source>Paused  ·  %1</source>
        <translation>En pausa  ·  %1</translation>
    </message>
    <message>
        <source>Held while the pointer is over the prompter</source>
        <translation>En pausa mientras el puntero esté sobre el apuntador</translation>
    </message>
    <message>
        <source>Listening again…</source>
        <translation>Escuchando de nuevo…</translation>
    </message>
    <message>
        <source>Waiting for your voice</source>
        <translation>Esperando su voz</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Preferences – Solvane</source>
        <translation>Preferencias – Solvane</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
</context>
<context>
    <name>PrompterViewSettings</name>
    <message>
        <source>Prompter view for streaming</source>
        <translation>Vista del apuntador para transmitir</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Prompter view port</source>
        <translation>Puerto de la vista del apuntador</translation>
    </message>
    <message>
        <source>The prompter&apos;s text without controls, moving with the prompter, for OBS or another streaming program, on this computer only. In OBS, add a Browser Source, paste the address below as its URL and give it a width and height. In the address, size is the letter size and width the text&apos;s width, in pixels; background=solid shows the script&apos;s background colour instead of none.</source>
        <translation>El texto del apuntador sin controles, que avanza con el apuntador, para OBS u otro programa de transmisión, solo en este equipo. En OBS, añada una fuente de navegador, pegue la dirección de abajo como URL y dele un ancho y un alto. En la dirección, size es el tamaño de letra y width el ancho del texto, en píxeles; background=solid muestra el color de fondo del guion en lugar de ninguno.</translation>
    </message>
    <message>
        <source>Prompter view address</source>
        <translation>Dirección de la vista del apuntador</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy the prompter view address</source>
        <translation>Copiar la dirección de la vista del apuntador</translation>
    </message>
    <message>
        <source>New pairing code</source>
        <translation>Nuevo código de emparejamiento</translation>
    </message>
    <message>
        <source>New prompter view pairing code</source>
        <translation>Nuevo código de emparejamiento de la vista del apuntador</translation>
    </message>
    <message>
        <source>Disconnects every prompter view; each needs the new address.</source>
        <translation>Desconecta todas las vistas del apuntador; cada una necesita la nueva dirección.</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>No view open.</source>
        <translation>Ninguna vista abierta.</translation>
    </message>
    <message>
        <source>One view open.</source>
        <translation>Una vista abierta.</translation>
    </message>
    <message>
        <source>%1 views open.</source>
        <translation>%1 vistas abiertas.</translation>
    </message>
</context>
<context>
    <name>ReadingControls</name>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Size of the letters</source>
        <translation type="vanished">Tamaño de las letras</translation>
    </message>
    <message>
        <source>Show the prompter:</source>
        <translation>Mostrar el apuntador:</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferencias…</translation>
    </message>
    <message>
        <source>Colours, panel size, voice, hot keys and more (%1)</source>
        <translation>Colores, tamaño del panel, voz, atajos y más (%1)</translation>
    </message>
    <message>
        <source>about %1 words a minute</source>
        <translation>unas %1 palabras por minuto</translation>
    </message>
    <message>
        <source>Not used while the prompter follows your words</source>
        <translation>No se usa mientras el apuntador sigue sus palabras</translation>
    </message>
    <message>
        <source>in the panel at the top (default)</source>
        <translation>en el panel de arriba (predeterminado)</translation>
    </message>
    <message>
        <source>full screen on %1</source>
        <translation>a pantalla completa en %1</translation>
    </message>
    <message>
        <source>The screen %1 is not connected: the prompter shows in the panel at the top until it is.</source>
        <translation>La pantalla %1 no está conectada: el apuntador se muestra en el panel de arriba hasta que lo esté.</translation>
    </message>
    <message>
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
    <message>
        <source>Letter size on the panel</source>
        <translation>Tamaño de letra en el panel</translation>
    </message>
    <message>
        <source>Letter size in full screen on %1</source>
        <translation>Tamaño de letra a pantalla completa en %1</translation>
    </message>
</context>
<context>
    <name>ReadingTimeLine</name>
    <message numerus="yes">
        <source>%n words · about %1:%2 at this speed (%3)</source>
        <translation>
            <numerusform>%n palabra · unos %1:%2 a esta velocidad (%3)</numerusform>
            <numerusform>%n palabras · unos %1:%2 a esta velocidad (%3)</numerusform>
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
        <translation>quedan %1</translation>
    </message>
    <message>
        <source>on time</source>
        <translation>a tiempo</translation>
    </message>
    <message>
        <source>%1 ahead</source>
        <translation>%1 de adelanto</translation>
    </message>
    <message>
        <source>%1 behind</source>
        <translation>%1 de retraso</translation>
    </message>
</context>
<context>
    <name>RemoteSettings</name>
    <message>
        <source>Control from a phone or tablet</source>
        <translation>Controlar desde un teléfono o una tableta</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Open the address below on a phone or tablet on the same network, or scan the code with its camera. The connection is plain HTTP on your local network: anyone on that network could watch it, so use it on networks you trust. Only devices with the pairing code can control Solvane.</source>
        <translation>Abra la dirección de abajo en un teléfono o una tableta de la misma red, o escanee el código con su cámara. La conexión es HTTP sin cifrar en su red local: cualquiera en esa red podría verla, así que úsela en redes de confianza. Solo los dispositivos con el código de emparejamiento pueden controlar Solvane.</translation>
    </message>
    <message>
        <source>Pairing code to scan</source>
        <translation>Código de emparejamiento para escanear</translation>
    </message>
    <message>
        <source>Address to open on the phone</source>
        <translation>Dirección para abrir en el teléfono</translation>
    </message>
    <message>
        <source>New pairing code</source>
        <translation>Nuevo código de emparejamiento</translation>
    </message>
    <message>
        <source>Disconnects every phone and tablet; they need the new code.</source>
        <translation>Desconecta todos los teléfonos y tabletas; necesitarán el nuevo código.</translation>
    </message>
    <message>
        <source>No phone connected.</source>
        <translation>Ningún teléfono conectado.</translation>
    </message>
    <message>
        <source>One phone connected.</source>
        <translation>Un teléfono conectado.</translation>
    </message>
    <message>
        <source>%1 phones connected.</source>
        <translation>%1 teléfonos conectados.</translation>
    </message>
</context>
<context>
    <name>Script</name>
    <message>
        <source>about %1:%2 to read aloud</source>
        <translation>unos %1:%2 de lectura en voz alta</translation>
    </message>
    <message>
        <source>This script is empty.</source>
        <translation>Este guion está vacío.</translation>
    </message>
</context>
<context>
    <name>ScriptEditor</name>
    <message>
        <source>Script text</source>
        <translation>Texto del guion</translation>
    </message>
    <message>
        <source>Mark the paragraph</source>
        <translation>Marcar el párrafo</translation>
    </message>
    <message>
        <source>Prompt from here</source>
        <translation>Leer desde aquí</translation>
    </message>
    <message>
        <source>Take the marker off</source>
        <translation>Quitar la marca</translation>
    </message>
</context>
<context>
    <name>ScriptImport</name>
    <message>
        <source>Plain text</source>
        <translation>Texto sin formato</translation>
    </message>
    <message>
        <source>Rich text</source>
        <translation>Texto enriquecido (RTF)</translation>
    </message>
    <message>
        <source>Web pages</source>
        <translation>Páginas web</translation>
    </message>
    <message>
        <source>PDF documents</source>
        <translation>Documentos PDF</translation>
    </message>
    <message>
        <source>Markdown</source>
        <translation>Markdown</translation>
    </message>
    <message>
        <source>Word documents</source>
        <translation>Documentos de Word</translation>
    </message>
    <message>
        <source>Older Word documents</source>
        <translation>Documentos de Word antiguos</translation>
    </message>
    <message>
        <source>OpenDocument texts</source>
        <translation>Textos OpenDocument</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Guiones</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>No se encontró %1.</translation>
    </message>
    <message>
        <source>%1 could not be read (no permission, or not a regular file).</source>
        <translation>No se pudo leer %1 (sin permiso, o no es un archivo normal).</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>%1 is too large to import (%2 bytes; the limit is %3 bytes).</source>
        <translation>%1 es demasiado grande para importarlo (%2 bytes; el límite es %3 bytes).</translation>
    </message>
    <message>
        <source>%1 was refused: it unpacks to far more than a script (a zip bomb).</source>
        <translation>%1 se rechazó: al descomprimirlo ocupa mucho más que un guion (una bomba zip).</translation>
    </message>
    <message>
        <source>%1 is protected by a password; save it without one to import it.</source>
        <translation>%1 está protegido con contraseña; guárdelo sin ella para importarlo.</translation>
    </message>
    <message>
        <source>%1 holds %2 characters of text; a script may hold at most %3 (about 350,000 words).</source>
        <translation>%1 contiene %2 caracteres de texto; un guion puede contener como máximo %3 (unas 350.000 palabras).</translation>
    </message>
    <message>
        <source>%1 was refused: it holds more than %2 elements, far more than a page with a script needs.</source>
        <translation>%1 se rechazó: contiene más de %2 elementos, muchos más de los que necesita una página con un guion.</translation>
    </message>
    <message>
        <source>%1 could not be read: the document reader crashed on it (the file may be damaged).</source>
        <translation>No se pudo leer %1: el lector de documentos falló con él (puede que el archivo esté dañado).</translation>
    </message>
    <message>
        <source>%1 could not be read: it took longer than %2 seconds.</source>
        <translation>No se pudo leer %1: tardó más de %2 segundos.</translation>
    </message>
    <message>
        <source>%1 could not be read: it needed more than %2 MB of memory.</source>
        <translation>No se pudo leer %1: necesitaba más de %2 MB de memoria.</translation>
    </message>
    <message>
        <source>%1 could not be read: the import program could not be started (is Solvane installed completely?).</source>
        <translation>No se pudo leer %1: no se pudo iniciar el programa de importación (¿está Solvane instalado por completo?).</translation>
    </message>
    <message>
        <source>No text could be read from: %1</source>
        <translation>No se pudo leer ningún texto de: %1</translation>
    </message>
</context>
<context>
    <name>ScriptListModel</name>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n palabra</numerusform>
            <numerusform>%n palabras</numerusform>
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
        <translation>Guiones</translation>
    </message>
    <message>
        <source>New script</source>
        <translation>Nuevo guion</translation>
    </message>
    <message>
        <source>Import a script from a file (text, Word, PDF, RTF)</source>
        <translation>Importar un guion desde un archivo (texto, Word, PDF, RTF)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Delete this script</source>
        <translation>Eliminar este guion</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Search scripts</source>
        <translation>Buscar guiones</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menú principal</translation>
    </message>
    <message>
        <source>Delete the script (in the list)</source>
        <translation>Eliminar el guion (en la lista)</translation>
    </message>
</context>
<context>
    <name>ScriptStore</name>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>Your scripts could not be saved to %1 (%2). They are kept in memory until a save succeeds.</source>
        <translation>No se pudieron guardar sus guiones en %1 (%2). Se conservan en memoria hasta que se puedan guardar.</translation>
    </message>
    <message>
        <source>Your scripts file could not be read. It was kept as %1 and a new one started.</source>
        <translation>No se pudo leer su archivo de guiones. Se conservó como %1 y se empezó uno nuevo.</translation>
    </message>
    <message>
        <source>Your scripts file %1 links to %2, which cannot be found. Nothing is saved until it is back; your scripts are kept in memory.</source>
        <translation>Su archivo de guiones %1 enlaza con %2, que no se encuentra. No se guarda nada hasta que vuelva; sus guiones se conservan en memoria.</translation>
    </message>
    <message>
        <source>Your scripts file %1 could not be read, and it could not be moved aside to start a new one (%2). Nothing is saved until it can be; your scripts are kept in memory.</source>
        <translation>No se pudo leer su archivo de guiones %1, ni apartarlo para empezar uno nuevo (%2). No se guarda nada hasta que se pueda; sus guiones se conservan en memoria.</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenida</translation>
    </message>
    <message>
        <source>Welcome to Solvane.

Paste or type your script here. Press Play and read it while you look at the camera.

Change the speed and the size of the letters to suit how you speak. You can pause at any moment and carry on from the same place.</source>
        <translation>Bienvenido a Solvane.

Pegue o escriba aquí su guion. Pulse «Reproducir» y léalo mientras mira a la cámara.

Ajuste la velocidad y el tamaño de las letras a su forma de hablar. Puede hacer una pausa en cualquier momento y seguir desde el mismo punto.</translation>
    </message>
</context>
<context>
    <name>ScriptTiming</name>
    <message>
        <source>Remember speed and size for this script</source>
        <translation>Recordar la velocidad y el tamaño para este guion</translation>
    </message>
    <message>
        <source>Target time:</source>
        <translation>Duración objetivo:</translation>
    </message>
    <message>
        <source>5:00</source>
        <translation>5:00</translation>
    </message>
    <message>
        <source>How long this script&apos;s reading should take; the prompter&apos;s timer says how far ahead or behind you are.</source>
        <translation>Cuánto debe durar la lectura de este guion; el temporizador del apuntador indica cuánto adelanto o retraso lleva.</translation>
    </message>
    <message>
        <source>Write the time as 5:00 or 1:30:00.</source>
        <translation>Escriba el tiempo como 5:00 o 1:30:00.</translation>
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
        <translation>1,5 líneas</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Doble</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Anchura</translation>
    </message>
    <message>
        <source>Lines shown</source>
        <translation>Líneas visibles</translation>
    </message>
    <message>
        <source>Follow my words: light up each word as I say it, and keep pace with me</source>
        <translation>Seguir mis palabras: iluminar cada palabra al decirla y llevar mi ritmo</translation>
    </message>
    <message>
        <source>Move only while I am speaking, and wait when I stop</source>
        <translation>Avanzar solo mientras hablo y esperar cuando me detengo</translation>
    </message>
    <message>
        <source>Keep the prompter out of screen sharing and screen recordings</source>
        <translation>Mantener el apuntador fuera de las pantallas compartidas y grabaciones</translation>
    </message>
    <message>
        <source>This desktop cannot keep windows out of screen sharing and recordings: the prompter stays visible in them.</source>
        <translation>Este escritorio no puede mantener ventanas fuera de las pantallas compartidas y grabaciones: el apuntador sigue visible en ellas.</translation>
    </message>
    <message>
        <source>Pause while the pointer is over the prompter</source>
        <translation>Pausar mientras el puntero esté sobre el apuntador</translation>
    </message>
    <message>
        <source>Count 3, 2, 1 before it starts</source>
        <translation>Contar 3, 2, 1 antes de empezar</translation>
    </message>
    <message>
        <source>Mirror the text (for a teleprompter glass)</source>
        <translation>Reflejar el texto (para un cristal de teleprompter)</translation>
    </message>
    <message>
        <source>Line the text up on the left (instead of centred)</source>
        <translation>Alinear el texto a la izquierda (en lugar de centrado)</translation>
    </message>
    <message>
        <source>Space between lines</source>
        <translation>Interlineado</translation>
    </message>
    <message>
        <source>Start Solvane when I log in</source>
        <translation>Iniciar Solvane al iniciar sesión</translation>
    </message>
    <message>
        <source>Solvane could not change how it starts: %1</source>
        <translation>Solvane no pudo cambiar su inicio: %1</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Words already said</source>
        <translation>Palabras ya dichas</translation>
    </message>
    <message>
        <source>White on black</source>
        <translation>Blanco sobre negro</translation>
    </message>
    <message>
        <source>Request a feature</source>
        <translation>Sugerir una función</translation>
    </message>
    <message>
        <source>The words are recognised on this computer only. Nothing is recorded or sent anywhere. The speed setting is not used while this is on.</source>
        <translation>Las palabras se reconocen solo en este ordenador. No se graba ni se envía nada. El ajuste de velocidad no se usa mientras esto esté activado.</translation>
    </message>
    <message>
        <source>Presentation clicker</source>
        <translation>Presentador inalámbrico</translation>
    </message>
    <message>
        <source>While the prompter is shown, Page Down plays or pauses and Page Up moves the text back a little (held, back a paragraph), as a presentation clicker or foot pedal sends them. Other programs get these keys back when the prompter hides.</source>
        <translation>Mientras se muestra el apuntador, Av Pág reproduce o pausa y Re Pág hace retroceder un poco el texto (mantenida, un párrafo), tal como las envían un presentador inalámbrico o un pedal. Los demás programas recuperan estas teclas en cuanto se oculta el apuntador.</translation>
    </message>
    <message>
        <source>Keep a report of each take</source>
        <translation>Guardar un informe de cada toma</translation>
    </message>
    <message>
        <source>While following your voice, the time each word was reached is kept for the Takes tab, never the sound. It stays on this computer.</source>
        <translation>Mientras se sigue la voz, se guarda para la pestaña Tomas el momento en que se alcanzó cada palabra, nunca el sonido. Se queda en este ordenador.</translation>
    </message>
    <message>
        <source>Prompter</source>
        <translation>Apuntador</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Voice and follow</source>
        <translation>Voz y seguimiento</translation>
    </message>
    <message>
        <source>Start-up</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n línea</numerusform>
            <numerusform>%n líneas</numerusform>
        </translation>
    </message>
    <message>
        <source>The text and the background are too close to read (contrast %1:1; at least 3:1 is needed).</source>
        <translation>El texto y el fondo se parecen demasiado para leerse (contraste %1:1; se necesita al menos 3:1).</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Tipo de letra</translation>
    </message>
    <message>
        <source>Turn the text upside down (for a rig that flips it)</source>
        <translation>Poner el texto del revés (para un montaje que lo invierte)</translation>
    </message>
    <message>
        <source>Show a timer: time read, time left and the lead on the script&apos;s target</source>
        <translation>Mostrar un temporizador: tiempo leído, tiempo restante y ventaja sobre la duración objetivo del guion</translation>
    </message>
    <message>
        <source>Show a reading line where the eye should rest</source>
        <translation>Mostrar una línea de lectura donde debe descansar la vista</translation>
    </message>
    <message>
        <source>Reading line</source>
        <translation>Línea de lectura</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>línea %1</translation>
    </message>
    <message>
        <source>Counted from the top. In follow mode the next word&apos;s line is kept on the reading line, with what you just said above it.</source>
        <translation>Contada desde arriba. En el modo de seguimiento, la línea de la siguiente palabra se mantiene en la línea de lectura, con lo que acaba de decir encima.</translation>
    </message>
    <message>
        <source>Show text in [square brackets] as cue notes: dimmed, in italics and never read</source>
        <translation>Mostrar el texto entre [corchetes] como acotaciones: atenuado, en cursiva y nunca leído</translation>
    </message>
</context>
<context>
    <name>ShortcutsWindow</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Anywhere (hot keys)</source>
        <translation>En cualquier lugar (atajos globales)</translation>
    </message>
    <message>
        <source>While the prompter shows</source>
        <translation>Mientras se muestra el apuntador</translation>
    </message>
    <message>
        <source>Play or pause (with the presentation clicker option on)</source>
        <translation>Reproducir o pausar (con la opción «Presentador inalámbrico» activada)</translation>
    </message>
    <message>
        <source>Back a few lines (with the presentation clicker option on)</source>
        <translation>Retroceder unas líneas (con la opción «Presentador inalámbrico» activada)</translation>
    </message>
    <message>
        <source>Hide the full-screen prompter (with the pointer on it)</source>
        <translation>Ocultar el apuntador a pantalla completa (con el puntero encima)</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>Clic</translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>Reproducir o pausar</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Rueda del ratón</translation>
    </message>
    <message>
        <source>Move the text by hand</source>
        <translation>Mover el texto a mano</translation>
    </message>
    <message>
        <source>In this window</source>
        <translation>En esta ventana</translation>
    </message>
    <message>
        <source>%1, held</source>
        <translation>%1, mantenida</translation>
    </message>
    <message>
        <source>Previous paragraph (with the presentation clicker option on)</source>
        <translation type="vanished">Párrafo anterior (con la opción «Presentador inalámbrico» activada)</translation>
    </message>
    <message>
        <source>Previous marker, or paragraph in a script without markers (with the presentation clicker option on)</source>
        <translation>Marca anterior, o párrafo anterior en un guion sin marcas (con la opción de presentador inalámbrico activada)</translation>
    </message>
    <message>
        <source>Next marker, or paragraph in a script without markers (with the presentation clicker option on)</source>
        <translation>Marca siguiente, o párrafo siguiente en un guion sin marcas (con la opción de presentador inalámbrico activada)</translation>
    </message>
    <message>
        <source>In the script&apos;s text</source>
        <translation>En el texto del guion</translation>
    </message>
    <message>
        <source>Mark the paragraph, or take its marker off</source>
        <translation>Marcar el párrafo, o quitarle la marca</translation>
    </message>
    <message>
        <source>Prompt from here: the caret&apos;s paragraph to the top of the prompter</source>
        <translation>Leer desde aquí: el párrafo del cursor arriba del apuntador</translation>
    </message>
</context>
<context>
    <name>SpeedNote</name>
    <message>
        <source>Speed %1</source>
        <translation>Velocidad %1</translation>
    </message>
    <message>
        <source>Speed %1  ·  about %2 words a minute</source>
        <translation>Velocidad %1  ·  unas %2 palabras por minuto</translation>
    </message>
</context>
<context>
    <name>TakesView</name>
    <message>
        <source>Export…</source>
        <translation>Exportar…</translation>
    </message>
    <message>
        <source>Take</source>
        <translation>Toma</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Comparar con</translation>
    </message>
    <message>
        <source>The text as it was read</source>
        <translation>El texto tal como se leyó</translation>
    </message>
    <message>
        <source>Struck through: passed over. Underlined: read twice. Click a word to move the prompter there.</source>
        <translation>Tachado: saltado. Subrayado: leído dos veces. Haga clic en una palabra para llevar el apuntador allí.</translation>
    </message>
    <message>
        <source>Compare with no other take</source>
        <translation>No comparar con otra toma</translation>
    </message>
    <message>
        <source>Take %1 · %2 · %3</source>
        <translation>Toma %1 · %2 · %3</translation>
    </message>
    <message>
        <source>Compare with take %1</source>
        <translation>Comparar con la toma %1</translation>
    </message>
    <message>
        <source>No takes of this script yet. Switch on following your voice and play from the start: each reading is kept here, as times only, never as sound.</source>
        <translation>Todavía no hay tomas de este guion. Active el seguimiento de la voz y reproduzca desde el principio: cada lectura se guarda aquí, solo como tiempos, nunca como sonido.</translation>
    </message>
    <message>
        <source>Takes are not kept: &quot;Keep a report of each take&quot; is off in the settings.</source>
        <translation>Las tomas no se guardan: «Guardar un informe de cada toma» está desactivado en los ajustes.</translation>
    </message>
    <message>
        <source>%1 long, %2 words a minute</source>
        <translation>%1 de duración, %2 palabras por minuto</translation>
    </message>
    <message>
        <source>, longest pause %1 s before “%2”</source>
        <translation>, pausa más larga de %1 s antes de «%2»</translation>
    </message>
    <message>
        <source>, no pause longer than %1 s</source>
        <translation>, ninguna pausa de más de %1 s</translation>
    </message>
    <message>
        <source>%1 of %2 words read, %3 passed over, %4 read twice</source>
        <translation>%1 de %2 palabras leídas, %3 saltadas, %4 leídas dos veces</translation>
    </message>
    <message>
        <source>The text has changed since this take: the marks may not line up.</source>
        <translation>El texto ha cambiado desde esta toma: las marcas pueden no coincidir.</translation>
    </message>
    <message>
        <source>There is no take to export.</source>
        <translation>No hay ninguna toma que exportar.</translation>
    </message>
    <message>
        <source>the picture of the pace could not be written to %1</source>
        <translation>la imagen del ritmo no se pudo escribir en %1</translation>
    </message>
    <message>
        <source>Export the take</source>
        <translation>Exportar la toma</translation>
    </message>
    <message>
        <source> take</source>
        <translation> toma</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>The take could not be exported: %1</source>
        <translation>No se pudo exportar la toma: %1</translation>
    </message>
    <message>
        <source>Take %1</source>
        <translation>Toma %1</translation>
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
        <translation>Guiones y ajustes…</translation>
    </message>
    <message>
        <source>Request a feature…</source>
        <translation>Sugerir una función…</translation>
    </message>
    <message>
        <source>Quit Solvane</source>
        <translation>Salir de Solvane</translation>
    </message>
    <message>
        <source>Solvane could not save your scripts</source>
        <translation>Solvane no pudo guardar sus guiones</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Guiones</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferencias…</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Iniciando</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Reproduciendo</translation>
    </message>
    <message>
        <source>At the end</source>
        <translation>Al final</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>%1:%2 left</source>
        <translation>quedan %1:%2</translation>
    </message>
    <message>
        <source>%1  (%2)</source>
        <translation>%1  (%2)</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Hide the prompter</source>
        <translation>Ocultar el apuntador</translation>
    </message>
    <message>
        <source>Show the prompter</source>
        <translation>Mostrar el apuntador</translation>
    </message>
    <message>
        <source>Waiting for your voice</source>
        <translation>Esperando su voz</translation>
    </message>
</context>
<context>
    <name>UndoDeleteBar</name>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Deleted “%1”</source>
        <translation>«%1» eliminado</translation>
    </message>
</context>
<context>
    <name>UnsavedScripts</name>
    <message>
        <source>Quit Solvane</source>
        <translation>Salir de Solvane</translation>
    </message>
    <message>
        <source>Your scripts could not be saved.</source>
        <translation>No se pudieron guardar sus guiones.</translation>
    </message>
    <message>
        <source>If you quit now, the changes since the last successful save are lost. You can save a copy of all your scripts somewhere else first.</source>
        <translation>Si sale ahora, se perderán los cambios desde el último guardado correcto. Antes puede guardar una copia de todos sus guiones en otro lugar.</translation>
    </message>
    <message>
        <source>Save a Copy…</source>
        <translation>Guardar una copia…</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Salir sin guardar</translation>
    </message>
    <message>
        <source>Save a copy of your scripts</source>
        <translation>Guardar una copia de sus guiones</translation>
    </message>
    <message>
        <source>Scripts (*.json)</source>
        <translation>Guiones (*.json)</translation>
    </message>
    <message>
        <source>The copy could not be saved to %1 (%2).</source>
        <translation>No se pudo guardar la copia en %1 (%2).</translation>
    </message>
</context>
<context>
    <name>UserActions</name>
    <message>
        <source>Play or pause</source>
        <translation>Reproducir o pausar</translation>
    </message>
    <message>
        <source>play or pause</source>
        <translation>reproducir o pausar</translation>
    </message>
    <message>
        <source>Show or hide the prompter</source>
        <translation>Mostrar u ocultar el apuntador</translation>
    </message>
    <message>
        <source>show or hide the prompter</source>
        <translation>mostrar u ocultar el apuntador</translation>
    </message>
    <message>
        <source>Back to the start</source>
        <translation>Volver al principio</translation>
    </message>
    <message>
        <source>back to the start</source>
        <translation>volver al principio</translation>
    </message>
    <message>
        <source>Next paragraph</source>
        <translation>Párrafo siguiente</translation>
    </message>
    <message>
        <source>next paragraph</source>
        <translation>párrafo siguiente</translation>
    </message>
    <message>
        <source>Previous paragraph</source>
        <translation>Párrafo anterior</translation>
    </message>
    <message>
        <source>previous paragraph</source>
        <translation>párrafo anterior</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Más rápido</translation>
    </message>
    <message>
        <source>faster</source>
        <translation>más rápido</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Más lento</translation>
    </message>
    <message>
        <source>slower</source>
        <translation>más lento</translation>
    </message>
    <message>
        <source>Choose the script</source>
        <translation>Elegir el guion</translation>
    </message>
    <message>
        <source>choose the script</source>
        <translation>elegir el guion</translation>
    </message>
    <message>
        <source>Set the speed</source>
        <translation>Fijar la velocidad</translation>
    </message>
    <message>
        <source>set the speed</source>
        <translation>fijar la velocidad</translation>
    </message>
    <message>
        <source>Set the mode</source>
        <translation>Elegir el modo</translation>
    </message>
    <message>
        <source>set the mode</source>
        <translation>elegir el modo</translation>
    </message>
    <message>
        <source>Show the prompter</source>
        <translation>Mostrar el apuntador</translation>
    </message>
    <message>
        <source>show the prompter</source>
        <translation>mostrar el apuntador</translation>
    </message>
    <message>
        <source>Hide the prompter</source>
        <translation>Ocultar el apuntador</translation>
    </message>
    <message>
        <source>hide the prompter</source>
        <translation>ocultar el apuntador</translation>
    </message>
    <message>
        <source>Prompt in full screen</source>
        <translation>Mostrar a pantalla completa</translation>
    </message>
    <message>
        <source>prompt in full screen</source>
        <translation>mostrar a pantalla completa</translation>
    </message>
    <message>
        <source>Prompt in the panel</source>
        <translation>Mostrar en el panel</translation>
    </message>
    <message>
        <source>prompt in the panel</source>
        <translation>mostrar en el panel</translation>
    </message>
    <message>
        <source>Next marker</source>
        <translation>Marca siguiente</translation>
    </message>
    <message>
        <source>next marker</source>
        <translation>marca siguiente</translation>
    </message>
    <message>
        <source>Previous marker</source>
        <translation>Marca anterior</translation>
    </message>
    <message>
        <source>previous marker</source>
        <translation>marca anterior</translation>
    </message>
    <message>
        <source>Go to a marker</source>
        <translation>Ir a una marca</translation>
    </message>
    <message>
        <source>go to a marker</source>
        <translation>ir a una marca</translation>
    </message>
    <message>
        <source>Let clicks through the panel</source>
        <translation>Dejar pasar los clics a través del panel</translation>
    </message>
    <message>
        <source>let clicks through the panel</source>
        <translation>dejar pasar los clics a través del panel</translation>
    </message>
</context>
<context>
    <name>WebRemoteBridge</name>
    <message>
        <source>This script is too long to show on the phone (%L1 characters; up to %L2 are shown). The buttons still work.</source>
        <translation>Este guion es demasiado largo para mostrarlo en el teléfono (%L1 caracteres; se muestran hasta %L2). Los botones siguen funcionando.</translation>
    </message>
</context>
<context>
    <name>WebRemoteServer</name>
    <message>
        <source>This computer is not on a local network. Connect it to the same Wi-Fi or network as your phone.</source>
        <translation>Este ordenador no está en una red local. Conéctelo a la misma wifi o red que su teléfono.</translation>
    </message>
    <message>
        <source>Choose a port between 1024 and 65535.</source>
        <translation>Elija un puerto entre 1024 y 65535.</translation>
    </message>
    <message>
        <source>Port %1 is already in use by another program. Choose another port.</source>
        <translation>El puerto %1 ya lo usa otro programa. Elija otro puerto.</translation>
    </message>
    <message>
        <source>Cannot listen on port %1: %2</source>
        <translation>No se puede escuchar en el puerto %1: %2</translation>
    </message>
</context>
<context>
    <name>WordTracker</name>
    <message>
        <source>Speech recognition is not available on this device just now.</source>
        <translation>El reconocimiento de voz no está disponible en este dispositivo en este momento.</translation>
    </message>
    <message>
        <source>No microphone was found.</source>
        <translation>No se encontró ningún micrófono.</translation>
    </message>
    <message>
        <source>The microphone could not be started.</source>
        <translation>No se pudo iniciar el micrófono.</translation>
    </message>
</context>
</TS>
