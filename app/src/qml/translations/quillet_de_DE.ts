<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Constants</name>
    <message>
        <source>480p (SD)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation>480p (SD)</translation>
    </message>
    <message>
        <source>720p (HD)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation>720p (HD)</translation>
    </message>
    <message>
        <source>1080p (FHD)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation>1080p (FHD)</translation>
    </message>
    <message>
        <source>1440p (2K)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation>1440p (2K)</translation>
    </message>
    <message>
        <source>2160p (4K, UHD)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation>2160p (4K, UHD)</translation>
    </message>
    <message>
        <source>360p (SD)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation>360p (SD)</translation>
    </message>
    <message>
        <source>Share as Window</source>
        <translation>Als Fenster teilen</translation>
    </message>
    <message>
        <source>Save a PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>Snap Photo</source>
        <translation>Foto aufnehmen</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Aufnahme starten</translation>
    </message>
    <message>
        <source>Start Livestream</source>
        <translation>Livestream starten</translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation>Aufnahme anhalten</translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation>Aufnahme fortsetzen</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>Stop Livestream</source>
        <translation>Livestream beenden</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Office</source>
        <translation>Büro</translation>
    </message>
    <message>
        <source>Cafe</source>
        <translation>Café</translation>
    </message>
    <message>
        <source>Living room</source>
        <translation>Wohnzimmer</translation>
    </message>
    <message>
        <source>Outdoor</source>
        <translation>Im Freien</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Filter</source>
        <extracomment>The same word in German.</extracomment>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>Translation</name>
    <message>
        <source>Select Auto Camera Sources</source>
        <translation>Quellen für die Kamera-Automatik wählen</translation>
    </message>
    <message>
        <source>Drag a camera here</source>
        <translation>Kamera hierher ziehen</translation>
    </message>
    <message>
        <source>Natural tone</source>
        <translation>Natürlicher Hautton</translation>
    </message>
    <message>
        <source>Appearance filter</source>
        <translation>Aussehen-Filter</translation>
    </message>
    <message>
        <source>Controls are disabled during the Be Right Back mode.</source>
        <translation>Die Steuerelemente sind im Modus „Bin gleich zurück“ deaktiviert.</translation>
    </message>
    <message>
        <source>Auto frame</source>
        <translation>Automatischer Bildausschnitt</translation>
    </message>
    <message>
        <source>Wide</source>
        <translation>Weit</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Porträt</translation>
    </message>
    <message>
        <source>Tight</source>
        <translation>Eng</translation>
    </message>
    <message>
        <source>Enhance</source>
        <translation>Verbessern</translation>
    </message>
    <message>
        <source>Backlight adjustment</source>
        <translation>Gegenlichtausgleich</translation>
    </message>
    <message>
        <source>Low light adjustment</source>
        <translation>Ausgleich bei wenig Licht</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>End Manual Keystone</source>
        <translation>Manuelle Trapezkorrektur beenden</translation>
    </message>
    <message>
        <source>End Automatic Keystone</source>
        <translation>Automatische Trapezkorrektur beenden</translation>
    </message>
    <message>
        <source>Manual Keystone</source>
        <translation>Manuelle Trapezkorrektur</translation>
    </message>
    <message>
        <source>Automatic Keystone</source>
        <translation>Automatische Trapezkorrektur</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Be Right Back</source>
        <translation>Bin gleich zurück</translation>
    </message>
    <message>
        <source>TQ Lumora</source>
        <extracomment>Product name; not translated.</extracomment>
        <translation>TQ Lumora</translation>
    </message>
    <message>
        <source>End Be Right Back</source>
        <translation>„Bin gleich zurück“ beenden</translation>
    </message>
    <message>
        <source>Swap Camera</source>
        <translation>Kamera wechseln</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Do not show me again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Image Error</source>
        <translation>Bildfehler</translation>
    </message>
    <message>
        <source>Uploaded file is not a valid image. Only JPG, JPEG and PNG files within 5MB are allowed.</source>
        <translation>Die hochgeladene Datei ist kein gültiges Bild. Erlaubt sind nur JPG-, JPEG- und PNG-Dateien bis 5 MB.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Add new</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Zoom in first to pan</source>
        <translation>Zum Schwenken zuerst vergrößern</translation>
    </message>
    <message>
        <source>Switch Spots</source>
        <translation>Plätze tauschen</translation>
    </message>
    <message>
        <source>Configure Live Stream</source>
        <translation>Livestream einrichten</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Connect a RTMP Server</source>
        <translation>Mit einem RTMP-Server verbinden</translation>
    </message>
    <message>
        <source>Stream URL</source>
        <translation>Stream-URL</translation>
    </message>
    <message>
        <source>Configure your live stream at the website of the streaming service of your choice. While there, copy the rtmp server address provided, and paste it here.</source>
        <translation>Richten Sie Ihren Livestream auf der Website des Streamingdienstes Ihrer Wahl ein. Kopieren Sie dort die angegebene RTMP-Serveradresse und fügen Sie sie hier ein.</translation>
    </message>
    <message>
        <source>rtmp://</source>
        <extracomment>Address scheme; not translated.</extracomment>
        <translation>rtmp://</translation>
    </message>
    <message>
        <source>Stream Key</source>
        <translation>Stream-Schlüssel</translation>
    </message>
    <message>
        <source>Paste stream key</source>
        <translation>Stream-Schlüssel einfügen</translation>
    </message>
    <message>
        <source>Start Live Stream</source>
        <translation>Livestream starten</translation>
    </message>
    <message>
        <source>Finding the RTMP Server Address</source>
        <translation>So finden Sie die RTMP-Serveradresse</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Annehmen</translation>
    </message>
    <message>
        <source>Layouts</source>
        <translation>Anordnungen</translation>
    </message>
    <message>
        <source>Brings out your natural skin tone by reducing reflection and interference from external lighting.</source>
        <translation>Bringt Ihren natürlichen Hautton zur Geltung, indem Reflexionen und Störungen durch äußere Lichtquellen verringert werden.</translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation>Geteilter Bildschirm</translation>
    </message>
    <message>
        <source>Picture-in-Picture</source>
        <translation>Bild im Bild</translation>
    </message>
    <message>
        <source>Large/Small</source>
        <translation>Groß/Klein</translation>
    </message>
    <message>
        <source>Stop and Save recording?</source>
        <translation>Aufnahme beenden und speichern?</translation>
    </message>
    <message>
        <source>File will be saved to your Videos folder as</source>
        <translation>Die Datei wird in Ihrem Ordner „Videos“ gespeichert unter dem Namen</translation>
    </message>
    <message>
        <source>Don&apos;t have access to this folder</source>
        <translation>Kein Zugriff auf diesen Ordner</translation>
    </message>
    <message>
        <source>Recording..</source>
        <translation>Aufnahme..</translation>
    </message>
    <message>
        <source>Paused..</source>
        <translation>Angehalten..</translation>
    </message>
    <message>
        <source>Camera preview not available</source>
        <translation>Kameravorschau nicht verfügbar</translation>
    </message>
    <message>
        <source>Please select your camera or connect to another camera.</source>
        <translation>Bitte wählen Sie Ihre Kamera aus oder schließen Sie eine andere Kamera an.</translation>
    </message>
    <message>
        <source>Camera being used by another application</source>
        <translation>Die Kamera wird von einer anderen Anwendung verwendet</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Drag to another corner</source>
        <translation>In eine andere Ecke ziehen</translation>
    </message>
    <message>
        <source>Video control</source>
        <translation>Videosteuerung</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Mixer</source>
        <translation>Mischpult</translation>
    </message>
    <message>
        <source>Shape too irregular</source>
        <translation>Form zu unregelmäßig</translation>
    </message>
    <message>
        <source>Do you want to delete</source>
        <translation>Wirklich löschen:</translation>
    </message>
    <message>
        <source>Connect another camera</source>
        <translation>Weitere Kamera anschließen</translation>
    </message>
    <message>
        <source>Higher resolution may affect performance</source>
        <translation>Eine höhere Auflösung kann die Leistung beeinträchtigen</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Auto Camera</source>
        <translation>Kamera-Automatik</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <translation>Aufnahme verwerfen</translation>
    </message>
    <message>
        <source>Cancel recording?</source>
        <translation>Aufnahme verwerfen?</translation>
    </message>
    <message>
        <source>Your recording will be deleted forever.</source>
        <translation>Ihre Aufnahme wird endgültig gelöscht.</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Low battery usage</source>
        <translation>Geringer Akkuverbrauch</translation>
    </message>
    <message>
        <source>Medium battery usage</source>
        <translation>Mittlerer Akkuverbrauch</translation>
    </message>
    <message>
        <source>High battery usage</source>
        <translation>Hoher Akkuverbrauch</translation>
    </message>
    <message>
        <source>We recommend using the selected features when plugged in.</source>
        <translation>Wir empfehlen, die ausgewählten Funktionen im Netzbetrieb zu verwenden.</translation>
    </message>
    <message>
        <source>Enhance your video experience</source>
        <translation>Verbessern Sie Ihr Videoerlebnis</translation>
    </message>
    <message>
        <source>With features like camera panning to follow you during calls, improved lighting correction, and the ability to add background blur or substitute backgrounds, you&apos;ll always look your best.</source>
        <translation>Mit Funktionen wie einer Kamera, die Ihnen während eines Anrufs folgt, einer verbesserten Lichtkorrektur und der Möglichkeit, den Hintergrund weichzuzeichnen oder zu ersetzen, sehen Sie immer gut aus.</translation>
    </message>
    <message>
        <source>Lets get you ready for your next video call.</source>
        <translation>Machen Sie sich bereit für Ihren nächsten Videoanruf.</translation>
    </message>
    <message>
        <source>Camera Input</source>
        <translation>Kameraeingang</translation>
    </message>
    <message>
        <source>Anti- flicker</source>
        <translation>Flimmerreduzierung</translation>
    </message>
    <message>
        <source>50Hz</source>
        <translation>50 Hz</translation>
    </message>
    <message>
        <source>60Hz</source>
        <translation>60 Hz</translation>
    </message>
    <message>
        <source>Enable this feature to reduce the flickering effect caused by artificial lighting, such as fluorescent or LED lights, in your video footage. Adjust the frequency to match the power source in your location (50Hz or 60Hz) for optimal results.</source>
        <translation>Aktivieren Sie diese Funktion, um in Ihren Videoaufnahmen das Flimmern durch künstliche Beleuchtung wie Leuchtstoff- oder LED-Lampen zu verringern. Stellen Sie für optimale Ergebnisse die Frequenz Ihres örtlichen Stromnetzes ein (50 Hz oder 60 Hz).</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Eye contact</source>
        <translation>Blickkontakt</translation>
    </message>
    <message>
        <source>Helps you to appear to make eye contact with your audience.</source>
        <translation>Lässt es so aussehen, als hielten Sie Blickkontakt mit Ihrem Publikum.</translation>
    </message>
    <message>
        <source>TQ Lumora Video</source>
        <extracomment>Product name; not translated.</extracomment>
        <translation>TQ Lumora Video</translation>
    </message>
    <message>
        <source>TQ Lumora Video View</source>
        <translation>TQ Lumora Video-Ansicht</translation>
    </message>
    <message>
        <source>TQ Lumora Virtual Camera</source>
        <extracomment>Name of the camera device that other programs list; not translated.</extracomment>
        <translation>TQ Lumora Virtual Camera</translation>
    </message>
    <message>
        <source>Use TQ Lumora Camera as the camera source in your favorite streaming or conferencing app such as Zoom, Teams, or WebEx.</source>
        <translation>Verwenden Sie TQ Lumora Camera als Kameraquelle in Ihrer bevorzugten Streaming- oder Konferenz-App, etwa Zoom, Teams oder WebEx.</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Gallery View</source>
        <translation>Galerieansicht</translation>
    </message>
    <message>
        <source>Enhance your image in low light conditions. Note: Modifying these settings may result in lower image quality or increased noise levels in darker environments.</source>
        <translation>Verbessert Ihr Bild bei schwachem Licht. Hinweis: Das Ändern dieser Einstellungen kann in dunkler Umgebung zu geringerer Bildqualität oder stärkerem Bildrauschen führen.</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Kameras</translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Kameraeinstellungen</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Auto camera</source>
        <translation>Kamera-Automatik</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Bild im Bild</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Geteilt</translation>
    </message>
    <message>
        <source>70/30</source>
        <extracomment>Size ratio of the two pictures; not translated.</extracomment>
        <translation>70/30</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Anordnung</translation>
    </message>
    <message>
        <source>To enable or disable this feature requires a restart of this application.</source>
        <translation>Zum Ein- oder Ausschalten dieser Funktion muss die Anwendung neu gestartet werden.</translation>
    </message>
    <message>
        <source>Frames your face with more of your background shown.</source>
        <translation>Zeigt Ihr Gesicht mit mehr Hintergrund.</translation>
    </message>
    <message>
        <source>Frames your face in a portrait style.</source>
        <translation>Zeigt Ihr Gesicht im Porträtstil.</translation>
    </message>
    <message>
        <source>Frames your face so that it fills most of the screen.</source>
        <translation>Zeigt Ihr Gesicht so, dass es den größten Teil des Bildschirms ausfüllt.</translation>
    </message>
    <message>
        <source>Identifies multiple people within the camera&apos;s view and frames them individually.</source>
        <translation>Erkennt mehrere Personen im Sichtfeld der Kamera und zeigt jede in einem eigenen Ausschnitt.</translation>
    </message>
    <message>
        <source>Automatically selects a camera source based on where you are looking. This is disabled when only one camera is connected</source>
        <translation>Wählt die Kameraquelle automatisch danach, wohin Sie schauen. Diese Funktion ist nicht verfügbar, wenn nur eine Kamera angeschlossen ist</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Version %1 </source>
        <extracomment>&quot;Version&quot; is the same word in German.</extracomment>
        <translation>Version %1 </translation>
    </message>
    <message>
        <source>The recording was stopped and saved to %1</source>
        <translation>Die Aufnahme wurde beendet und unter %1 gespeichert</translation>
    </message>
    <message>
        <source>The picture could not be saved</source>
        <translation>Das Bild konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The picture could not be saved: %1</source>
        <translation>Das Bild konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The recording stopped: %1. What was recorded until then (%2) is saved as %3</source>
        <translation>Die Aufnahme wurde beendet: %1. Das bis dahin Aufgenommene (%2) ist gespeichert als %3</translation>
    </message>
    <message>
        <source>The recording stopped: %1. Nothing was recorded.</source>
        <translation>Die Aufnahme wurde beendet: %1. Es wurde nichts aufgenommen.</translation>
    </message>
    <message>
        <source>The live stream stopped: %1</source>
        <translation>Der Livestream wurde beendet: %1</translation>
    </message>
    <message>
        <source>The Stream URL must begin with rtmp:// or rtmps://</source>
        <translation>Die Stream-URL muss mit rtmp:// oder rtmps:// beginnen</translation>
    </message>
    <message>
        <source>Replace the file?</source>
        <translation>Datei ersetzen?</translation>
    </message>
    <message>
        <source>A file with this name already exists and will be replaced:</source>
        <translation>Eine Datei mit diesem Namen ist bereits vorhanden und wird ersetzt:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>The folder for recordings in progress cannot be used</source>
        <translation>Der Ordner für laufende Aufnahmen kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation>Aufnahme anhalten</translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation>Aufnahme fortsetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Einklappen</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Ausklappen</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>Quelle 1</translation>
    </message>
    <message>
        <source>Source 2</source>
        <translation>Quelle 2</translation>
    </message>
    <message>
        <source>Layout 1</source>
        <translation>Anordnung 1</translation>
    </message>
    <message>
        <source>Layout 2</source>
        <translation>Anordnung 2</translation>
    </message>
    <message>
        <source>toggle switch</source>
        <translation>Umschalter</translation>
    </message>
    <message>
        <source>Start TQ Lumora Video when I sign in</source>
        <translation>TQ Lumora Video starten, wenn ich mich anmelde</translation>
    </message>
    <message>
        <source>An effect cannot run</source>
        <translation>Ein Effekt kann nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>Cannot run %1: the model file %2 is missing.</source>
        <translation>Start nicht möglich: %1. Die Modelldatei %2 fehlt.</translation>
    </message>
    <message>
        <source>Cannot run %1: the model files %2 are missing.</source>
        <translation>Start nicht möglich: %1. Die Modelldateien %2 fehlen.</translation>
    </message>
    <message>
        <source>Cannot run %1: the model could not be loaded.</source>
        <translation>Start nicht möglich: %1. Das Modell konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Cannot run %1: the picture %2 cannot be read.</source>
        <translation>Start nicht möglich: %1. Das Bild %2 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Low light can be changed once the recording or live stream has ended.</source>
        <translation>Der Ausgleich bei wenig Licht kann geändert werden, sobald die Aufnahme oder der Livestream beendet ist.</translation>
    </message>
    <message>
        <source>Image files(*.jpg *.jpeg)</source>
        <translation>Bilddateien(*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Adobe PDF files(*.pdf)</source>
        <translation>Adobe-PDF-Dateien(*.pdf)</translation>
    </message>
    <message>
        <source>Video files(*.mp4)</source>
        <translation>Videodateien(*.mp4)</translation>
    </message>
    <message>
        <source>Image file(*.jpg *.jpeg *.png)</source>
        <translation>Bilddatei(*.jpg *.jpeg *.png)</translation>
    </message>
    <message>
        <source>Enter a file name without &quot;/&quot;</source>
        <translation>Geben Sie einen Dateinamen ohne „/“ ein</translation>
    </message>
    <message>
        <source>There is no picture to save yet</source>
        <translation>Es gibt noch kein Bild zum Speichern</translation>
    </message>
    <message>
        <source>The recording could not be saved as %1 (%2). It is kept at %3</source>
        <extracomment>%1 the file the user chose, %2 why it failed, %3 where the recording is now.</extracomment>
        <translation>Die Aufnahme konnte nicht als %1 gespeichert werden (%2). Sie liegt unter %3</translation>
    </message>
    <message>
        <source>Enter the Stream URL</source>
        <translation>Geben Sie die Stream-URL ein</translation>
    </message>
    <message>
        <source>The Stream URL must not contain spaces</source>
        <translation>Die Stream-URL darf keine Leerzeichen enthalten</translation>
    </message>
    <message>
        <source>The Stream URL must name a server, as in rtmp://server/app</source>
        <translation>Die Stream-URL muss einen Server nennen, etwa rtmp://server/app</translation>
    </message>
</context>
</TS>
