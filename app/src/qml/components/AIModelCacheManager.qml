import QtQuick
import FirstLaunchHandler 1.0

// Start-at-log-on registration through the first-launch work.
QtObject {
    function addAutoLauncherWithStartup() { return FirstLaunchHandler.addAutoLauncherWithStartup() }
    function removeAutoLauncherWithStartup() { return FirstLaunchHandler.removeAutoLauncherWithStartup() }
}
