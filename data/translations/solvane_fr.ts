<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Application</name>
    <message>
        <source>This desktop does not let Solvane take keys only while the prompter is shown, so the clicker works on X11 sessions only.</source>
        <translation>Cet environnement ne permet pas à Solvane de prendre des touches seulement pendant que le prompteur est affiché : la télécommande de présentation ne fonctionne que dans les sessions X11.</translation>
    </message>
    <message>
        <source>Another program holds Page Down or Page Up, so the clicker cannot use them now.</source>
        <translation>Un autre programme occupe Page suivante ou Page précédente : la télécommande de présentation ne peut pas les utiliser pour l’instant.</translation>
    </message>
    <message>
        <source>Scripts that could not be saved when Solvane last quit are in %1.</source>
        <translation>Les textes qui n’ont pas pu être enregistrés à la dernière fermeture de Solvane se trouvent dans %1.</translation>
    </message>
    <message>
        <source>Your scripts could not be saved, and no copy could be written.</source>
        <translation>Vos textes n’ont pas pu être enregistrés, et aucune copie n’a pu être écrite.</translation>
    </message>
    <message>
        <source>Your scripts could not be saved. A copy was written to %1.</source>
        <translation>Vos textes n’ont pas pu être enregistrés. Une copie a été écrite dans %1.</translation>
    </message>
    <message>
        <source>Solvane lives in the tray: its icon shows and hides the prompter, plays and pauses, and opens this window again. Closing this window keeps Solvane running.</source>
        <translation>Solvane vit dans la zone de notification : son icône affiche et masque le prompteur, lance la lecture ou la met en pause, et rouvre cette fenêtre. Fermer cette fenêtre laisse Solvane en marche.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons: this window is where Solvane lives. Closing it keeps Solvane running; run solvane again to open it.</source>
        <translation>Ce bureau n’affiche pas d’icônes dans la zone de notification : Solvane vit dans cette fenêtre. La fermer laisse Solvane en marche ; relancez solvane pour la rouvrir.</translation>
    </message>
    <message>
        <source>Scripts that could not be saved when Solvane last quit are in %1, a folder that may be emptied when the computer restarts: move the file somewhere safe.</source>
        <translation>Les textes qui n’ont pas pu être enregistrés à la dernière fermeture de Solvane se trouvent dans %1, un dossier qui peut être vidé au redémarrage de l’ordinateur : déplacez le fichier en lieu sûr.</translation>
    </message>
    <message>
        <source>Hot keys</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Diffusion en direct</translation>
    </message>
    <message>
        <source>The chosen microphone is not connected</source>
        <translation>Le micro choisi n’est pas branché</translation>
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
        <translation>(non défini)</translation>
    </message>
    <message>
        <source>Hot keys as set in the desktop&apos;s settings: %1.</source>
        <translation>Raccourcis tels que définis dans les réglages du bureau : %1.</translation>
    </message>
    <message>
        <source>This desktop does not let apps register global keys; the shortcuts in GNOME&apos;s keyboard settings run Solvane instead.</source>
        <translation>Ce bureau ne permet pas aux applications d’enregistrer des raccourcis globaux ; ce sont les raccourcis des réglages clavier de GNOME qui lancent Solvane.</translation>
    </message>
    <message>
        <source>Shortcuts in GNOME&apos;s keyboard settings: %1.</source>
        <translation>Raccourcis dans les réglages clavier de GNOME : %1.</translation>
    </message>
    <message>
        <source>This desktop does not let apps register global keys, so the hot keys do not work here. Add them to GNOME&apos;s keyboard settings to use them.</source>
        <translation>Ce bureau ne permet pas aux applications d’enregistrer des raccourcis globaux : les raccourcis ne fonctionnent donc pas ici. Ajoutez-les aux réglages clavier de GNOME pour les utiliser.</translation>
    </message>
    <message>
        <source>This desktop does not let apps register global keys, so the hot keys do not work here. Set shortcuts in the desktop&apos;s settings that run solvane %1.</source>
        <translation>Ce bureau ne permet pas aux applications d’enregistrer des raccourcis globaux : les raccourcis ne fonctionnent donc pas ici. Créez dans les réglages du bureau des raccourcis qui exécutent solvane %1.</translation>
    </message>
    <message>
        <source>Hot keys: waiting for you to approve the shortcuts in GNOME&apos;s dialog.</source>
        <translation>Raccourcis : en attente de votre approbation des raccourcis dans la boîte de dialogue de GNOME.</translation>
    </message>
    <message>
        <source>Hot keys: waiting for the desktop to confirm the shortcuts.</source>
        <translation>Raccourcis : en attente de la confirmation des raccourcis par le bureau.</translation>
    </message>
    <message>
        <source>Hot keys: the desktop did not approve the shortcuts, so they do not work. Ask again to try once more.</source>
        <translation>Raccourcis : le bureau n’a pas approuvé les raccourcis, ils ne fonctionnent donc pas. Choisissez « Redemander » pour réessayer.</translation>
    </message>
    <message>
        <source>Hot keys: the shortcuts were not approved in GNOME&apos;s dialog, so they do not work. Ask again to see the dialog once more, or add them to GNOME&apos;s keyboard settings.</source>
        <translation>Raccourcis : les raccourcis n’ont pas été approuvés dans la boîte de dialogue de GNOME, ils ne fonctionnent donc pas. Choisissez « Redemander » pour revoir la boîte de dialogue, ou ajoutez-les aux réglages clavier de GNOME.</translation>
    </message>
    <message>
        <source>Hot keys: the shortcuts were not approved in GNOME&apos;s dialog, so they do not work. Ask again to see the dialog once more.</source>
        <translation>Raccourcis : les raccourcis n’ont pas été approuvés dans la boîte de dialogue de GNOME, ils ne fonctionnent donc pas. Choisissez « Redemander » pour revoir la boîte de dialogue.</translation>
    </message>
    <message>
        <source>Hot keys: the desktop&apos;s portal stopped before it answered, so they do not work. Ask again once it runs.</source>
        <translation>Raccourcis : le portail du bureau s’est arrêté avant de répondre, ils ne fonctionnent donc pas. Choisissez « Redemander » dès qu’il fonctionne à nouveau.</translation>
    </message>
</context>
<context>
    <name>DesktopSession</name>
    <message>
        <source>Wayland session: the panel runs through XWayland, so it keeps its place at the top centre, above other windows, and never takes the focus.</source>
        <translation>Session Wayland : le panneau passe par XWayland, il garde donc sa place en haut au centre, au-dessus des autres fenêtres, et ne prend jamais le focus.</translation>
    </message>
    <message>
        <source>QT_QPA_PLATFORM chooses &quot;%1&quot;: the desktop may place the panel elsewhere, cover it with other windows or give it the focus when it is clicked.</source>
        <translation>QT_QPA_PLATFORM choisit « %1 » : le bureau peut placer le panneau ailleurs, le recouvrir d’autres fenêtres ou lui donner le focus quand on clique dessus.</translation>
    </message>
    <message>
        <source>XWayland is not available: the panel is an ordinary Wayland window, so the desktop may place it elsewhere, cover it with other windows or give it the focus when it is clicked.</source>
        <translation>XWayland n’est pas disponible : le panneau est une fenêtre Wayland ordinaire, le bureau peut donc le placer ailleurs, le recouvrir d’autres fenêtres ou lui donner le focus quand on clique dessus.</translation>
    </message>
    <message>
        <source>Wayland session: the panel is a layer of the desktop, so it keeps its place at the top centre, above other windows, and never takes the focus.</source>
        <translation>Session Wayland : le panneau est une couche du bureau, il garde donc sa place en haut au centre, au-dessus des autres fenêtres, et ne prend jamais le focus.</translation>
    </message>
</context>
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
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>Takes</source>
        <translation>Prises</translation>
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
        <translation>Demi-gras</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Letter spacing</source>
        <translation>Espacement des lettres</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Graisse</translation>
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
        <translation>Les réglages clavier de GNOME ne sont pas installés sur cet ordinateur.</translation>
    </message>
    <message>
        <source>%1 (used by “%2”)</source>
        <translation>%1 (utilisé par « %2 »)</translation>
    </message>
    <message>
        <source>Added to GNOME&apos;s keyboard settings: %1.</source>
        <translation>Ajoutés aux réglages clavier de GNOME : %1.</translation>
    </message>
    <message>
        <source>Already in GNOME&apos;s keyboard settings: %1.</source>
        <translation>Déjà présents dans les réglages clavier de GNOME : %1.</translation>
    </message>
    <message>
        <source>Not added, because another shortcut uses the combination: %1.</source>
        <translation>Non ajoutés, car un autre raccourci utilise la combinaison : %1.</translation>
    </message>
    <message>
        <source>Removed from GNOME&apos;s keyboard settings: %1.</source>
        <translation>Supprimés des réglages clavier de GNOME : %1.</translation>
    </message>
    <message>
        <source>GNOME&apos;s keyboard settings hold no Solvane shortcuts.</source>
        <translation>Les réglages clavier de GNOME ne contiennent aucun raccourci de Solvane.</translation>
    </message>
    <message>
        <source>%1 for %2 (%3 is used by “%4”)</source>
        <translation>%1 pour %2 (%3 est utilisé par « %4 »)</translation>
    </message>
    <message>
        <source>Taken instead: %1.</source>
        <translation>Pris à la place : %1.</translation>
    </message>
</context>
<context>
    <name>HotKeyNote</name>
    <message>
        <source>This desktop does not let Solvane take hot keys: the settings below say how to get them.</source>
        <translation>Ce bureau ne permet pas à Solvane de prendre des raccourcis : les réglages ci-dessous expliquent comment les obtenir.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Hot keys, from any program: %1.</source>
        <translation>Raccourcis, depuis n’importe quel programme : %1.</translation>
    </message>
    <message>
        <source>The desktop has yet to confirm the hot keys.</source>
        <translation>Le bureau doit encore confirmer les raccourcis.</translation>
    </message>
    <message>
        <source>The desktop has yet to confirm the others.</source>
        <translation>Le bureau doit encore confirmer les autres.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Taken by another program, so not working here: %1.</source>
        <translation>Utilisés par un autre programme, donc inactifs ici : %1.</translation>
    </message>
    <message>
        <source>The hot keys were not approved: the settings below say how to ask for them again.</source>
        <translation>Les raccourcis n’ont pas été approuvés : les réglages ci-dessous indiquent comment les redemander.</translation>
    </message>
</context>
<context>
    <name>HotKeySection</name>
    <message>
        <source>Add these shortcuts to GNOME&apos;s keyboard settings</source>
        <translation>Ajouter ces raccourcis aux réglages clavier de GNOME</translation>
    </message>
    <message>
        <source>Remove them from GNOME&apos;s keyboard settings</source>
        <translation>Les supprimer des réglages clavier de GNOME</translation>
    </message>
    <message>
        <source>These hot keys could not be registered: %1</source>
        <translation>Ces raccourcis n’ont pas pu être enregistrés : %1</translation>
    </message>
    <message>
        <source>%1 play · %2 show or hide · %3 speed · %4 start · %5 paragraph</source>
        <translation>%1 lire · %2 afficher ou masquer · %3 vitesse · %4 début · %5 paragraphe</translation>
    </message>
    <message>
        <source>Ask again</source>
        <translation>Redemander</translation>
    </message>
</context>
<context>
    <name>ImportProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Import progress</source>
        <translation>Progression de l’importation</translation>
    </message>
    <message>
        <source>Cancel the import</source>
        <translation>Annuler l’importation</translation>
    </message>
    <message>
        <source>Importing %1 of %2: %3</source>
        <translation>Importation %1 sur %2 : %3</translation>
    </message>
    <message>
        <source>Importing %1…</source>
        <translation>Importation de %1…</translation>
    </message>
</context>
<context>
    <name>LevelMeter</name>
    <message>
        <source>Microphone level</source>
        <translation>Niveau du micro</translation>
    </message>
    <message>
        <source>The microphone is not listening.</source>
        <translation>Le micro n’écoute pas.</translation>
    </message>
    <message>
        <source>Level %1 dB, voice threshold %2 dB</source>
        <translation>Niveau %1 dB, seuil de la voix %2 dB</translation>
    </message>
    <message>
        <source>, room %1 dB</source>
        <translation>, pièce %1 dB</translation>
    </message>
</context>
<context>
    <name>LinkFallback</name>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>To: %1</source>
        <translation>À : %1</translation>
    </message>
    <message>
        <source>Subject: %1</source>
        <translation>Objet : %1</translation>
    </message>
    <message>
        <source>Write an e-mail</source>
        <translation>Écrire un e-mail</translation>
    </message>
    <message>
        <source>No mail program on this computer took the message. Copy it into the one you use:</source>
        <translation>Aucun logiciel de messagerie de cet ordinateur n’a pris le message. Copiez-le dans celui que vous utilisez :</translation>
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
    <message>
        <source>Got it</source>
        <translation>Compris</translation>
    </message>
    <message>
        <source>The search for “%1” hides the current script. Enter opens the first script it found.</source>
        <translation>La recherche de « %1 » masque le texte actuel. Entrée ouvre le premier texte trouvé.</translation>
    </message>
    <message>
        <source>No script matches “%1”.</source>
        <translation>Aucun texte ne correspond à « %1 ».</translation>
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
    <message>
        <source>Preferences…</source>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>Undo delete</source>
        <translation>Annuler la suppression</translation>
    </message>
    <message>
        <source>Rename the script</source>
        <translation>Renommer le texte</translation>
    </message>
    <message>
        <source>Search the scripts</source>
        <translation>Rechercher dans les textes</translation>
    </message>
    <message>
        <source>Close the window</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message>
        <source>Quit Solvane</source>
        <translation>Quitter Solvane</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>About Solvane</source>
        <translation>À propos de Solvane</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Solvane %1&lt;/h3&gt;&lt;p&gt;A teleprompter for the desktop: it lives in the tray and shows your script in a small panel at the top of the screen.&lt;/p&gt;&lt;p&gt;Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later).&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;mailto:%3&quot;&gt;%3&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Solvane %1&lt;/h3&gt;&lt;p&gt;Un téléprompteur pour le bureau : il vit dans la zone de notification et affiche votre texte dans un petit panneau en haut de l’écran.&lt;/p&gt;&lt;p&gt;Licence : GNU General Public License, version 3 ou ultérieure (GPL-3.0-or-later).&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;mailto:%3&quot;&gt;%3&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Solvane manual</source>
        <translation>Manuel de Solvane</translation>
    </message>
    <message>
        <source>No manual viewer on this computer opened the manual page. This is its text:</source>
        <translation>Aucun lecteur de manuel de cet ordinateur n’a ouvert la page de manuel. En voici le texte :</translation>
    </message>
</context>
<context>
    <name>MarkerGutter</name>
    <message>
        <source>Click to mark this paragraph or take its marker off (Ctrl+M)</source>
        <translation>Cliquez pour marquer ce paragraphe ou retirer son repère (Ctrl+M)</translation>
    </message>
    <message>
        <source>Markers beside the text</source>
        <translation>Repères à côté du texte</translation>
    </message>
</context>
<context>
    <name>MarkerList</name>
    <message>
        <source>Markers</source>
        <translation>Repères</translation>
    </message>
</context>
<context>
    <name>Markers</name>
    <message>
        <source>Marker %1</source>
        <translation>Repère %1</translation>
    </message>
</context>
<context>
    <name>MicrophoneSection</name>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilité</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Micro</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>How quiet a voice still moves the text in voice mode: higher hears a softer voice, lower ignores more of the room.</source>
        <translation>À quel point une voix peut être faible et faire encore avancer le texte en mode voix : plus haut entend une voix plus douce, plus bas ignore davantage la pièce.</translation>
    </message>
    <message>
        <source>The microphone %1 is not connected: voice and follow listen to the system default until it is back.</source>
        <translation>Le micro %1 n’est pas branché : la voix et le suivi écoutent le micro par défaut du système jusqu’à son retour.</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Par défaut du système</translation>
    </message>
    <message>
        <source>System default (%1)</source>
        <translation>Par défaut du système (%1)</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (non branché)</translation>
    </message>
</context>
<context>
    <name>PacePlot</name>
    <message>
        <source>Pace along the script</source>
        <translation>Débit au fil du script</translation>
    </message>
    <message>
        <source>start</source>
        <translation>début</translation>
    </message>
    <message>
        <source>words a minute along the script</source>
        <translation>mots par minute au fil du script</translation>
    </message>
    <message>
        <source>end</source>
        <translation>fin</translation>
    </message>
    <message>
        <source>this take</source>
        <translation>cette prise</translation>
    </message>
    <message>
        <source>the other take</source>
        <translation>l’autre prise</translation>
    </message>
    <message>
        <source>passed over</source>
        <translation>sauté</translation>
    </message>
    <message>
        <source>read twice</source>
        <translation>lu deux fois</translation>
    </message>
    <message numerus="yes">
        <source>position in the script, from the first word to the last (%n words)</source>
        <translation>
            <numerusform>position dans le texte, du premier au dernier mot (%n mot)</numerusform>
            <numerusform>position dans le texte, du premier au dernier mot (%n mots)</numerusform>
        </translation>
    </message>
    <message>
        <source>words a minute</source>
        <translation>mots par minute</translation>
    </message>
</context>
<context>
    <name>PanelPlaceSection</name>
    <message>
        <source>Back to the centre</source>
        <translation>Revenir au centre</translation>
    </message>
    <message>
        <source>Let clicks pass through the panel to the window below</source>
        <translation>Laisser les clics traverser le panneau jusqu’à la fenêtre en dessous</translation>
    </message>
    <message>
        <source>Panel on</source>
        <translation>Panneau sur</translation>
    </message>
    <message>
        <source>Drag the panel sideways to put it under your camera; each screen keeps its own place.</source>
        <translation>Faites glisser le panneau sur le côté pour le placer sous votre caméra ; chaque écran garde sa propre position.</translation>
    </message>
    <message>
        <source>The hot keys and the tray menu still play, pause and hide it.</source>
        <translation>Les raccourcis et le menu de la zone de notification le lancent, le mettent en pause et le masquent toujours.</translation>
    </message>
    <message>
        <source>the primary screen</source>
        <translation>l’écran principal</translation>
    </message>
    <message>
        <source>%1 (not connected: the panel is on the primary screen)</source>
        <translation>%1 (non branché : le panneau est sur l’écran principal)</translation>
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
        <translation>Cliquer pour lire</translation>
    </message>
    <message>
        <source>Waiting to listen: starting speech recognition and the microphone</source>
        <translation>En attente d’écoute : démarrage de la reconnaissance vocale et du micro</translation>
    </message>
    <message>
        <source>End of the script  ·  %1 back to the start</source>
        <translation>Fin du texte  ·  %1 pour revenir au début</translation>
    </message>
    <message>
        <source>Paused  ·  %1</source>
        <translation>En pause  ·  %1</translation>
    </message>
    <message>
        <source>Held while the pointer is over the prompter</source>
        <translation>En pause tant que le pointeur survole le prompteur</translation>
    </message>
    <message>
        <source>Listening again…</source>
        <translation>J’écoute à nouveau…</translation>
    </message>
    <message>
        <source>Waiting for your voice</source>
        <translation>En attente de votre voix</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Preferences – Solvane</source>
        <translation>Préférences – Solvane</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
</context>
<context>
    <name>PrompterViewSettings</name>
    <message>
        <source>Prompter view for streaming</source>
        <translation>Vue du prompteur pour la diffusion</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Prompter view port</source>
        <translation>Port de la vue du prompteur</translation>
    </message>
    <message>
        <source>The prompter&apos;s text without controls, moving with the prompter, for OBS or another streaming program, on this computer only. In OBS, add a Browser Source, paste the address below as its URL and give it a width and height. In the address, size is the letter size and width the text&apos;s width, in pixels; background=solid shows the script&apos;s background colour instead of none.</source>
        <translation>Le texte du prompteur sans commandes, qui défile avec le prompteur, pour OBS ou un autre logiciel de diffusion, sur cet ordinateur seulement. Dans OBS, ajoutez une source Navigateur, collez l’adresse ci-dessous comme URL et donnez-lui une largeur et une hauteur. Dans l’adresse, size est la taille des lettres et width la largeur du texte, en pixels ; background=solid affiche la couleur de fond du texte au lieu d’aucune.</translation>
    </message>
    <message>
        <source>Prompter view address</source>
        <translation>Adresse de la vue du prompteur</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy the prompter view address</source>
        <translation>Copier l’adresse de la vue du prompteur</translation>
    </message>
    <message>
        <source>New pairing code</source>
        <translation>Nouveau code d’appairage</translation>
    </message>
    <message>
        <source>New prompter view pairing code</source>
        <translation>Nouveau code d’appairage de la vue du prompteur</translation>
    </message>
    <message>
        <source>Disconnects every prompter view; each needs the new address.</source>
        <translation>Déconnecte toutes les vues du prompteur ; chacune a besoin de la nouvelle adresse.</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>No view open.</source>
        <translation>Aucune vue ouverte.</translation>
    </message>
    <message>
        <source>One view open.</source>
        <translation>Une vue ouverte.</translation>
    </message>
    <message>
        <source>%1 views open.</source>
        <translation>%1 vues ouvertes.</translation>
    </message>
</context>
<context>
    <name>ReadingControls</name>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Size of the letters</source>
        <translation type="vanished">Taille des lettres</translation>
    </message>
    <message>
        <source>Show the prompter:</source>
        <translation>Afficher le prompteur :</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>Colours, panel size, voice, hot keys and more (%1)</source>
        <translation>Couleurs, taille du panneau, voix, raccourcis et plus encore (%1)</translation>
    </message>
    <message>
        <source>about %1 words a minute</source>
        <translation>environ %1 mots par minute</translation>
    </message>
    <message>
        <source>Not used while the prompter follows your words</source>
        <translation>Inutilisée tant que le prompteur suit vos mots</translation>
    </message>
    <message>
        <source>in the panel at the top (default)</source>
        <translation>dans le panneau en haut (par défaut)</translation>
    </message>
    <message>
        <source>full screen on %1</source>
        <translation>en plein écran sur %1</translation>
    </message>
    <message>
        <source>The screen %1 is not connected: the prompter shows in the panel at the top until it is.</source>
        <translation>L’écran %1 n’est pas branché : le prompteur s’affiche dans le panneau en haut jusqu’à ce qu’il le soit.</translation>
    </message>
    <message>
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
    <message>
        <source>Letter size on the panel</source>
        <translation>Taille des lettres dans le panneau</translation>
    </message>
    <message>
        <source>Letter size in full screen on %1</source>
        <translation>Taille des lettres en plein écran sur %1</translation>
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
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>ReadingTimer</name>
    <message>
        <source>%1 left</source>
        <translation>%1 restantes</translation>
    </message>
    <message>
        <source>on time</source>
        <translation>dans les temps</translation>
    </message>
    <message>
        <source>%1 ahead</source>
        <translation>%1 d’avance</translation>
    </message>
    <message>
        <source>%1 behind</source>
        <translation>%1 de retard</translation>
    </message>
</context>
<context>
    <name>RemoteSettings</name>
    <message>
        <source>Control from a phone or tablet</source>
        <translation>Piloter depuis un téléphone ou une tablette</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Open the address below on a phone or tablet on the same network, or scan the code with its camera. The connection is plain HTTP on your local network: anyone on that network could watch it, so use it on networks you trust. Only devices with the pairing code can control Solvane.</source>
        <translation>Ouvrez l’adresse ci-dessous sur un téléphone ou une tablette du même réseau, ou scannez le code avec son appareil photo. La connexion passe en HTTP simple sur votre réseau local : toute personne sur ce réseau pourrait l’observer, utilisez-la donc sur des réseaux de confiance. Seuls les appareils disposant du code d’appairage peuvent piloter Solvane.</translation>
    </message>
    <message>
        <source>Pairing code to scan</source>
        <translation>Code d’appairage à scanner</translation>
    </message>
    <message>
        <source>Address to open on the phone</source>
        <translation>Adresse à ouvrir sur le téléphone</translation>
    </message>
    <message>
        <source>New pairing code</source>
        <translation>Nouveau code d’appairage</translation>
    </message>
    <message>
        <source>Disconnects every phone and tablet; they need the new code.</source>
        <translation>Déconnecte tous les téléphones et tablettes ; ils auront besoin du nouveau code.</translation>
    </message>
    <message>
        <source>No phone connected.</source>
        <translation>Aucun téléphone connecté.</translation>
    </message>
    <message>
        <source>One phone connected.</source>
        <translation>Un téléphone connecté.</translation>
    </message>
    <message>
        <source>%1 phones connected.</source>
        <translation>%1 téléphones connectés.</translation>
    </message>
</context>
<context>
    <name>Script</name>
    <message>
        <source>about %1:%2 to read aloud</source>
        <translation>environ %1:%2 de lecture à voix haute</translation>
    </message>
    <message>
        <source>This script is empty.</source>
        <translation>Ce texte est vide.</translation>
    </message>
</context>
<context>
    <name>ScriptEditor</name>
    <message>
        <source>Script text</source>
        <translation>Texte du script</translation>
    </message>
    <message>
        <source>Mark the paragraph</source>
        <translation>Marquer le paragraphe</translation>
    </message>
    <message>
        <source>Prompt from here</source>
        <translation>Lire à partir d’ici</translation>
    </message>
    <message>
        <source>Take the marker off</source>
        <translation>Retirer le repère</translation>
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
    <message>
        <source>OpenDocument texts</source>
        <translation>Textes OpenDocument</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Textes</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 est introuvable.</translation>
    </message>
    <message>
        <source>%1 could not be read (no permission, or not a regular file).</source>
        <translation>%1 n’a pas pu être lu (pas d’autorisation, ou ce n’est pas un fichier ordinaire).</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>%1 is too large to import (%2 bytes; the limit is %3 bytes).</source>
        <translation>%1 est trop volumineux pour être importé (%2 octets ; la limite est de %3 octets).</translation>
    </message>
    <message>
        <source>%1 was refused: it unpacks to far more than a script (a zip bomb).</source>
        <translation>%1 a été refusé : une fois décompressé, il dépasse de loin la taille d’un script (une bombe zip).</translation>
    </message>
    <message>
        <source>%1 is protected by a password; save it without one to import it.</source>
        <translation>%1 est protégé par un mot de passe ; enregistrez-le sans mot de passe pour l’importer.</translation>
    </message>
    <message>
        <source>%1 holds %2 characters of text; a script may hold at most %3 (about 350,000 words).</source>
        <translation>%1 contient %2 caractères de texte ; un script peut en contenir au plus %3 (environ 350 000 mots).</translation>
    </message>
    <message>
        <source>%1 was refused: it holds more than %2 elements, far more than a page with a script needs.</source>
        <translation>%1 a été refusé : il contient plus de %2 éléments, bien plus qu’une page avec un script n’en a besoin.</translation>
    </message>
    <message>
        <source>%1 could not be read: the document reader crashed on it (the file may be damaged).</source>
        <translation>%1 n’a pas pu être lu : le lecteur de documents a planté sur ce fichier (il est peut-être endommagé).</translation>
    </message>
    <message>
        <source>%1 could not be read: it took longer than %2 seconds.</source>
        <translation>%1 n’a pas pu être lu : la lecture a pris plus de %2 secondes.</translation>
    </message>
    <message>
        <source>%1 could not be read: it needed more than %2 MB of memory.</source>
        <translation>%1 n’a pas pu être lu : il fallait plus de %2 Mo de mémoire.</translation>
    </message>
    <message>
        <source>%1 could not be read: the import program could not be started (is Solvane installed completely?).</source>
        <translation>%1 n’a pas pu être lu : le programme d’importation n’a pas pu être lancé (Solvane est-il installé en entier ?).</translation>
    </message>
    <message>
        <source>No text could be read from: %1</source>
        <translation>Aucun texte n’a pu être lu dans : %1</translation>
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
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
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
    <message>
        <source>Search scripts</source>
        <translation>Rechercher des textes</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Delete the script (in the list)</source>
        <translation>Supprimer le texte (dans la liste)</translation>
    </message>
</context>
<context>
    <name>ScriptStore</name>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>Your scripts could not be saved to %1 (%2). They are kept in memory until a save succeeds.</source>
        <translation>Vos textes n’ont pas pu être enregistrés dans %1 (%2). Ils sont conservés en mémoire jusqu’à ce qu’un enregistrement réussisse.</translation>
    </message>
    <message>
        <source>Your scripts file could not be read. It was kept as %1 and a new one started.</source>
        <translation>Votre fichier de textes n’a pas pu être lu. Il a été conservé sous %1 et un nouveau a été commencé.</translation>
    </message>
    <message>
        <source>Your scripts file %1 links to %2, which cannot be found. Nothing is saved until it is back; your scripts are kept in memory.</source>
        <translation>Votre fichier de textes %1 pointe vers %2, introuvable. Rien n’est enregistré jusqu’à son retour ; vos textes sont gardés en mémoire.</translation>
    </message>
    <message>
        <source>Your scripts file %1 could not be read, and it could not be moved aside to start a new one (%2). Nothing is saved until it can be; your scripts are kept in memory.</source>
        <translation>Votre fichier de textes %1 n’a pas pu être lu, ni être mis de côté pour en commencer un nouveau (%2). Rien n’est enregistré tant que ce n’est pas possible ; vos textes sont gardés en mémoire.</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>Welcome to Solvane.

Paste or type your script here. Press Play and read it while you look at the camera.

Change the speed and the size of the letters to suit how you speak. You can pause at any moment and carry on from the same place.</source>
        <translation>Bienvenue dans Solvane.

Collez ou tapez votre texte ici. Appuyez sur « Lire » et lisez-le en regardant la caméra.

Adaptez la vitesse et la taille des lettres à votre façon de parler. Vous pouvez faire une pause à tout moment et reprendre au même endroit.</translation>
    </message>
</context>
<context>
    <name>ScriptTiming</name>
    <message>
        <source>Remember speed and size for this script</source>
        <translation>Mémoriser la vitesse et la taille pour ce texte</translation>
    </message>
    <message>
        <source>Target time:</source>
        <translation>Durée visée :</translation>
    </message>
    <message>
        <source>5:00</source>
        <translation>5:00</translation>
    </message>
    <message>
        <source>How long this script&apos;s reading should take; the prompter&apos;s timer says how far ahead or behind you are.</source>
        <translation>Durée souhaitée pour la lecture de ce texte ; le minuteur du prompteur indique votre avance ou votre retard.</translation>
    </message>
    <message>
        <source>Write the time as 5:00 or 1:30:00.</source>
        <translation>Écrivez la durée sous la forme 5:00 ou 1:30:00.</translation>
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
        <source>Request a feature</source>
        <translation>Suggérer une fonction</translation>
    </message>
    <message>
        <source>The words are recognised on this computer only. Nothing is recorded or sent anywhere. The speed setting is not used while this is on.</source>
        <translation>Les mots sont reconnus sur cet ordinateur uniquement. Rien n’est enregistré ni envoyé nulle part. Le réglage de vitesse n’est pas utilisé tant que cette option est active.</translation>
    </message>
    <message>
        <source>Presentation clicker</source>
        <translation>Télécommande de présentation</translation>
    </message>
    <message>
        <source>While the prompter is shown, Page Down plays or pauses and Page Up moves the text back a little (held, back a paragraph), as a presentation clicker or foot pedal sends them. Other programs get these keys back when the prompter hides.</source>
        <translation>Tant que le prompteur est affiché, Page suivante lance ou met en pause et Page précédente fait reculer un peu le texte (maintenue, d’un paragraphe), comme les envoient une télécommande de présentation ou une pédale. Les autres programmes récupèrent ces touches dès que le prompteur est masqué.</translation>
    </message>
    <message>
        <source>Keep a report of each take</source>
        <translation>Garder un compte rendu de chaque prise</translation>
    </message>
    <message>
        <source>While following your voice, the time each word was reached is kept for the Takes tab, never the sound. It stays on this computer.</source>
        <translation>Pendant le suivi de la voix, l’instant où chaque mot est atteint est gardé pour l’onglet Prises, jamais le son. Cela reste sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Prompter</source>
        <translation>Prompteur</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Voice and follow</source>
        <translation>Voix et suivi</translation>
    </message>
    <message>
        <source>Start-up</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n ligne</numerusform>
            <numerusform>%n lignes</numerusform>
        </translation>
    </message>
    <message>
        <source>The text and the background are too close to read (contrast %1:1; at least 3:1 is needed).</source>
        <translation>Le texte et le fond sont trop proches pour être lisibles (contraste %1:1 ; il faut au moins 3:1).</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Turn the text upside down (for a rig that flips it)</source>
        <translation>Retourner le texte à l’envers (pour un montage qui l’inverse)</translation>
    </message>
    <message>
        <source>Show a timer: time read, time left and the lead on the script&apos;s target</source>
        <translation>Afficher un minuteur : temps lu, temps restant et avance sur la durée visée du texte</translation>
    </message>
    <message>
        <source>Show a reading line where the eye should rest</source>
        <translation>Afficher une ligne de lecture où le regard doit se poser</translation>
    </message>
    <message>
        <source>Reading line</source>
        <translation>Ligne de lecture</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>ligne %1</translation>
    </message>
    <message>
        <source>Counted from the top. In follow mode the next word&apos;s line is kept on the reading line, with what you just said above it.</source>
        <translation>Comptée depuis le haut. En mode suivi, la ligne du mot suivant reste sur la ligne de lecture, avec au-dessus ce que vous venez de dire.</translation>
    </message>
    <message>
        <source>Show text in [square brackets] as cue notes: dimmed, in italics and never read</source>
        <translation>Afficher le texte entre [crochets] comme des indications : atténué, en italique et jamais lu</translation>
    </message>
</context>
<context>
    <name>ShortcutsWindow</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Touches</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Anywhere (hot keys)</source>
        <translation>Partout (raccourcis globaux)</translation>
    </message>
    <message>
        <source>While the prompter shows</source>
        <translation>Pendant que le prompteur est affiché</translation>
    </message>
    <message>
        <source>Play or pause (with the presentation clicker option on)</source>
        <translation>Lire ou mettre en pause (avec l’option « Télécommande de présentation » activée)</translation>
    </message>
    <message>
        <source>Back a few lines (with the presentation clicker option on)</source>
        <translation>Reculer de quelques lignes (avec l’option « Télécommande de présentation » activée)</translation>
    </message>
    <message>
        <source>Hide the full-screen prompter (with the pointer on it)</source>
        <translation>Masquer le prompteur en plein écran (avec le pointeur dessus)</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>Clic</translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>Lire ou mettre en pause</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Molette</translation>
    </message>
    <message>
        <source>Move the text by hand</source>
        <translation>Déplacer le texte à la main</translation>
    </message>
    <message>
        <source>In this window</source>
        <translation>Dans cette fenêtre</translation>
    </message>
    <message>
        <source>%1, held</source>
        <translation>%1, maintenue</translation>
    </message>
    <message>
        <source>Previous paragraph (with the presentation clicker option on)</source>
        <translation type="vanished">Paragraphe précédent (avec l’option « Télécommande de présentation » activée)</translation>
    </message>
    <message>
        <source>Previous marker, or paragraph in a script without markers (with the presentation clicker option on)</source>
        <translation>Repère précédent, ou paragraphe précédent dans un texte sans repères (avec l’option télécommande de présentation activée)</translation>
    </message>
    <message>
        <source>Next marker, or paragraph in a script without markers (with the presentation clicker option on)</source>
        <translation>Repère suivant, ou paragraphe suivant dans un texte sans repères (avec l’option télécommande de présentation activée)</translation>
    </message>
    <message>
        <source>In the script&apos;s text</source>
        <translation>Dans le texte</translation>
    </message>
    <message>
        <source>Mark the paragraph, or take its marker off</source>
        <translation>Marquer le paragraphe, ou retirer son repère</translation>
    </message>
    <message>
        <source>Prompt from here: the caret&apos;s paragraph to the top of the prompter</source>
        <translation>Lire à partir d’ici : le paragraphe du curseur en haut du prompteur</translation>
    </message>
</context>
<context>
    <name>SpeedNote</name>
    <message>
        <source>Speed %1</source>
        <translation>Vitesse %1</translation>
    </message>
    <message>
        <source>Speed %1  ·  about %2 words a minute</source>
        <translation>Vitesse %1  ·  environ %2 mots par minute</translation>
    </message>
</context>
<context>
    <name>TakesView</name>
    <message>
        <source>Export…</source>
        <translation>Exporter…</translation>
    </message>
    <message>
        <source>Take</source>
        <translation>Prise</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Comparer avec</translation>
    </message>
    <message>
        <source>The text as it was read</source>
        <translation>Le texte tel qu’il a été lu</translation>
    </message>
    <message>
        <source>Struck through: passed over. Underlined: read twice. Click a word to move the prompter there.</source>
        <translation>Barré : sauté. Souligné : lu deux fois. Cliquez sur un mot pour y amener le prompteur.</translation>
    </message>
    <message>
        <source>Compare with no other take</source>
        <translation>Ne comparer avec aucune autre prise</translation>
    </message>
    <message>
        <source>Take %1 · %2 · %3</source>
        <translation>Prise %1 · %2 · %3</translation>
    </message>
    <message>
        <source>Compare with take %1</source>
        <translation>Comparer avec la prise %1</translation>
    </message>
    <message>
        <source>No takes of this script yet. Switch on following your voice and play from the start: each reading is kept here, as times only, never as sound.</source>
        <translation>Pas encore de prise de ce script. Activez le suivi de la voix et lancez depuis le début : chaque lecture est gardée ici, seulement sous forme de temps, jamais de son.</translation>
    </message>
    <message>
        <source>Takes are not kept: &quot;Keep a report of each take&quot; is off in the settings.</source>
        <translation>Les prises ne sont pas gardées : « Garder un compte rendu de chaque prise » est désactivé dans les réglages.</translation>
    </message>
    <message>
        <source>%1 long, %2 words a minute</source>
        <translation>%1, %2 mots par minute</translation>
    </message>
    <message>
        <source>, longest pause %1 s before “%2”</source>
        <translation>, plus longue pause %1 s avant « %2 »</translation>
    </message>
    <message>
        <source>, no pause longer than %1 s</source>
        <translation>, aucune pause de plus de %1 s</translation>
    </message>
    <message>
        <source>%1 of %2 words read, %3 passed over, %4 read twice</source>
        <translation>%1 mots lus sur %2, %3 sautés, %4 lus deux fois</translation>
    </message>
    <message>
        <source>The text has changed since this take: the marks may not line up.</source>
        <translation>Le texte a changé depuis cette prise : les marques peuvent être décalées.</translation>
    </message>
    <message>
        <source>There is no take to export.</source>
        <translation>Il n’y a aucune prise à exporter.</translation>
    </message>
    <message>
        <source>the picture of the pace could not be written to %1</source>
        <translation>l’image du débit n’a pas pu être écrite dans %1</translation>
    </message>
    <message>
        <source>Export the take</source>
        <translation>Exporter la prise</translation>
    </message>
    <message>
        <source> take</source>
        <translation> prise</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>The take could not be exported: %1</source>
        <translation>La prise n’a pas pu être exportée : %1</translation>
    </message>
    <message>
        <source>Take %1</source>
        <translation>Prise %1</translation>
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
        <source>Solvane could not save your scripts</source>
        <translation>Solvane n’a pas pu enregistrer vos textes</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Textes</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Lecture en cours</translation>
    </message>
    <message>
        <source>At the end</source>
        <translation>À la fin</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>%1:%2 left</source>
        <translation>encore %1:%2</translation>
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
        <translation>Lire</translation>
    </message>
    <message>
        <source>Hide the prompter</source>
        <translation>Masquer le prompteur</translation>
    </message>
    <message>
        <source>Show the prompter</source>
        <translation>Afficher le prompteur</translation>
    </message>
    <message>
        <source>Waiting for your voice</source>
        <translation>En attente de votre voix</translation>
    </message>
</context>
<context>
    <name>UndoDeleteBar</name>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Deleted “%1”</source>
        <translation>« %1 » supprimé</translation>
    </message>
</context>
<context>
    <name>UnsavedScripts</name>
    <message>
        <source>Quit Solvane</source>
        <translation>Quitter Solvane</translation>
    </message>
    <message>
        <source>Your scripts could not be saved.</source>
        <translation>Vos textes n’ont pas pu être enregistrés.</translation>
    </message>
    <message>
        <source>If you quit now, the changes since the last successful save are lost. You can save a copy of all your scripts somewhere else first.</source>
        <translation>Si vous quittez maintenant, les modifications depuis le dernier enregistrement réussi seront perdues. Vous pouvez d’abord enregistrer une copie de tous vos textes ailleurs.</translation>
    </message>
    <message>
        <source>Save a Copy…</source>
        <translation>Enregistrer une copie…</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Quitter sans enregistrer</translation>
    </message>
    <message>
        <source>Save a copy of your scripts</source>
        <translation>Enregistrer une copie de vos textes</translation>
    </message>
    <message>
        <source>Scripts (*.json)</source>
        <translation>Textes (*.json)</translation>
    </message>
    <message>
        <source>The copy could not be saved to %1 (%2).</source>
        <translation>La copie n’a pas pu être enregistrée dans %1 (%2).</translation>
    </message>
</context>
<context>
    <name>UserActions</name>
    <message>
        <source>Play or pause</source>
        <translation>Lire ou mettre en pause</translation>
    </message>
    <message>
        <source>play or pause</source>
        <translation>lire ou mettre en pause</translation>
    </message>
    <message>
        <source>Show or hide the prompter</source>
        <translation>Afficher ou masquer le prompteur</translation>
    </message>
    <message>
        <source>show or hide the prompter</source>
        <translation>afficher ou masquer le prompteur</translation>
    </message>
    <message>
        <source>Back to the start</source>
        <translation>Revenir au début</translation>
    </message>
    <message>
        <source>back to the start</source>
        <translation>revenir au début</translation>
    </message>
    <message>
        <source>Next paragraph</source>
        <translation>Paragraphe suivant</translation>
    </message>
    <message>
        <source>next paragraph</source>
        <translation>paragraphe suivant</translation>
    </message>
    <message>
        <source>Previous paragraph</source>
        <translation>Paragraphe précédent</translation>
    </message>
    <message>
        <source>previous paragraph</source>
        <translation>paragraphe précédent</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Plus vite</translation>
    </message>
    <message>
        <source>faster</source>
        <translation>plus vite</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Plus lentement</translation>
    </message>
    <message>
        <source>slower</source>
        <translation>plus lentement</translation>
    </message>
    <message>
        <source>Choose the script</source>
        <translation>Choisir le texte</translation>
    </message>
    <message>
        <source>choose the script</source>
        <translation>choisir le texte</translation>
    </message>
    <message>
        <source>Set the speed</source>
        <translation>Régler la vitesse</translation>
    </message>
    <message>
        <source>set the speed</source>
        <translation>régler la vitesse</translation>
    </message>
    <message>
        <source>Set the mode</source>
        <translation>Choisir le mode</translation>
    </message>
    <message>
        <source>set the mode</source>
        <translation>choisir le mode</translation>
    </message>
    <message>
        <source>Show the prompter</source>
        <translation>Afficher le prompteur</translation>
    </message>
    <message>
        <source>show the prompter</source>
        <translation>afficher le prompteur</translation>
    </message>
    <message>
        <source>Hide the prompter</source>
        <translation>Masquer le prompteur</translation>
    </message>
    <message>
        <source>hide the prompter</source>
        <translation>masquer le prompteur</translation>
    </message>
    <message>
        <source>Prompt in full screen</source>
        <translation>Afficher en plein écran</translation>
    </message>
    <message>
        <source>prompt in full screen</source>
        <translation>afficher en plein écran</translation>
    </message>
    <message>
        <source>Prompt in the panel</source>
        <translation>Afficher dans le panneau</translation>
    </message>
    <message>
        <source>prompt in the panel</source>
        <translation>afficher dans le panneau</translation>
    </message>
    <message>
        <source>Next marker</source>
        <translation>Repère suivant</translation>
    </message>
    <message>
        <source>next marker</source>
        <translation>repère suivant</translation>
    </message>
    <message>
        <source>Previous marker</source>
        <translation>Repère précédent</translation>
    </message>
    <message>
        <source>previous marker</source>
        <translation>repère précédent</translation>
    </message>
    <message>
        <source>Go to a marker</source>
        <translation>Aller à un repère</translation>
    </message>
    <message>
        <source>go to a marker</source>
        <translation>aller à un repère</translation>
    </message>
    <message>
        <source>Let clicks through the panel</source>
        <translation>Laisser passer les clics à travers le panneau</translation>
    </message>
    <message>
        <source>let clicks through the panel</source>
        <translation>laisser passer les clics à travers le panneau</translation>
    </message>
</context>
<context>
    <name>WebRemoteBridge</name>
    <message>
        <source>This script is too long to show on the phone (%L1 characters; up to %L2 are shown). The buttons still work.</source>
        <translation>Ce texte est trop long pour être affiché sur le téléphone (%L1 caractères ; jusqu’à %L2 sont affichés). Les boutons fonctionnent toujours.</translation>
    </message>
</context>
<context>
    <name>WebRemoteServer</name>
    <message>
        <source>This computer is not on a local network. Connect it to the same Wi-Fi or network as your phone.</source>
        <translation>Cet ordinateur n’est pas sur un réseau local. Connectez-le au même Wi-Fi ou réseau que votre téléphone.</translation>
    </message>
    <message>
        <source>Choose a port between 1024 and 65535.</source>
        <translation>Choisissez un port entre 1024 et 65535.</translation>
    </message>
    <message>
        <source>Port %1 is already in use by another program. Choose another port.</source>
        <translation>Le port %1 est déjà utilisé par un autre programme. Choisissez un autre port.</translation>
    </message>
    <message>
        <source>Cannot listen on port %1: %2</source>
        <translation>Impossible d’écouter sur le port %1 : %2</translation>
    </message>
</context>
<context>
    <name>WordTracker</name>
    <message>
        <source>Speech recognition is not available on this device just now.</source>
        <translation>La reconnaissance vocale n’est pas disponible sur cet appareil pour le moment.</translation>
    </message>
    <message>
        <source>No microphone was found.</source>
        <translation>Aucun micro n’a été trouvé.</translation>
    </message>
    <message>
        <source>The microphone could not be started.</source>
        <translation>Le micro n’a pas pu être démarré.</translation>
    </message>
</context>
</TS>
