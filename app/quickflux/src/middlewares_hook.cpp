#include "middlewares_hook.h"

#include "support.h"

namespace {

// Gives every middleware of the list a next callback that resumes the chain
// after its own index.
const char* const installText = R"JS(
(function(middlewares, hook) {
    var data = middlewares.data;
    for (var i = 0; i < data.length; i++) {
        (function(index) {
            data[index]._nextCallback = function(type, message) {
                hook.next(index, type, message);
            };
        })(i);
    }
})
)JS";

// Builds the function that offers an action to the middleware at receiverIndex,
// or hands it back to the dispatcher once the list is exhausted.
const char* const invokeFactoryText = R"JS(
(function(middlewares, hook) {
    var invoke = function(receiverIndex, type, message) {
        var data = middlewares.data;
        if (receiverIndex >= data.length) {
            hook.resolve(type, message);
            return;
        }
        var m = data[receiverIndex];
        if (m.filterFunctionEnabled && m.hasOwnProperty(type) && typeof m[type] === "function") {
            m[type](message);
            return;
        }
        if (m.hasOwnProperty("dispatch") && typeof m.dispatch === "function") {
            m.dispatch(type, message);
            return;
        }
        invoke(receiverIndex + 1, type, message);
    };
    return invoke;
})
)JS";

} // namespace

void QFMiddlewaresHook::setup(QQmlEngine* engine, QObject* middlewares) {
    m_middlewares = middlewares;
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    const QJSValueList arguments{engine->newQObject(middlewares), engine->newQObject(this)};

    QuickFlux::printException(engine->evaluate(installText, QString(), 1).call(arguments));

    m_invoke = engine->evaluate(invokeFactoryText, QString(), 1).call(arguments);
    QuickFlux::printException(m_invoke);
}

void QFMiddlewaresHook::dispatch(const QString& type, const QJSValue& message) {
    if (m_middlewares)
        next(-1, type, message);
    else
        emit dispatched(type, message);
}

void QFMiddlewaresHook::next(int senderId, QString type, QJSValue message) {
    QuickFlux::printException(m_invoke.call({QJSValue(senderId + 1), QJSValue(type), message}));
}

void QFMiddlewaresHook::resolve(QString type, QJSValue message) {
    emit dispatched(type, message);
}
