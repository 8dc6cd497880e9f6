/*
 * Adapts the static functions of Transformer to the FirstLaunchWork interface, so that callers
 * reach the library only through that interface. One TransformSettings object, owned by the
 * caller, ties the steps together: initGlobal fills it in, and the cache methods pass it on. A
 * separate function copies the NPU feature flags into the same kind of object.
 */
#include "lumora/shell/first_launch_work.h"

#include "lumora/base/data_paths.h"
#include "lumora/install/dezuzaz_rpc_handler.h"

#include <lutransforms/transformer.h>
#include <plog/Log.h>

#include <QCoreApplication>

namespace {

using tqlu::qlm::Transformer;
using tqlu::qlm::TransformSettings;

class TransformLibraryWork : public FirstLaunchWork {
public:
    void initGlobal(TransformSettings& settings) override {
        const QString appFolder = QCoreApplication::applicationDirPath();
        const QString dataFolder = utils::createProgramDataPath();
        DezuzazRPCHandler::uninstallQLOldVersion();
        plog::Logger<PLOG_DEFAULT_INSTANCE_ID>* logger = plog::get();
        // plog::get() returns null until a logger has been initialised; severity then falls back
        // to 0, which is plog's "none".
        const int severity = logger ? int(logger->getMaxSeverity()) : 0;
        Transformer::initGlobal(appFolder.toStdWString(), dataFolder.toStdWString(), severity, logger);
        // The same settings object goes through all three calls, so appInfo is already filled in
        // when the two that follow receive it.
        settings.appInfo = Transformer::getAppInfo();
        Transformer::UpdateSettingsBySysInfo(settings);
        Transformer::setOpenCLDevice(settings);
    }

    void algoInitGlobal(const TransformSettings& settings) override { Transformer::algoInitGlobal(settings); }

    void preGenerateCache(SupQmlEnums::TransformInitType type, TransformSettings& settings) override {
        // Types other than these four are ignored here, and isCacheReady answers false for them,
        // even after this call.
        switch (type) {
        case SupQmlEnums::Background:
            Transformer::BKGPreGenerateCache(settings, false, false);
            break;
        case SupQmlEnums::FaceDA:
            Transformer::FaceDAPreGenerateCache(settings, false, false);
            break;
        case SupQmlEnums::FaceSeg:
            Transformer::FaceSegGenerateCache(settings, false, false);
            break;
        case SupQmlEnums::Keystone:
            Transformer::KeystonePreGenerateCache(settings, false, false);
            break;
        default:
            break;
        }
    }

    bool isCacheReady(SupQmlEnums::TransformInitType type, const TransformSettings& settings) override {
        switch (type) {
        case SupQmlEnums::Background:
            // Only the background answer depends on the settings; the other three checks take no
            // argument.
            return Transformer::isBKGacheReady(settings);
        case SupQmlEnums::FaceDA:
            return Transformer::isFaceDACacheReady();
        case SupQmlEnums::FaceSeg:
            return Transformer::isFaceSegCacheReady();
        case SupQmlEnums::Keystone:
            return Transformer::isKeystoneCacheReady();
        default:
            return false;
        }
    }
};

} // namespace

std::unique_ptr<FirstLaunchWork> makeTransformLibraryWork() {
    return std::make_unique<TransformLibraryWork>();
}

// Overwrites all four fields: a flag missing from the map yields an invalid QVariant, which
// converts to false. With only "quillet-amdnpuautoframe" set to true, amdNpuAutoFrame becomes true
// and the other three false, whatever they held before.
void applyNpuFlags(const QVariantMap& flags, TransformSettings& settings) {
    const auto on = [&flags](const char* name) { return flags.value(QLatin1String(name)).toBool(); };
    settings.amdNpuAutoFrame = on("quillet-amdnpuautoframe");
    settings.amdNpuBackgroundBlur = on("quillet-amdnpubackgroundblur");
    settings.intelNpuAutoFrame = on("quillet-intelnpuautoframe");
    settings.intelNpuBackgroundBlur = on("quillet-intelnpubackgroundblur");
}
