/*
 * Gives string properties their own names as values and generates C++ text that mirrors the table
 * as a class of static members. Both generators walk keyProperties, so the header declares the
 * same members, in the same order, as the source defines. The source text holds the values the
 * properties have at the time of the call.
 */
#include "key_table.h"

#include <QMetaProperty>
#include <QPointF>
#include <QRectF>
#include <QStringList>

namespace {

// An empty result marks a type the generators do not support, and keyProperties drops such
// properties. A type added here therefore reaches both generators at once.
QString typeName(int typeId) {
    switch (typeId) {
    case QMetaType::Bool:
        return "bool";
    case QMetaType::Int:
        return "int";
    case QMetaType::Double:
        return "qreal";
    case QMetaType::QString:
        return "QString";
    case QMetaType::QRectF:
        return "QRectF";
    case QMetaType::QPointF:
        return "QPointF";
    default:
        return {};
    }
}

// Properties the generators write: the table's keys, without Qt's own objectName.
QList<QMetaProperty> keyProperties(const QObject* table) {
    QList<QMetaProperty> result;
    const QMetaObject* meta = table->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (qstrcmp(property.name(), "objectName") != 0 && !typeName(property.typeId()).isEmpty())
            result.append(property);
    }
    return result;
}

} // namespace

QFKeyTable::QFKeyTable(QObject* parent) : QObject(parent) {}

// Runs once QML has assigned the declared values, so a null string here means that none was given:
// an unset property foo becomes "foo", while one set to "bar" keeps it.
void QFKeyTable::componentComplete() {
    const QMetaObject* meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.typeId() != QMetaType::QString || qstrcmp(property.name(), "objectName") == 0)
            continue;
        // QML reads an unset string property, and one set to "", as a null QString.
        if (property.read(this).toString().isNull())
            property.write(this, QString::fromUtf8(property.name()));
    }
}

QString QFKeyTable::genHeaderFile(const QString& className) {
    // The pieces are joined with a line break, so an entry that ends in its own "\n" is followed
    // by a blank line.
    QStringList includes{"#pragma once", "#include <QString>\n"};
    QStringList body{QStringLiteral("class %1 {\n").arg(className), "public:\n"};
    bool pointIncluded = false;
    bool rectIncluded = false;
    for (const QMetaProperty& property : keyProperties(this)) {
        // The markers are filled by number, not by position: the name goes to %1 and the type to
        // %2, giving for example "static int size;".
        body.append(QStringLiteral("    static %2 %1;\n").arg(property.name(), typeName(property.typeId())));
        if (property.typeId() == QMetaType::QPointF && !pointIncluded) {
            includes.append("#include <QPointF>");
            pointIncluded = true;
        } else if (property.typeId() == QMetaType::QRectF && !rectIncluded) {
            includes.append("#include <QRectF>");
            rectIncluded = true;
        }
    }
    body.append("};\n");
    return (includes + body).join("\n");
}

QString QFKeyTable::genSourceFile(const QString& className, const QString& headerFile) {
    QStringList lines{QStringLiteral("#include \"%1\"\n").arg(headerFile)};
    for (const QMetaProperty& property : keyProperties(this)) {
        const QVariant value = property.read(this);
        const QString name = QString::fromUtf8(property.name());
        switch (property.typeId()) {
        case QMetaType::QString:
            // The call with several arguments replaces all markers in one pass, so a "%2" inside
            // the value is kept as text.
            lines.append(QStringLiteral("%4 %1::%2 = \"%3\";\n").arg(className, name, value.toString(), "QString"));
            break;
        case QMetaType::QPointF: {
            const QPointF point = value.toPointF();
            // The first call fills %1 and %2, and each later one the lowest marker left: the point
            // (1.5, 2) ends as QPointF(1.5,2).
            lines.append(QStringLiteral("QPointF %1::%2 = QPointF(%3,%4);\n")
                             .arg(className, name)
                             .arg(point.x())
                             .arg(point.y()));
            break;
        }
        case QMetaType::QRectF: {
            // A QRect constructor would truncate the fractions of the stored rectangle.
            const QRectF rect = value.toRectF();
            lines.append(QStringLiteral("QRectF %1::%2 = QRectF(%3,%4,%5,%6);\n")
                             .arg(className, name)
                             .arg(rect.x())
                             .arg(rect.y())
                             .arg(rect.width())
                             .arg(rect.height()));
            break;
        }
        // Reached by bool, int and qreal, whose text form is already a C++ literal, such as true
        // or 4.
        default:
            lines.append(QStringLiteral("%4 %1::%2 = %3;\n")
                             .arg(className, name, value.toString(), typeName(property.typeId())));
            break;
        }
    }
    return lines.join("\n");
}
