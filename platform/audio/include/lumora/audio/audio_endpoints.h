#pragma once

#include <QAudioDevice>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumora::audio {

// Capture: a microphone or line input. Loopback: what a playback device plays, read from
// the monitor source the sound server keeps for it.
enum class Flow { Capture, Loopback };

// The sound server names the monitor of a playback device after it with this prefix.
inline constexpr const char* kMonitorPrefix = "Monitor of ";

// The inputs of a flow, as Qt Multimedia reports them.
QList<QAudioDevice> endpoints(Flow flow);
QStringList endpointNames(const QList<QAudioDevice>& devices);

// Index of the first name that contains `wanted` (case-sensitive), or -1.
int matchEndpoint(const QStringList& names, const QString& wanted);

// Whether an input name belongs to the flow: monitors are loopback, all else capture.
bool belongsToFlow(const QString& inputName, Flow flow);

} // namespace lumora::audio
