<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>EditorColumn</name>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to the start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to the clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as a text file…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send by e-mail…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>New script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import a script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No text could be read from: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as a text file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send by e-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This script is too long to put into an e-mail here, and this desktop offers no way to attach it. Save it as a text file and attach that file to your e-mail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as a text file…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>New script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import a script from a file (text, Word, PDF, RTF)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReadingTimeLine</name>
    <message>
        <source>%1 words · about %2:%3 at this speed (%4)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScriptEditor</name>
    <message>
        <source>Script text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScriptListModel</name>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScriptSidebar</name>
    <message>
        <source>Scripts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import a script from a file (text, Word, PDF, RTF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsPane</name>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.5 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size of the letters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow my words: light up each word as I say it, and keep pace with me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move only while I am speaking, and wait when I stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The microphone is not allowed. Check in the sound settings that an input device is connected, switched on and not muted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the prompter out of screen sharing and screen recordings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This desktop cannot keep windows out of screen sharing and recordings: the prompter stays visible in them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause while the pointer is over the prompter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count 3, 2, 1 before it starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror the text (for a teleprompter glass)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line the text up on the left (instead of centred)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space between lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words already said</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White on black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These hot keys could not be registered: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 play · %2 show or hide · %3 speed · %4 start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request a feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The words are recognised on this computer only. Nothing is recorded or sent anywhere. The speed setting is not used while this is on.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
