#include "lumora/audio/audio_endpoints.h"

#include <QMediaDevices>

namespace lumora::audio {

bool belongsToFlow(const QString& inputName, Flow flow) {
    return inputName.startsWith(QLatin1String(kMonitorPrefix)) == (flow == Flow::Loopback);
}

QList<QAudioDevice> endpoints(Flow flow) {
    QList<QAudioDevice> selected;
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
        if (belongsToFlow(device.description(), flow)) {
            selected << device;
        }
    }
    return selected;
}

QStringList endpointNames(const QList<QAudioDevice>& devices) {
    QStringList names;
    for (const QAudioDevice& device : devices) {
        names << device.description();
    }
    return names;
}

int matchEndpoint(const QStringList& names, const QString& wanted) {
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].contains(wanted, Qt::CaseSensitive)) {
            return i;
        }
    }
    return -1;
}

} // namespace lumora::audio
