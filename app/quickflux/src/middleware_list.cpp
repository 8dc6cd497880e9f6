/*
 * Puts a QFMiddlewaresHook on the dispatcher that the apply target is or, for an action creator,
 * refers to. Setup needs both engine and target, so it waits for whichever of completion and apply
 * comes second. It runs again when the creator changes its dispatcher.
 */
#include "middleware_list.h"

#include <QDebug>

#include "middlewares_hook.h"
#include "support.h"

void QFMiddlewareList::componentComplete() {
    QQuickItem::componentComplete();
    m_engine = qmlEngine(this);
    if (m_applyTarget)
        setup();
}

void QFMiddlewareList::apply(QObject* target) {
    m_applyTarget = target;
    if (m_engine)
        setup();
    emit applyTargetChanged();
}

void QFMiddlewareList::setup() {
    QFActionCreator* creator = qobject_cast<QFActionCreator*>(m_applyTarget);
    QFDispatcher* dispatcher = creator ? creator->dispatcher() : qobject_cast<QFDispatcher*>(m_applyTarget);
    if (!creator && !dispatcher)
        qWarning() << "Middlewares.apply(): Invalid input";
    // Applying the same target again keeps the installed hook.
    if (creator == m_actionCreator && dispatcher == m_dispatcher)
        return;
    if (m_actionCreator && m_actionCreator != creator)
        disconnect(m_actionCreator, nullptr, this, nullptr);
    if (m_dispatcher && m_dispatcher != dispatcher) {
        // The old hook is fetched before setHook replaces it and deleted only after the dispatcher
        // has let go of it.
        QFHook* oldHook = m_dispatcher->hook();
        m_dispatcher->setHook(nullptr);
        disconnect(m_dispatcher, nullptr, this, nullptr);
        delete oldHook;
    }
    m_actionCreator = creator;
    m_dispatcher = dispatcher;
    if (m_actionCreator)
        connect(m_actionCreator, &QFActionCreator::dispatcherChanged, this, &QFMiddlewareList::setup,
                Qt::UniqueConnection);
    if (m_dispatcher) {
        auto* hook = new QFMiddlewaresHook(this);
        hook->setup(m_engine, this);
        m_dispatcher->setHook(hook);
    }
}

void QFMiddlewareList::next(int senderId, QString type, QJSValue message) {
    QuickFlux::printException(m_invoke.call({QJSValue(senderId + 1), QJSValue(type), message}));
}
