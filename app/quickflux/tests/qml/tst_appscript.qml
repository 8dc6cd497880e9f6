import QtQuick 2.0
import QtTest 1.2
import QuickFlux 1.1

TestCase {
    name: "AppScript"

    property var log: []

    Item {
        id: emitter
        signal pair(int a, string b)
    }

    AppScript {
        id: triggered
        runWhen: "script.start"
        script: {
            log.push("started:" + message.n)
            once("script.step", function(m) { log.push("step:" + m.n) })
        }
        onFinished: function(code) { log.push("finished:" + code) }
    }

    AppScript {
        id: immediate
        script: log.push("immediate")
        onStarted: log.push("immediate.started")
        onFinished: function(code) { log.push("immediate.finished:" + code) }
    }

    AppScript {
        id: manual
        property int mode: 0
        script: {
            if (mode === 0) {
                on("script.every", function() { log.push("every") })
            } else if (mode === 1) {
                once("script.exit", function() { log.push("first"); exit(5) })
                once("script.exit", function() { log.push("second") })
            } else if (mode === 2) {
                once("script.chain", function() {
                    log.push("chain.1")
                    once("script.chain", function() { log.push("chain.late") })
                }).then("script.chain2", function() { log.push("chain.2") })
            } else if (mode === 3) {
                once(emitter.pair, function(a, b) { log.push("pair:" + a + ":" + b) })
            } else if (mode === 4) {
                run()
            } else if (mode === 5) {
                once(42, function() { log.push("never") })
            }
        }
        onFinished: function(code) { log.push("manual.finished:" + code) }
    }

    AppScript { id: one; script: once("group.never", function() {}) }
    AppScript { id: two; script: once("group.never", function() {}) }
    AppScriptGroup { id: group; scripts: [one, two] }

    function init() { log = [] }
    function cleanup() { manual.exit(); manual.autoExit = true; triggered.exit(); log = [] }

    function test_runWhenStartsAndRestarts() {
        AppDispatcher.dispatch("script.start", {n: 1})
        verify(triggered.running)
        AppDispatcher.dispatch("script.start", {n: 2})
        compare(log, ["started:1", "finished:-1", "started:2"])
        AppDispatcher.dispatch("script.step", {n: 3})
        compare(log, ["started:1", "finished:-1", "started:2", "step:3", "finished:0"])
        verify(!triggered.running)
    }

    function test_scriptWithoutWaitsFinishesAtOnce() {
        immediate.run()
        compare(log, ["immediate.started", "immediate", "immediate.finished:0"])
    }

    function test_onFiresUntilExit() {
        manual.mode = 0
        manual.run()
        AppDispatcher.dispatch("script.every")
        AppDispatcher.dispatch("script.every")
        manual.exit(2)
        AppDispatcher.dispatch("script.every")
        compare(log, ["every", "every", "manual.finished:2"])
    }

    function test_exitInACallbackSkipsTheRest() {
        manual.mode = 1
        manual.run()
        AppDispatcher.dispatch("script.exit")
        compare(log, ["first", "manual.finished:5"])
    }

    function test_thenWaitsForItsOwnCondition() {
        manual.mode = 2
        manual.autoExit = false
        manual.run()
        AppDispatcher.dispatch("script.chain")
        compare(log, ["chain.1", "chain.late"])
        AppDispatcher.dispatch("script.chain2")
        compare(log, ["chain.1", "chain.late", "chain.2"])
        verify(manual.running)
    }

    function test_signalConditionPassesTheArguments() {
        manual.mode = 3
        manual.run()
        emitter.pair(4, "four")
        compare(log, ["pair:4:four", "manual.finished:0"])
    }

    function test_runInsideTheScriptIsRefused() {
        manual.mode = 4
        ignoreWarning("AppScript::run(): Don't call run() within script / wait callback")
        manual.run()
        compare(log, ["manual.finished:0"])
    }

    function test_invalidConditionWarnsAndNeverFires() {
        manual.mode = 5
        ignoreWarning("AppScript: Invalid condition type")
        manual.run()
        AppDispatcher.dispatch("42")
        verify(manual.running)
        compare(log, [])
    }

    function test_startingOneScriptOfAGroupEndsTheOther() {
        var finished = []
        one.finished.connect(function(code) { finished.push("one:" + code) })
        one.run()
        two.run()
        verify(!one.running)
        verify(two.running)
        compare(finished, ["one:0"])
        group.exitAll()
        verify(!two.running)
    }

    function test_groupRefusesWhatIsNotAScript() {
        var other = Qt.createQmlObject("import QuickFlux 1.1; AppScriptGroup {}", emitter)
        ignoreWarning("AppScriptGroup: Invalid scripts property")
        other.scripts = 3
        ignoreWarning("AppScriptGroup: Invalid scripts property")
        other.scripts = [emitter, one]
        one.run()
        verify(one.running)
        other.exitAll()
        verify(!one.running)
        other.destroy()
    }
}
