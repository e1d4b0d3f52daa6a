<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>PacePlot</name>
    <message numerus="yes">
        <source>position in the script, from the first word to the last (%n words)</source>
        <translation>
            <numerusform>position in the script, from the first word to the last (%n word)</numerusform>
            <numerusform>position in the script, from the first word to the last (%n words)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReadingTimeLine</name>
    <message numerus="yes">
        <source>%n words · about %1:%2 at this speed (%3)</source>
        <translation>
            <numerusform>%n word · about %1:%2 at this speed (%3)</numerusform>
            <numerusform>%n words · about %1:%2 at this speed (%3)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScriptListModel</name>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n word</numerusform>
            <numerusform>%n words</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsPane</name>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n line</numerusform>
            <numerusform>%n lines</numerusform>
        </translation>
    </message>
</context>
</TS>
