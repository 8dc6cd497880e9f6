#include "lumora/shell/quillet_log.h"

#include "lumora/base/shell_log.h"

void QuilletLog::logv(const QString& text) {
    SHELL_LOG(plog::verbose, "QuilletLog::logv") << text.toStdString();
}

void QuilletLog::logd(const QString& text) {
    SHELL_LOG(plog::debug, "QuilletLog::logd") << text.toStdString();
}

void QuilletLog::logi(const QString& text) {
    SHELL_LOG(plog::info, "QuilletLog::logi") << text.toStdString();
}

void QuilletLog::logw(const QString& text) {
    SHELL_LOG(plog::warning, "QuilletLog::logw") << text.toStdString();
}

void QuilletLog::loge(const QString& text) {
    SHELL_LOG(plog::error, "QuilletLog::loge") << text.toStdString();
}

void QuilletLog::logf(const QString& text) {
    SHELL_LOG(plog::fatal, "QuilletLog::logf") << text.toStdString();
}

void QuilletLog::logn(const QString& text) {
    SHELL_LOG(plog::none, "QuilletLog::logn") << text.toStdString();
}
