/*
 * Passes text to the program's log, with one method per severity, each tagging the record with its
 * own name.
 */
#include "lumora/shell/quillet_log.h"

#include "lumora/base/tagged_log.h"

void QuilletLog::logv(const QString& text) {
    TAGGED_LOG(plog::verbose, "QuilletLog::logv") << text.toStdString();
}

void QuilletLog::logd(const QString& text) {
    TAGGED_LOG(plog::debug, "QuilletLog::logd") << text.toStdString();
}

void QuilletLog::logi(const QString& text) {
    TAGGED_LOG(plog::info, "QuilletLog::logi") << text.toStdString();
}

void QuilletLog::logw(const QString& text) {
    TAGGED_LOG(plog::warning, "QuilletLog::logw") << text.toStdString();
}

void QuilletLog::loge(const QString& text) {
    TAGGED_LOG(plog::error, "QuilletLog::loge") << text.toStdString();
}

void QuilletLog::logf(const QString& text) {
    TAGGED_LOG(plog::fatal, "QuilletLog::logf") << text.toStdString();
}

// plog orders none below fatal, so a logger's maximum severity does not filter this record out,
// whereas verbose records are the first to go.
void QuilletLog::logn(const QString& text) {
    TAGGED_LOG(plog::none, "QuilletLog::logn") << text.toStdString();
}
