<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>EditorColumn</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Back to the start</source>
        <translation>Revenir au début</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>Copy to the clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Save as a text file…</source>
        <translation>Enregistrer comme fichier texte…</translation>
    </message>
    <message>
        <source>Send by e-mail…</source>
        <translation>Envoyer par e-mail…</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play under the notch</source>
        <translation>Lire sous la caméra</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>New script</source>
        <translation>Nouveau texte</translation>
    </message>
    <message>
        <source>Import a script</source>
        <translation>Importer un texte</translation>
    </message>
    <message>
        <source>No text could be read from: </source>
        <translation>Aucun texte n’a pu être lu dans : </translation>
    </message>
    <message>
        <source>Save as a text file</source>
        <translation>Enregistrer comme fichier texte</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>Le fichier n’a pas pu être enregistré : %1</translation>
    </message>
    <message>
        <source>Send by e-mail</source>
        <translation>Envoyer par e-mail</translation>
    </message>
    <message>
        <source>This script is too long to put into an e-mail here, and this desktop offers no way to attach it. Save it as a text file and attach that file to your e-mail.</source>
        <translation>Ce texte est trop long pour être placé dans un e-mail d’ici, et ce bureau ne permet pas de le joindre. Enregistrez-le comme fichier texte et joignez ce fichier à votre e-mail.</translation>
    </message>
    <message>
        <source>Save as a text file…</source>
        <translation>Enregistrer comme fichier texte…</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>New script</source>
        <translation>Nouveau texte</translation>
    </message>
    <message>
        <source>Import a script from a file (text, Word, PDF, RTF)</source>
        <translation>Importer un texte depuis un fichier (texte, Word, PDF, RTF)</translation>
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
        <translation>En attente d’écoute : autorisez la reconnaissance vocale et le micro si le système le demande</translation>
    </message>
    <message>
        <source>End of the script  ·  ⌃⌥R back to the start</source>
        <translation>Fin du texte  ·  ⌃⌥R pour revenir au début</translation>
    </message>
    <message>
        <source>Click to play</source>
        <translation>Cliquer pour lire</translation>
    </message>
    <message>
        <source>Paused  ·  ⌃⌥P</source>
        <translation>En pause  ·  ⌃⌥P</translation>
    </message>
</context>
<context>
    <name>PrompterTextView</name>
    <message>
        <source>This script is empty.</source>
        <translation>Ce texte est vide.</translation>
    </message>
</context>
<context>
    <name>ReadingTimeLine</name>
    <message numerus="yes">
        <source>%n words · about %1:%2 at this speed (%3)</source>
        <translation>
            <numerusform>%n mot · environ %1:%2 à cette vitesse (%3)</numerusform>
            <numerusform>%n mots · environ %1:%2 à cette vitesse (%3)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScriptEditor</name>
    <message>
        <source>Script text</source>
        <translation>Texte du script</translation>
    </message>
</context>
<context>
    <name>ScriptImport</name>
    <message>
        <source>Plain text</source>
        <translation>Texte brut</translation>
    </message>
    <message>
        <source>Rich text</source>
        <translation>Texte enrichi (RTF)</translation>
    </message>
    <message>
        <source>Web pages</source>
        <translation>Pages web</translation>
    </message>
    <message>
        <source>PDF documents</source>
        <translation>Documents PDF</translation>
    </message>
    <message>
        <source>Markdown</source>
        <translation>Markdown</translation>
    </message>
    <message>
        <source>Word documents</source>
        <translation>Documents Word</translation>
    </message>
    <message>
        <source>Older Word documents</source>
        <translation>Anciens documents Word</translation>
    </message>
</context>
<context>
    <name>ScriptListModel</name>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n mot</numerusform>
            <numerusform>%n mots</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScriptSidebar</name>
    <message>
        <source>Scripts</source>
        <translation>Textes</translation>
    </message>
    <message>
        <source>New script</source>
        <translation>Nouveau texte</translation>
    </message>
    <message>
        <source>Import a script from a file (text, Word, PDF, RTF)</source>
        <translation>Importer un texte depuis un fichier (texte, Word, PDF, RTF)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Delete this script</source>
        <translation>Supprimer ce texte</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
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
        <translation>1,5 ligne</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Size of the letters</source>
        <translation>Taille des lettres</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Lines shown</source>
        <translation>Lignes affichées</translation>
    </message>
    <message>
        <source>Follow my words: light up each word as I say it, and keep pace with me</source>
        <translation>Suivre mes mots : éclairer chaque mot quand je le dis, et garder mon rythme</translation>
    </message>
    <message>
        <source>Move only while I am speaking, and wait when I stop</source>
        <translation>Avancer seulement pendant que je parle, et attendre quand je m’arrête</translation>
    </message>
    <message>
        <source>The microphone is not allowed. Switch it on for Solvane in System Settings › Privacy &amp; Security › Microphone.</source>
        <translation>Le micro n’est pas autorisé. Activez-le pour Solvane dans Réglages Système › Confidentialité et sécurité › Micro.</translation>
    </message>
    <message>
        <source>Keep the prompter out of screen sharing and screen recordings</source>
        <translation>Exclure le prompteur des partages et enregistrements d’écran</translation>
    </message>
    <message>
        <source>This desktop cannot keep windows out of screen sharing and recordings: the prompter stays visible in them.</source>
        <translation>Ce bureau ne peut pas exclure des fenêtres des partages et enregistrements d’écran : le prompteur y reste visible.</translation>
    </message>
    <message>
        <source>Pause while the pointer is over the prompter</source>
        <translation>Mettre en pause quand le pointeur survole le prompteur</translation>
    </message>
    <message>
        <source>Count 3, 2, 1 before it starts</source>
        <translation>Compter 3, 2, 1 avant de démarrer</translation>
    </message>
    <message>
        <source>Mirror the text (for a teleprompter glass)</source>
        <translation>Inverser le texte en miroir (pour une vitre de téléprompteur)</translation>
    </message>
    <message>
        <source>Line the text up on the left (instead of centred)</source>
        <translation>Aligner le texte à gauche (au lieu de le centrer)</translation>
    </message>
    <message>
        <source>Space between lines</source>
        <translation>Interligne</translation>
    </message>
    <message>
        <source>Start Solvane when I log in</source>
        <translation>Lancer Solvane à l’ouverture de session</translation>
    </message>
    <message>
        <source>Solvane could not change how it starts: %1</source>
        <translation>Solvane n’a pas pu modifier son démarrage : %1</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Words already said</source>
        <translation>Mots déjà prononcés</translation>
    </message>
    <message>
        <source>White on black</source>
        <translation>Blanc sur noir</translation>
    </message>
    <message>
        <source>⌃⌥P play · ⌃⌥H show or hide · ⌃⌥↑↓ speed · ⌃⌥R start</source>
        <translation>⌃⌥P lire · ⌃⌥H afficher ou masquer · ⌃⌥↑↓ vitesse · ⌃⌥R début</translation>
    </message>
    <message>
        <source>Request a feature</source>
        <translation>Suggérer une fonction</translation>
    </message>
    <message>
        <source>The words are recognised on this Mac only. Nothing is recorded or sent anywhere. The speed setting is not used while this is on.</source>
        <translation>Les mots sont reconnus sur cet ordinateur uniquement. Rien n’est enregistré ni envoyé nulle part. Le réglage de vitesse n’est pas utilisé tant que cette option est active.</translation>
    </message>
    <message>
        <source>These hot keys could not be registered: %1</source>
        <translation>Ces raccourcis n’ont pas pu être enregistrés : %1</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Back to the start  (⌃⌥R)</source>
        <translation>Revenir au début  (⌃⌥R)</translation>
    </message>
    <message>
        <source>Scripts and settings…</source>
        <translation>Textes et réglages…</translation>
    </message>
    <message>
        <source>Request a feature…</source>
        <translation>Suggérer une fonction…</translation>
    </message>
    <message>
        <source>Quit Solvane</source>
        <translation>Quitter Solvane</translation>
    </message>
    <message>
        <source>Pause  (⌃⌥P)</source>
        <translation>Pause  (⌃⌥P)</translation>
    </message>
    <message>
        <source>Play  (⌃⌥P)</source>
        <translation>Lire  (⌃⌥P)</translation>
    </message>
    <message>
        <source>Hide the prompter  (⌃⌥H)</source>
        <translation>Masquer le prompteur  (⌃⌥H)</translation>
    </message>
    <message>
        <source>Show the prompter  (⌃⌥H)</source>
        <translation>Afficher le prompteur  (⌃⌥H)</translation>
    </message>
</context>
</TS>
