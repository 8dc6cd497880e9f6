// Reads control texts aloud while a screen reader runs, on a thread of its own so
// that speech never holds up the interface.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

class NarratorManager : public QObject {
    Q_OBJECT
public:
    // Speaks one text to its end; false when it could not.
    using Speaker = std::function<bool(const QString& text)>;

    static NarratorManager* getInstance();
    explicit NarratorManager(QObject* parent = nullptr);
    // Speaks through `speaker` instead of the speech engine.
    explicit NarratorManager(Speaker speaker, QObject* parent = nullptr);
    ~NarratorManager() override;

    // Queued to the worker thread; requests are spoken one after another.
    Q_INVOKABLE void speak(const QString& text);

    // Whether a screen reader runs now.
    static bool isScreenReaderRunning();

signals:
    void speakStarted(const QString& text);
    void spoken(const QString& text, bool ok);

public slots:
    bool onSpeakStarted(const QString& text);

private:
    QThread thread_;
    Speaker speaker_;
};
