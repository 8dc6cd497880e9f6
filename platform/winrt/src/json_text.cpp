#include "json_text.h"

#include "lumora/winrt/error.h"

namespace lumora::winrt::json::detail {

void requireType(const Node& node, Node::value_t wanted, const char* wantedName) {
    if (node.type() != wanted)
        throw Error(hresult::illegalMethodCall,
                    std::string("the JSON value is ") + node.type_name() + ", not " + wantedName);
}

void requireNumber(const Node& node) {
    if (!node.is_number())
        throw Error(hresult::illegalMethodCall,
                    std::string("the JSON value is ") + node.type_name() + ", not a number");
}

std::string stringify(const Node& node) {
    try {
        return node.dump();
    } catch (const Node::type_error& error) {
        // dump() refuses strings that are not UTF-8; a request must never carry
        // text the service would read differently from the caller.
        throw Error(hresult::invalidArgument, std::string("JSON text is not UTF-8: ") + error.what());
    }
}

} // namespace lumora::winrt::json::detail
