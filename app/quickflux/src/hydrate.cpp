/*
 * Converts a tree of QObjects into nested QVariantMaps through their meta-object properties, and
 * writes such maps back into live objects. Dehydrating walks the object's properties depth first;
 * rehydrating walks the map's entries instead, so a property the map does not mention keeps its
 * value. Rehydrating creates no objects: a nested map is written into the object that the property
 * already points to.
 */
#include "hydrate.h"

#include <QDebug>
#include <QMetaProperty>
#include <QSet>
#include <QStringList>

#include "object.h"
#include "store.h"

namespace {

QStringList ignoredProperties(const QObject* source) {
    if (qobject_cast<const QFStore*>(source))
        return {"parent", "objectName", "children", "bindSource", "redispatchTargets", "filterFunctionEnabled"};
    if (qobject_cast<const QFObject*>(source))
        return {"parent", "objectName", "children"};
    return {"parent", "objectName"};
}

// Decides by type, not by content, so a null pointer in an object property counts too and the
// callers test for null themselves.
bool holdsObject(const QVariant& value) {
    return value.canConvert<QObject*>();
}

// path holds the objects being dehydrated above this one: a property that leads
// back to one of them is left out, so a cycle cannot recurse forever.
QVariantMap dehydrateObject(QObject* source, QSet<QObject*>& path) {
    QVariantMap result;
    path.insert(source);
    const QStringList ignored = ignoredProperties(source);
    const QMetaObject* meta = source->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromUtf8(property.name());
        if (ignored.contains(name))
            continue;
        QVariant value = property.read(source);
        if (holdsObject(value)) {
            QObject* object = value.value<QObject*>();
            if (!object || path.contains(object))
                continue;
            value = dehydrateObject(object, path);
        }
        result.insert(name, value);
    }
    // Removing source again makes path the current branch and not a list of everything visited: an
    // object reachable through two sibling properties is written under both.
    path.remove(source);
    return result;
}

} // namespace

QVariantMap QFHydrate::dehydrate(QObject* source) {
    if (!source)
        return {};
    QSet<QObject*> path;
    return dehydrateObject(source, path);
}

void QFHydrate::rehydrate(QObject* dest, const QVariantMap& source) {
    if (!dest)
        return;
    const QMetaObject* meta = dest->metaObject();
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        const int index = meta->indexOfProperty(it.key().toUtf8().constData());
        if (index < 0) {
            qWarning().noquote() << QStringLiteral("Hydrate.rehydrate: %1 property is not existed").arg(it.key());
            continue;
        }
        const QMetaProperty property = meta->property(index);
        // The present value decides how the entry is handled: an object property takes only a
        // nested map, and an unchanged value is not written at all.
        const QVariant current = property.read(dest);
        if (holdsObject(current)) {
            if (it.value().metaType() == QMetaType::fromType<QVariantMap>()) {
                if (QObject* object = current.value<QObject*>())
                    rehydrate(object, it.value().toMap());
            } else {
                qWarning().noquote() << QStringLiteral(
                                            "Hydrate.rehydrate: expect a QVariantMap property but it is not: %1")
                                            .arg(it.key());
            }
            continue;
        }
        if (it.value() != current)
            property.write(dest, it.value());
    }
}
