#include "lumora/winrt/error.h"

#include <stdexcept>

namespace lumora::winrt {

Error toError(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const Error& error) {
        return error;
    } catch (const std::invalid_argument& error) {
        return Error(hresult::invalidArgument, error.what());
    } catch (const std::out_of_range& error) {
        return Error(hresult::bounds, error.what());
    } catch (const std::exception& error) {
        return Error(hresult::fail, error.what());
    } catch (...) {
        return Error(hresult::fail, "unknown failure");
    }
}

} // namespace lumora::winrt
