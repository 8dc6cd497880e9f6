<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Constants</name>
    <message>
        <source>480p (SD)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>720p (HD)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1080p (FHD)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1440p (2K)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2160p (4K, UHD)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>360p (SD)</source>
        <extracomment>Code; not translated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share as Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save a PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Livestream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Livestream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Office</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Living room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outdoor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <extracomment>The same word in German.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Translation</name>
    <message>
        <source>Select Auto Camera Sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag a camera here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Natural tone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controls are disabled during the Be Right Back mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enhance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backlight adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low light adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Manual Keystone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Automatic Keystone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Keystone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Keystone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Be Right Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TQ Lumora</source>
        <extracomment>Product name; not translated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Be Right Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not show me again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded file is not a valid image. Only JPG, JPEG and PNG files within 5MB are allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in first to pan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Spots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Live Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect a RTMP Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure your live stream at the website of the streaming service of your choice. While there, copy the rtmp server address provided, and paste it here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rtmp://</source>
        <extracomment>Address scheme; not translated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste stream key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Live Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finding the RTMP Server Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brings out your natural skin tone by reducing reflection and interference from external lighting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture-in-Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large/Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop and Save recording?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File will be saved to your Videos folder as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t have access to this folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera preview not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select your camera or connect to another camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera being used by another application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag to another corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shape too irregular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect another camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Higher resolution may affect performance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel recording?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your recording will be deleted forever.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low battery usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium battery usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High battery usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We recommend using the selected features when plugged in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enhance your video experience</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With features like camera panning to follow you during calls, improved lighting correction, and the ability to add background blur or substitute backgrounds, you&apos;ll always look your best.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lets get you ready for your next video call.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anti- flicker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>60Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable this feature to reduce the flickering effect caused by artificial lighting, such as fluorescent or LED lights, in your video footage. Adjust the frequency to match the power source in your location (50Hz or 60Hz) for optimal results.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eye contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Helps you to appear to make eye contact with your audience.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TQ Lumora Video</source>
        <extracomment>Product name; not translated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TQ Lumora Video View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TQ Lumora Virtual Camera</source>
        <extracomment>Name of the camera device that other programs list; not translated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use TQ Lumora Camera as the camera source in your favorite streaming or conferencing app such as Zoom, Teams, or WebEx.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gallery View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enhance your image in low light conditions. Note: Modifying these settings may result in lower image quality or increased noise levels in darker environments.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>70/30</source>
        <extracomment>Size ratio of the two pictures; not translated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To enable or disable this feature requires a restart of this application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames your face with more of your background shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames your face in a portrait style.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames your face so that it fills most of the screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identifies multiple people within the camera&apos;s view and frames them individually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically selects a camera source based on where you are looking. This is disabled when only one camera is connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 </source>
        <extracomment>&quot;Version&quot; is the same word in German.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording was stopped and saved to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture could not be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording stopped: %1. What was recorded until then (%2) is saved as %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording stopped: %1. Nothing was recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The live stream stopped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Stream URL must begin with rtmp:// or rtmps://</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace the file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file with this name already exists and will be replaced:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder for recordings in progress cannot be used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>toggle switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start TQ Lumora Video when I sign in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An effect cannot run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot run %1: the model file %2 is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot run %1: the model files %2 are missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot run %1: the model could not be loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot run %1: the picture %2 cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low light can be changed once the recording or live stream has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image files(*.jpg *.jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adobe PDF files(*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video files(*.mp4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image file(*.jpg *.jpeg *.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a file name without &quot;/&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no picture to save yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording could not be saved as %1 (%2). It is kept at %3</source>
        <extracomment>%1 the file the user chose, %2 why it failed, %3 where the recording is now.</extracomment>
    </message>
    <message>
        <source>Enter the Stream URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Stream URL must not contain spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Stream URL must name a server, as in rtmp://server/app</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
