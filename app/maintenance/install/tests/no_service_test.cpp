// On a machine without the system services every call takes its error path.
#include "install_test_support.h"
#include "lumora/install/dezuzaz_rpc_handler.h"
#include "lumora/install/old_version_cleanup.h"

namespace {

using namespace lumora::install;

TEST(NoServiceTest, EveryStepFailsQuietlyAndTheCleanUpHasNothingToDo) {
    EXPECT_TRUE(DezuzazRPCHandler::uninstallQLOldVersion());
    EXPECT_FALSE(isNeedExecModifyRegLogic());
    EXPECT_FALSE(isNeedExecDelFolders());
    EXPECT_FALSE(modifyRegistry());
    EXPECT_FALSE(deleteRegistryValue("HKEY_LOCAL_MACHINE\\K", "v"));
    // The existence checks answer "absent" when the service cannot be reached.
    EXPECT_TRUE(deleteRegistrySubKey("HKEY_LOCAL_MACHINE\\K"));
    EXPECT_TRUE(removeFolders("C:\\Program Files\\TQ\\TQ Quillet Camera"));
    EXPECT_FALSE(addRegistryValue("HKEY_LOCAL_MACHINE\\K", "v", "d", "REG_SZ", false));
    EXPECT_TRUE(install_test::logged("failed with exit code 0, status 2147944122"));
}

} // namespace
