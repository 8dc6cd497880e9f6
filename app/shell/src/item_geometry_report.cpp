/*
 * Writes a JSON snapshot of the named, visible items in the program's Qt Quick windows to a file,
 * over and over while the object lives. A timer drives write(), which walks each visible window's
 * item tree through collect() and replaces the file. Nothing is created unless an environment
 * variable names the file.
 */
#include "lumora/shell/item_geometry_report.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>

#include <memory>

namespace {

constexpr int kIntervalMs = 200;

// Appends a flat list, parents before their children. An invisible item ends the walk for its
// whole subtree, while one that merely lacks a name or a size is left out and its children are
// still visited.
void collect(const QQuickItem* item, QJsonArray& out) {
    if (!item->isVisible())
        return;
    // Buttons of Qt's own dialogs have no name of ours: they are reported by their text.
    QString name = item->objectName();
    // The class is matched by its name through the meta-object, so no private Qt header is needed.
    if (name.isEmpty() && item->inherits("QQuickAbstractButton")) {
        const QString text = item->property("text").toString();
        if (!text.isEmpty())
            name = "button:" + text;
    }
    if (!name.isEmpty() && item->width() > 0 && item->height() > 0) {
        const QPointF topLeft = item->mapToGlobal(QPointF(0, 0));
        QJsonObject entry{{"name", name},           {"x", topLeft.x()},         {"y", topLeft.y()},
                          {"width", item->width()}, {"height", item->height()}, {"enabled", item->isEnabled()}};
        const QVariant text = item->property("text");
        // An item without a text property gets no "text" key, which keeps it distinct from one
        // whose text is empty.
        if (text.isValid())
            entry.insert("text", text.toString());
        // A switch's state, or whether a tile of a choice is the chosen one.
        QVariant checked = item->property("checked");
        // "selected" counts only where "checked" does not exist: a checked value of false is valid
        // and is reported as it is.
        if (!checked.isValid())
            checked = item->property("selected");
        if (checked.isValid())
            entry.insert("checked", checked.toBool());
        out.append(entry);
    }
    for (const QQuickItem* child : item->childItems())
        collect(child, out);
}

} // namespace

ItemGeometryReport::ItemGeometryReport(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {
    connect(&timer_, &QTimer::timeout, this, &ItemGeometryReport::write);
    // The timer needs a running event loop, so the first report comes about 200 ms after the start
    // at the earliest.
    timer_.start(kIntervalMs);
}

// Returns null when the variable is unset or empty. Otherwise the caller owns the report, and
// destroying it ends the writing.
std::unique_ptr<ItemGeometryReport> ItemGeometryReport::fromEnvironment() {
    const QString path = qEnvironmentVariable("LUMORA_TEST_GEOMETRY_FILE");
    if (path.isEmpty())
        return nullptr;
    return std::make_unique<ItemGeometryReport>(path);
}

void ItemGeometryReport::write() {
    QJsonArray items;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quickWindow = qobject_cast<QQuickWindow*>(window);
        if (quickWindow && quickWindow->isVisible())
            collect(quickWindow->contentItem(), items);
    }
    // Replaced whole, so a reader never meets half a report.
    QSaveFile file(path_);
    // A failed open only skips this round; the next tick tries again.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(QJsonObject{{"items", items}}).toJson(QJsonDocument::Compact));
    // QSaveFile moves its temporary file into place only here; without the commit the earlier
    // report would stay.
    file.commit();
}
