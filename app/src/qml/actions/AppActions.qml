pragma Singleton
import QtQuick
import QuickFlux 1.1
import "."

// One creator per action. The argument travels unchanged as the message, except for
// setBusyLoading (wrapped as {value}) and the creators without arguments (an empty string).
ActionCreator {
    signal dataLoaded
    function setBusyLoading(value) { dispatch(ActionTypes.setBusyLoading, { value: value }) }
    function showDialog(message) { dispatch(ActionTypes.showDialog, message) }
    function checkCameraConfigs() { dispatch(ActionTypes.checkCameraConfigs, "") }
    function checkCameraDevices(message) { dispatch(ActionTypes.checkCameraDevices, message) }
    function addNewCameraConfig() { dispatch(ActionTypes.addNewCameraConfig, "") }
    function deleteCameraConfig(message) { dispatch(ActionTypes.deleteCameraConfig, message) }
    function updateCameraConfig(message) { dispatch(ActionTypes.updateCameraConfig, message) }
    function updateConfigInfo(message) { dispatch(ActionTypes.updateConfigInfo, message) }
    function setCanOpenCamera(message) { dispatch(ActionTypes.setCanOpenCamera, message) }
    function checkLayoutConfig() { dispatch(ActionTypes.checkLayoutConfig, "") }
    function setSavePDFStatus(message) { dispatch(ActionTypes.setSavePDFStatus, message) }
    function setSnapPhotoStatus(message) { dispatch(ActionTypes.setSnapPhotoStatus, message) }
    function setRecordStatus(message) { dispatch(ActionTypes.setRecordStatus, message) }
    function setLiveStatus(message) { dispatch(ActionTypes.setLiveStatus, message) }
    function setLayoutSelectIndex(message) { dispatch(ActionTypes.setLayoutSelectIndex, message) }
    function setLayoutConfig(message) { dispatch(ActionTypes.setLayoutConfig, message) }
    function setEnv(message) { dispatch(ActionTypes.setEnv, message) }
    function checkDeveloperConfig() { dispatch(ActionTypes.checkDeveloperConfig, "") }
    function setDeveloperConfig(message) { dispatch(ActionTypes.setDeveloperConfig, message) }
    function setIsBackgroundModelReady(message) { dispatch(ActionTypes.setIsBackgroundModelReady, message) }
    function setIsKeystoneModelReady(message) { dispatch(ActionTypes.setIsKeystoneModelReady, message) }
    function setIsMixerRestore(message) { dispatch(ActionTypes.setIsMixerRestore, message) }
    function setBorderlessSwitch(message) { dispatch(ActionTypes.setBorderlessSwitch, message) }
    function setSmallPreviewPositionRatio(message) { dispatch(ActionTypes.setSmallPreviewPositionRatio, message) }
    function setUserSelectFolder(message) { dispatch(ActionTypes.setUserSelectFolder, message) }
    function setRecommendResolution() { dispatch(ActionTypes.setRecommendResolution, "") }
    function setBusyLoadingText(message) { dispatch(ActionTypes.setBusyLoadingText, message) }
    function setRecordingTimeSwitch(message) { dispatch(ActionTypes.setRecordingTimeSwitch, message) }
    function setCacheCharacter(message) { dispatch(ActionTypes.setCacheCharacter, message) }
    function setFlattenPopInfo(message) { dispatch(ActionTypes.setFlattenPopInfo, message) }
    function setVideoSavePath(message) { dispatch(ActionTypes.setVideoSavePath, message) }
    function setVideoTempSavePath(message) { dispatch(ActionTypes.setVideoTempSavePath, message) }
    function setBgData(message) { dispatch(ActionTypes.setBgData, message) }
    function checkTQDisplayCamera(message) { dispatch(ActionTypes.checkTQDisplayCamera, message) }
    function checkConfiguration(message) { dispatch(ActionTypes.checkConfiguration, message) }
    function setCameraList(message) { dispatch(ActionTypes.setCameraList, message) }
    function setCameraNames(message) { dispatch(ActionTypes.setCameraNames, message) }
    function setCurCameraId(message) { dispatch(ActionTypes.setCurCameraId, message) }
    function setIsStopAllCamera(message) { dispatch(ActionTypes.setIsStopAllCamera, message) }
    function setIsBRB(message) { dispatch(ActionTypes.setIsBRB, message) }
    function setBRBImage(message) { dispatch(ActionTypes.setBRBImage, message) }
    function setIsPluggingInAndOutCamera(message) { dispatch(ActionTypes.setIsPluggingInAndOutCamera, message) }
    function setIsNeedUpdateCamera(message) { dispatch(ActionTypes.setIsNeedUpdateCamera, message) }
    function setScreenSize(message) { dispatch(ActionTypes.setScreenSize, message) }
    function setCameraKeystoneInfo(message) { dispatch(ActionTypes.setCameraKeystoneInfo, message) }
    function removeCameraKeystoneInfo(message) { dispatch(ActionTypes.removeCameraKeystoneInfo, message) }
    function setAutoCameraList(message) { dispatch(ActionTypes.setAutoCameraList, message) }
    function setIsDraggingData(message) { dispatch(ActionTypes.setIsDraggingData, message) }
    function setKeystoneType(message) { dispatch(ActionTypes.setKeystoneType, message) }
    function setSidebarExpand(message) { dispatch(ActionTypes.setSidebarExpand, message) }
    function setCameraShowSwitch(message) { dispatch(ActionTypes.setCameraShowSwitch, message) }
    function setIsFocusRightTabbar(message) { dispatch(ActionTypes.setIsFocusRightTabbar, message) }
    function setIsShowMask(message) { dispatch(ActionTypes.setIsShowMask, message) }
    function setIsSaveRecord(message) { dispatch(ActionTypes.setIsSaveRecord, message) }
    function setDevShowAutoFrame(message) { dispatch(ActionTypes.setDevShowAutoFrame, message) }
    function setIsStopAndDeleteRecord(message) { dispatch(ActionTypes.setIsStopAndDeleteRecord, message) }
    function setCameraResolution(message) { dispatch(ActionTypes.setCameraResolution, message) }
    function setNeedUpdateCameraResolution(message) { dispatch(ActionTypes.setNeedUpdateCameraResolution, message) }
    function setBackgroundData(message) { dispatch(ActionTypes.setBackgroundData, message) }
    function setIsGlobalReady(message) { dispatch(ActionTypes.setIsGlobalReady, message) }
    function setIsQmlDataReady(message) { dispatch(ActionTypes.setIsQmlDataReady, message) }
    function setIsFaceDAReady(message) { dispatch(ActionTypes.setIsFaceDAReady, message) }
    function setIsFaceSegReady(message) { dispatch(ActionTypes.setIsFaceSegReady, message) }
    function setAFCompHeight(message) { dispatch(ActionTypes.setAFCompHeight, message) }
    function setEnhanceCompHeight(message) { dispatch(ActionTypes.setEnhanceCompHeight, message) }
    function setBackgroundCompHeignt(message) { dispatch(ActionTypes.setBackgroundCompHeignt, message) }
    function setHasBattery(message) { dispatch(ActionTypes.setHasBattery, message) }
    function setIsPowerAC(message) { dispatch(ActionTypes.setIsPowerAC, message) }
    function setBatteryUsage(message) { dispatch(ActionTypes.setBatteryUsage, message) }
    function checkBatteryUsage(message) { dispatch(ActionTypes.checkBatteryUsage, message) }
    function setFeatureFlags(message) { dispatch(ActionTypes.setFeatureFlags, message) }
    function setIsFirstStart(message) { dispatch(ActionTypes.setIsFirstStart, message) }
    function setIsShowTutorial(message) { dispatch(ActionTypes.setIsShowTutorial, message) }
    function setIsAutoLauncherWithSystemStartup(message) { dispatch(ActionTypes.setIsAutoLauncherWithSystemStartup, message) }
    function setBgId(message) { dispatch(ActionTypes.setBgId, message) }
    function setAppVisible(message) { dispatch(ActionTypes.setAppVisible, message) }
    function setCurrentPageId(message) { dispatch(ActionTypes.setCurrentPageId, message) }
    function setFirstStartPrintLog(message) { dispatch(ActionTypes.setFirstStartPrintLog, message) }
    function setQmlHasLoaded(message) { dispatch(ActionTypes.setQmlHasLoaded, message) }
    function setIsAlgoReady(message) { dispatch(ActionTypes.setIsAlgoReady, message) }
}
