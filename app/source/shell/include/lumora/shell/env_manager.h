// Facts about the machine the program runs on that the camera code asks about.
#pragma once

#include <QObject>

class EnvManager : public QObject {
    Q_OBJECT

public:
    static EnvManager& getInstance();

    bool isHaveBattery() const;
    bool isPowerAC() const;

signals:
    void appCrashed();

private:
    EnvManager() = default;
};
