// An application folder with the background module's stand-in archives, so that the
// background transform's worker can load the stand-in segmenter.
#pragma once

#include "support/model_app.h"

#include <string>

namespace lutransforms_test {

class BkgAppTest : public ModelAppTest {
protected:
    Archives archives() const override {
        const std::filesystem::path standins = lumora::standin::kModelDir;
        return {{lumora::standin::kTQBkgSeg.archivePath, "models/bkg/TQBkgSeg.edat"},
                {standins / "TQYXSeg-b.edat", "models/bkg/TQYXSeg-b.edat"},
                {standins / "TQYXSeg-s.edat", "models/bkg/TQYXSeg-s.edat"}};
    }

    bool flag(const std::string& key) const {
        bool value = false;
        return ScratchStore::config().getBkgCacheReady(key, value) && value;
    }
};

} // namespace lutransforms_test
