<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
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
        <source>Play under the notch</source>
        <translation>Reproducir bajo la cámara</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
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
</context>
<context>
    <name>PanelView</name>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Waiting to listen: allow Speech Recognition and the microphone if the Mac asks</source>
        <translation>Esperando para escuchar: permita el reconocimiento de voz y el micrófono si el sistema lo pide</translation>
    </message>
    <message>
        <source>End of the script  ·  ⌃⌥R back to the start</source>
        <translation>Fin del guion  ·  ⌃⌥R vuelve al principio</translation>
    </message>
    <message>
        <source>Click to play</source>
        <translation>Haga clic para reproducir</translation>
    </message>
    <message>
        <source>Paused  ·  ⌃⌥P</source>
        <translation>En pausa  ·  ⌃⌥P</translation>
    </message>
</context>
<context>
    <name>PrompterTextView</name>
    <message>
        <source>This script is empty.</source>
        <translation>Este guion está vacío.</translation>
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
</context>
<context>
    <name>ScriptEditor</name>
    <message>
        <source>Script text</source>
        <translation>Texto del guion</translation>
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
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Size of the letters</source>
        <translation>Tamaño de las letras</translation>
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
        <source>The microphone is not allowed. Switch it on for Solvane in System Settings › Privacy &amp; Security › Microphone.</source>
        <translation>El micrófono no está permitido. Actívelo para Solvane en Ajustes del Sistema › Privacidad y seguridad › Micrófono.</translation>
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
        <source>⌃⌥P play · ⌃⌥H show or hide · ⌃⌥↑↓ speed · ⌃⌥R start</source>
        <translation>⌃⌥P reproducir · ⌃⌥H mostrar u ocultar · ⌃⌥↑↓ velocidad · ⌃⌥R inicio</translation>
    </message>
    <message>
        <source>Request a feature</source>
        <translation>Sugerir una función</translation>
    </message>
    <message>
        <source>The words are recognised on this Mac only. Nothing is recorded or sent anywhere. The speed setting is not used while this is on.</source>
        <translation>Las palabras se reconocen solo en este ordenador. No se graba ni se envía nada. El ajuste de velocidad no se usa mientras esto esté activado.</translation>
    </message>
    <message>
        <source>These hot keys could not be registered: %1</source>
        <translation>No se pudieron registrar estos atajos: %1</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Back to the start  (⌃⌥R)</source>
        <translation>Volver al principio  (⌃⌥R)</translation>
    </message>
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
        <source>Pause  (⌃⌥P)</source>
        <translation>Pausa  (⌃⌥P)</translation>
    </message>
    <message>
        <source>Play  (⌃⌥P)</source>
        <translation>Reproducir  (⌃⌥P)</translation>
    </message>
    <message>
        <source>Hide the prompter  (⌃⌥H)</source>
        <translation>Ocultar el apuntador  (⌃⌥H)</translation>
    </message>
    <message>
        <source>Show the prompter  (⌃⌥H)</source>
        <translation>Mostrar el apuntador  (⌃⌥H)</translation>
    </message>
</context>
</TS>
