// A polite stop from the session or a service manager (SIGTERM, or SIGINT from a
// terminal) ends the event loop, so the program shuts down in its own order: cameras,
// recorders, then the virtual camera, instead of being cut off mid-frame.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers for the life of this object; one per process.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signal);

private:
    void readSignal();

    QSocketNotifier* notifier = nullptr;
};
