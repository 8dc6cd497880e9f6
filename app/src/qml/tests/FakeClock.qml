import QtQuick

// A clock that moves only when a test says so. `timerComponent` makes timers with the
// interface of Timer that fire from `advance`; `now()` serves as a millisecond clock.
QtObject {
    id: clock

    property real time: 1000000
    property var timers: []

    function now() { return time }

    property Component timerComponent: Component {
        QtObject {
            id: timer
            property int interval: 1000
            property bool repeat: false
            property bool running: false
            property real due: 0
            signal triggered

            function start() {
                if (!running)
                    restart()
            }
            function restart() {
                due = clock.time + interval
                running = true
            }
            function stop() { running = false }
            Component.onCompleted: clock.timers.push(timer)
        }
    }

    function advance(ms) {
        var end = time + ms
        for (;;) {
            var next = null
            timers.forEach(function(t) {
                if (t.running && t.due <= end && (next === null || t.due < next.due))
                    next = t
            })
            if (next === null)
                break
            time = next.due
            if (next.repeat)
                next.due += next.interval
            else
                next.running = false
            next.triggered()
        }
        time = end
    }
}
